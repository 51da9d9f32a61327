/*
 * Tests how text flows through a chain of containers, keeps out of their closed parts and follows
 * paragraph styles. A test ties a string to a layout manager with TextFixture, adds containers,
 * and then asks the manager for ranges, line fragments or a drawing. There is no separate layout
 * call: the answers have to reflect the current text and container sizes. Subclasses of
 * TextContainer close part of the room by changing the rectangle offered for a line. Many expected
 * sizes are measured with the manager itself, and drawings are judged by the box of their
 * non-white pixels.
 */
#include "LayoutManager.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One fixed family for the tests here, since some of them check sizes in pixels, such as a height
// of about 15 for an "H" at size 20.
TextAttributes sansAttributes(double size = 12.0)
{
    TextAttributes attributes;
    attributes.font = TextFont(QStringLiteral("DejaVu Sans"), size);
    return attributes;
}

// The padding is zero so that a line can start at x = 0 and use the full width; the tests compare
// positions with the container's own edges.
std::shared_ptr<TextContainer> container(double width, double height)
{
    auto result = std::make_shared<TextContainer>(QSizeF(width, height));
    result->setLineFragmentPadding(0.0);
    return result;
}

// Holds the string by shared pointer next to the manager that lays it out, so a test can edit the
// text after a layout and check that the manager's next answers follow the edit.
struct TextFixture {
    std::shared_ptr<AttributedString> text;
    LayoutManager manager;

    explicit TextFixture(const QString &string, const TextAttributes &attributes = sansAttributes())
        : text(std::make_shared<AttributedString>(string, attributes))
    {
        manager.setTextStorage(text);
    }
};

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The box of the pixels that are not white; empty for a blank image.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, which united() ignores, so the first pixel found becomes the box
    // by itself. QRect's edges are inclusive: a single pixel at (3, 5) gives left and right 3, top
    // and bottom 5.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Compares with pure white, so even a faint antialiased edge pixel counts as ink.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

QImage drawContainer(const LayoutManager &manager, const TextContainer *textContainer)
{
    // The image is as large as the container, with fractions cut off, and the container's corner
    // lies at pixel (0, 0). Container coordinates therefore serve as pixel coordinates, but ink
    // beyond the container's edges is lost.
    QImage image = whiteImage(int(textContainer->containerSize().width()), int(textContainer->containerSize().height()));
    QPainter painter(&image);
    manager.drawGlyphsForTextContainer(&painter, textContainer, QPointF());
    return image;
}

const QString kLongText = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while the label printer warms up. "
    "Every disc needs a title, a track list and a little room for the artwork around the hole. ");

TEST(LayoutManagerTest, TextFlowsThroughContainersInOrderAndTheLastOverfills)
{
    // Twice the text is 336 characters, more than three containers of 120 by 45 hold at size 12,
    // so the last one fills up with text still waiting.
    TextFixture setup(kLongText + kLongText);
    const auto first = container(120, 45);
    const auto second = container(120, 45);
    const auto third = container(120, 45);
    for (const auto &c : {first, second, third})
        setup.manager.addTextContainer(c);

    // A container's range has to begin where the one before it ended, so a character lost or
    // repeated between two containers shows up here.
    int expectedStart = 0;
    for (const auto &c : {first, second, third}) {
        const LayoutManager::Range range = setup.manager.glyphRangeForTextContainer(c.get());
        EXPECT_EQ(range.location, expectedStart);
        EXPECT_GT(range.length, 0);
        expectedStart = range.end();
        // Everything drawn stays inside the container.
        const QImage image = drawContainer(setup.manager, c.get());
        EXPECT_FALSE(inkBox(image).isEmpty());
        const QRectF used = setup.manager.usedRectForTextContainer(c.get());
        EXPECT_LE(used.bottom(), 45.0);
        EXPECT_LE(used.right(), 120.0);
    }
    EXPECT_EQ(setup.manager.laidOutLength(), expectedStart);
    EXPECT_LT(expectedStart, setup.text->length());
    EXPECT_TRUE(setup.manager.hasTextLeftOver());

    // A taller last container takes the rest, and the ranges then cover the text exactly.
    third->setContainerSize(QSizeF(120, 1000));
    EXPECT_FALSE(setup.manager.hasTextLeftOver());
    EXPECT_EQ(setup.manager.glyphRangeForTextContainer(third.get()).end(), setup.text->length());

    // Text edits are noticed: with a short text the later containers are empty.
    setup.text->replaceCharacters(0, setup.text->length(), QStringLiteral("Short"));
    EXPECT_EQ(setup.manager.glyphRangeForTextContainer(first.get()), (LayoutManager::Range{0, 5}));
    // An empty container still has a range: it sits at the end of the text, 5, with length 0.
    EXPECT_EQ(setup.manager.glyphRangeForTextContainer(second.get()), (LayoutManager::Range{5, 0}));
    EXPECT_TRUE(inkBox(drawContainer(setup.manager, second.get())).isEmpty());
}

