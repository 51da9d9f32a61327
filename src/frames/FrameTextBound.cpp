/*
 * Shortens plain and attributed texts to the bound, both through keptLength so that they are cut
 * at the same place. Only a text that is really cut is logged.
 */
#include "FrameTextBound.h"

#include "Log.h"

namespace {
void logCut(qsizetype length, qsizetype kept)
{
    Log::write(QStringLiteral("A text of %1 characters is more than a frame holds; its first %2 are kept")
                   .arg(length)
                   .arg(kept));
}
} // namespace

qsizetype FrameTextBound::keptLength(const QString &text)
{
    if (!isTooLong(text))
        return text.size();
    qsizetype kept = kMaxLength;
    // A text of 70000 units keeps 65536, or 65535 when unit 65535 is the first half of a pair.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return kept;
}

QString FrameTextBound::cut(const QString &text)
{
    if (!isTooLong(text))
        return text;
    const qsizetype kept = keptLength(text);
    logCut(text.size(), kept);
    return text.left(kept);
}

AttributedString FrameTextBound::cut(const AttributedString &text)
{
    if (!isTooLong(text.string()))
        return text;
    const qsizetype kept = keptLength(text.string());
    logCut(text.length(), kept);
    return text.substring(0, int(kept));
}
