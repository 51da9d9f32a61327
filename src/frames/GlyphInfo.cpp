/*
 * Holds the text, effect, fill and stroke of a Power Text and converts them to and from two stored
 * forms. The property list form has short keys and leaves out values equal to fixed defaults and
 * the details of a fill or stroke that is off. The keyed archive form has long keys and writes the
 * numbers whatever their value. Both readers start from a newly made GlyphInfo and overwrite what
 * they find, so its starting values fill the gaps. Text is cut to the frame bound on each way in.
 */
#include "GlyphInfo.h"

#include "AppVersion.h"
#include "FrameTextBound.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "PowerTextCoding.h"
#include "StoredColor.h"

namespace {
// One name serves both registrations, propertiesClassName and archiveClassName, so stored data
// finds its way back to this class. Changing it would leave existing data under a name not
// registered here.
const QString kGlyphInfoClass = QStringLiteral("GlyphInfo");
const QString kDefaultText = QStringLiteral("Power Text");

namespace GlyphInfoKey {
// Keys of the property list form. getProperties and initWithProperties share them, so a changed
// key makes values saved under the old one unreadable.
const QString version = QStringLiteral("00");
const QString text = QStringLiteral("PT");
const QString effect = QStringLiteral("PE");
const QString useFill = QStringLiteral("UF");
const QString fillType = QStringLiteral("FT");
const QString fillColor = QStringLiteral("FC");
const QString fillOpacity = QStringLiteral("FO");
const QString fillGradient = QStringLiteral("FG");
const QString fillAngle = QStringLiteral("FA");
const QString fillCenterX = QStringLiteral("FX");
const QString fillCenterY = QStringLiteral("FY");
const QString useStroke = QStringLiteral("UT");
const QString strokeType = QStringLiteral("ST");
const QString strokeColor = QStringLiteral("SC");
const QString strokeWidth = QStringLiteral("SW");
const QString strokeOpacity = QStringLiteral("SO");
} // namespace GlyphInfoKey

namespace Archive {
// Keys of the keyed archive form, separate from the short ones above; encodeWithCoder and
// initWithCoder must agree on them.
const QString text = QStringLiteral("powerText");
const QString effect = QStringLiteral("powerTextEffect");
const QString useFill = QStringLiteral("useFill");
const QString fillType = QStringLiteral("fillType");
const QString fillColor = QStringLiteral("fillColor");
const QString fillOpacity = QStringLiteral("fillOpacity");
const QString fillAngle = QStringLiteral("fillAngle");
const QString fillCenterX = QStringLiteral("fillCenterX");
const QString fillCenterY = QStringLiteral("fillCenterY");
const QString fillGradient = QStringLiteral("fillGradient");
const QString useStroke = QStringLiteral("useStroke");
const QString strokeType = QStringLiteral("strokeType");
const QString strokeColor = QStringLiteral("strokeColor");
const QString strokeWidth = QStringLiteral("strokeWidth");
const QString strokeOpacity = QStringLiteral("strokeOpacity");
} // namespace Archive

// Registers the reader while the program's static objects are set up. Objects in one source file
// are initialised from top to bottom, so kGlyphInfoClass has to stay above both registrations.
const PropertiesRegistration glyphInfoRegistration(kGlyphInfoClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(GlyphInfo::initWithProperties(properties, filter));
});

const KeyedCodingRegistration glyphInfoCoding(kGlyphInfoClass, [](const KeyedUnarchiver &coder) {
    return std::shared_ptr<const KeyedCoding>(GlyphInfo::initWithCoder(coder));
});

PlistValue realValue(float value)
{
    return PlistValue::real(double(value));
}

// Changes the field only when a colour was decoded. Otherwise the field keeps what it had, which
// for a new GlyphInfo is opaque black.
void decodeColor(const KeyedUnarchiver &coder, const QString &key, std::optional<MyColor> &field)
{
    if (auto color = coder.decodeObject(key).as<MyColor>())
        field = *color;
}

// Two unset colours are equal; an unset and a set one differ.
bool sameColor(const std::optional<MyColor> &a, const std::optional<MyColor> &b)
{
    return a == b;
}
} // namespace

// Both readers build on these values, so changing one also changes how stored data lacking that
// entry is read.
GlyphInfo::GlyphInfo()
    : _powerText(kDefaultText), _fillColor(MyColor::colorWithCalibratedRed(0, 0, 0, 1)),
      _fillGradient(defaultGradient()), _strokeColor(MyColor::colorWithCalibratedRed(0, 0, 0, 1))
{
}

// The readers fill _powerText directly and not through here, which is why each of them makes the
// same cut itself.
void GlyphInfo::setPowerText(const QString &text)
{
    _powerText = FrameTextBound::cut(text);
}

