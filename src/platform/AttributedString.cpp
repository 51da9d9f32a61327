/*
 * Keeps a text and its attributes as a list of run lengths, so a run's start is found by adding up
 * the lengths before it. Edits of a range follow one pattern: check the range, split runs at both
 * ends, change the runs between, merge equal neighbours and take a new revision. Both forms of
 * replacing characters end in the styled one, which inserting, deleting and appending also use.
 */
#include "AttributedString.h"

#include "Log.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {
// Revisions are unique across all texts, so a text replaced by another
// never looks unchanged to a layout manager.
quint64 nextRevision()
{
    // The first number handed out is 1, so 0 marks a text that has not been given a revision. The
    // atomic counter keeps numbers unique across threads.
    static std::atomic<quint64> counter{0};
    return ++counter;
}
} // namespace

AttributedString::AttributedString(const QString &text, const TextAttributes &attributes) : m_text(text)
{
    // Attributes given with an empty text are dropped, since a run needs at least one character.
    if (!text.isEmpty())
        m_runs.append({int(text.size()), attributes});
    touch();
}

void AttributedString::touch()
{
    m_revision = nextRevision();
}

bool AttributedString::validRange(int location, int length) const
{
    // The sum is made in 64 bits so that large arguments cannot wrap round and pass. An empty
    // range at the very end is valid.
    if (location >= 0 && length >= 0 && qint64(location) + length <= m_text.size())
        return true;
    Log::write(QStringLiteral("Attributed string: range (%1, %2) outside a text of %3 characters")
                   .arg(location)
                   .arg(length)
                   .arg(m_text.size()));
    return false;
}

// With runs of 5 and 4, splitting at 7 gives 5, 2 and 2 and returns 2; splitting at 5 changes
// nothing and returns 1. The end of the text gives the number of runs, which works as the end
// index of a loop.
qsizetype AttributedString::splitAt(int location)
{
    int start = 0;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        // Tested before splitting, so a boundary that already exists does not produce a run of
        // length 0.
        if (start == location)
            return i;
        const int end = start + m_runs[i].length;
        if (location < end) {
            Segment tail{end - location, m_runs[i].attributes};
            m_runs[i].length = location - start;
            m_runs.insert(i + 1, tail);
            return i + 1;
        }
        start = end;
    }
    return m_runs.size();
}

