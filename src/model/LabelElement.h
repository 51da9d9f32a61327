#pragma once

#include "DesignElement.h"
#include "DesignElementOwner.h"
#include "PageFormat.h"
#include "Properties.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

class DesignElementMenu;
class LabelItem;
class QDomElement;

// A label product: one kind of label media the user prints on. A sheet of
// labels at fixed places on a paper size, a plain sheet, or a printable disc
// carried in a printer's disc tray. Its label positions are label shapes
// placed at offsets on the page, each with this product as its owner.
//
// The class also keeps the catalogue of products read from the resources.
// Catalogue products are shared by every thread and handed out read-only; a
// document keeps a copy of its own (copyWithZone) inside its label item.
class LabelElement : public Properties, public DesignElementOwner {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("LabelElement");

    using Ptr = std::shared_ptr<LabelElement>;
    using ConstPtr = std::shared_ptr<const LabelElement>;

    // The index that lookups give when nothing is found.
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    // Catalogue indexes of the built-in plain sheets.
    static constexpr qint64 kA4PlainNID = -1;
    static constexpr qint64 kLetterPlainNID = -2;
    // Type bits.
    static constexpr qint64 kPredefinedBit = 1;
    static constexpr qint64 kRecentBit = 2;

    LabelElement();
    LabelElement(const LabelElement &) = delete;
    LabelElement &operator=(const LabelElement &) = delete;
    ~LabelElement() override;

    // Construction.
    static Ptr init();
    static Ptr initEmpty();
    static Ptr initA4();
    static Ptr initLetter();
    // A copy for a document: maker, identifier, paper, direct-to-disc value,
    // models, copies of the positions and the same parent. Type bits, the
    // hidden flag, printing state and zoom are not copied.
    Ptr copyWithZone() const;
    // One "LabelElement" element of the catalogue XML.
    void fromXMLNode(const QDomElement &element);

    // Identity and fields.
    QString getID() const { return m_sid; }
    void setID(const QString &sid);
    QString getManufacturer() const { return m_manufacturer; }
    void setManufacturer(const QString &manufacturer) { m_manufacturer = manufacturer; }
    qint64 getDirectToDisc() const { return m_directToDisc; }
    void setDirectToDisc(qint64 value) { m_directToDisc = value; }
    const QStringList &getModels() const { return m_models; }
    bool isHidden() const { return m_isHidden != 0; }
    bool isCanonTray() const;
    bool isExpandable() const { return false; }
    // This product's catalogue index by identifier; -1 when it is not in
    // the catalogue.
    qint64 getNID() const;

    // Type bits.
    qint64 getType() const { return m_type; }
    void setPredefined() { m_type = kPredefinedBit; }
    void setCustom() { m_type = 0; }
    void setRecent() { m_type |= kRecentBit; }
    void clearRecent() { m_type &= ~kRecentBit; }
    void clearCustom() { m_type &= ~kPredefinedBit; }
    bool isPredefined() const { return (m_type & kPredefinedBit) != 0; }
    bool isCustom() const { return !isPredefined(); }
    bool isRecent() const { return (m_type & kRecentBit) != 0; }

    // The paper size; null only for a product made by initEmpty or read
    // without one.
    PageFormat::ConstPtr getPageFormat() const { return m_pageFormat; }
    void setPageFormat(const PageFormat *format);
    void setPageFormatString(const QString &sid);
    void setPageWidth(float width);
    void setPageHeight(float height);

    // The label positions. A read-only product gives read-only positions.
    const QList<DesignElement::Ptr> &getDesignElements() { return m_designElements; }
    QList<DesignElement::ConstPtr> getDesignElements() const;
    qint64 count() const { return m_designElements.size(); }
    DesignElement::Ptr addDesignElement(const DesignElement::Ptr &shape);
    // Puts the position in at the index (at the end when the index is out of
    // range), as addDesignElement does.
    DesignElement::Ptr insertDesignElement(qint64 index, const DesignElement::Ptr &shape);
    // Takes the position out; its former index, -1 when it is not one of ours.
    qint64 removeDesignElement(const DesignElement *shape);
    DesignElement::Ptr addDesignElementCenter(const DesignElement &shape);
    DesignElement::Ptr addDesignElementByID(const QString &sid, const QPointF &pos);
    bool hasDesignElement(const QString &sid) const;

    // The label item that owns a document's copy; null for catalogue and
    // user-list products.
    void setParent(LabelItem *parent) { m_parent = parent; }
    LabelItem *getParent() const { return m_parent; }
    void setParent2DesignElements();

