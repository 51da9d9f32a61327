/*
 * Breaks attributed text into lines, places them in a chain of text containers, and answers range,
 * hit-test and drawing queries from the stored lines. Layout is lazy: changes to the text or the
 * containers only clear a flag, and the next query redoes everything when the flag is clear or the
 * storage's revision has moved. The text is split at paragraph separators, long paragraphs are
 * split into pieces, and each piece becomes one QTextLayout whose lines are appended in text
 * order. A State carries the container, the height reached and the row between pieces. Lines refer
 * to containers and pieces by index, and the glyph indexes in the queries are character positions
 * in the stored text.
 */
#include "LayoutManager.h"

#include "Log.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {
// The most characters of a paragraph the text engine is given at once.
constexpr int kMaxLayoutPiece = 8192;

// How far back from that limit a piece may end at a break opportunity, and
// how much text past it the boundary search reads, so that the boundary at
// the limit is judged with what follows it.
constexpr int kPieceEndSearch = kMaxLayoutPiece / 8;
constexpr int kBoundaryContext = 64;

// Where the piece of a long paragraph that starts at start (the paragraph
// ending at end) ends: at the last line-break opportunity near the limit,
// else after the last whole character (grapheme) before it, so that no
// surrogate pair and no letter with its marks is parted.
int pieceEnd(const QString &text, int start, int end)
{
    // Past this test more than a whole piece remains, so reading the character at start +
    // kMaxLayoutPiece below stays inside the paragraph.
    if (end - start <= kMaxLayoutPiece)
        return end;
    // With 10000 characters left the finder reads 8256 of them; with 8200 left it reads just
    // those.
    const int seen = std::min(end - start, kMaxLayoutPiece + kBoundaryContext);
    const auto lastBoundary = [&](QTextBoundaryFinder::BoundaryType type, int lowest) {
        QTextBoundaryFinder finder(type, text.constData() + start, seen);
        finder.setPosition(kMaxLayoutPiece);
        // The position at the limit counts if it is itself a boundary, otherwise the nearest one
        // before it. A result at or below lowest is refused, which also covers the finder's -1 for
        // no boundary.
        const qsizetype boundary = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        return boundary > lowest ? int(boundary) : -1;
    };
    // A line break is accepted only past position 7168 (8192 - 1024), so a piece does not become
    // short because its last space lies far back.
    int length = lastBoundary(QTextBoundaryFinder::Line, kMaxLayoutPiece - kPieceEndSearch);
    // The lower bound of 0 keeps the piece from being empty, which the loop in layout needs to
    // move forward.
    if (length < 0)
        length = lastBoundary(QTextBoundaryFinder::Grapheme, 0);
    if (length < 0) {
        // One character longer than a piece: at least keep surrogates paired.
        length = kMaxLayoutPiece;
        // If the next piece would begin with the second half of a pair, this one ends at 8191 and
        // leaves the pair whole to the next.
        if (text.at(start + length).isLowSurrogate())
            --length;
    }
    return start + length;
}

