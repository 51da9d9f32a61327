/*
 * Computes line heights from a style's limits, maps stored alignment numbers to the enum, and
 * formats a style as text that, apart from the alignment, leaves out zero values.
 */
#include "ParagraphStyle.h"

#include <QStringList>

#include <algorithm>

ParagraphStyle::Alignment ParagraphStyle::alignmentFromNumber(qint64 number)
{
    if (number < 0 || number > qint64(Alignment::Natural))
        return Alignment::Natural;
    return Alignment(number);
}

double ParagraphStyle::lineHeight(double naturalHeight) const
{
    double height = naturalHeight;
    if (lineHeightMultiple > 0.0)
        height *= lineHeightMultiple;
    if (maximumLineHeight > 0.0)
        height = std::min(height, maximumLineHeight);
    // The minimum is applied last and so wins over a smaller maximum: a natural height of 10 with
    // multiple 2, maximum 15 and minimum 18 becomes 20, then 15, then 18.
    return std::max(height, minimumLineHeight);
}

QString ParagraphStyle::debugString() const
{
    QStringList parts{QStringLiteral("align %1").arg(int(alignment))};
    const auto add = [&parts](const char *name, double value) {
        if (value != 0.0)
            parts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
    };
    add("multiple", lineHeightMultiple);
    add("min", minimumLineHeight);
    add("max", maximumLineHeight);
    add("spacing", lineSpacing);
    add("after", paragraphSpacing);
    add("before", paragraphSpacingBefore);
    add("first", firstLineHeadIndent);
    add("head", headIndent);
    add("tail", tailIndent);
    if (!tabStops.isEmpty())
        parts << QStringLiteral("%1 tabs").arg(tabStops.size());
    return QStringLiteral("{%1}").arg(parts.join(QStringLiteral(", ")));
}
