#pragma once

#include "FoldLine.h"
#include "MyColor.h"
#include "Properties.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class DesignElementMenu;
class DesignElementOwner;
class MyBezierPath;
class PreviewImage;
class PrintedDesignItem;
class QDomElement;
class ShapeDocument;

// A label shape: one printable outline of the label media (a disc label
// with its hole, a booklet, a tray insert, a spine, an envelope ...). The
// same class is a catalogue shape, a label position on a label product
// and the shape of a design item. Lengths are points; the shape's own
// space has its origin at the top left of its unturned frame (width ×
// height), and the page offset places that frame on the page.
class DesignElement : public Properties {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("DesignElement");

    using Ptr = std::shared_ptr<DesignElement>;
    using ConstPtr = std::shared_ptr<const DesignElement>;

    // Turning bits of the vertical attribute.
    static constexpr qint64 kMayTurn = 1;
    static constexpr qint64 kTurned = 2;
    // Printing modes of a label position.
    static constexpr double kPrintsNothing = -2;
    static constexpr double kDefaultPrinting = -1;
    // Preview mode bits.
    static constexpr qint32 kPreviewImage = 1;
    static constexpr qint32 kPreviewFrames = 2;
    static constexpr qint32 kPreviewFill = 4;
    // Number of names in the label-type table.
    static constexpr qint64 kLabelTypeCount = 40;
    // The longest length a shape read from a document keeps: 200 inches,
    // the largest page a PDF holds, and far beyond any label medium or
    // page the catalogues offer. Sizes read run from 0 to it, offsets and
    // indents from minus it to it.
    static constexpr float kMaxSide = 14400;

    // What one drawing of the shape draws: the drawing switches, zoom,
    // bleed width and preview mode. Drawing reads them from a value, so no
    // drawing leaves the shape changed.
    struct DrawOptions {
        float zoom = 1;
        bool shadow = false;
        bool foldLines = false;
        bool margins = false;
        bool foldLinesOnTop = false;
        bool marginsOnTop = false;
        bool printing = false;
        float bleeds = 0;
        qint32 previewMode = 0;
    };

    DesignElement();
    DesignElement(const DesignElement &) = delete;
    DesignElement &operator=(const DesignElement &) = delete;
    ~DesignElement() override;

    // Construction.
    static Ptr init();
    void initValues();
    static Ptr initWithCD();
    static Ptr initWithsid(const QString &sid);
    bool initPredefinedParameters(const QString &sid);
    // A copy of the shape's geometry and texts; the copy has no owner until
    // its new owner sets one.
    Ptr copyWithZone() const;
    bool fromXMLNode(const QDomElement &element, bool defParam, qint64 directToDisc);

    // Identity, type and texts.
    QString getID() const { return m_sid; }
    void setID(const QString &sid) { m_sid = sid; }
    qint64 getNID() const;
    static QString getSID(qint64 nid);
    static const QStringList &designElements();
    bool isCDDisk() const;
    qint64 getPType() const { return m_ptype; }
    void setPType(qint64 ptype) { m_ptype = ptype; }
    QString getTitle() const;
    QString getTitle2() const;
    QString getMenuTitle() const;
    QString getCategory() const { return m_category; }
    QString getIcon() const { return m_icon; }
    QString getMedia() const { return m_media; }
    void setMedia(const QString &media) { m_media = media; }
    QString getDescription() const { return m_description; }
    bool isHidden() const { return m_isHidden > 0; }
    void setTitle(const QString &title) { m_title = title; }
    void setCategory(const QString &category) { m_category = category; }
    void setIcon(const QString &icon) { m_icon = icon; }

    // Comparison.
    bool compare(const DesignElement *other) const;
    qint64 compareLevel(const DesignElement *other) const;

    // The owner and the design item printed here.
    void setParent(DesignElementOwner *parent) { m_parent = parent; }
    DesignElementOwner *getParent() const { return m_parent; }
    PrintedDesignItem *getParentDesignItem() const;
    DesignElementOwner *getParentLabelElement() const;
    ShapeDocument *getParentDocElement() const;
    PrintedDesignItem *getParentPrintingDesignItem() const;