// Text is measured in points: fonts are resolved for a device of 72 dots per
// inch, so a 12-point font is 12 units high on the canvas. One per thread.
QPaintDevice *pointDevice()
{
    // 2835 dots per metre times 0.0254 is about 72 dots per inch.
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// Stands in wherever a run has no font attribute.
const TextFont &defaultFont()
{
    static const TextFont font(QStringLiteral("Helvetica"), 12.0);
    return font;
}

QFont qFontOf(const TextAttributes &attributes)
{
    return QFont((attributes.font ? *attributes.font : defaultFont()).toQFont(), pointDevice());
}

// Tests one character at a time; layout joins a carriage return and a following line feed into one
// separator.
bool isParagraphSeparator(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// How often a line is moved down within one container before the layout
// gives up on that container.
constexpr int maximumSteps = 10000;

// Whether a line may end at a position of a text: at either end or where
// the text may break, judged from the text around it.
bool isLineBreak(const QString &text, int position)
{
    if (position <= 0 || position >= text.size())
        return true;
    // A window of at most 64 characters on each side keeps the cost per line constant however long
    // the text is. For position 100 of 1000 the finder reads 36 to 164 and is asked about its own
    // position 64.
    const int from = std::max(position - kBoundaryContext, 0);
    const int to = std::min(position + kBoundaryContext, int(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.constData() + from, to - from);
    finder.setPosition(position - from);
    return finder.isAtBoundary();
}

// Whether a laid-out line of a text holds whole words: it ends where the
// text may break and its glyphs stay within its width. The text engine
// breaks a word only when it is wider than the line, and sets one character
// on a line too narrow for any.
bool holdsWholeWords(const QTextLine &line, const QString &text)
{
    // The text must be the one the line's layout was made from, because textStart counts from the
    // start of that layout, not of the storage. The small tolerance absorbs rounding in the
    // measured width.
    return line.naturalTextWidth() <= line.width() + 1e-3 && isLineBreak(text, line.textStart() + line.textLength());
}

// The height a line needs for its glyphs, before the paragraph style.
double naturalHeight(const QTextLine &line)
{
    // Negative leading is counted as zero so that it cannot pull lines into each other.
    return line.ascent() + line.descent() + std::max(line.leading(), 0.0);
}
} // namespace

// One piece of text given to the text engine. start is the storage index of its first character
// and must be subtracted from a storage index before the layout is asked about it.
struct LayoutManager::Paragraph {
    int start = 0;
    std::unique_ptr<QTextLayout> layout;
};

// A placed line. container and paragraph index m_containers and m_paragraphs, and lineNumber is
// the line's index within that piece's own QTextLayout, so it starts again at 0 for each piece.
struct LayoutManager::Line {
    int container = 0;
    int paragraph = 0;
    int lineNumber = 0;
    LineFragment fragment;
};

// Where the next line goes. One State lives through a whole layout pass, so each piece continues
// where the one before it stopped.
struct LayoutManager::State {
    int container = 0;
    double y = 0.0;
    // Where the current row ends, while its remaining rectangle is being filled.
    double rowEnd = 0.0;
    // Set when the last container has no room; container is then one past the end and must not be
    // used as an index.
    bool full = false;
};

LayoutManager::LayoutManager() = default;
// Containers are shared and may outlive the manager, so their back pointers are cleared here.
LayoutManager::~LayoutManager()
{
    for (const auto &container : std::as_const(m_containers))
        container->m_layoutManager = nullptr;
}

// A null storage is accepted and gives an empty layout.
void LayoutManager::setTextStorage(std::shared_ptr<AttributedString> textStorage)
{
    m_textStorage = std::move(textStorage);
    invalidateLayout();
}

void LayoutManager::addTextContainer(std::shared_ptr<TextContainer> container)
{
    insertTextContainer(std::move(container), int(m_containers.size()));
}

// An index equal to the count appends. A container that already has a layout manager is refused,
// because it holds a single back pointer; it must be removed from its manager first.
void LayoutManager::insertTextContainer(std::shared_ptr<TextContainer> container, int index)
{
    if (!container || index < 0 || index > m_containers.size() || container->m_layoutManager) {
        Log::write(QStringLiteral("Layout manager: cannot insert a text container at %1").arg(index));
        return;
    }
    container->m_layoutManager = this;
    m_containers.insert(index, std::move(container));
    invalidateLayout();
}

void LayoutManager::removeTextContainerAtIndex(int index)
{
    if (index < 0 || index >= m_containers.size())
        return;
    // The back pointer is cleared before the removal, which may drop the last reference to the
    // container.
    m_containers[index]->m_layoutManager = nullptr;
    m_containers.removeAt(index);
    invalidateLayout();
}

// Gives -1 for null or a container of another manager. No line has that index, so the queries
// built on this find nothing for such a container.
int LayoutManager::indexOfTextContainer(const TextContainer *container) const
{
    for (qsizetype i = 0; i < m_containers.size(); ++i) {
        if (m_containers[i].get() == container)
            return int(i);
    }
    return -1;
}

// Text flows from one container into the next, so a change in one can move lines in others and the
// whole layout is dropped.
void LayoutManager::textContainerChangedGeometry(TextContainer *)
{
    invalidateLayout();
}

void LayoutManager::invalidateLayout()
{
    m_valid = false;
}

void LayoutManager::ensureLayout() const
{
    // The revision catches edits made directly on the storage, which do not pass through this
    // class. Without a storage the flag alone decides.
    if (m_valid && (!m_textStorage || m_textStorage->revision() == m_revision))
        return;
    // The flag and the revision are updated only afterwards, so layout and what it calls must not
    // use a query that calls ensureLayout: it would recurse.
    layout();
    m_valid = true;
    m_revision = m_textStorage ? m_textStorage->revision() : 0;
}

void LayoutManager::layout() const
{
    m_paragraphs.clear();
    m_lines.clear();
    m_laidOutLength = 0;
    if (!m_textStorage || m_containers.isEmpty())
        return;
    const QString &text = m_textStorage->string();
    State state;
    int start = 0;
    while (start < text.size() && !state.full) {
        int end = start;
        // Two separators in a row give an empty paragraph, which still gets a line of its own. A
        // separator at the very end of the text starts no further line, since the outer loop ends
        // there.
        while (end < text.size() && !isParagraphSeparator(text.at(end)))
            ++end;
        // In "ab\r\ncd" the paragraph ends at 2, the separator is 2 long and the next paragraph
        // starts at 4; with a lone "\n" it would start at 3.
        int separator = 0;
        if (end < text.size())
            separator = (text.at(end) == QLatin1Char('\r') && end + 1 < text.size()
                         && text.at(end + 1) == QLatin1Char('\n'))
                            ? 2
                            : 1;
        // A long paragraph is handed to the text engine a piece at a time,
        // so that laying out the lines a frame shows never costs the whole
        // paragraph.
        bool stopped = false;
        for (int piece = start; !stopped;) {
            const int next = pieceEnd(text, piece, end);
            const bool last = next == end;
            // Only the last piece is given the separator, and every piece but the first is marked
            // as continued, so indents and spacing apply once per paragraph. A false result means
            // the containers are full.
            stopped = !layoutParagraph(state, piece, next - piece, last ? separator : 0, piece > start, last);
            if (last)
                break;
            piece = next;
        }
        if (stopped)
            break;
        start = end + separator;
    }
}

// Lays out one piece, appends its lines to m_lines and moves state on; returns false once the
// containers are full, keeping the lines placed so far. start must be a valid index even when
// length is 0, since the paragraph style and base font are read from the character there.
bool LayoutManager::layoutParagraph(State &state, int start, int length, int separator, bool continued,
                                    bool last) const
{
    const AttributedString &storage = *m_textStorage;
    const TextAttributes first = storage.attributesAtIndex(start);
    const ParagraphStyle style = first.paragraphStyle.value_or(ParagraphStyle());

    auto layout = std::make_unique<QTextLayout>(storage.string().mid(start, length), qFontOf(first), pointDevice());
    QList<QTextLayout::FormatRange> formats;
    storage.enumerateRuns(start, length, [&formats, start](const AttributedString::Run &run) {
        QTextCharFormat format;
        format.setFont(qFontOf(run.attributes));
        if (run.attributes.kern) {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(*run.attributes.kern);
        }
        // Runs are located in the storage while formats count from the start of the piece.
        formats.append({run.location - start, run.length, format});
    });
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Only justification is left to the text engine. Right and centre alignment are applied below
    // as an offset when the line is positioned.
    option.setAlignment(style.alignment == ParagraphStyle::Alignment::Justified ? Qt::AlignJustify : Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    // The first paragraph of the text gets no space above it.
    if (start > 0 && !continued)
        state.y += style.paragraphSpacingBefore;
    const int paragraphIndex = int(m_paragraphs.size());
    const size_t firstLine = m_lines.size();
    // What is left of the current row beside the last line, for example past an obstacle. While it
    // is valid, state.y stays at the top of that row.
    QRectF remainder;
    layout->beginLayout();
    for (int lineNumber = 0;; ++lineNumber) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        const double headIndent = lineNumber == 0 && !continued ? style.firstLineHeadIndent : style.headIndent;
        QRectF fragment;
        double height = 0.0;
        double left = 0.0;
        double right = 0.0;
        // The first guess of the height comes from a line as wide as the
        // container; a taller answer is proposed once more.
        line.setLineWidth(std::max(m_containers[state.container]->containerSize().width(), 1.0));
        height = style.lineHeight(naturalHeight(line));
        // Sets the line between the indents of a rectangle; the new width breaks the line again,
        // so its text may change with each call. For a rectangle from 0 to 200, padding 5 and head
        // indent 10, left is 15. A tail indent of -20 puts right at 175, while a positive 100 is
        // measured from the left and puts it at 105.
        const auto place = [&](const QRectF &rect, double padding) {
            left = rect.left() + padding + headIndent;
            right = style.tailIndent > 0.0 ? rect.left() + padding + style.tailIndent
                                           : rect.right() - padding + style.tailIndent;
            line.setLineWidth(std::max(right - left, 0.0));
        };
        for (int attempt = 0; attempt < 2; ++attempt) {
            const TextContainer *container = m_containers[state.container].get();
            QRectF nextRemainder;
            // What is left of the row the last line went into, or of a
            // fragment passed over.
            QRectF rest = attempt == 0 ? remainder : QRectF();
            bool rowTaken = rest.isValid();
            remainder = QRectF();
            int steps = 0;
            // On to the next row: below the line already set in this one, or
            // a quarter of a line lower, as a line that meets an obstacle does.
            const auto nextRow = [&] {
                state.y = rowTaken ? state.rowEnd : state.y + height / 4.0;
                rowTaken = false;
            };
            for (;;) {
                fragment = QRectF();
                if (rest.isValid()) {
                    fragment = container->lineFragmentRectForProposedRect(
                        QRectF(rest.left(), rest.top(), rest.width(), height), &nextRemainder);
                    rest = QRectF();
                    if (fragment.width() <= 0.0 || fragment.height() <= 0.0)
                        nextRow();
                }
                // Searches downwards for a fragment with an area, then on through the containers.
                // With a height of 12 in a container 30 high, rows at 0 and 12 are tried; from 12
                // a further row would end at 36, so the search goes to the next container.
                while (fragment.width() <= 0.0 || fragment.height() <= 0.0) {
                    const QRectF proposed(0.0, state.y, container->containerSize().width(), height);
                    if (proposed.bottom() <= container->containerSize().height() + 1e-6)
                        fragment = container->lineFragmentRectForProposedRect(proposed, &nextRemainder);
                    if (fragment.width() > 0.0 && fragment.height() > 0.0)
                        break;
                    if (proposed.bottom() + height <= container->containerSize().height() + 1e-6
                        && ++steps < maximumSteps) {
                        state.y += height; // no room on this line: try lower
                        continue;
                    }
                    // From here each enclosing loop has to leave on full before m_containers is
                    // indexed again.
                    if (++state.container >= m_containers.size()) {
                        state.full = true;
                        break;
                    }
                    container = m_containers[state.container].get();
                    state.y = 0.0;
                }
                if (state.full)
                    break;
                const double padding = container->lineFragmentPadding();
                place(fragment, padding);
                // The step limit also ends this search, accepting the line with its word broken
                // rather than looping on.
                if (holdsWholeWords(line, layout->text()) || ++steps >= maximumSteps)
                    break;
                // Even a whole line breaks a word wider than it.
                place(QRectF(QPointF(), container->containerSize()), padding);
                const bool wordTooWide = !holdsWholeWords(line, layout->text());
                // The trial at full width changed left, right and the line's breaks, so the real
                // fragment is set again before either outcome uses them.
                place(fragment, padding);
                if (wordTooWide)
                    break;
                // The fragment is too narrow for the line's first word, which
                // a whole line holds: the word goes on to the next fragment.
                if (nextRemainder.width() > 0.0)
                    rest = nextRemainder;
                else
                    nextRow();
            }
            if (state.full)
                break;
            remainder = nextRemainder;
            // The line as finally broken may hold other fonts than the first guess did. A smaller
            // need keeps the height already proposed.
            const double needed = style.lineHeight(naturalHeight(line));
            if (needed <= height + 1e-6)
                break;
            height = needed;
        }
        if (state.full)
            break;
        const double width = std::max(right - left, 0.0);
        const double natural = line.naturalTextWidth();
        // With a width of 160 and text 100 wide, right alignment shifts by 60 and centre by 30;
        // left and justified lines stay at 0.
        double offset = 0.0;
        if (style.alignment == ParagraphStyle::Alignment::Right)
            offset = width - natural;
        else if (style.alignment == ParagraphStyle::Alignment::Center)
            offset = (width - natural) / 2.0;
        // The descent rests on the bottom of the line height, so extra height goes above the
        // glyphs. With top 0, height 20, ascent 11 and descent 3 the baseline is 17 and the line
        // is positioned at 6.
        const double baseline = fragment.top() + height - line.descent();
        line.setPosition(QPointF(left + offset, baseline - line.ascent()));

        Line record;
        record.container = state.container;
        record.paragraph = paragraphIndex;
        record.lineNumber = lineNumber;
        record.fragment.rect = fragment;
        record.fragment.baseline = baseline;
        record.fragment.range = {start + line.textStart(), line.textLength()};
        const double padding = m_containers[state.container]->lineFragmentPadding();
        // Covers the text plus the padding after it, cut off at the fragment's right edge.
        record.fragment.usedRect =
            QRectF(fragment.left(), fragment.top(), std::min(left + offset + natural + padding, fragment.right()) - fragment.left(), height);
        m_lines.push_back(record);
        m_laidOutLength = record.fragment.range.end();
        state.rowEnd = fragment.top() + height + style.lineSpacing;
        // With nothing left beside the line the row is finished and the next line starts below it;
        // otherwise the next line is first offered the remainder.
        if (!remainder.isValid() || remainder.width() <= 0.0) {
            remainder = QRectF();
            state.y = state.rowEnd;
        }
    }
    layout->endLayout();
    // The piece ended with room left in its row. The remainder is not handed on, so the next piece
    // starts below the row, not beside the line.
    if (remainder.isValid())
        state.y = state.rowEnd;
    // Stored even when the containers are full, because the lines already recorded hold its index.
    m_paragraphs.push_back({start, std::move(layout)});
    if (state.full)
        return false;
    // The separator is counted to the last line, so line ranges follow each other without gaps and
    // the laid-out length can reach the length of the text.
    if (m_lines.size() > firstLine) {
        m_lines.back().fragment.range.length += separator;
        m_laidOutLength = m_lines.back().fragment.range.end();
    }
    if (last)
        state.y += style.paragraphSpacing;
    return true;
}

// With characters 0 to 10 in the first container and 10 to 25 in the second, the second gives
// location 10 and length 15, and an empty third gives location 25 and length 0. A container that
// is not in the list gives an empty range at the end of the laid-out text.
LayoutManager::Range LayoutManager::glyphRangeForTextContainer(const TextContainer *container) const
{
    ensureLayout();
    const int index = indexOfTextContainer(container);
    Range range{m_laidOutLength, 0};
    bool found = false;
    for (const Line &line : m_lines) {
        if (line.container < index)
            range.location = line.fragment.range.end();
        if (line.container == index) {
            if (!found)
                range.location = line.fragment.range.location;
            found = true;
            range.length = line.fragment.range.end() - range.location;
        }
    }
    if (!found && index >= 0) {
        // Past the last laid-out line, or between lines of other containers.
        range.length = 0;
        int end = 0;
        for (const Line &line : m_lines) {
            if (line.container <= index)
                end = line.fragment.range.end();
        }
        range.location = end;
    }
    return range;
}

// Gives a null rectangle when the container has no lines.
QRectF LayoutManager::usedRectForTextContainer(const TextContainer *container) const
{
    QRectF used;
    for (const LineFragment &fragment : lineFragmentsForTextContainer(container))
        used = used.isNull() ? fragment.usedRect : used.united(fragment.usedRect);
    return used;
}

QList<LayoutManager::LineFragment> LayoutManager::lineFragmentsForTextContainer(const TextContainer *container) const
{
    ensureLayout();
    const int index = indexOfTextContainer(container);
    QList<LineFragment> fragments;
    for (const Line &line : m_lines) {
        if (line.container == index)
            fragments.append(line.fragment);
    }
    return fragments;
}

int LayoutManager::laidOutLength() const
{
    ensureLayout();
    return m_laidOutLength;
}

// Without a storage nothing is left over; without containers any non-empty text is.
bool LayoutManager::hasTextLeftOver() const
{
    return m_textStorage && laidOutLength() < m_textStorage->length();
}

const LayoutManager::Line *LayoutManager::lineForGlyph(int glyphIndex) const
{
    ensureLayout();
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), glyphIndex,
                                     [](int index, const Line &line) { return index < line.fragment.range.end(); });
    if (it == m_lines.end() || glyphIndex < it->fragment.range.location)
        return nullptr;
    return &*it;
}

