/*
 * Holds the parameters of one barcode, fills them from built-in defaults, the user defaults or a
 * property dictionary, and writes them back to such a dictionary. The text is kept twice, as a
 * string and as bytes; setData sets both, while setBarStr changes the string alone until
 * copyWithZone rebuilds the bytes in a copy. Writing leaves out values that equal a fixed default,
 * and loading starts from a default object, so both sides must agree on those defaults. Widths
 * stay in mils, and calcRect converts only its own copy to points.
 */
#include "TBarInfo.h"

#include "AppVersion.h"
#include "BarcodeFont.h"
#include "BarcodeLayout.h"
#include "Log.h"
#include "UserDefaults.h"

namespace {
const QString kClassName = QStringLiteral("TBarInfo");
const QString kUseVCardDefault = QStringLiteral("UseVCard");
const QString kTemplateDefault = QStringLiteral("QRCodeTemplate");
const QString kErrorLevelDefault = QStringLiteral("QRCodeErrorLevel");
const QString kSampleData = QStringLiteral("12345678912");
// A mil is 1/1000 inch and a point 1/72 inch, so one point is about 13.89 mils.
constexpr double kMilsPerPoint = 1000.0 / 72.0;
// The size of the label font used when no font is chosen or stored.
constexpr double kDefaultFontSize = 12;
// Loading accepts rows 0 to 14 here and 0 to 3 for the prefix; another number is logged and the
// default row kept.
constexpr qint64 kLastIsbnFormat = 14;
constexpr int kLastAttachment = 3;

// Tells an unset key from a stored false or 0, so the constructor overrides a member default only
// where the user has set something.
bool hasDefault(const QString &key)
{
    return !UserDefaults::standardUserDefaults().objectForKey(key).isNull();
}

// The fallback must equal the member's initial value, since a missing key loads as that value.
// Numbers are stored in float precision, so 0.1 comes back as the float nearest to it.
void writeReal(PlistDictionary &dict, const QString &key, double value, double fallback)
{
    if (value != fallback)
        dict.insert(key, PlistValue::real(double(float(value))));
}

void writeFlag(PlistDictionary &dict, const QString &key, bool value, bool fallback)
{
    if (value != fallback)
        dict.insert(key, PlistValue(value));
}

// The installed font of that family at the size, else the label font.
QFont namedOrLabelFont(const QString &family, double size)
{
    if (const std::optional<QFont> font = BarcodeFont::fontNamed(family, size))
        return *font;
    return BarcodeFont::labelFont(size);
}

// Reads through a float, the precision writeReal stores. Without a number under the key, out keeps
// its value, which is how defaults survive loading.
void readReal(const PlistDictionary &dict, const QString &key, double &out)
{
    float value = 0;
    if (PlistRead::number(dict, key, value))
        out = value;
}

// Registers the loader for this class name during static initialisation. It must stay below
// kClassName, because namespace-scope objects of one file are initialised in the order of their
// definitions.
const PropertiesRegistration registration(kClassName, [](const PlistValue &p, PlistDictionary *filter) {
    return std::static_pointer_cast<Properties>(TBarInfo::initWithProperties(p, filter));
});
} // namespace

TBarInfo::TBarInfo()
{
    // The QR options follow the user's barcode defaults where they are set.
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (hasDefault(kUseVCardDefault))
        m_useVCard = defaults.boolForKey(kUseVCardDefault);
    if (hasDefault(kTemplateDefault))
        m_templateType = defaults.integerForKey(kTemplateDefault);
    if (hasDefault(kErrorLevelDefault))
        m_errorLevel = defaults.integerForKey(kErrorLevelDefault);
}

void TBarInfo::initEmpty()
{
    *this = TBarInfo();
}

TBarInfo TBarInfo::initWithData()
{
    TBarInfo info;
    info.setData(kSampleData);
    info.m_saveStr = kSampleData;
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const auto value = [&](const char *key) { return defaults.objectForKey(QString::fromLatin1(key)); };
    // Each stored default counts only if it is a number; otherwise the built-in value given beside
    // it is used.
    info.m_type = value("barType").isNumber() ? value("barType").toInteger() : Code128;
    info.m_barH = value("barH").isNumber() ? value("barH").toFloat() : 1.0;
    info.m_barW = value("barW").isNumber() ? value("barW").toFloat() : 14;
    // Spaces start as wide as bars: a stored bar width of 20 gives spaces of 20 as well.
    info.m_spaceW = info.m_barW;
    info.m_widthAdjust = value("widthAdjust").isNumber() ? value("widthAdjust").toFloat() : -2;
    info.m_TextHeight = value("TextHeight").isNumber() ? value("TextHeight").toFloat() : 12;
    const PlistValue fontName = value("fontName");
    // The text height must be set by now, because it is the size of a named font. Without a stored
    // name the label font has 12 points, whatever the text height.
    info.m_font = fontName.isString() ? namedOrLabelFont(fontName.toString(), info.m_TextHeight)
                                      : BarcodeFont::labelFont(kDefaultFontSize);
    return info;
}