    // Page offset and size.
    float getLeftMargin() const { return m_leftMargin; }
    void setLeftMargin(float value) { m_leftMargin = value; }
    float getTopMargin() const { return m_topMargin; }
    void setTopMargin(float value) { m_topMargin = value; }
    float getWidth() const { return m_width; }
    void setWidth(float value);
    float getHeight() const { return m_height; }
    void setHeight(float value);
    float getInnerDiameter() const { return m_innerDiameter; }
    void setInnerDiameter(float value) { m_innerDiameter = value; }
    float getOuterDiameter() const { return m_outerDiameter; }
    void setOuterDiameter(float value);
    float getCornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float value) { m_cornerRadius = value; }

    // Outline parameters of the inserts and envelopes.
    float getRightIndent() const { return m_rightIndent; }
    float getRightHeightIndent() const { return m_rightHeightIndent; }
    float getSkewHeight() const { return m_skewHeight; }
    float getSkewLength() const { return m_skewLength; }
    float getLeftIndent() const { return m_leftIndent; }
    float getLeftHeightIndent() const { return m_leftHeightIndent; }

    // Margins.
    float getInnerMargin() const { return m_innerMargin; }
    void setInnerMargin(float value) { m_innerMargin = value; }
    float getOuterMargin() const { return m_outerMargin; }
    void setOuterMargin(float value) { m_outerMargin = value; }
    bool getWrapMargin() const { return m_wrapMargin; }
    void setWrapMargin(bool value) { m_wrapMargin = value; }

    // Replication across a sheet.
    qint64 getColumns() const { return m_columns; }
    qint64 getRows() const { return m_rows; }
    float getVSpace() const { return m_vspace; }
    float getHSpace() const { return m_hspace; }

    // Turning.
    qint64 getVerticalAttr() const { return m_VerticalAttr; }
    void setVerticalAttr(qint64 value) { m_VerticalAttr = value; }
    bool canVertical() const { return (m_VerticalAttr & kMayTurn) != 0; }
    bool getVertical() const { return (m_VerticalAttr & kTurned) != 0; }
    bool setVertical(bool vertical);
    void centerVerticalOffset();
    void swapWH();
    void swapFoldLines();

    // Printing link and preview state.
    double getPrintingMode() const { return m_printingMode; }
    void setPrintingMode(double mode) { m_printingMode = mode; }
    bool getPrinting() const { return m_printing; }
    void setPrinting(bool printing) { m_printing = printing; }
    float getPrintBleeds() const { return m_printBleeds; }
    void setPrintBleeds(float bleeds) { m_printBleeds = bleeds; }
    qint32 getPreviewMode() const { return m_previewMode; }
    void setPreviewMode(qint32 mode) { m_previewMode = mode; }
    bool getPreviewVertical() const { return m_previewVertical; }
    void setPreviewVertical(bool vertical) { m_previewVertical = vertical; }
    std::shared_ptr<PreviewImage> getPreviewOnlyImage() const { return m_previewOnlyImage; }
    void setPreviewOnlyImage(const std::shared_ptr<PreviewImage> &image, bool isVertical);
    void resetPreview();

    // Selection of a label position.
    void select() { m_isActive = 1; }
    void unselect() { m_isActive = 0; }
    bool isSelected() const { return m_isActive != 0; }

    // Colours and drawing switches; the switch setters give the old value.
    void setColors(const MyColor &color, const MyColor &active, const MyColor &nonPrint, bool gradient);
    void setActiveColor(const MyColor &color) { m_activeColor = color; }
    void setActiveBorderColor(const MyColor &color) { m_activeBorderColor = color; }
    MyColor getInactiveColor() const { return m_inactiveColor; }
    MyColor getActiveColor() const { return m_activeColor; }
    MyColor getNonPrintColor() const { return m_nonPrintColor; }
    MyColor getActiveBorderColor() const { return m_activeBorderColor; }
    bool setDrawGradient(bool value) { return exchange(m_gradientColor, value); }
    bool getDrawGradient() const { return m_gradientColor; }
    bool setDrawShadow(bool value) { return exchange(m_drawShadow, value); }
    bool getDrawShadow() const { return m_drawShadow; }
    bool setDrawFoldLines(bool value) { return exchange(m_drawFoldLines, value); }
    bool getDrawFoldLines() const { return m_drawFoldLines; }
    bool setDrawMargin(bool value) { return exchange(m_drawMargin, value); }
    bool getDrawMargin() const { return m_drawMargin; }
    bool setDrawFoldLinesOnTop(bool value) { return exchange(m_drawFoldLinesOnTop, value); }
    bool getDrawFoldLinesOnTop() const { return m_drawFoldLinesOnTop; }
    bool setDrawMarginOnTop(bool value) { return exchange(m_drawMarginOnTop, value); }
    bool getDrawMarginOnTop() const { return m_drawMarginOnTop; }
    void setDocZoom(float zoom) { m_docZoom = zoom; }
    float getDocZoom() const { return m_docZoom; }
    static MyColor getFoldlineColor();
    static MyColor getMarginColor();
    static MyColor getLabelFrameColor();

    const QList<FoldLine::Ptr> &getFoldLines() const { return m_foldLines; }
    void setFoldLines(const QList<FoldLine::Ptr> &lines) { m_foldLines = lines; }

    // Geometry (page coordinates unless named otherwise).
    QRectF getFrame() const { return QRectF(0, 0, m_width, m_height); }
    float getRotatedWidth() const { return getVertical() ? m_height : m_width; }
    float getRotatedHeight() const { return getVertical() ? m_width : m_height; }
    QRectF transformRect(const QRectF &rect) const;
    MyBezierPath *transformPath(MyBezierPath *path) const;
    QRectF getFrameT() const { return transformRect(getFrame()); }
    std::shared_ptr<MyBezierPath> getFramePath() const;
    QRectF getInnerFrame() const;
    QRectF getOuterFrame() const;
    // Where a frame added from a panel goes: a square of the side centred
    // on the shape; on a shape with a hole, centred across on the ring's
    // mid-line below the hole, where it fits there inside the shape, since
    // the hole is cut out and nothing in it prints.
    QRectF getNewFrameRect(double side) const;
    QRectF getInnerFrameT() const;
    std::shared_ptr<MyBezierPath> getBezierPath() const { return getBezierPathWithBleeds(m_printBleeds); }
    std::shared_ptr<MyBezierPath> getBezierPathWithBleeds(float bleeds) const;
    std::shared_ptr<MyBezierPath> getOuterBezierPath() const;
    void correctFoldLineSize(float size, bool isHeight);
    bool hasFoldLineResized() const;
    qint64 getFoldLineResizedType() const;
    float getFoldLineResizedPosition() const;
    void setFoldLineResizedPosition(float position);
    float getScaleByRect(const QRectF &rect) const;
    float getScaleByWidth(float width) const;
    float getScaledHeight(float scale) const;
    float getProportionalScale(const QRectF &rect) const;
    static float getProportionalScale(const QRectF &rect, const QList<ConstPtr> &shapes);
    static float getProportionalWidthScale(float width, const QList<ConstPtr> &shapes);

    // Drawing into the current graphics context, in page coordinates.
    DrawOptions currentDrawOptions() const;
    void draw();
    void draw(const DrawOptions &options);
    void drawWithAttr(float zoom, bool shadow, bool foldline, bool margin);
    void drawWithPreview(float bleeds, qint32 mode);
    void drawForPrint(float bleeds);
    void drawOutline(float zoom);
    void drawOutline() const { drawOutline(currentDrawOptions()); }
    void drawMargins() const { drawMargins(currentDrawOptions()); }
    void drawFoldLines() const { drawFoldLines(currentDrawOptions()); }
    void drawStroke(float width) const;
    void drawRect(const QRectF &rect, float scale);
    void drawRectinImage(const QRectF &rect, bool proportional);

    // The catalogue of shapes, read once from the resources and shared
    // by every thread.
    static QList<ConstPtr> getDesignElements();
    static QList<ConstPtr> loadDesignElements();
    static void unloadDesignElements();
    static ConstPtr findDesignElementByID(const QString &sid);
    static ConstPtr findDesignElementByNID(qint64 nid);
    static ConstPtr findDesignElementCD();
    static QStringList getCategories();
    static QList<ConstPtr> getDesignElementsByCategory(const QString &category);
    static DesignElementMenu createDesignElementMenu();
    static QString getDragType();

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    static bool exchange(bool &field, bool value)
    {
        const bool old = field;
        field = value;
        return old;
    }
    // The length field a catalogue child of that name sets, or null.
    float *lengthField(const QString &name);
    // Brings every stored length within kMaxSide, as a document's shape is
    // read (a length that is no number stays as it is).
    void boundLengths();
    // Calls visit(key, field, isSize) for every length the shape stores.
    template <typename Visit>
    static void forEachLength(Visit &&visit);
    // Takes the catalogue values of another shape (initPredefinedParameters).
    void takePredefined(const DesignElement &from);
    std::shared_ptr<MyBezierPath> baseOutline() const;
    std::shared_ptr<MyBezierPath> businessCardOutline() const;
    void drawMargins(const DrawOptions &options) const;
    void drawOutline(const DrawOptions &options) const;
    void drawFoldLines(const DrawOptions &options) const;
    void fillShape(const DrawOptions &options, const MyBezierPath &outline) const;
    void drawPreviewImage(const MyBezierPath &bled, float bleeds);
    void drawPreviewFrames(const DrawOptions &options) const;

    QString m_sid;
    QString m_title;
    QString m_category;
    QString m_icon;
    QString m_media;
    float m_leftMargin;
    float m_topMargin;
    float m_width;
    float m_height;
    float m_innerDiameter;
    float m_outerDiameter;
    float m_cornerRadius;
    qint64 m_VerticalAttr;
    QString m_description;
    QList<FoldLine::Ptr> m_foldLines;
    float m_rightIndent;
    float m_rightHeightIndent;
    float m_skewHeight;
    float m_skewLength;
    float m_leftIndent;
    float m_leftHeightIndent;
    qint64 m_ptype;
    float m_innerMargin;
    float m_outerMargin;
    bool m_wrapMargin;
    double m_printingMode;
    qint32 m_previewMode;
    qint64 m_columns;
    qint64 m_rows;
    float m_vspace;
    float m_hspace;
    qint64 m_isHidden;
    qint64 m_isActive;
    MyColor m_activeColor;
    MyColor m_inactiveColor;
    MyColor m_nonPrintColor;
    MyColor m_activeBorderColor;
    bool m_gradientColor;
    float m_docZoom;
    bool m_drawShadow;
    bool m_drawFoldLines;
    bool m_drawMargin;
    bool m_drawFoldLinesOnTop;
    bool m_drawMarginOnTop;
    bool m_printing;
    float m_printBleeds;
    bool m_previewVertical;
    std::shared_ptr<PreviewImage> m_previewOnlyImage;
    DesignElementOwner *m_parent;
};