// The rectangle is optional and is set to a null one when no line holds the index.
TextContainer *LayoutManager::textContainerForGlyphAtIndex(int glyphIndex, QRectF *lineFragmentRect) const
{
    const Line *line = lineForGlyph(glyphIndex);
    if (lineFragmentRect)
        *lineFragmentRect = line ? line->fragment.rect : QRectF();
    return line ? m_containers[line->container].get() : nullptr;
}

// The result is relative to the top left corner of the line fragment, with y on the baseline; the
// run's baseline offset is not included. Text not laid out gives (0, 0).
QPointF LayoutManager::locationForGlyphAtIndex(int glyphIndex) const
{
    const Line *line = lineForGlyph(glyphIndex);
    if (!line)
        return QPointF();
    const Paragraph &paragraph = m_paragraphs[size_t(line->paragraph)];
    const QTextLine textLine = paragraph.layout->lineAt(line->lineNumber);
    const double x = textLine.cursorToX(glyphIndex - paragraph.start);
    return QPointF(x - line->fragment.rect.left(), line->fragment.baseline - line->fragment.rect.top());
}

// Cuts the range at line ends and attribute runs and calls visit for each glyph run in between, in
// text order. Since the lines were positioned during layout, the glyph positions are already in
// the coordinates of the line's container.
template <class Visit>
void LayoutManager::visitGlyphRuns(Range range, Visit visit) const
{
    ensureLayout();
    for (const Line &line : m_lines) {
        const int from = std::max(range.location, line.fragment.range.location);
        const int to = std::min(range.end(), line.fragment.range.end());
        if (from >= to)
            continue;
        const Paragraph &paragraph = m_paragraphs[size_t(line.paragraph)];
        const QTextLine textLine = paragraph.layout->lineAt(line.lineNumber);
        m_textStorage->enumerateRuns(from, to - from, [&](const AttributedString::Run &run) {
            const QList<QGlyphRun> glyphRuns = textLine.glyphRuns(run.location - paragraph.start, run.length);
            for (const QGlyphRun &glyphRun : glyphRuns)
                visit(line, run, glyphRun);
        });
    }
}

