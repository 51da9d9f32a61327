/*
 * Reads the paper sizes from an XML resource, looks them up by identifier, and converts a size to
 * and from a property dictionary. A lookup goes through the shared catalogue, which calls
 * readPageFormats when it holds nothing, and hands out a copy that the caller may alter. Writing
 * and reading a dictionary both branch on isCustom, so the two must agree on which sizes carry
 * their own measurements.
 */
#include "PageFormat.h"

#include "AppVersion.h"
#include "CatalogueXml.h"
#include "Log.h"
#include "Measuring.h"
#include "SharedCatalogue.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
const QString kPageFormatClass = QStringLiteral("PageFormat");
const QString kPageFormatsResource = QStringLiteral("PageFormats");
const QString kLetter = QStringLiteral("Letter");

namespace PageFormatKey {
const QString version = QStringLiteral("00");
const QString sid = QStringLiteral("sid");
const QString width = QStringLiteral("W");
const QString height = QStringLiteral("H");
} // namespace PageFormatKey

// Runs during static initialisation. It must stay below kPageFormatClass, because objects in one
// source file are initialised in order and this one reads that name.
const PropertiesRegistration pageFormatRegistration(kPageFormatClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(PageFormat::initWithProperties(properties, filter));
});

SharedCatalogue<PageFormat::ConstPtr> &pageFormatCatalogue()
{
    // Built on the first call rather than at program start, so it is ready even for a caller that
    // runs during static initialisation.
    static SharedCatalogue<PageFormat::ConstPtr> instance;
    return instance;
}

QList<PageFormat::ConstPtr> readPageFormats()
{
    QList<PageFormat::ConstPtr> formats;
    const QByteArray data = CatalogueXml::resourceData(QStringLiteral("pf"), kPageFormatsResource);
    // The empty list returned here is kept by the catalogue like a good one. Until
    // unloadPageFormats is called, getByID then gives every identifier the Letter size.
    if (data.isEmpty()) {
        Log::write(QStringLiteral("Warning! Could not load %1.xml file.\n").arg(kPageFormatsResource));
        return formats;
    }
    QDomDocument document;
    if (!CatalogueXml::parse(data, document))
        return formats;
    for (const QDomElement &element : CatalogueXml::childElements(document.documentElement())) {
        // Elements with another tag are skipped, so they do not become entries with a size of
        // zero.
        if (element.tagName() != kPageFormatClass)
            continue;
        auto format = PageFormat::init();
        format->fromXMLNode(element);
        formats.append(format);
    }
    return formats;
}

PageFormat::Ptr makeFormat(const QString &sid, const char *width, const char *height)
{
    auto format = PageFormat::init();
    format->setID(sid);
    // The texts carry their unit, so inches and millimetres can share this helper. At 72 points to
    // the inch, "8.5 in" is 612 points.
    format->setWidth(Measuring::S2Points(QString::fromLatin1(width)));
    format->setHeight(Measuring::S2Points(QString::fromLatin1(height)));
    return format;
}
} // namespace

void PageFormat::initByID()
{
    // Needs no null test, since getByID falls back to Letter. Only the size is copied and the
    // identifier stays, so an unknown name ends up with 612 by 792 points.
    const Ptr found = getByID(m_sid);
    m_width = found->m_width;
    m_height = found->m_height;
}

bool PageFormat::isCustom() const
{
    return m_sid == QLatin1String("Custom") || m_sid == QLatin1String("Other");
}

QString PageFormat::getSizeByString(qint32 unit) const
{
    return QString::asprintf("%.2f x %.2f ", double(Measuring::Point2Unit(unit, m_width)),
                             double(Measuring::Point2Unit(unit, m_height)))
           + Measuring::getUnitStringShort(unit);
}

bool PageFormat::compare(const PageFormat *other) const
{
    // A format with a null identifier equals nothing, not even itself. Sizes are compared exactly,
    // without a tolerance for rounding.
    return other && !m_sid.isNull() && m_sid == other->m_sid && m_width == other->m_width
           && m_height == other->m_height;
}

void PageFormat::fromXMLNode(const QDomElement &element)
{
    for (const QDomElement &child : CatalogueXml::childElements(element)) {
        // Children may come in any order. A missing one leaves its field as it was, and of two
        // with the same tag the later wins.
        if (child.tagName() == QLatin1String("ID"))
            m_sid = child.text();
        else if (child.tagName() == QLatin1String("Width"))
            m_width = CatalogueXml::length(child);
        else if (child.tagName() == QLatin1String("Height"))
            m_height = CatalogueXml::length(child);
    }
}

QList<PageFormat::ConstPtr> PageFormat::getPageFormats()
{
    return loadPageFormats();
}

QList<PageFormat::ConstPtr> PageFormat::loadPageFormats()
{
    return pageFormatCatalogue().get(readPageFormats);
}

void PageFormat::unloadPageFormats()
{
    // Lists handed out earlier stay valid, because they hold shared pointers to their entries.
    pageFormatCatalogue().reset();
}

PageFormat::Ptr PageFormat::getByID(const QString &sid)
{
    for (const auto &format : getPageFormats()) {
        if (format->m_sid == sid)
            return format->copyWithZone();
    }
    auto letter = getLetter();
    // The identifier is replaced before isCustom is asked, since that method reads it. "Custom"
    // and "Other" thus pass without a log line when the catalogue lacks them.
    letter->m_sid = sid;
    if (!letter->isCustom())
        Log::write(QStringLiteral("---PageFormat:getByID - Not found PageFormat %1 element\n").arg(sid));
    return letter;
}

PageFormat::Ptr PageFormat::getLetter()
{
    return makeFormat(kLetter, "8.5 in", "11 in");
}

PageFormat::Ptr PageFormat::getA4()
{
    return makeFormat(QStringLiteral("A4"), "210 mm", "297 mm");
}

PlistDictionary PageFormat::getProperties() const
{
    PlistDictionary dict;
    dict.insert(PageFormatKey::version, PlistValue::integer(AppVersion::number()));
    // A null identifier is written as an empty string, so the key is present in the dictionary
    // either way.
    dict.insert(PageFormatKey::sid, PlistValue(m_sid.isNull() ? QString(QLatin1String("")) : m_sid));
    if (isCustom()) {
        dict.insert(PageFormatKey::width, PlistValue::real(double(m_width)));
        dict.insert(PageFormatKey::height, PlistValue::real(double(m_height)));
    }
    return dict;
}

QString PageFormat::propertiesClassName() const
{
    return kPageFormatClass;
}

PageFormat::Ptr PageFormat::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto format = init();
    PlistRead::string(dict, PageFormatKey::sid, format->m_sid);
    // The identifier has to be read first, as it decides where the size comes from. For a
    // catalogue size, any width or height in the dictionary is ignored.
    if (format->isCustom()) {
        PlistRead::number(dict, PageFormatKey::width, format->m_width);
        PlistRead::number(dict, PageFormatKey::height, format->m_height);
    } else {
        format->initByID();
    }
    return format;
}
