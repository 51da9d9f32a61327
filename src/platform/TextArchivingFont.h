#pragma once

#include "KeyedCoding.h"
#include "TextFont.h"

class KeyedUnarchiver;

// A font in keyed archives ("NSFont": "NSName", "NSSize", "NSfFlags").
class TextArchivingFont : public KeyedCoding {
public:
    explicit TextArchivingFont(const TextFont &font) : m_font(font) {}
    const TextFont &font() const { return m_font; }

    QString archiveClassName() const override { return QStringLiteral("NSFont"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Null for a font without a name or with an impossible size.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    TextFont m_font;
};