// Closes the band 40 <= y < 80 (text above and below an obstacle).
class BandContainer : public TextContainer {
public:
    using TextContainer::TextContainer;
    // Moves a line that would enter the band down to y = 80, then lets the base class fit it to
    // the container. A line from 30 to 44 goes to 80 to 94; one ending at 40 or starting at 80
    // stays, as both comparisons are strict.
    QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remaining) const override
    {
        QRectF rect = proposed;
        if (rect.bottom() > 40 && rect.top() < 80)
            rect.moveTop(80);
        return TextContainer::lineFragmentRectForProposedRect(rect, remaining);
    }
};

// Closes a rectangle, like a picture that text flows around: a line beside
// it gets the part left of it and gives the part right of it as the
// remaining rectangle (text on both sides of an obstacle).
class ExclusionContainer : public TextContainer {
public:
    ExclusionContainer(const QSizeF &size, const QRectF &closed) : TextContainer(size), m_closed(closed) {}
    QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remaining) const override
    {
        // The base class goes first, so the cuts below start from its rectangle, and whatever it
        // puts in remaining stands on the paths that do not set it here.
        QRectF rect = TextContainer::lineFragmentRectForProposedRect(proposed, remaining);
        // Touching edges do not count as overlap: a line ending exactly at the top of the closed
        // rectangle keeps its full width.
        if (rect.isEmpty() || rect.bottom() <= m_closed.top() || rect.top() >= m_closed.bottom()
            || rect.right() <= m_closed.left() || rect.left() >= m_closed.right())
            return rect;
        // With 80 to 120 closed in a width of 200, a line proposed from 0 gets 0 to 80 and leaves
        // 120 to 200 as remaining. The remaining part must be worked out before setRight() cuts
        // the rectangle, since it needs the old right edge.
        if (rect.left() < m_closed.left()) {
            if (remaining && rect.right() > m_closed.right())
                *remaining = QRectF(m_closed.right(), rect.top(), rect.right() - m_closed.right(), rect.height());
            rect.setRight(m_closed.left());
            return rect;
        }
        // The line starts within the closed columns, so it begins at their right edge instead: 100
        // to 200 becomes 120 to 200. If the closed part reaches the end of the line, no width is
        // left and the empty rectangle says so.
        rect.setLeft(m_closed.right());
        return rect.width() > 0 ? rect : QRectF();
    }

private:
    // In the container's coordinates, like the proposed rectangles it is compared with.
    QRectF m_closed;
};

// Offers no room anywhere.
class ClosedContainer : public TextContainer {
public:
    using TextContainer::TextContainer;
    QRectF lineFragmentRectForProposedRect(const QRectF &, QRectF *remaining) const override
    {
        // Clears remaining as well, or the caller could take an old value in it for room beside
        // the line.
        if (remaining)
            *remaining = QRectF();
        return QRectF();
    }
};

