/*
 * Holds a colour as four float components, a colour space and a mixed flag, and converts it to and
 * from QColor, text run colours, property dictionaries and keyed archives. Factories and
 * whole-colour setters end in setComponents, which pins the values and clears the flag, so the
 * flag or a different space label has to be set after that call. Single-component setters first
 * turn an absent colour into opaque black. Both storage forms write the components without the
 * space, so a stored colour comes back as device RGB. Two static registrations connect the class
 * name to the loaders, and the ColorExtra functions build pinned QColor values without using this
 * state.
 */
#include "MyColor.h"

#include "AppVersion.h"
#include "GraphicsContext.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Objects at namespace scope in one source file are initialised from top to bottom, so this name
// must stay above the registrations that use it during start-up.
const QString kMyColorClass = QStringLiteral("MyColor");
const QString kMyColorVersionKey = QStringLiteral("00");
// Property dictionaries and keyed archives use different key sets, both in the order of
// m_components: red, green, blue, alpha. Changing a key or the order makes stored colours load
// wrongly.
const QString kDictKeys[4] = {QStringLiteral("RD"), QStringLiteral("GR"), QStringLiteral("BL"),
                              QStringLiteral("AL")};
const QString kArchiveKeys[4] = {QStringLiteral("RC"), QStringLiteral("GC"), QStringLiteral("BC"),
                                 QStringLiteral("AC")};

// Components outside 0..1 are pinned to the range; what is not a finite
// number takes the fallback.
float sanitised(float value, float fallback)
{
    // The finite test comes first because clamp would let a NaN through. Infinity also takes the
    // fallback: 1.5 becomes 1, but infinity does not.
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, 0.0f, 1.0f);
}

// A colour channel pinned to 0..1; what is not a finite number is 0.
double unit(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

MyColor systemColor(QPalette::ColorRole role)
{
    // The palette is read on every call, so a later palette change shows in the next colour.
    // Without an application object a default QPalette is used.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    MyColor color;
    color.setTColor(palette.color(QPalette::Active, role));
    return color;
}

// Loading from a dictionary gives a null pointer when initWithProperties rejects the value.
const PropertiesRegistration myColorRegistration(kMyColorClass, [](const PlistValue &properties, PlistDictionary *filter) {
    auto color = MyColor::initWithProperties(properties, filter);
    return color ? std::make_shared<MyColor>(*color) : std::shared_ptr<MyColor>();
});

const KeyedCodingRegistration myColorCoding(kMyColorClass, [](const KeyedUnarchiver &coder) {
    return std::make_shared<const MyColor>(MyColor::initWithCoder(coder));
});
} // namespace

void MyColor::setComponents(ColorSpace space, float red, float green, float blue, float alpha)
{
    m_space = space;
    m_components[0] = sanitised(red, 0);
    m_components[1] = sanitised(green, 0);
    m_components[2] = sanitised(blue, 0);
    // An unusable alpha becomes opaque, whereas an unusable red, green or blue becomes 0.
    m_components[3] = sanitised(alpha, 1);
    m_mixed = false;
}

MyColor MyColor::initWithTColor(const QColor &color)
{
    MyColor result;
    // Goes through setColor, so the result is labelled DeviceRGB; initTColor uses setTColor and
    // gives GenericRGB.
    result.setColor(color);
    return result;
}

std::optional<MyColor> MyColor::initTColor(const QVariant &object)
{
    // An empty variant gives no result at all, while a variant holding another type than QColor
    // gives opaque black.
    if (!object.isValid() || object.isNull())
        return std::nullopt;
    MyColor result;
    if (object.metaType() == QMetaType::fromType<QColor>())
        result.setTColor(object.value<QColor>());
    else
        result.setComponents(ColorSpace::DeviceRGB, 0, 0, 0, 1);
    return result;
}