QList<GradientColor> GlyphInfo::defaultGradient()
{
    return {
        GradientColor::initWithColor(MyColor::whiteColor(), 0.2f),
        GradientColor::initWithColor(MyColor::redColor(), 0.5f),
        GradientColor::initWithColor(MyColor::blackColor(), 0.8f),
    };
}

// Compares the fill and stroke settings only: two objects that differ just in text or effect are
// equal. The floats are compared exactly, without a tolerance.
bool GlyphInfo::operator==(const GlyphInfo &other) const
{
    return _useStroke == other._useStroke && _strokeType == other._strokeType && _strokeWidth == other._strokeWidth
           && _strokeOpacity == other._strokeOpacity && _useFill == other._useFill && _fillType == other._fillType
           && _fillOpacity == other._fillOpacity && _fillAngle == other._fillAngle
           && _fillCenterX == other._fillCenterX && _fillCenterY == other._fillCenterY
           && sameColor(_fillColor, other._fillColor) && _fillGradient == other._fillGradient
           && sameColor(_strokeColor, other._strokeColor);
}

QString GlyphInfo::propertiesClassName() const
{
    return kGlyphInfoClass;
}

PlistDictionary GlyphInfo::getProperties() const
{
    PlistDictionary dict;
    dict.insert(GlyphInfoKey::version, PlistValue::integer(AppVersion::number()));
    // Null and empty differ here: an empty text that is not null is written, a null one is left
    // out.
    if (!_powerText.isNull())
        dict.insert(GlyphInfoKey::text, _powerText);
    if (_powerTextEffect != 0)
        dict.insert(GlyphInfoKey::effect, PlistValue::integer(_powerTextEffect));
    // A value is left out when it equals the constant tested, and the reader then relies on the
    // starting value of a new GlyphInfo. Constant and starting value therefore have to change
    // together.
    if (_useFill != 1)
        dict.insert(GlyphInfoKey::useFill, PlistValue::integer(_useFill));
    // With _useFill at 0 the dictionary gets the switch and no fill details; at 1 it gets the
    // details without the switch; at 2 it gets both. Fill settings made before the fill was turned
    // off are thus not kept in this form.
    if (_useFill > 0) {
        if (_fillType != 0)
            dict.insert(GlyphInfoKey::fillType, PlistValue::integer(_fillType));
        if (_fillColor)
            dict.insert(GlyphInfoKey::fillColor, _fillColor->getProperties());
        if (_fillOpacity != 1)
            dict.insert(GlyphInfoKey::fillOpacity, realValue(_fillOpacity));
        if (!_fillGradient.isEmpty())
            dict.insert(GlyphInfoKey::fillGradient, Properties::arrayToProperties(_fillGradient, GradientColor::kClassName));
        if (_fillAngle != 0)
            dict.insert(GlyphInfoKey::fillAngle, realValue(_fillAngle));
        if (_fillCenterX != 0)
            dict.insert(GlyphInfoKey::fillCenterX, realValue(_fillCenterX));
        if (_fillCenterY != 0)
            dict.insert(GlyphInfoKey::fillCenterY, realValue(_fillCenterY));
    }
    if (_useStroke != 1)
        dict.insert(GlyphInfoKey::useStroke, PlistValue::integer(_useStroke));
    // The stroke follows the same pattern as the fill, except that the width is left out at 2.
    if (_useStroke > 0) {
        if (_strokeType != 0)
            dict.insert(GlyphInfoKey::strokeType, PlistValue::integer(_strokeType));
        if (_strokeColor)
            dict.insert(GlyphInfoKey::strokeColor, _strokeColor->getProperties());
        if (_strokeWidth != 2)
            dict.insert(GlyphInfoKey::strokeWidth, realValue(_strokeWidth));
        if (_strokeOpacity != 1)
            dict.insert(GlyphInfoKey::strokeOpacity, realValue(_strokeOpacity));
    }
    return dict;
}

