#pragma once

#include "KeyedCoding.h"
#include "TextRunColor.h"

#include <memory>

class KeyedUnarchiver;

// A colour in keyed archives ("NSColor": "NSColorSpace" and the components
// as ASCII numbers under "NSRGB", "NSWhite" or "NSCMYK"; or under
// "NSComponents" in the colour space "NSCustomColorSpace"; or, for a named
// colour, "NSCatalogName", "NSColorName" and its fallback colour under
// "NSColor"). A colour is written back in the form it was read.
class TextArchivingColor : public KeyedCoding {
public:
    explicit TextArchivingColor(const TextRunColor &color) : m_color(color) {}
    const TextRunColor &color() const { return m_color; }

    QString archiveClassName() const override { return QStringLiteral("NSColor"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Null for a colour space that is not read or components that do not parse.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    TextRunColor m_color;
};
