#pragma once

#include "Properties.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QDomElement;

// A paper size: an identifier and a width and height in points. "Custom"
// and "Other" sizes carry their own size into a document; every other size
// is stored by name and takes its size from the catalogue when read.
class PageFormat : public Properties {
public:
    using Ptr = std::shared_ptr<PageFormat>;
    using ConstPtr = std::shared_ptr<const PageFormat>;

    PageFormat() = default;
    static Ptr init() { return std::make_shared<PageFormat>(); }
    Ptr copyWithZone() const { return std::make_shared<PageFormat>(*this); }

    // Takes the size of the catalogue entry of its own identifier.
    void initByID();
    QString getID() const { return m_sid; }
    void setID(const QString &sid) { m_sid = sid; }
    float getWidth() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float getHeight() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    bool isCustom() const;
    QRectF getFrame() const { return QRectF(0, 0, m_width, m_height); }
    // "8.50 x 11.00 in": the size in a unit of Measuring.
    QString getSizeByString(qint32 unit) const;
    bool compare(const PageFormat *other) const;
    // One "PageFormat" element of the catalogue XML.
    void fromXMLNode(const QDomElement &element);

    // The catalogue, read once from the resources and shared by every
    // thread; its entries are never changed.
    static QList<ConstPtr> getPageFormats();
    static QList<ConstPtr> loadPageFormats();
    static void unloadPageFormats();
    // A new copy of the first catalogue entry of that name; a Letter-sized
    // paper of that name when there is none.
    static Ptr getByID(const QString &sid);
    static Ptr getLetter();
    static Ptr getA4();
    static QSizeF getMinSize() { return QSizeF(10, 10); }
    static QSizeF getMaxSize() { return QSizeF(5000, 5000); }

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    QString m_sid;
    float m_width = 0;
    float m_height = 0;
};
