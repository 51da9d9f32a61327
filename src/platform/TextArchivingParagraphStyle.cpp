/*
 * Writes paragraph styles and their tab stops to keyed archives and reads them back. One table of
 * keys and fields drives both directions for the numeric values, while alignment and tabs are
 * handled by hand. Each tab is a coded object of its own, so a style holds an array of them. One
 * bad number or tab refuses the whole style instead of giving a partial one.
 */
#include "TextArchivingParagraphStyle.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

#include <cmath>

namespace {
const QString kAlignment = QStringLiteral("NSAlignment");
const QString kTabStops = QStringLiteral("NSTabStops");
const QString kLocation = QStringLiteral("NSLocation");
constexpr double maximumDistance = 1e6;

// The stored keys of the numeric values, with the field each one fills.
struct NumberKey {
    const char *key;
    double ParagraphStyle::*field;
};
// A numeric field added here is both written and read without further code. The loops treat 0 as
// the default, so a field with another default does not fit.
constexpr NumberKey kNumbers[] = {
    {"NSLineHeightMultiple", &ParagraphStyle::lineHeightMultiple},
    {"NSMinLineHeight", &ParagraphStyle::minimumLineHeight},
    {"NSMaxLineHeight", &ParagraphStyle::maximumLineHeight},
    {"NSLineSpacing", &ParagraphStyle::lineSpacing},
    {"NSParagraphSpacing", &ParagraphStyle::paragraphSpacing},
    {"NSParagraphSpacingBefore", &ParagraphStyle::paragraphSpacingBefore},
    {"NSFirstLineHeadIndent", &ParagraphStyle::firstLineHeadIndent},
    {"NSHeadIndent", &ParagraphStyle::headIndent},
    {"NSTailIndent", &ParagraphStyle::tailIndent},
};

// The limit is on the magnitude, so negative values pass: -20 is accepted, -2000000 is not.
bool sensible(double value)
{
    return std::isfinite(value) && std::abs(value) <= maximumDistance;
}
} // namespace

void TextArchivingParagraphStyle::encodeWithCoder(KeyedArchiver &coder) const
{
    // Natural is left unwritten, so a style decoded without the key relies on ParagraphStyle
    // starting out as Natural.
    if (m_style.alignment != ParagraphStyle::Alignment::Natural)
        coder.encodeInt(kAlignment, qint64(m_style.alignment));
    for (const NumberKey &number : kNumbers) {
        const double value = m_style.*number.field;
        if (value != 0.0)
            coder.encodeDouble(QLatin1String(number.key), value);
    }
    if (!m_style.tabStops.isEmpty()) {
        ArchiveObject::Array tabs;
        for (const ParagraphTab &tab : m_style.tabStops)
            tabs.append(ArchiveObject(std::make_shared<TextArchivingTab>(tab)));
        coder.encodeObject(kTabStops, ArchiveObject(tabs));
    }
}

std::shared_ptr<const KeyedCoding> TextArchivingParagraphStyle::decode(const KeyedUnarchiver &coder)
{
    ParagraphStyle style;
    if (coder.containsValueForKey(kAlignment))
        style.alignment = ParagraphStyle::alignmentFromNumber(coder.decodeInt(kAlignment));
    for (const NumberKey &number : kNumbers) {
        // Read without asking whether the key exists. Encoding leaves zeros out, so this relies on
        // decodeDouble giving 0 for a missing key.
        const double value = coder.decodeDouble(QLatin1String(number.key));
        if (!sensible(value))
            return nullptr;
        style.*number.field = value;
    }
    const ArchiveObject tabs = coder.decodeObject(kTabStops);
    // A missing tab list leaves the style without tabs; a value that is present but not an array
    // refuses the style.
    if (tabs.kind() == ArchiveObject::Kind::Array) {
        for (const ArchiveObject &item : tabs.array()) {
            const auto tab = item.as<TextArchivingTab>();
            if (!tab)
                return nullptr;
            style.tabStops.append(tab->tab());
        }
    } else if (!tabs.isNull()) {
        return nullptr;
    }
    return std::make_shared<TextArchivingParagraphStyle>(style);
}

void TextArchivingTab::encodeWithCoder(KeyedArchiver &coder) const
{
    // The location is written even when it is 0; only a zero alignment is left out.
    coder.encodeDouble(kLocation, m_tab.location);
    if (m_tab.alignment != 0)
        coder.encodeInt(kAlignment, m_tab.alignment);
}

std::shared_ptr<const KeyedCoding> TextArchivingTab::decode(const KeyedUnarchiver &coder)
{
    ParagraphTab tab;
    tab.location = coder.decodeDouble(kLocation);
    const qint64 alignment = coder.decodeInt(kAlignment);
    // The range is checked on the 64-bit value, before the cast to int, so a huge number cannot
    // shrink into a valid alignment.
    if (!sensible(tab.location) || alignment < 0 || alignment > 4)
        return nullptr;
    tab.alignment = int(alignment);
    return std::make_shared<TextArchivingTab>(tab);
}