TBarInfo TBarInfo::copyWithZone() const
{
    TBarInfo copy(*this);
    // Needed because setBarStr may have changed the text since the bytes were last built.
    copy.setData(m_barStr);
    copy.m_rotate = 0;
    return copy;
}

void TBarInfo::setData(const QString &text)
{
    m_barStr = text;
    // The limit counts bytes, not characters: 200 two-byte letters make 400 bytes, of which the
    // first 255 stay.
    m_BarStr = text.isNull() ? QByteArray() : text.toUtf8().left(MaxDataBytes);
}

// With the default widths of 14 and adjustment of -2, a bar becomes 12 mils or 0.864 points and a
// space 16 mils or 1.152 points; their sum does not depend on the adjustment. The members are
// overwritten, so a second call would scale them again.
void TBarInfo::convertWidthsToPoints()
{
    m_barW = (m_barW + m_widthAdjust) / kMilsPerPoint;
    m_spaceW = (m_spaceW - m_widthAdjust) / kMilsPerPoint;
}

void TBarInfo::calcRect()
{
    TBarInfo copy = copyWithZone();
    BarcodeMetrics metrics;
    // The metrics are taken while the copy's widths are still in mils, and the rectangle after
    // their conversion; keep this order. This object's own widths stay in mils.
    BarcodeLayout::calcBarFontMetrics(copy, 72, metrics);
    copy.convertWidthsToPoints();
    m_BarRect = BarcodeLayout::calcBarRect(copy, 72, metrics);
}

bool TBarInfo::operator==(const TBarInfo &other) const
{
    // Compares through tuples of references, so no field is copied. A new member has to be added
    // here, or two barcodes that differ only in it would compare equal.
    const auto fields = [](const TBarInfo &i) {
        return std::tie(i.m_BarStr, i.m_barStr, i.m_saveStr, i.m_barH, i.m_barW, i.m_spaceW, i.m_chargap, i.m_rotate,
                        i.m_widthAdjust, i.m_type, i.m_HRT, i.m_sSymbol, i.m_eSymbol, i.m_printChChar, i.m_CheckSymb,
                        i.m_bearers, i.m_change, i.m_attachment, i.m_TextHeight, i.m_isbnFormat, i.m_textOffset,
                        i.m_BarRect, i.m_pt, i.m_font, i.m_color, i.m_useTemplate, i.m_useVCard, i.m_templateType,
                        i.m_errorLevel);
    };
    return fields(*this) == fields(other);
}

QString TBarInfo::propertiesClassName() const
{
    return kClassName;
}

// The saved text, rotation, rectangle and point are not written, so a loaded object has them at
// their initial values and may differ from the one written under operator==.
PlistDictionary TBarInfo::getProperties() const
{
    PlistDictionary dict;
    // The program version goes in every dictionary; initWithProperties uses it to recognise the
    // old colour format.
    dict.insert(QStringLiteral("00"), PlistValue::integer(AppVersion::number()));
    if (!m_barStr.isNull())
        dict.insert(QStringLiteral("BS"), m_barStr);
    writeReal(dict, QStringLiteral("BH"), m_barH, 1.0);
    writeReal(dict, QStringLiteral("BW"), m_barW, 14);
    writeReal(dict, QStringLiteral("SW"), m_spaceW, 14);
    writeReal(dict, QStringLiteral("GP"), m_chargap, 1.0);
    writeReal(dict, QStringLiteral("WA"), m_widthAdjust, -2);
    if (m_type != Code128)
        dict.insert(QStringLiteral("TP"), PlistValue::integer(m_type));
    writeFlag(dict, QStringLiteral("HR"), m_HRT, true);
    writeFlag(dict, QStringLiteral("SS"), m_sSymbol, true);
    writeFlag(dict, QStringLiteral("ES"), m_eSymbol, true);
    writeFlag(dict, QStringLiteral("PC"), m_printChChar, true);
    writeFlag(dict, QStringLiteral("CS"), m_CheckSymb, true);
    writeFlag(dict, QStringLiteral("BR"), m_bearers, false);
    writeFlag(dict, QStringLiteral("CH"), m_change, true);
    // The prefix row is written as its number: rows 2 and 3 must not come
    // back as row 1.
    if (m_attachment != 1)
        dict.insert(QStringLiteral("AT"), PlistValue::integer(m_attachment));
    if (m_isbnFormat != 1)
        dict.insert(QStringLiteral("IS"), PlistValue::integer(m_isbnFormat));
    writeReal(dict, QStringLiteral("TZ"), m_TextHeight, 12);
    if (m_font)
        dict.insert(QStringLiteral("FN"), BarcodeFont::fontName(*m_font));
    if (m_color.hasColor())
        dict.insert(QStringLiteral("CR"), m_color.getProperties());
    writeReal(dict, QStringLiteral("TO"), m_textOffset, 0);
    writeFlag(dict, QStringLiteral("UT"), m_useTemplate, false);
    // These three are written even at their initial values: the constructor takes them from the
    // user defaults, so a missing key would load as whatever the current user has set.
    dict.insert(QStringLiteral("VC"), PlistValue(m_useVCard));
    dict.insert(QStringLiteral("TT"), PlistValue::integer(m_templateType));
    dict.insert(QStringLiteral("EL"), PlistValue::integer(m_errorLevel));
    return dict;
}