void AttributedString::mergeNeighbours()
{
    // The index stays put after a removal because the next run has moved into its place and must
    // be compared too. Three neighbours with equal attributes thus fold into one.
    for (qsizetype i = 0; i < m_runs.size();) {
        if (m_runs[i].length == 0) {
            m_runs.removeAt(i);
        } else if (i > 0 && m_runs[i - 1].attributes == m_runs[i].attributes) {
            m_runs[i - 1].length += m_runs[i].length;
            m_runs.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool AttributedString::replaceCharacters(int location, int length, const QString &text)
{
    if (!validRange(location, length))
        return false;
    // Characters inserted at the very start of a text that is not empty take the attributes of its
    // first character.
    TextAttributes attributes;
    if (length > 0)
        attributes = attributesAtIndex(location);
    else if (location > 0)
        attributes = attributesAtIndex(location - 1);
    else if (!m_text.isEmpty())
        attributes = attributesAtIndex(0);
    AttributedString plain;
    plain.m_text = text;
    if (!text.isEmpty())
        plain.m_runs.append({int(text.size()), attributes});
    return replaceCharacters(location, length, plain);
}

bool AttributedString::replaceCharacters(int location, int length, const AttributedString &text)
{
    if (!validRange(location, length))
        return false;
    // Offsets and run lengths are int, so the resulting length, worked out in 64 bits, is held to
    // half of that range.
    if (qint64(m_text.size()) - length + text.length() > std::numeric_limits<int>::max() / 2) {
        Log::write(QStringLiteral("Attributed string: text too long"));
        return false;
    }
    const AttributedString inserted = text; // text may be this very object
    // The start is split first because a split further on leaves its index valid. Replacing 4
    // characters at 3 in runs of 5 and 4 gives 3, 2, 2, 2 with first = 1 and last = 3, and those
    // two runs are removed.
    const qsizetype first = splitAt(location);
    const qsizetype last = splitAt(location + length);
    m_runs.remove(first, last - first);
    for (qsizetype i = 0; i < inserted.m_runs.size(); ++i)
        m_runs.insert(first + i, inserted.m_runs[i]);
    m_text.replace(location, length, inserted.m_text);
    // The inserted runs may have the same attributes as the runs they now touch.
    mergeNeighbours();
    touch();
    return true;
}

void AttributedString::appendRun(const QString &text, const TextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    m_text += text;
    // Comparing with the last run alone is enough to keep neighbours different, so no pass over
    // the list is needed.
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes)
        m_runs.last().length += int(text.size());
    else
        m_runs.append({int(text.size()), attributes});
    touch();
}

void AttributedString::setAttributedString(const AttributedString &text)
{
    m_text = text.m_text;
    m_runs = text.m_runs;
    // Plain assignment would copy the other text's revision; this gives the object a new one of
    // its own.
    touch();
}

// The callers must have checked the range. The change is called once for each run inside it, and
// since it can make neighbours equal, they are merged afterwards.
void AttributedString::changeAttributes(int location, int length,
                                        const std::function<void(TextAttributes &)> &change)
{
    const qsizetype first = splitAt(location);
    const qsizetype last = splitAt(location + length);
    for (qsizetype i = first; i < last; ++i)
        change(m_runs[i].attributes);
    mergeNeighbours();
    touch();
}

bool AttributedString::setAttributes(const TextAttributes &attributes, int location, int length)
{
    if (!validRange(location, length))
        return false;
    changeAttributes(location, length, [&attributes](TextAttributes &run) { run = attributes; });
    return true;
}

bool AttributedString::addAttributes(const TextAttributes &attributes, int location, int length)
{
    if (!validRange(location, length))
        return false;
    changeAttributes(location, length, [&attributes](TextAttributes &run) { run.merge(attributes); });
    return true;
}

bool AttributedString::removeAttribute(TextAttributes::Key key, int location, int length)
{
    if (!validRange(location, length))
        return false;
    changeAttributes(location, length, [key](TextAttributes &run) { run.remove(key); });
    return true;
}

bool AttributedString::removeOtherAttribute(const QString &name, int location, int length)
{
    if (!validRange(location, length))
        return false;
    changeAttributes(location, length, [&name](TextAttributes &run) { run.other.remove(name); });
    return true;
}

TextAttributes AttributedString::attributesAtIndex(int index, int *runLocation, int *runLength) const
{
    int start = 0;
    if (index >= 0) {
        for (const Segment &run : m_runs) {
            // A run holds its start but not its end, so an index equal to the text's length finds
            // no run and gets the empty answer below.
            if (index < start + run.length) {
                if (runLocation)
                    *runLocation = start;
                if (runLength)
                    *runLength = run.length;
                return run.attributes;
            }
            start += run.length;
        }
    }
    if (runLocation)
        *runLocation = 0;
    if (runLength)
        *runLength = 0;
    return TextAttributes();
}

QList<AttributedString::Run> AttributedString::runs() const
{
    QList<Run> result;
    enumerateRuns(0, length(), [&result](const Run &run) { result.append(run); });
    return result;
}

void AttributedString::enumerateRuns(int location, int length, const std::function<void(const Run &)> &visit) const
{
    // The end is 64-bit because this method does not check its range and the sum could exceed an
    // int.
    const qint64 end = qint64(location) + length;
    int start = 0;
    for (const Segment &run : m_runs) {
        const int runEnd = start + run.length;
        if (runEnd > location && start < end) {
            // With runs of 5 and 4, the range of 4 characters from 3 is visited as 2 characters at
            // 3 and 2 at 5.
            const int from = std::max(start, location);
            const int to = int(std::min<qint64>(runEnd, end));
            visit(Run{from, to - from, run.attributes});
        }
        start = runEnd;
        if (start >= end)
            break;
    }
}

AttributedString AttributedString::substring(int location, int length) const
{
    AttributedString result;
    if (!validRange(location, length))
        return result;
    result.m_text = m_text.mid(location, length);
    // The positions reported are those of this text. The result keeps only the lengths, so its
    // runs count from zero.
    enumerateRuns(location, length,
                  [&result](const Run &run) { result.m_runs.append({run.length, run.attributes}); });
    return result;
}

bool AttributedString::operator==(const AttributedString &other) const
{
    // Comparing run by run relies on equal neighbours having been merged. The revision is left
    // out, so texts built separately can be equal.
    if (m_text != other.m_text || m_runs.size() != other.m_runs.size())
        return false;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].length != other.m_runs[i].length || !(m_runs[i].attributes == other.m_runs[i].attributes))
            return false;
    }
    return true;
}

QString AttributedString::debugString() const
{
    QStringList parts;
    for (const Run &run : runs())
        parts << QStringLiteral("\"%1\"%2").arg(m_text.mid(run.location, run.length), run.attributes.debugString());
    return parts.join(QLatin1Char(' '));
}