    // Printing state, passed on to every position.
    bool getPrinting() const { return m_printing; }
    void setPrinting(bool printing);
    float getPrintBleeds() const { return m_printBleeds; }
    void setPrintBleeds(float bleeds);
    float getPreviewZoom() const { return m_previewZoom; }
    void setPreviewZoom(float zoom) { m_previewZoom = zoom; }
    void assignPrintingModeDesignElements(double mode, bool onlySelected);
    void assignPreviewModeDesignElements(qint32 mode, bool onlySelected);
    void setDrawMargingAndFoldLinesOnTop(bool onTop);

    // Page geometry and drawing into the current graphics context.
    QRectF getPageFrame() const;
    float getScaleByRect(const QRectF &rect) const;
    void drawPage() const;
    void drawRect(const QRectF &rect) const;

    // Selection of positions.
    bool selectDesignElement(qint64 index);
    void unselectDesignElements();
    qint64 getSelectedDesignElementsCount() const;
    QList<DesignElement::Ptr> getSelectedDesignElements() const;
    QList<DesignElement::Ptr> getSelectedDesignElements(bool copy, bool selected) const;
    QList<qint64> getSelectedIndexDesignElements() const;
    DesignElement::Ptr get1SelectedDesignElement() const;
    qint64 getDesignElementByPoint(const QPointF &point) const;
    qint64 selectDesignElementByPoint(const QPointF &point);

    // Positions by type and index.
    QList<DesignElement::Ptr> getDesignElementsByType(bool copy) const;
    qint64 getIndexDesignElementByType(const DesignElement *shape) const;
    qint64 getIndexDesignElement(const DesignElement *shape) const;
    DesignElement::Ptr getDesignElementByIndex(qint64 index, bool copyItem) const;

    // Comparison.
    bool compare(const LabelElement *other) const;
    int caseInsensitiveCompare(const LabelElement &other) const;

    // The catalogue, read once from the resources; hidden products are left
    // out and the built-in plain sheets are not part of it.
    static QList<ConstPtr> getLabelElements();
    static QList<ConstPtr> loadLabelElements();
    static void unloadLabelElements();
    static ConstPtr findLabelElementByName(const QString &sid);
    static ConstPtr findLabelElementByDesignElement(const DesignElement *shape);
    static QList<ConstPtr> getLabelElementsByDesignElements(const QList<DesignElement::ConstPtr> &shapes);
    static QList<ConstPtr> getLabelElementsByDesignElement(const DesignElement *shape);
    static qint64 getLabelElementNIDByName(const QString &sid);
    static ConstPtr findLabelElementByNID(qint64 nid);
    // The distinct makers (byPaper false) or paper-size identifiers of the
    // catalogue, in plain string order.
    static QStringList getLabelElementsCategories(bool byPaper);
    // Mode 0: the products of that maker; mode 1: of that paper size; sorted
    // by identifier. Empty for other modes.
    static QList<ConstPtr> getLabelElementsByCategory(qint64 mode, const QString &value);
    // One submenu per maker, each listing its products by identifier with
    // their catalogue index as tag.
    static DesignElementMenu createLabelElementsMenu();

    // The user's own products and the recently used ones, kept in the
    // application-data folder and written back after every change. Used from
    // the main thread only.
    static QList<Ptr> getCustomElements();
    static QList<Ptr> loadCustomElements();
    static void unloadCustomElements();
    static bool saveCustomElements();
    static Ptr addCustomElement(const LabelElement &product, const LabelElement *originalLabel);
    static void removeCustomElement(const LabelElement *product);
    static QString customElementsPath();

    static QList<Ptr> getRecentElements();
    static QList<Ptr> loadRecentElements();
    static void unloadRecentElements();
    static bool saveRecentElements();
    static void addRecentElement(LabelElement &product);
    static void removeRecentElement(LabelElement *product);
    static void removeAllRecentElements();
    static qint64 findEqualRecentElement(const LabelElement &product);
    static void removeEqualRecentElement(const LabelElement &product);
    static QString recentElementsPath();

    // DesignElementOwner.
    bool isLabelProduct() const override { return true; }
    // The label item's document content; null without either link.
    ShapeDocument *ownerDocument() override;

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    void readPositions(const QDomElement &labels);
    bool isPositionIndex(qint64 index) const { return index >= 0 && index < m_designElements.size(); }

    QString m_manufacturer;
    QString m_sid;
    PageFormat::Ptr m_pageFormat;
    qint64 m_directToDisc = 0;
    QStringList m_models;
    QList<DesignElement::Ptr> m_designElements;
    qint64 m_isHidden = 0;
    qint64 m_type = 0;
    bool m_printing = false;
    float m_printBleeds = 0;
    float m_previewZoom = 0;
    LabelItem *m_parent = nullptr;
};
