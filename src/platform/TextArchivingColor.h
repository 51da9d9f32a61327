#pragma once

#include "KeyedCoding.h"

#include <QColor>

#include <memory>

class KeyedUnarchiver;

// A colour in keyed archives ("NSColor": "NSColorSpace" and the components
// as ASCII numbers under "NSRGB", "NSWhite" or "NSCMYK"; or under
// "NSComponents" in the colour space "NSCustomColorSpace"; or, for a named
// colour, its fallback colour under "NSColor").
class TextArchivingColor : public KeyedCoding {
public:
    explicit TextArchivingColor(const QColor &color) : m_color(color) {}
    const QColor &color() const { return m_color; }

    QString archiveClassName() const override { return QStringLiteral("NSColor"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Null for a colour space that is not read or components that do not parse.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    QColor m_color;
};