MyColor MyColor::initWithTextColor(const TextRunColor &color)
{
    // The gray branch reads c[1] and the RGB branch c[3] unconditionally, so both rely on the
    // component list including alpha even for opaque colours.
    const QList<double> &c = color.components();
    switch (color.model()) {
    case TextRunColor::Model::Gray:
        return colorWithDeviceWhite(float(c[0]), float(c[1]));
    case TextRunColor::Model::Rgb:
        break;
    case TextRunColor::Model::Cmyk:
    case TextRunColor::Model::Unknown:
        // These models have no direct counterpart here, so they are converted through QColor; an
        // invalid QColor leaves the result without a colour.
        return initWithTColor(color.color());
    }
    MyColor result;
    const TextRunColor::Space space = color.space();
    const ColorSpace kind = space == TextRunColor::Space::CalibratedRGB ? ColorSpace::CalibratedRGB
        : space == TextRunColor::Space::Custom                          ? ColorSpace::GenericRGB
                                                                        : ColorSpace::DeviceRGB;
    result.setComponents(kind, float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    return result;
}

// Passes the components on in the run's model, gray needing just one because setComponents stored
// the same white three times. A custom space does not survive a round trip: it is read as
// GenericRGB and written as CalibratedRGB.
TextRunColor MyColor::textColor() const
{
    // The decimal a float prints as, not the long binary fraction it holds.
    const auto decimal = [](float value) {
        char buffer[32];
        // The shortest text that reads back as the same float is parsed again as a double, so 0.1f
        // gives 0.1 rather than 0.10000000149.
        const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
        double result = value;
        std::from_chars(buffer, printed.ptr, result);
        return result;
    };
    const float *c = m_components;
    QList<double> values;
    TextRunColor::Model model = TextRunColor::Model::Rgb;
    TextRunColor::Space space = TextRunColor::Space::DeviceRGB;
    switch (m_space) {
    case ColorSpace::None:
        return TextRunColor();
    case ColorSpace::DeviceGray:
        model = TextRunColor::Model::Gray;
        space = TextRunColor::Space::DeviceWhite;
        values = {decimal(c[0])};
        break;
    case ColorSpace::CalibratedRGB:
    case ColorSpace::GenericRGB:
        space = TextRunColor::Space::CalibratedRGB;
        [[fallthrough]];
    case ColorSpace::DeviceRGB:
        values = {decimal(c[0]), decimal(c[1]), decimal(c[2])};
        break;
    }
    // Alpha is left out when opaque, so the list has one or two values for gray and three or four
    // for RGB.
    if (c[3] != 1.0f)
        values.append(decimal(c[3]));
    return TextRunColor::fromComponents(qint64(space), model, values).value_or(TextRunColor());
}

MyColor MyColor::colorWithDeviceRed(float red, float green, float blue, float alpha)
{
    MyColor result;
    result.setComponents(ColorSpace::DeviceRGB, red, green, blue, alpha);
    return result;
}

MyColor MyColor::colorWithCalibratedRed(float red, float green, float blue, float alpha)
{
    MyColor result;
    result.setComponents(ColorSpace::CalibratedRGB, red, green, blue, alpha);
    return result;
}

MyColor MyColor::colorWithDeviceWhite(float white, float alpha)
{
    MyColor result;
    // White fills all three channels, so code that reads red, green and blue needs no special case
    // for gray.
    result.setComponents(ColorSpace::DeviceGray, white, white, white, alpha);
    return result;
}

MyColor MyColor::blackColor() { return colorWithDeviceRed(0, 0, 0, 1); }
MyColor MyColor::whiteColor() { return colorWithDeviceRed(1, 1, 1, 1); }
MyColor MyColor::darkGrayColor() { return colorWithDeviceRed(0.333f, 0.333f, 0.333f, 1); }
MyColor MyColor::lightGrayColor() { return colorWithDeviceRed(0.667f, 0.667f, 0.667f, 1); }
MyColor MyColor::grayColor() { return colorWithDeviceRed(0.5f, 0.5f, 0.5f, 1); }
MyColor MyColor::redColor() { return colorWithDeviceRed(1, 0, 0, 1); }
MyColor MyColor::greenColor() { return colorWithDeviceRed(0, 1, 0, 1); }
MyColor MyColor::blueColor() { return colorWithDeviceRed(0, 0, 1, 1); }
MyColor MyColor::yellowColor() { return colorWithDeviceRed(1, 1, 0, 1); }
MyColor MyColor::cyanColor() { return colorWithDeviceRed(0, 1, 1, 1); }
MyColor MyColor::clearColor() { return colorWithDeviceRed(0, 0, 0, 0); }

MyColor MyColor::knobColor() { return systemColor(QPalette::Mid); }
MyColor MyColor::controlDarkShadowColor() { return systemColor(QPalette::Shadow); }
MyColor MyColor::selectedKnobColor() { return systemColor(QPalette::Dark); }

MyColor MyColor::mixedColor()
{
    MyColor result = colorWithDeviceRed(0, 0, 0, 0.5f);
    // Must follow the factory call, since setComponents clears the flag.
    result.m_mixed = true;
    return result;
}

QColor MyColor::color() const
{
    if (!hasColor())
        return QColor();
    return QColor::fromRgbF(m_components[0], m_components[1], m_components[2], m_components[3]);
}

void MyColor::setColor(const QColor &color)
{
    if (!color.isValid()) {
        *this = MyColor();
        return;
    }
    // Converts HSV, CMYK and other QColor forms first, so the channels read below belong to one
    // RGB value.
    const QColor rgb = color.toRgb();
    setComponents(ColorSpace::DeviceRGB, rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

void MyColor::setTColor(const QColor &color)
{
    setColor(color);
    // Relabels the DeviceRGB result of setColor without changing its components; an invalid colour
    // stays without a space.
    if (hasColor())
        m_space = ColorSpace::GenericRGB;
}

void MyColor::setRed(float red, float green, float blue, float alpha)
{
    setComponents(ColorSpace::DeviceRGB, red, green, blue, alpha);
}

void MyColor::getRed(float &red, float &green, float &blue, float &alpha) const
{
    red = m_components[0];
    green = m_components[1];
    blue = m_components[2];
    alpha = m_components[3];
}

void MyColor::makeComponentsEditable()
{
    if (m_space == ColorSpace::None)
        setComponents(ColorSpace::DeviceRGB, 0, 0, 0, 1);
    m_mixed = false;
}

// Index must be 0 to 2 and is not checked. A value that is not finite keeps the old component, but
// the mixed flag is cleared all the same.
void MyColor::setRgbComponent(int index, float value)
{
    makeComponentsEditable();
    // A gray with one changed channel is no longer gray. White 0.4 with red set to 0.9 becomes
    // DeviceRGB 0.9, 0.4, 0.4.
    if (m_space == ColorSpace::DeviceGray)
        m_space = ColorSpace::DeviceRGB;
    m_components[index] = sanitised(value, m_components[index]);
}

void MyColor::setRedComponent(float red) { setRgbComponent(0, red); }
void MyColor::setGreenComponent(float green) { setRgbComponent(1, green); }
void MyColor::setBlueComponent(float blue) { setRgbComponent(2, blue); }

void MyColor::setAlphaComponent(float alpha)
{
    // Alpha does not affect grayness, so a DeviceGray colour keeps its space here.
    makeComponentsEditable();
    m_components[3] = sanitised(alpha, m_components[3]);
}

MyColor MyColor::colorWithAlphaComponent(float alpha) const
{
    MyColor result = *this;
    // Without this test an absent colour would turn into black with the given alpha.
    if (hasColor())
        result.setAlphaComponent(alpha);
    return result;
}

bool MyColor::operator==(const MyColor &other) const
{
    // Equal components in different spaces compare unequal, so a colour set by setColor differs
    // from the same one set by setTColor. Components are compared exactly, with no tolerance.
    if (m_space != other.m_space || m_mixed != other.m_mixed)
        return false;
    return std::equal(std::begin(m_components), std::end(m_components), std::begin(other.m_components));
}

void MyColor::set() const
{
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->setColor(color());
}

void MyColor::setFill() const
{
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->setFillColor(color());
}

void MyColor::setStroke() const
{
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->setStrokeColor(color());
}

QString MyColor::colorSpaceName() const
{
    switch (m_space) {
    case ColorSpace::DeviceRGB:
        return QStringLiteral("NSDeviceRGBColorSpace");
    case ColorSpace::CalibratedRGB:
        return QStringLiteral("NSCalibratedRGBColorSpace");
    case ColorSpace::DeviceGray:
        return QStringLiteral("NSDeviceWhiteColorSpace");
    case ColorSpace::GenericRGB:
        return QStringLiteral("NSCustomColorSpace");
    case ColorSpace::None:
        break;
    }
    return QString();
}

PlistDictionary MyColor::getProperties() const
{
    PlistDictionary dict;
    // The version is written for the record; initWithProperties does not read it.
    dict.insert(kMyColorVersionKey, PlistValue::integer(AppVersion::number()));
    for (int i = 0; i < 4; ++i)
        dict.insert(kDictKeys[i], PlistValue::real(m_components[i]));
    return dict;
}

QString MyColor::propertiesClassName() const
{
    return kMyColorClass;
}

std::optional<MyColor> MyColor::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return std::nullopt;
    const PlistDictionary &dict = properties.toDictionary();
    // Preset to opaque black, so a component that the read leaves untouched keeps a usable value.
    float components[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        PlistRead::number(dict, kDictKeys[i], components[i]);
    return colorWithDeviceRed(components[0], components[1], components[2], components[3]);
}

QString MyColor::archiveClassName() const
{
    return kMyColorClass;
}

void MyColor::encodeWithCoder(KeyedArchiver &coder) const
{
    for (int i = 0; i < 4; ++i)
        coder.encodeFloat(kArchiveKeys[i], m_components[i]);
}

MyColor MyColor::initWithCoder(const KeyedUnarchiver &coder)
{
    float components[4];
    for (int i = 0; i < 4; ++i)
        components[i] = coder.decodeFloat(kArchiveKeys[i]);
    // An archive that leaves alpha out means an opaque colour.
    if (!coder.containsValueForKey(kArchiveKeys[3]))
        components[3] = 1.0f;
    return colorWithDeviceRed(components[0], components[1], components[2], components[3]);
}

QColor ColorExtra::colorFromHue(double hue, double saturation, double brightness, double alpha)
{
    // Hue is pinned, not wrapped: 1.25 becomes 1.0, not 0.25. An alpha that is not finite becomes
    // 0, so transparent, unlike in setComponents.
    return QColor::fromHsvF(float(unit(hue)), float(unit(saturation)), float(unit(brightness)), float(unit(alpha)))
        .toRgb();
}

QColor ColorExtra::colorFromRed(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(float(unit(red)), float(unit(green)), float(unit(blue)), float(unit(alpha)));
}

QColor ColorExtra::colorFromColor(const QColor &color)
{
    // An invalid colour is not passed through as invalid: its channels are read and a valid RGB
    // colour is built from them.
    const QColor rgb = color.toRgb();
    return colorFromRed(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}