// y grows downwards, so a positive baseline offset is subtracted to raise the box.
QRectF LayoutManager::boundingRectForGlyphRange(Range range, const TextContainer *container) const
{
    const int index = indexOfTextContainer(container);
    QRectF box;
    visitGlyphRuns(range, [&](const Line &line, const AttributedString::Run &run, const QGlyphRun &glyphRun) {
        if (line.container != index)
            return;
        const QRectF runBox =
            glyphRun.boundingRect().translated(0.0, -run.attributes.baselineOffset.value_or(0.0));
        box = box.isNull() ? runBox : box.united(runBox);
    });
    return box;
}

int LayoutManager::glyphIndexForPoint(const QPointF &point, const TextContainer *container) const
{
    ensureLayout();
    const int index = indexOfTextContainer(container);
    const Line *best = nullptr;
    double bestDistance = 0.0;
    for (const Line &line : m_lines) {
        if (line.container != index)
            continue;
        const QRectF &rect = line.fragment.rect;
        const double dy = point.y() < rect.top() ? rect.top() - point.y()
                          : point.y() > rect.bottom() ? point.y() - rect.bottom() : 0.0;
        const double dx = point.x() < rect.left() ? rect.left() - point.x()
                          : point.x() > rect.right() ? point.x() - rect.right() : 0.0;
        const double distance = dy * 1e6 + dx;
        if (!best || distance < bestDistance) {
            best = &line;
            bestDistance = distance;
        }
    }
    // An empty line must leave here, as the clamp below would get an upper bound under its lower
    // one.
    if (!best || best->fragment.range.length == 0)
        return -1;
    const Paragraph &paragraph = m_paragraphs[size_t(best->paragraph)];
    const QTextLine textLine = paragraph.layout->lineAt(best->lineNumber);
    const int cursor = paragraph.start + textLine.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    // Keeps the answer on the chosen line, so a point past the end of the text gives a character
    // of that line and not the first of the next.
    return std::clamp(cursor, best->fragment.range.location, best->fragment.range.end() - 1);
}