// Answers null for anything but a dictionary. An empty dictionary still gives an object. The
// filter is not used.
GlyphInfo::Ptr GlyphInfo::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto info = std::make_shared<GlyphInfo>();
    // Read ahead of the colours, because StoredColor::read is given the version the data was
    // written with.
    qint64 version = 0;
    PlistRead::number(dict, GlyphInfoKey::version, version);

    if (PlistRead::string(dict, GlyphInfoKey::text, info->_powerText))
        info->_powerText = FrameTextBound::cut(info->_powerText);
    PlistRead::number(dict, GlyphInfoKey::effect, info->_powerTextEffect);
    PlistRead::number(dict, GlyphInfoKey::useFill, info->_useFill);
    // The switch has to be read before this test, as it decides whether the fill keys are looked
    // at. With the fill off, the details keep the values of a new GlyphInfo.
    if (info->_useFill > 0) {
        PlistRead::number(dict, GlyphInfoKey::fillType, info->_fillType);
        StoredColor::read(dict, GlyphInfoKey::fillColor, version, kGlyphInfoClass, info->_fillColor);
        PlistRead::number(dict, GlyphInfoKey::fillOpacity, info->_fillOpacity);
        // Unlike the fields around it, the gradient is replaced whatever the dictionary holds, so
        // the default gradient does not survive here.
        info->_fillGradient = Properties::propertyArrayToValues<GradientColor>(dict.value(GlyphInfoKey::fillGradient),
                                                                             GradientColor::kClassName);
        PlistRead::number(dict, GlyphInfoKey::fillAngle, info->_fillAngle);
        PlistRead::number(dict, GlyphInfoKey::fillCenterX, info->_fillCenterX);
        PlistRead::number(dict, GlyphInfoKey::fillCenterY, info->_fillCenterY);
    }
    PlistRead::number(dict, GlyphInfoKey::useStroke, info->_useStroke);
    if (info->_useStroke > 0) {
        PlistRead::number(dict, GlyphInfoKey::strokeType, info->_strokeType);
        StoredColor::read(dict, GlyphInfoKey::strokeColor, version, kGlyphInfoClass, info->_strokeColor);
        PlistRead::number(dict, GlyphInfoKey::strokeWidth, info->_strokeWidth);
        PlistRead::number(dict, GlyphInfoKey::strokeOpacity, info->_strokeOpacity);
    }
    return info;
}

QString GlyphInfo::archiveClassName() const
{
    return kGlyphInfoClass;
}

// Fill and stroke details are written even when their switch is off, so an archive keeps settings
// that the property list form drops. Only a null text and unset colours are left out.
void GlyphInfo::encodeWithCoder(KeyedArchiver &coder) const
{
    if (!_powerText.isNull())
        coder.encodeObject(Archive::text, PlistValue(_powerText));
    coder.encodeInt(Archive::effect, _powerTextEffect);
    coder.encodeInt(Archive::useFill, _useFill);
    coder.encodeInt(Archive::fillType, _fillType);
    // The archive gets its own copy of the colour, so it does not depend on the lifetime of this
    // object.
    if (_fillColor)
        coder.encodeObject(Archive::fillColor, ArchiveObject(std::make_shared<const MyColor>(*_fillColor)));
    coder.encodeFloat(Archive::fillOpacity, _fillOpacity);
    coder.encodeFloat(Archive::fillAngle, _fillAngle);
    coder.encodeFloat(Archive::fillCenterX, _fillCenterX);
    coder.encodeFloat(Archive::fillCenterY, _fillCenterY);
    coder.encodeObject(Archive::fillGradient, PowerTextCoding::gradientObject(_fillGradient));
    coder.encodeInt(Archive::useStroke, _useStroke);
    coder.encodeInt(Archive::strokeType, _strokeType);
    if (_strokeColor)
        coder.encodeObject(Archive::strokeColor, ArchiveObject(std::make_shared<const MyColor>(*_strokeColor)));
    coder.encodeFloat(Archive::strokeWidth, _strokeWidth);
    coder.encodeFloat(Archive::strokeOpacity, _strokeOpacity);
}

// Always answers an object, and reads the details without looking at the switches, matching the
// encoder.
GlyphInfo::Ptr GlyphInfo::initWithCoder(const KeyedUnarchiver &coder)
{
    auto info = std::make_shared<GlyphInfo>();
    const PlistValue text = coder.decodeObject(Archive::text).value();
    // Anything but a string leaves the default text in place.
    if (text.isString())
        info->_powerText = FrameTextBound::cut(text.toString());
    PowerTextCoding::decodeInt(coder, Archive::effect, info->_powerTextEffect);
    PowerTextCoding::decodeInt(coder, Archive::useFill, info->_useFill);
    PowerTextCoding::decodeInt(coder, Archive::fillType, info->_fillType);
    decodeColor(coder, Archive::fillColor, info->_fillColor);
    PowerTextCoding::decodeFloat(coder, Archive::fillOpacity, info->_fillOpacity);
    PowerTextCoding::decodeFloat(coder, Archive::fillAngle, info->_fillAngle);
    PowerTextCoding::decodeFloat(coder, Archive::fillCenterX, info->_fillCenterX);
    PowerTextCoding::decodeFloat(coder, Archive::fillCenterY, info->_fillCenterY);
    // The default gradient stays when no gradient could be decoded, where initWithProperties would
    // replace it.
    if (auto stops = PowerTextCoding::decodeGradient(coder, Archive::fillGradient))
        info->_fillGradient = *stops;
    PowerTextCoding::decodeInt(coder, Archive::useStroke, info->_useStroke);
    PowerTextCoding::decodeInt(coder, Archive::strokeType, info->_strokeType);
    decodeColor(coder, Archive::strokeColor, info->_strokeColor);
    PowerTextCoding::decodeFloat(coder, Archive::strokeWidth, info->_strokeWidth);
    PowerTextCoding::decodeFloat(coder, Archive::strokeOpacity, info->_strokeOpacity);
    return info;
}
