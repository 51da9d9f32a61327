/*
 * Translates between stored font names and what Qt can draw. A name is split into family and
 * traits when read, composed again only when family or traits change, and matched to the installed
 * families only when a QFont is built. The with... methods return changed copies and leave the
 * original as it was.
 */
#include "TextFont.h"

#include "FontFamilyCache.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace {
QString compact(const QString &family)
{
    QString result = family;
    result.remove(QLatin1Char(' '));
    result.remove(QLatin1Char('-'));
    return result.toLower();
}

// Vendor suffixes of PostScript names ("ArialMT", "TimesNewRomanPSMT").
QString withoutVendorSuffix(const QString &part)
{
    // The anchor limits this to the end of the part; a part that is nothing but a suffix, such as
    // "MT", is kept whole so the family never becomes empty through it.
    static const QRegularExpression suffix(QStringLiteral("(PSMT|PS|MT)$"));
    QString result = part;
    result.remove(suffix);
    return result.isEmpty() ? part : result;
}
} // namespace

TextFont::TextFont(const QString &family, double pointSize, bool bold, bool italic)
    : m_name(composeName(family, bold, italic)), m_family(family), m_pointSize(pointSize), m_bold(bold),
      m_italic(italic)
{
}

TextFont TextFont::fromName(const QString &name, double pointSize)
{
    TextFont font;
    font.m_name = name;
    font.m_pointSize = pointSize;
    // The first dash separates family from style: "TimesNewRomanPS-BoldItalicMT" gives family
    // "TimesNewRoman", bold and italic. Without a dash the style is empty, so the font counts as
    // neither bold nor italic.
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    const QString style = dash < 0 ? QString() : withoutVendorSuffix(name.mid(dash + 1));
    font.m_family = withoutVendorSuffix(dash < 0 ? name : name.left(dash));
    font.m_bold = style.contains(QLatin1String("Bold")) || style.contains(QLatin1String("Black"))
                  || style.contains(QLatin1String("Heavy"));
    font.m_italic = style.contains(QLatin1String("Italic")) || style.contains(QLatin1String("Oblique"));
    return font;
}

TextFont TextFont::withPointSize(double pointSize) const
{
    TextFont font = *this;
    font.m_pointSize = pointSize;
    return font;
}

TextFont TextFont::withFamily(const QString &family) const
{
    // Returning the copy early keeps the stored name, vendor suffix included; going through the
    // constructor would compose a new one.
    if (family == m_family)
        return *this;
    TextFont font(family, m_pointSize, m_bold, m_italic);
    font.m_flags = m_flags;
    return font;
}

TextFont TextFont::withTraits(bool bold, bool italic) const
{
    if (bold == m_bold && italic == m_italic)
        return *this;
    TextFont font(m_family, m_pointSize, bold, italic);
    // The constructor starts with the default flags, so the stored word has to be carried over by
    // hand.
    font.m_flags = m_flags;
    return font;
}

QString TextFont::composeName(const QString &family, bool bold, bool italic)
{
    QString name = family;
    name.remove(QLatin1Char(' '));
    if (bold || italic)
        name += QLatin1Char('-') + QLatin1String(bold ? "Bold" : "") + QLatin1String(italic ? "Italic" : "");
    return name;
}

QString TextFont::installedFamily(const QString &family)
{
    return FontFamilyCache::matchedFamily(family, [](const QString &stored) {
        // Spaces, dashes and case are dropped on both sides, so "TimesNewRoman" matches an
        // installed "Times New Roman".
        const QString key = compact(stored);
        const QStringList families = QFontDatabase::families();
        for (const QString &candidate : families) {
            if (compact(candidate) == key)
                return candidate;
        }
        if (families.contains(stored))
            return stored;
        // "TimesNewRoman" -> "Times New Roman": fontconfig then finds it or a close one.
        static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
        return QString(stored).replace(camel, QStringLiteral("\\1 \\2"));
    });
}

QFont TextFont::toQFont() const
{
    QFont font(installedFamily(m_family));
    // A size of zero or less is replaced by 12 for drawing only; m_pointSize keeps what was
    // stored.
    font.setPointSizeF(m_pointSize > 0.0 ? m_pointSize : 12.0);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool TextFont::operator==(const TextFont &other) const
{
    return m_name == other.m_name && m_pointSize == other.m_pointSize && m_bold == other.m_bold
           && m_italic == other.m_italic && m_flags == other.m_flags;
}

QString TextFont::debugString() const
{
    return QStringLiteral("%1 %2").arg(m_name).arg(m_pointSize);
}
