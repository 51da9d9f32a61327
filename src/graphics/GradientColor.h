#pragma once

#include "KeyedCoding.h"
#include "MyColor.h"
#include "Properties.h"

#include <optional>

class KeyedUnarchiver;

// One stop of a gradient: a colour at a position from 0 (start) to 1 (end).
// A gradient is an ordered list of stops. A stop may have no colour.
class GradientColor : public Properties, public KeyedCoding {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("GradientColor");

    GradientColor() = default;
    static GradientColor initWithColor(const std::optional<MyColor> &color, float position);

    const std::optional<MyColor> &color() const { return m_color; }
    void setColor(const std::optional<MyColor> &color) { m_color = color; }
    float position() const { return m_position; }
    void setPosition(float position) { m_position = position; }

    // Equal when the positions are equal (a position that is not a number
    // equals nothing) and the colours are equal values.
    bool isEqual(const GradientColor &other) const { return *this == other; }
    bool operator==(const GradientColor &other) const;
    bool operator!=(const GradientColor &other) const { return !(*this == other); }

    // Property dictionary: "00", "GC" (the colour's dictionary, only when
    // there is a colour), "GP" (only when the position is not 0).
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null unless given a dictionary. Files older than the dictionary form
    // of "GC" hold the colour as an old-style platform archive, which is not
    // read: the stop keeps no colour and the fact is logged. The filter is
    // not used.
    static std::optional<GradientColor> initWithProperties(const PlistValue &properties,
                                                           PlistDictionary *filter = nullptr);

    // Keyed archive: the colour under "color", the position under "position".
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static GradientColor initWithCoder(const KeyedUnarchiver &coder);

private:
    float m_position = 0;
    std::optional<MyColor> m_color;
};
