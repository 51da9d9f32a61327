/*
 * Stores a font as its name, point size and flags, and rebuilds it from them after checking the
 * name and size.
 */
#include "TextArchivingFont.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

#include <cmath>

namespace {
const QString kName = QStringLiteral("NSName");
const QString kSize = QStringLiteral("NSSize");
const QString kFlags = QStringLiteral("NSfFlags");
constexpr double maximumSize = 10000.0;
} // namespace

void TextArchivingFont::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeObject(kName, PlistValue(m_font.name()));
    coder.encodeDouble(kSize, m_font.pointSize());
    coder.encodeInt(kFlags, m_font.storedFlags());
}

std::shared_ptr<const KeyedCoding> TextArchivingFont::decode(const KeyedUnarchiver &coder)
{
    const PlistValue name = coder.decodeObject(kName).value();
    const double size = coder.decodeDouble(kSize);
    // NaN would pass both range comparisons, so it needs the finite check. Sizes of 0 and 10000
    // are still accepted.
    if (!name.isString() || name.toString().isEmpty() || !std::isfinite(size) || size < 0.0 || size > maximumSize)
        return nullptr;
    TextFont font = TextFont::fromName(name.toString(), size);
    // Without stored flags the font keeps what TextFont::fromName gave it.
    if (coder.containsValueForKey(kFlags))
        font.setStoredFlags(coder.decodeInt(kFlags));
    return std::make_shared<TextArchivingFont>(font);
}