std::shared_ptr<TBarInfo> TBarInfo::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto info = std::make_shared<TBarInfo>();
    const PlistValue version = dict.value(QStringLiteral("00"));
    // A dictionary without a numeric version counts as old. Only the colour depends on this.
    const bool oldDictionary = !version.isNumber() || version.toInteger() < AppVersion::kColorDictionaryVersion;

    QString text;
    PlistRead::string(dict, QStringLiteral("BS"), text);
    info->setData(text);
    readReal(dict, QStringLiteral("BH"), info->m_barH);
    readReal(dict, QStringLiteral("BW"), info->m_barW);
    readReal(dict, QStringLiteral("SW"), info->m_spaceW);
    readReal(dict, QStringLiteral("GP"), info->m_chargap);
    readReal(dict, QStringLiteral("WA"), info->m_widthAdjust);
    PlistRead::number(dict, QStringLiteral("TP"), info->m_type);
    PlistRead::number(dict, QStringLiteral("HR"), info->m_HRT);
    PlistRead::number(dict, QStringLiteral("SS"), info->m_sSymbol);
    PlistRead::number(dict, QStringLiteral("ES"), info->m_eSymbol);
    PlistRead::number(dict, QStringLiteral("PC"), info->m_printChChar);
    PlistRead::number(dict, QStringLiteral("CS"), info->m_CheckSymb);
    PlistRead::number(dict, QStringLiteral("BR"), info->m_bearers);
    PlistRead::number(dict, QStringLiteral("CH"), info->m_change);
    // Older files hold the prefix row as a flag (true for row 1).
    const PlistValue attachment = dict.value(QStringLiteral("AT"));
    if (attachment.isBool()) {
        info->m_attachment = attachment.toBool() ? 1 : 0;
    } else if (attachment.isNumber()) {
        const qint64 row = attachment.toInteger();
        // Checked before the cast to 8 bits, which would turn 257 into a valid-looking 1.
        if (row >= 0 && row <= kLastAttachment)
            info->m_attachment = quint8(row);
        else
            Log::write(QStringLiteral("Barcode prefix row %1 out of range").arg(row));
    }
    // Read into a local first, so that a row out of range never reaches the member.
    qint64 isbnFormat = info->m_isbnFormat;
    if (PlistRead::number(dict, QStringLiteral("IS"), isbnFormat)) {
        if (isbnFormat >= 0 && isbnFormat <= kLastIsbnFormat)
            info->m_isbnFormat = isbnFormat;
        else
            Log::write(QStringLiteral("Barcode hyphenation row %1 out of range").arg(isbnFormat));
    }
    // Must come before the font name, since a named font is created at this height.
    readReal(dict, QStringLiteral("TZ"), info->m_TextHeight);
    QString fontName;
    info->m_font = PlistRead::string(dict, QStringLiteral("FN"), fontName)
                       ? namedOrLabelFont(fontName, info->m_TextHeight)
                       : BarcodeFont::labelFont(kDefaultFontSize);

    const PlistValue color = dict.value(QStringLiteral("CR"));
    if (!color.isNull()) {
        // An old colour is logged and skipped, so the barcode stays black; the rest of the
        // dictionary still loads. A newer entry that does not load as a MyColor also leaves it
        // black.
        if (oldDictionary) {
            Log::write(QStringLiteral("Barcode colour in an old archive format is not decoded"));
        } else if (const auto loaded =
                       std::dynamic_pointer_cast<MyColor>(Properties::loadProperties(color, QStringLiteral("MyColor")))) {
            info->m_color = *loaded;
        }
    }
    readReal(dict, QStringLiteral("TO"), info->m_textOffset);
    PlistRead::number(dict, QStringLiteral("UT"), info->m_useTemplate);
    PlistRead::number(dict, QStringLiteral("VC"), info->m_useVCard);
    PlistRead::number(dict, QStringLiteral("TT"), info->m_templateType);
    PlistRead::number(dict, QStringLiteral("EL"), info->m_errorLevel);
    return info;
}

QFont TBarInfo::textFont() const
{
    return m_font ? *m_font : BarcodeFont::labelFont(kDefaultFontSize);
}