// origin is where the container's top left corner is drawn. Positions are relative to each line's
// own container and the same origin serves the whole range, so the range should lie within one
// container.
void LayoutManager::drawGlyphsForGlyphRange(QPainter *painter, Range range, const QPointF &origin) const
{
    if (!painter)
        return;
    painter->save();
    // The glyph run is taken by value because the underline is set on it.
    visitGlyphRuns(range, [&](const Line &, const AttributedString::Run &run, QGlyphRun glyphRun) {
        painter->setPen(run.attributes.foregroundColor ? run.attributes.foregroundColor->color() : QColor(Qt::black));
        glyphRun.setUnderline(run.attributes.underline.value_or(0) != 0);
        painter->drawGlyphRun(origin + QPointF(0.0, -run.attributes.baselineOffset.value_or(0.0)), glyphRun);
    });
    painter->restore();
}

void LayoutManager::drawGlyphsForTextContainer(QPainter *painter, const TextContainer *container,
                                               const QPointF &origin) const
{
    drawGlyphsForGlyphRange(painter, glyphRangeForTextContainer(container), origin);
}

void LayoutManager::drawGlyphAtPoint(QPainter *painter, int glyphIndex, const QPointF &point) const
{
    if (!painter)
        return;
    painter->save();
    visitGlyphRuns({glyphIndex, 1}, [&](const Line &, const AttributedString::Run &run, QGlyphRun glyphRun) {
        if (glyphRun.positions().isEmpty())
            return;
        painter->setPen(run.attributes.foregroundColor ? run.attributes.foregroundColor->color() : QColor(Qt::black));
        glyphRun.setUnderline(run.attributes.underline.value_or(0) != 0);
        // Subtracting the first glyph's position puts its baseline origin at point, wherever the
        // layout had placed it; further glyphs of the same run keep their distance from it.
        const QPointF start = glyphRun.positions().first();
        painter->drawGlyphRun(point - start + QPointF(0.0, -run.attributes.baselineOffset.value_or(0.0)), glyphRun);
    });
    painter->restore();
}

// The outline has the first glyph's baseline origin at (0, 0), raised by the baseline offset: an
// offset of 4 moves it to y = -4. All glyphs of the character's run are added, since one character
// can be drawn with several. Text not laid out gives an empty path.
QPainterPath LayoutManager::glyphOutline(int glyphIndex) const
{
    QPainterPath outline;
    visitGlyphRuns({glyphIndex, 1}, [&](const Line &, const AttributedString::Run &run, const QGlyphRun &glyphRun) {
        const QList<quint32> glyphs = glyphRun.glyphIndexes();
        const QList<QPointF> positions = glyphRun.positions();
        if (glyphs.isEmpty() || positions.isEmpty())
            return;
        const QPointF start = positions.first() + QPointF(0.0, run.attributes.baselineOffset.value_or(0.0));
        const QRawFont font = glyphRun.rawFont();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outline.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] - start));
    });
    return outline;
}
