#pragma once

#include "KeyedCoding.h"
#include "Properties.h"
#include "TextRunColor.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

class KeyedUnarchiver;

// One RGBA colour of the model: fill, line, shadow, text and barcode colours
// are all MyColor values. A colour keeps the kind of colour space it was made
// in beside its four components (0 to 1; alpha 1 is opaque), so that two
// colours compare equal only when both agree.
//
// A MyColor made with the default constructor has no colour until one is set;
// its component getters answer 0.
//
// The "mixed" colour that the frame getters answer when several frames
// disagree is an ordinary half-transparent black with isMixed() set: a real
// half-transparent black is not mixed and does not compare equal to it.
class MyColor : public Properties, public KeyedCoding {
public:
    enum class ColorSpace { None, DeviceRGB, CalibratedRGB, DeviceGray, GenericRGB };

    // A colour without a colour space (no colour).
    MyColor() = default;

    // Holds the colour as given (device RGB components of it).
    static MyColor initWithTColor(const QColor &color);
    // Null for a null argument; a QColor converted to generic RGB; opaque
    // black for anything else.
    static std::optional<MyColor> initTColor(const QVariant &object);

    // The colour of a run of text: device and calibrated RGB and device grey
    // as they are, calibrated grey as device grey, a colour in an RGB space of
    // its own as generic RGB, CMYK as device RGB.
    static MyColor initWithTextColor(const TextRunColor &color);
    // This colour for a run of text, in the same colour space (generic RGB as
    // calibrated RGB), each component the shortest decimal that stands for
    // it; opaque black for a MyColor without a colour.
    TextRunColor textColor() const;

    static MyColor colorWithDeviceRed(float red, float green, float blue, float alpha);
    static MyColor colorWithCalibratedRed(float red, float green, float blue, float alpha);
    static MyColor colorWithDeviceWhite(float white, float alpha);

    // Named colours (device RGB); each call gives a new value.
    static MyColor blackColor();
    static MyColor whiteColor();
    static MyColor darkGrayColor();
    static MyColor lightGrayColor();
    static MyColor grayColor();
    static MyColor redColor();
    static MyColor greenColor();
    static MyColor blueColor();
    static MyColor yellowColor();
    static MyColor cyanColor();
    static MyColor clearColor();
    // System colours of the current palette, in generic RGB.
    static MyColor knobColor();
    static MyColor controlDarkShadowColor();
    static MyColor selectedKnobColor();
    // The marker for "the selected frames have different colours".
    static MyColor mixedColor();

    bool hasColor() const { return m_space != ColorSpace::None; }
    bool isMixed() const { return m_mixed; }
    ColorSpace colorSpace() const { return m_space; }

    // The held colour as a QColor (invalid when there is none).
    QColor color() const;
    QColor getTColor() const { return color(); }
    // Holds the colour as given.
    void setColor(const QColor &color);
    // Holds the colour converted to generic RGB; an invalid colour leaves
    // this without a colour.
    void setTColor(const QColor &color);
    void setRed(float red, float green, float blue, float alpha);

    // The four components as device RGB. A grey colour answers its level in
    // all three and stays grey. Without a colour all four are 0.
    void getRed(float &red, float &green, float &blue, float &alpha) const;
    float redComponent() const { return m_components[0]; }
    float greenComponent() const { return m_components[1]; }
    float blueComponent() const { return m_components[2]; }
    float alphaComponent() const { return m_components[3]; }
    // Each setter changes that one component. Setting red, green or blue of
    // a grey colour turns it into device RGB; a colour-less MyColor starts
    // from opaque black.
    void setRedComponent(float red);
    void setGreenComponent(float green);
    void setBlueComponent(float blue);
    void setAlphaComponent(float alpha);

    MyColor colorWithAlphaComponent(float alpha) const;

    // Value equality: same colour space and components, same mixed flag.
    bool isEqualTo(const MyColor &other) const { return *this == other; }
    bool operator==(const MyColor &other) const;
    bool operator!=(const MyColor &other) const { return !(*this == other); }

    // Makes the colour the current graphics context's fill and stroke
    // colour, the fill colour only, the stroke colour only. Nothing happens
    // when no context is current.
    void set() const;
    void setFill() const;
    void setStroke() const;

    QString colorSpaceName() const;
    int count() const { return 1; }

    // Property dictionary: "00", "RD", "GR", "BL", "AL".
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null unless given a dictionary; missing or non-numeric components read
    // as 0 (alpha as 1). The filter is not used.
    static std::optional<MyColor> initWithProperties(const PlistValue &properties,
                                                     PlistDictionary *filter = nullptr);

    // Keyed archive: floats "RC", "GC", "BC", "AC".
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // A device RGB colour of the archived components; a missing alpha means
    // opaque, other missing components read as 0.
    static MyColor initWithCoder(const KeyedUnarchiver &coder);

private:
    void setComponents(ColorSpace space, float red, float green, float blue, float alpha);
    void makeComponentsEditable();
    // Red, green or blue (0 to 2); a grey turns into device RGB.
    void setRgbComponent(int index, float value);

    ColorSpace m_space = ColorSpace::None;
    float m_components[4] = {0, 0, 0, 0};
    bool m_mixed = false;
};

// Constructors of platform colours used by the colour picker; each gives an
// RGB QColor.
namespace ColorExtra {
QColor colorFromHue(double hue, double saturation, double brightness, double alpha);
QColor colorFromRed(double red, double green, double blue, double alpha);
// The RGB components of a colour, made anew.
QColor colorFromColor(const QColor &color);
} // namespace ColorExtra