TEST(LayoutManagerTest, CustomContainersKeepTextOutOfTheirClosedParts)
{
    struct Case {
        const char *name;
        std::shared_ptr<TextContainer> container;
        // The part checked for ink, a little smaller than the part really closed: the band from 40
        // to 80 is checked from row 41 to row 78, so a glyph edge that just touches the border
        // does no harm.
        QRect closed;
    };
    const Case cases[] = {
        {"band", std::make_shared<BandContainer>(QSizeF(200, 200)), QRect(0, 41, 200, 38)},
        {"column", std::make_shared<ExclusionContainer>(QSizeF(200, 200), QRectF(80, 0, 40, 200)), QRect(81, 0, 38, 200)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextFixture setup(kLongText);
        // These containers are not made by container(), so their padding has to be cleared here.
        c.container->setLineFragmentPadding(0.0);
        setup.manager.addTextContainer(c.container);
        // The whole text must be placed, otherwise a layout that stopped before the closed part
        // would pass the checks below.
        EXPECT_FALSE(setup.manager.hasTextLeftOver());
        for (const LayoutManager::LineFragment &fragment :
             setup.manager.lineFragmentsForTextContainer(c.container.get()))
            EXPECT_FALSE(fragment.rect.intersects(QRectF(c.closed)));
        const QImage image = drawContainer(setup.manager, c.container.get());
        EXPECT_TRUE(inkBox(image.copy(c.closed)).isEmpty());
        EXPECT_FALSE(inkBox(image).isEmpty());
    }
}

TEST(LayoutManagerTest, NoRoomAnywhereLaysOutNothingAndLeavesAllTextOver)
{
    TextFixture setup(QStringLiteral("Nowhere to go"));
    const auto closed = std::make_shared<ClosedContainer>(QSizeF(100, 100));
    setup.manager.addTextContainer(closed);
    // Offered an empty rectangle whatever it proposes, the layout has to give up rather than go on
    // looking for room, and the range stays empty at the start of the text.
    EXPECT_EQ(setup.manager.glyphRangeForTextContainer(closed.get()), (LayoutManager::Range{0, 0}));
    EXPECT_TRUE(setup.manager.lineFragmentsForTextContainer(closed.get()).isEmpty());
    EXPECT_TRUE(setup.manager.hasTextLeftOver());
    EXPECT_TRUE(inkBox(drawContainer(setup.manager, closed.get())).isEmpty());
}

// The room a text takes on one line, laid out alone.
QRectF usedOnOneLine(const QString &text, const TextAttributes &attributes)
{
    TextFixture setup(text, attributes);
    // Wide enough that the texts measured here do not wrap, so the used width is the text's own
    // width.
    const auto wide = container(100000, 1000);
    setup.manager.addTextContainer(wide);
    return setup.manager.usedRectForTextContainer(wide.get());
}

double widthOf(const QString &text, const TextAttributes &attributes)
{
    return usedOnOneLine(text, attributes).width();
}

// The word a position lies in: from the line boundary before it to the one after.
QString wordAround(const QString &text, int position)
{
    // In "My Road Trip Mix", position 5 has the boundaries 3 and 8 around it, so "Road " is cut
    // out and trimmed to "Road". The position must lie inside a word: at a boundary such as 3 the
    // result would be "My Road".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    finder.setPosition(position);
    // The finder answers -1 when no boundary is left on that side; the start of the text and,
    // below, its end then take its place.
    const qsizetype start = std::max<qsizetype>(finder.toPreviousBoundary(), 0);
    // Looking back has moved the finder, so the position is set again before looking forward.
    finder.setPosition(position);
    const qsizetype end = finder.toNextBoundary();
    return text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
}

// Text flowing beside a picture breaks only where a line may break; a
// fragment too narrow for the next word is passed over and the word goes on
// to the next fragment or line. Only a word wider than a whole line is split.
TEST(LayoutManagerTest, TextBesideAPictureBreaksOnlyBetweenWords)
{
    const TextAttributes title = sansAttributes(28);
    const QString mix = QStringLiteral("My Road Trip Mix");
    // The title fits on one line with 8 points to spare, so a break in it is caused by the picture
    // and not by the container's width.
    const double width = widthOf(mix, title) + 8;
    const double my = widthOf(QStringLiteral("My"), title);
    const double lineHeight = usedOnOneLine(QStringLiteral("Hg"), title).height();
    struct Case {
        const char *name;
        QString text;
        double left, right; // the picture's columns
        double rows;        // how many lines it reaches down
    };
    // A picture of 1.5 rows reaches halfway down the second line, so that line is narrowed too. A
    // strip starting at 0.6 of the width of "My" leaves less room than the first word needs, so
    // the word has to go past the strip.
    const Case cases[] = {
        {"over the left half", mix, 0, width / 2, 1.5},
        {"over the middle", mix, width * 0.35, width * 0.65, 1.5},
        {"over the right part", mix, width * 0.6, width, 1.5},
        {"over the right half of two lines", mix, width / 2, width, 2.5},
        {"a strip leaving room for a letter or two", mix, my * 0.6, my * 0.6 + 20, 1.5},
        {"a strip leaving room for no letter", mix, 2, 30, 1.5},
        {"beside a word wider than a line", QStringLiteral("Supercalifragilisticexpialidocious mix"), 0,
         width / 2, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextFixture setup(c.text, title);
        const QRectF closed(c.left, 0, c.right - c.left, lineHeight * c.rows);
        const auto box = std::make_shared<ExclusionContainer>(QSizeF(width, 400), closed);
        box->setLineFragmentPadding(0.0);
        setup.manager.addTextContainer(box);
        EXPECT_FALSE(setup.manager.hasTextLeftOver());
        for (const LayoutManager::LineFragment &line : setup.manager.lineFragmentsForTextContainer(box.get())) {
            EXPECT_FALSE(line.rect.intersects(closed));
            for (int position : {line.range.location, line.range.end()}) {
                if (TestSupport::isLineBreak(c.text, position))
                    continue;
                const QString word = wordAround(c.text, position);
                // A break inside a word is accepted just when the word by itself is wider than the
                // container, as no line could then hold it.
                EXPECT_GT(widthOf(word, title), width) << "a line breaks inside " << qPrintable(word);
            }
        }
    }
}

TEST(LayoutManagerTest, ParagraphStyleMovesLines)
{
    // Two paragraphs of one short line each, in a 200-point-wide container.
    const auto layoutWith = [](const ParagraphStyle &style) {
        TextAttributes attributes = sansAttributes();
        attributes.paragraphStyle = style;
        auto setup = std::make_unique<TextFixture>(QStringLiteral("Hi\nHo"), attributes);
        // Once the lambda returns, the manager is what keeps this container alive, so the raw
        // pointers taken from textContainers() below are good only while the fixture lives.
        setup->manager.addTextContainer(container(200, 200));
        return setup;
    };
    const auto setupPlain = layoutWith(ParagraphStyle());
    const TextContainer *plainContainer = setupPlain->manager.textContainers().first().get();
    const auto plain = setupPlain->manager.lineFragmentsForTextContainer(plainContainer);
    ASSERT_EQ(plain.size(), 2);
    const double lineHeight = plain[1].baseline - plain[0].baseline;
    EXPECT_GT(lineHeight, 10.0);
    EXPECT_NEAR(setupPlain->manager.locationForGlyphAtIndex(0).x(), 0.0, 0.01);
    // Index 2 is the line break after "Hi", so its x is where the word ends; as the line starts at
    // 0, that is the word's width.
    const double textWidth = setupPlain->manager.locationForGlyphAtIndex(2).x();

    struct Case {
        const char *name;
        ParagraphStyle style;
        double firstX;      // where the first glyph starts
        double secondShift; // how much lower the second paragraph sits
    };
    ParagraphStyle right, center, after, before, multiple, minimum, indent;
    right.alignment = ParagraphStyle::Alignment::Right;
    center.alignment = ParagraphStyle::Alignment::Center;
    after.paragraphSpacing = 10;
    before.paragraphSpacingBefore = 7;
    multiple.lineHeightMultiple = 2;
    minimum.minimumLineHeight = 40;
    indent.firstLineHeadIndent = 15;
    // The expected values follow from the plain layout: if "Hi" were 12 wide, right alignment
    // would start it at 188 and centering at 94. A multiple of 2 adds one more line height between
    // the baselines, and a minimum of 40 adds what the plain height lacks.
    const Case cases[] = {
        {"right", right, 200 - textWidth, 0},
        {"center", center, (200 - textWidth) / 2, 0},
        {"spacing after", after, 0, 10},
        {"spacing before", before, 0, 7},
        {"height multiple", multiple, 0, lineHeight},
        {"minimum height", minimum, 0, 40 - lineHeight},
        {"first-line indent", indent, 15, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto setup = layoutWith(c.style);
        const TextContainer *textContainer = setup->manager.textContainers().first().get();
        const auto lines = setup->manager.lineFragmentsForTextContainer(textContainer);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_NEAR(setup->manager.locationForGlyphAtIndex(0).x(), c.firstX, 0.5);
        EXPECT_NEAR(lines[1].baseline - lines[0].baseline, lineHeight + c.secondShift, 0.5);
    }
}

TEST(LayoutManagerTest, WrappedLinesStayInsideTheContainerAndPointsFindTheirGlyphs)
{
    TextFixture setup(kLongText);
    const auto box = container(150, 400);
    setup.manager.addTextContainer(box);
    const auto lines = setup.manager.lineFragmentsForTextContainer(box.get());
    ASSERT_GT(lines.size(), 3);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The ranges join without a gap, so the spaces at which lines wrap belong to a line too.
        EXPECT_EQ(lines[i].range.location, lines[i - 1].range.end());
        EXPECT_GT(lines[i].baseline, lines[i - 1].baseline);
    }
    EXPECT_LE(inkBox(drawContainer(setup.manager, box.get())).right(), 150);

    // The text has 168 characters and ends with a space, so length() - 2 is 166, the last full
    // stop. The other indexes are letters; 40, for instance, is the "d" of "dog".
    for (int index : {0, 5, 40, 100, setup.text->length() - 2}) {
        SCOPED_TRACE(index);
        QRectF fragment;
        ASSERT_EQ(setup.manager.textContainerForGlyphAtIndex(index, &fragment), box.get());
        // A glyph's location is relative to its line fragment and lies on the baseline. One point
        // right and three up from there is within the glyph's own room, clear of the border with
        // the glyph before it.
        const QPointF at = fragment.topLeft() + setup.manager.locationForGlyphAtIndex(index) + QPointF(1.0, -3.0);
        EXPECT_EQ(setup.manager.glyphIndexForPoint(at, box.get()), index);
    }
}

TEST(LayoutManagerTest, OneGlyphDrawnAtAPointLandsThere)
{
    TextAttributes attributes = sansAttributes(20);
    attributes.foregroundColor = QColor(Qt::red);
    TextFixture setup(QStringLiteral("xH"), attributes);
    setup.manager.addTextContainer(container(100, 100));

    QImage image = whiteImage(100, 100);
    {
        // The painter must end before the image is read, which the block around it sees to.
        QPainter painter(&image);
        // Index 1 is the "H". The point is where its own baseline starts, so the "x" before it in
        // the text does not shift it.
        setup.manager.drawGlyphAtPoint(&painter, 1, QPointF(40, 60));
    }
    const QRect box = inkBox(image);
    ASSERT_FALSE(box.isEmpty());
    // "H" stands on the baseline, starts just right of the point and is about
    // three quarters of the font size high.
    EXPECT_NEAR(box.bottom(), 59, 1);
    EXPECT_NEAR(box.left(), 42, 2);
    EXPECT_NEAR(box.height(), 15, 2);
    // One column in from the left edge, to read the stem's full color and not a blended edge
    // pixel.
    const QRgb ink = image.pixel(box.left() + 1, box.center().y());
    EXPECT_GT(qRed(ink), 200);
    EXPECT_LT(qGreen(ink), 60);

    // Its outline has the same shape, standing on y = 0.
    const QRectF outline = setup.manager.glyphOutline(1).boundingRect();
    // With y growing downward, the outline lies at negative y above the baseline, so its bottom is
    // about 0.
    EXPECT_NEAR(outline.bottom(), 0.0, 0.5);
    EXPECT_NEAR(outline.height(), box.height(), 1.5);
}

} // namespace

namespace {
// A paragraph far longer than its frames show is laid out only as far as
// they reach: its lines are the ones a short prefix of it gives, and the
// rest takes no memory (the text engine keeps tens of bytes a character).
TEST(LayoutManagerLongText, AParagraphIsLaidOutOnlyAsFarAsItsFramesReach)
{
    // The sentence has 40 characters, so both texts are 4 million long. The second has no spaces,
    // so its lines have to be split inside one endless word.
    const QString words = QStringLiteral("Track list of the summer mix, side one. ").repeated(100000);
    for (const QString &text : {words, QString(QStringLiteral("x")).repeated(4000000)}) {
        TextFixture prefix(text.left(3000));
        const auto firstShort = container(200, 120), secondShort = container(200, 120);
        prefix.manager.addTextContainer(firstShort);
        prefix.manager.addTextContainer(secondShort);
        const LayoutManager::Range expected = prefix.manager.glyphRangeForTextContainer(secondShort.get());
        EXPECT_GT(expected.length, 0);
        // The prefix must be longer than what the two frames show; otherwise its end, and not the
        // frames, would set the expected range.
        EXPECT_LT(expected.end(), 3000);
        // The limit is 48 MB. The string alone takes 8 MB at two bytes a character, while layout
        // data of 20 bytes a character for the whole text would take 80 MB.
        EXPECT_TRUE(TestSupport::passesWithinMemory(qint64(48) << 20, [&] {
            TextFixture whole(text);
            const auto first = container(200, 120), second = container(200, 120);
            whole.manager.addTextContainer(first);
            whole.manager.addTextContainer(second);
            const LayoutManager::Range shown = whole.manager.glyphRangeForTextContainer(second.get());
            return shown.location == expected.location && shown.length == expected.length;
        }));
    }
}
} // namespace

namespace {
// A long paragraph handed over in pieces is cut where a line may break, or
// else between whole characters: a piece never ends inside a surrogate pair
// or between a letter and its marks, so no line starts there.
TEST(LayoutManagerLongText, PiecesOfALongParagraphKeepCharactersWhole)
{
    const QString face = QString::fromUcs4(U"\U0001F600");
    // One letter with four combining marks: five code units that must stay together.
    const QString marks = QStringLiteral("e\u0301\u0323\u0308\u0301");
    struct Case {
        const char *name;
        QString text;
    };
    // The x's put a character across unit 8192: after 8191 of them the emoji's halves are at 8191
    // and 8192, and after 8189 the letter's marks are at 8190 to 8193. With a single x in front,
    // the pairs start at odd indexes, so a cut at an even index would split one.
    const Case cases[] = {
        {"an emoji across the piece's limit", QString(8191, QLatin1Char('x')) + face.repeated(400)},
        {"emoji only, pairs at odd places", QStringLiteral("x") + face.repeated(6000)},
        {"a letter with marks across the limit", QString(8189, QLatin1Char('x')) + marks.repeated(400)},
        {"letters with marks only", marks.repeated(3000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextFixture setup(c.text);
        const auto box = container(2000, 100000);
        setup.manager.addTextContainer(box);
        // Without this, a layout that stopped before the first cut would pass the loop below.
        ASSERT_EQ(setup.manager.laidOutLength(), c.text.size());
        for (const LayoutManager::LineFragment &line : setup.manager.lineFragmentsForTextContainer(box.get())) {
            const QChar first = c.text.at(line.range.location);
            EXPECT_FALSE(first.isLowSurrogate() || first.isMark()) << "a line starts at " << line.range.location;
        }
    }
}
} // namespace
