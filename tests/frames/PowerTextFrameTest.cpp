/*
 * Checks frames whose text is drawn as an outline stretched to the frame. The text has a natural
 * size, the frame's bounds are that size times two stretch factors, and the tests follow how text,
 * font, style and a user's resize change one or the other, through undo, saving and copying too.
 * The drawing tests build a frame with drawnFrame, make a Canvas and call drawContent, then read
 * pixels or the cached picture. The last ones compare glyph outlines directly, without painting.
 */
#include "AttributedString.h"
#include "FrameHostDouble.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "PowerTextOutline.h"
#include "QarUtils.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

// Of this rectangle just the corner (20, 30) survives: the frame takes the text's natural size in
// place of 100 by 40.
BaseFrame::Ptr powerTextFrame()
{
    return makeFrame(BaseFrame::PowerText, QRectF(20, 30, 100, 40));
}

QSizeF frameSize(const BaseFrame &frame)
{
    return frame.framePath()->bounds().size();
}

// The user drags the frame to a new size.
void userResize(BaseFrame &frame, const QRectF &rect)
{
    // Changes the outline alone, so the stretch factors still belong to the old size until the
    // next call derives them from the new bounds. Swapping the two would compute them from the old
    // ones.
    frame.setFramePath1(MyBezierPath::bezierPathWithRect(rect).get());
    frame.recalkPowerTextScale(true);
}

TEST(PowerTextFrame, ANewFrameHasTheDefaultStyleAt50PointsAndItsNaturalSize)
{
    auto frame = powerTextFrame();
    ASSERT_TRUE(frame->glyphInfo());
    EXPECT_EQ(frame->getGlyphInfoText(), QStringLiteral("Power Text"));
    const auto text = frame->powerTextStorage();
    EXPECT_EQ(text->string(), QStringLiteral("Power Text"));
    // The font is optional; this stops the test before the next line dereferences it.
    ASSERT_TRUE(text->attributesAtIndex(0).font);
    EXPECT_EQ(text->attributesAtIndex(0).font->pointSize(), 50.0);
    EXPECT_EQ(frame->powerTextScale(), QPointF(1, 1));
    const QSizeF natural = frame->powerTextSize();
    EXPECT_GT(natural.width(), 150); // ten letters at 50 points
    EXPECT_GT(natural.height(), 30);
    EXPECT_EQ(frameSize(*frame), natural);
    EXPECT_EQ(frame->framePath()->bounds().topLeft(), QPointF(20, 30));
}

TEST(PowerTextFrame, StretchFactorsSurviveTextChanges)
{
    auto frame = powerTextFrame();
    const QSizeF natural = frame->powerTextSize();
    // Twice the natural width at the natural height gives factors of 2 and 1, which the longer
    // text then has to keep.
    userResize(*frame, QRectF(20, 30, natural.width() * 2, natural.height()));
    EXPECT_NEAR(frame->powerTextScale().x(), 2.0, 1e-9);
    EXPECT_NEAR(frame->powerTextScale().y(), 1.0, 1e-9);

    frame->setGlyphInfoText(QStringLiteral("Power Text Longer"));
    const QSizeF longer = frame->powerTextSize();
    EXPECT_GT(longer.width(), natural.width());
    EXPECT_NEAR(frameSize(*frame).width(), longer.width() * 2, 1e-6);
    EXPECT_NEAR(frameSize(*frame).height(), longer.height(), 1e-6);

    // The font stays as it was: the storage keeps the first character's attributes.
    EXPECT_EQ(frame->powerTextStorage()->attributesAtIndex(12).font->pointSize(), 50.0);

    // An emptied text resets the factors and shrinks the frame to the smallest size.
    frame->setGlyphInfoText(QString());
    // A single space stands for the empty text, so there is still a character to carry the font.
    // With a natural size of zero there is nothing to divide the frame's size by, hence the
    // factors of 1 and the 10 by 10 frame.
    EXPECT_EQ(frame->powerTextStorage()->string(), QStringLiteral(" "));
    EXPECT_EQ(frame->powerTextScale(), QPointF(1, 1));
    EXPECT_EQ(frameSize(*frame), QSizeF(10, 10));
}

TEST(PowerTextFrame, AResetOffTheMainThreadMeasuresTheNewFont)
{
    auto frame = powerTextFrame();
    TextAttributes small;
    small.font = TextFont(QStringLiteral("Helvetica"), 12);
    // Puts in a 12 point font first, so that a size measured from the old font, about a quarter of
    // the width at 50 points, can't pass the check below.
    frame->setPowerTextStorage(AttributedString(QStringLiteral("Power Text"), small));
    // The reset runs wholly on the other thread. join() waits for it, so the reads that follow
    // can't race with it.
    std::thread([&frame] { frame->resetPowerTextFrameBound(true); }).join();
    EXPECT_EQ(frame->powerTextStorage()->attributesAtIndex(0).font->pointSize(), 50.0);
    EXPECT_GT(frame->powerTextSize().width(), 150);
    EXPECT_EQ(frameSize(*frame), frame->powerTextSize());
}

TEST(PowerTextFrame, TextAttributeChangesReachTheGlyphsAndRefitTheFrame)
{
    FrameHostDouble host;
    // The frame needs a host here because the changes are undone through the host's undo manager.
    auto frame = host.add(powerTextFrame());
    EXPECT_EQ(frame->textSize().pointSize(), 50.0);
    const QSizeF before = frameSize(*frame);

    frame->setTextSize(TextFont(QStringLiteral("DejaVu Sans"), 25));
    const auto text = frame->powerTextStorage();
    ASSERT_TRUE(text->attributesAtIndex(0).font);
    EXPECT_EQ(text->attributesAtIndex(0).font->pointSize(), 25.0);
    EXPECT_EQ(frame->textSize().pointSize(), 25.0);
    EXPECT_EQ(frame->textSize().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(frameSize(*frame), frame->powerTextSize());
    // Half the point size gives about half the width. The limit of 0.7 leaves room for the change
    // of family from the default font.
    EXPECT_LT(frameSize(*frame).width(), before.width() * 0.7);

    // A wider family at the same size widens the frame.
    const double sans = frameSize(*frame).width();
    frame->setTextFontName(QStringLiteral("DejaVuSansMono-Bold"));
    EXPECT_EQ(frame->textSize().pointSize(), 25.0);
    // Character 9 is the last of the ten, so the new font must have reached the whole text and not
    // just its first character.
    EXPECT_TRUE(frame->powerTextStorage()->attributesAtIndex(9).font->isBold());
    EXPECT_GT(frameSize(*frame).width(), sans);
    EXPECT_EQ(frameSize(*frame), frame->powerTextSize());

    // The changed text is what is saved, and undo gives back font and size.
    const auto read = BaseFrame::initWithProperties(PlistValue(frame->getProperties()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textSize().pointSize(), 25.0);
    // Two changes were made, the size and then the family, so two undo calls are needed to come
    // back to the default font.
    host.undoManager()->undo();
    host.undoManager()->undo();
    EXPECT_EQ(frame->textSize().pointSize(), 50.0);
    EXPECT_EQ(frameSize(*frame), before);
}

TEST(PowerTextFrame, SetTextStringSetsTheGlyphText)
{
    auto frame = powerTextFrame();
    const double width = frameSize(*frame).width();
    frame->setTextString(QStringLiteral("Power Text Longer"));
    // The text is held in the style and in the storage, and both have to follow a call that names
    // neither.
    EXPECT_EQ(frame->getGlyphInfoText(), QStringLiteral("Power Text Longer"));
    EXPECT_EQ(frame->getTextString(), QStringLiteral("Power Text Longer"));
    EXPECT_EQ(frame->powerTextStorage()->string(), QStringLiteral("Power Text Longer"));
    EXPECT_GT(frameSize(*frame).width(), width);
}

TEST(PowerTextFrame, ALockedFrameKeepsItsSizeWhenItsTextChanges)
{
    auto frame = powerTextFrame();
    frame->setLocked(true);
    // Taken at the natural size of the default text. Without the lock, the longer text and the
    // larger font would widen the frame, and the empty text would shrink it to 10 by 10.
    const QRectF bounds = frame->framePath()->bounds();
    frame->setGlyphInfoText(QStringLiteral("Power Text Longer"));
    frame->setTextSize(TextFont(QStringLiteral("DejaVu Sans"), 80));
    frame->setGlyphInfoText(QString());
    // The lock holds the bounds, not the text, which changes as usual.
    EXPECT_EQ(frame->getGlyphInfoText(), QString());
    EXPECT_EQ(frame->framePath()->bounds(), bounds);
}

TEST(PowerTextFrame, CharactersTheFontLacksComeFromAnotherInstalledFont)
{
    // U+2600 is in DejaVu Sans but not in Liberation Sans, which stands in
    // for the frame's Helvetica.
    const QString sun = QString(QChar(0x2600));
    auto withSun = powerTextFrame();
    withSun->setGlyphInfoText(QStringLiteral("AB") + sun);
    auto without = powerTextFrame();
    without->setGlyphInfoText(QStringLiteral("AB"));
    // At 50 points the sun is some 40 points wide.
    EXPECT_GT(withSun->powerTextSize().width(), without->powerTextSize().width() + 25);
}

TEST(PowerTextFrame, StyleAndScaleSurviveTheDictionaryAndCopies)
{
    auto frame = powerTextFrame();
    GlyphInfo style;
    style.setPowerText(QStringLiteral("Hi"));
    style.setPowerTextEffect(5);
    style.setStrokeWidth(3);
    frame->setGlyphInfo(&style);
    // The resize comes after the style, since setting the style changes the text and with it the
    // natural size that the factors are measured against.
    userResize(*frame, QRectF(0, 0, 300, 90));
    const QPointF scale = frame->powerTextScale();

    const auto read = BaseFrame::initWithProperties(PlistValue(frame->getProperties()));
    ASSERT_TRUE(read && read->glyphInfo());
    EXPECT_EQ(read->getGlyphInfoText(), QStringLiteral("Hi"));
    EXPECT_EQ(read->getGlyphInfoTextEffect(), 5);
    EXPECT_EQ(read->glyphInfo()->strokeWidth(), 3.0f);
    EXPECT_NEAR(read->powerTextScale().x(), scale.x(), 1e-5);
    EXPECT_EQ(read->powerTextStorage()->string(), QStringLiteral("Hi"));

    const auto copy = frame->copyWithZone();
    // Different pointers show that the copy owns a style of its own. The next two lines confirm
    // it: changing the copy's effect to 9 leaves the original at 5.
    EXPECT_NE(copy->glyphInfo(), frame->glyphInfo());
    copy->setGlyphInfoTextEffect(9);
    EXPECT_EQ(frame->getGlyphInfoTextEffect(), 5);
}

TEST(PowerTextFrame, EverySetterUndoesAndRedoes)
{
    struct Case {
        const char *action;
        std::function<void(BaseFrame &)> set;
        // Turns the changed property into text, so that one comparison serves strings, numbers and
        // whole styles.
        std::function<QString(const BaseFrame &)> show;
    } cases[] = {
        {"Change Power Text", [](BaseFrame &f) { f.setGlyphInfoText(QStringLiteral("New")); },
         [](const BaseFrame &f) { return f.getGlyphInfoText(); }},
        {"Set Power Text Effect", [](BaseFrame &f) { f.setGlyphInfoTextEffect(12); },
         [](const BaseFrame &f) { return QString::number(f.getGlyphInfoTextEffect()); }},
        {"Set GlyphInfo",
         [](BaseFrame &f) {
             GlyphInfo style;
             style.setPowerText(QStringLiteral("Styled"));
             // 0.5 has an exact binary form, so it prints the same before and after being stored
             // as a float.
             style.setStrokeOpacity(0.5f);
             f.setGlyphInfo(&style);
         },
         [](const BaseFrame &f) {
             const auto style = f.getGlyphInfo();
             return style->powerText() + QString::number(style->strokeOpacity());
         }},
    };
    for (const Case &c : cases) {
        FrameHostDouble host;
        auto frame = host.add(powerTextFrame());
        UndoManager &undo = *host.undoManager();
        // Clears what adding the frame registered; the undo below then reverses the setter and
        // nothing else.
        undo.removeAllActions();
        const QString before = c.show(*frame);
        // A new text refits the frame, so undoing it has to bring back the size along with the
        // text.
        const QSizeF sizeBefore = frameSize(*frame);

        c.set(*frame);
        const QString after = c.show(*frame);
        EXPECT_NE(after, before) << c.action;
        EXPECT_EQ(undo.undoActionName(), QString::fromUtf8(c.action));
        EXPECT_TRUE(frame->isChanged());

        undo.undo();
        EXPECT_EQ(c.show(*frame), before) << c.action;
        EXPECT_EQ(frameSize(*frame), sizeBefore) << c.action;
        undo.redo();
        EXPECT_EQ(c.show(*frame), after) << c.action;
    }
}

TEST(PowerTextFrame, TheSelectionPassesStyleChangesToItsFrames)
{
    FrameHostDouble host;
    auto powerText = host.add(powerTextFrame());
    auto rectangle = host.add(makeFrame(BaseFrame::Rectangle));
    // The rectangle has no effect and answers kNone, yet the selection answers 0, the Power Text's
    // value: frames without a style don't spoil the common one.
    EXPECT_EQ(host.selection->getGlyphInfoTextEffect(), 0);
    EXPECT_EQ(rectangle->getGlyphInfoTextEffect(), BaseFrame::kNone);
    // A null string, as opposed to an empty one, tells a frame without a style from one whose text
    // was emptied.
    EXPECT_TRUE(rectangle->getGlyphInfoText().isNull());

    host.selection->setGlyphInfoTextEffect(3);
    host.selection->setGlyphInfoText(QStringLiteral("Both"));
    EXPECT_EQ(powerText->getGlyphInfoTextEffect(), 3);
    EXPECT_EQ(host.selection->getGlyphInfoText(), QStringLiteral("Both"));
    // Changing the style through the selection must not give one to a frame that had none.
    EXPECT_FALSE(rectangle->glyphInfo());
}

// The canvas's context: a flipped view of 200 × 100 points into an image,
// one pixel a point, y down.
struct Canvas {
    // The members are declared in the order they depend on each other: the painter draws on the
    // image, the context uses the painter and the scope makes the context current.
    QImage image{200, 100, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<GraphicsContextScope> scope;

    Canvas()
    {
        // A new QImage holds undefined pixels. The tests read alpha 0 as "nothing drawn here", so
        // the image has to be cleared first.
        image.fill(Qt::transparent);
        painter.begin(&image);
        context = std::make_unique<GraphicsContext>(&painter, true);
        scope = std::make_unique<GraphicsContextScope>(context.get());
    }
    // Takes things down in the reverse order: the scope lets go of the context while it still
    // exists, and the context goes before its painter ends.
    ~Canvas()
    {
        scope.reset();
        context.reset();
        painter.end();
    }
    // The pixel at a point of the view.
    QColor at(double x, double y) const { return image.pixelColor(int(x), int(y)); }
};

// Makes a frame whose text fills rect exactly. The style is set first because a new text refits
// the frame to its natural size times the factors; resizing last makes rect the final bounds. The
// style is a local object passed by pointer, so the frame has to keep a copy for it to be drawn
// after this returns.
BaseFrame::Ptr drawnFrame(const QString &text, const QRectF &rect, const std::function<void(GlyphInfo &)> &look)
{
    auto frame = powerTextFrame();
    GlyphInfo style;
    style.setPowerText(text);
    look(style);
    frame->setGlyphInfo(&style);
    userResize(*frame, rect);
    return frame;
}

TEST(PowerTextFrame, TheStrokeLiesOutsideTheFill)
{
    // "I" is a plain bar that fills its frame, so the outline's sides lie at x 40 and 80. A stroke
    // 4 wide reaches 2 beyond them: 38.5 and 81.5 are in its outer half, 36.5 and 83.5 are past
    // it.
    const QRectF rect(40, 10, 40, 80);
    auto frame = drawnFrame(QStringLiteral("I"), rect, [](GlyphInfo &g) {
        g.setFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
        g.setStrokeColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
        g.setStrokeWidth(4);
    });
    Canvas canvas;
    frame->drawContent(1);
    ASSERT_TRUE(frame->powerTextImage());

    const double middle = rect.center().y();
    for (double x : {42.5, 60.0, 77.5}) // inside the outline: the fill covers the stroke's inner half
        EXPECT_EQ(canvas.at(x, middle), QColor(Qt::red)) << x;
    for (double x : {38.5, 81.5}) // just outside: the stroke's outer half
        EXPECT_EQ(canvas.at(x, middle), QColor(Qt::blue)) << x;
    for (double x : {36.5, 83.5}) // past the stroke
        EXPECT_EQ(canvas.at(x, middle).alpha(), 0) << x;
}

TEST(PowerTextFrame, GradientsRunAlongTheirAngleAndTheTextStandsUpright)
{
    const QRectF rect(20, 10, 160, 80);
    for (float angle : {0.0f, 180.0f}) {
        auto frame = drawnFrame(QStringLiteral("I"), rect, [angle](GlyphInfo &g) {
            // The stroke would colour the rim of the letter, where the ends of the gradient are
            // sampled.
            g.setUseStroke(0);
            g.setFillType(1);
            g.setFillAngle(angle);
            g.setGradient({GradientColor::initWithColor(MyColor::colorWithDeviceRed(1, 0, 0, 1), 0),
                           GradientColor::initWithColor(MyColor::colorWithDeviceRed(0, 0, 1, 1), 1)});
        });
        Canvas canvas;
        frame->drawContent(1);
        // The frame spans x 20 to 180, so these points lie 5 inside its sides, near the two ends
        // of the gradient. At angle 0 red is on the left; half a turn swaps the ends.
        const QColor left = canvas.at(25, 50), right = canvas.at(175, 50);
        if (angle == 0) {
            EXPECT_GT(left.red(), 200);
            EXPECT_GT(right.blue(), 200);
        } else {
            EXPECT_GT(left.blue(), 200);
            EXPECT_GT(right.red(), 200);
        }
    }

    // "T": its bar is at the top of the view, the frame's smaller y.
    auto frame = drawnFrame(QStringLiteral("T"), rect, [](GlyphInfo &g) { g.setUseStroke(0); });
    Canvas canvas;
    frame->drawContent(1);
    // Both points are at the far left, off the stem. The bar covers the upper one, and the lower
    // one would be covered just if the letter stood on its head.
    EXPECT_EQ(canvas.at(25, 13).alpha(), 255);
    EXPECT_EQ(canvas.at(25, 87).alpha(), 0);
}

TEST(PowerTextFrame, GradientFillsMatchTheFramesGradientFills)
{
    // "I" fills its frame, so its gradient must look like a frame's gradient
    // fill of the same rectangle.
    const QRectF rect(20, 10, 160, 80);
    const QList<GradientColor> stops{GradientColor::initWithColor(MyColor::colorWithDeviceRed(1, 0, 0, 1), 0),
                                     GradientColor::initWithColor(MyColor::colorWithDeviceRed(0, 0, 1, 1), 1)};
    // Off the middle by different amounts and with opposite signs, so that swapped or flipped axes
    // would show up in the comparison.
    const QPointF centre(0.6, -0.4);
    for (qint64 type : {1, 2}) {
        SCOPED_TRACE(type);
        auto frame = drawnFrame(QStringLiteral("I"), rect, [&](GlyphInfo &g) {
            g.setUseStroke(0);
            g.setFillType(type);
            g.setFillAngle(30);
            g.setFillCenterX(float(centre.x()));
            g.setFillCenterY(float(centre.y()));
            g.setGradient(stops);
        });
        // Each canvas makes its own context current when it is built. The frame must therefore be
        // drawn before the second canvas exists, or both drawings would land on that one.
        Canvas drawn;
        frame->drawContent(1);
        Canvas filled;
        const auto area = MyBezierPath::bezierPathWithRect(rect);
        if (type == 1)
            QarUtils::drawLinerGradient(area.get(), stops, 30);
        else
            QarUtils::drawRadialGradient(area.get(), stops, centre);
        int worst = 0;
        // Samples every fifth pixel and stays 4 away from the edges, where smoothing would make
        // the two pictures differ for reasons other than the gradient.
        for (double y = rect.top() + 4; y < rect.bottom() - 4; y += 5) {
            for (double x = rect.left() + 4; x < rect.right() - 4; x += 5) {
                const QColor a = drawn.at(x, y), b = filled.at(x, y);
                // The stops are pure red and pure blue, so green says nothing about the position
                // in the gradient and is left out.
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.blue() - b.blue())});
            }
        }
        EXPECT_LE(worst, 3);
    }
}

TEST(PowerTextFrame, TextsWithoutOutlinesDrawNothing)
{
    // Spaces have a width but no outline, newline and tab are control characters, and the last
    // text is empty. They must end the same way: no picture, no outline and a size of zero.
    for (const QString &text : {QStringLiteral("   "), QStringLiteral("\n\t"), QString()}) {
        auto frame = powerTextFrame();
        frame->setGlyphInfoText(text);
        Canvas canvas;
        frame->drawContent(1);
        EXPECT_FALSE(frame->powerTextImage()) << text.toStdString();
        EXPECT_FALSE(frame->powerTextFrameOutline());
        bool blank = true;
        for (int y = 0; y < canvas.image.height(); ++y)
            for (int x = 0; x < canvas.image.width(); ++x)
                blank = blank && qAlpha(canvas.image.pixel(x, y)) == 0;
        EXPECT_TRUE(blank) << text.toStdString();
        EXPECT_EQ(frame->powerTextSize(), QSizeF(0, 0));
    }
}

} // namespace

namespace {

TEST(PowerTextFrame, ThePictureIsRenderedAgainOnlyWhenWhatItShowsChanges)
{
    const QRectF rect(40, 10, 120, 80);
    // Draws onto a fresh canvas each time and returns a copy of its image, which outlives the
    // canvas. The pixels thus come from this one call and not from earlier drawing.
    const auto drawn = [](BaseFrame &frame) {
        Canvas canvas;
        frame.drawContent(1);
        return canvas.image;
    };
    // Each change, the last two behind the frame's back (no invalidation).
    const std::vector<std::pair<const char *, std::function<void(BaseFrame &)>>> changes{
        {"text", [](BaseFrame &f) { f.setGlyphInfoText(QStringLiteral("IO")); }},
        {"bounds", [&](BaseFrame &f) { userResize(f, rect.adjusted(10, 0, 0, 0)); }},
        {"effect", [](BaseFrame &f) { f.setGlyphInfoTextEffect(4); }},
        {"style", [](BaseFrame &f) { f.glyphInfo()->setStrokeWidth(6); }},
        {"storage", [](BaseFrame &f) {
             TextAttributes big;
             big.font = TextFont(QStringLiteral("DejaVu Sans"), 90);
             f.powerTextStorage()->setAttributedString(AttributedString(QStringLiteral("IO"), big));
         }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        auto frame = drawnFrame(QStringLiteral("I"), rect, [](GlyphInfo &g) {
            g.setFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
            g.setStrokeWidth(3);
        });
        const QImage first = drawn(*frame);
        frame->setPrinting(true);
        // Printing is not part of what the picture shows, so drawing with it on must reuse the
        // picture. The count of 1 below covers both drawings.
        EXPECT_EQ(drawn(*frame), first);
        frame->setPrinting(false);
        EXPECT_EQ(frame->powerTextRenderCount(), 1);

        change(*frame);
        const QImage changed = drawn(*frame);
        EXPECT_EQ(frame->powerTextRenderCount(), 2);
        // Makes sure that the change is visible at all; otherwise a second rendering would prove
        // nothing.
        EXPECT_NE(changed, first);
        // What the cache shows is what a fresh frame would draw.
        auto fresh = BaseFrame::Ptr(frame->copyWithZone());
        EXPECT_EQ(drawn(*fresh), changed);
    }
}

} // namespace

// Only the first characters of a long Power Text are measured and drawn,
// those that draw nothing too; the text itself stays whole.
TEST(PowerTextFrame, OnlyTheFirstCharactersOfALongTextAreDrawn)
{
    // The first text repeats a word of 7 characters often enough to pass the limit and is then cut
    // to exactly this length. The character outside the basic plane takes two QChars, so that
    // string's size() is twice the limit.
    const int max = BaseFrame::kMaxPowerTextCharacters;
    const std::pair<const char *, QString> cases[] = {
        {"letters", QString(QStringLiteral("Summer ")).repeated(max / 7 + 1).left(max)},
        {"control characters", QString(max, QLatin1Char('\n'))},
        // A private use character that no installed font has.
        {"characters no font has", QString::fromUcs4(U"\U0010FFFD").repeated(max)},
    };
    for (const auto &[name, first] : cases) {
        SCOPED_TRACE(name);
        auto bounded = drawnFrame(first, QRectF(10, 10, 300, 60), [](GlyphInfo &) {});
        // The letters added past the limit are wide ones, so measuring even a few of them would
        // change the natural size.
        auto longer = drawnFrame(first + QString(20000, QLatin1Char('W')), QRectF(10, 10, 300, 60), [](GlyphInfo &) {});
        EXPECT_EQ(longer->powerTextSize(), bounded->powerTextSize());
        // The limit applies to measuring and drawing. The stored text keeps its full length,
        // counted in QChars on both sides.
        EXPECT_EQ(longer->getGlyphInfoText().size(), first.size() + 20000);
    }
}

// A text of many letters is painted a few letters at a time; the picture is
// the one the whole outline painted at once gives, translucent colours too.
TEST(PowerTextFrame, ALongTextLooksAsItsWholeOutlinePaintedAtOnce)
{
    auto frame = drawnFrame(QStringLiteral("Power Text Power Text Power Text Power Text"), QRectF(10, 10, 200, 40),
                            [](GlyphInfo &g) {
                                g.setFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
                                g.setFillOpacity(0.6f);
                                g.setStrokeColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
                                g.setStrokeOpacity(0.5f);
                                g.setStrokeWidth(2);
                            });
    Canvas canvas;
    frame->drawContent(1);
    ASSERT_TRUE(frame->powerTextImage());
    // Brought to the same premultiplied format as the expected image, so that the channel values
    // can be compared directly.
    const QImage drawn = frame->powerTextImage()->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // The same outline painted whole, as the picture is laid out: four times
    // the frame's size, the stroke's width around it.
    const MyBezierPath::Ptr outline = frame->powerTextFrameOutline();
    // The outline has to be large enough to be painted in several portions; a short one would not
    // exercise the seams between them.
    ASSERT_TRUE(outline && outline->path()->elementCount() > 600) << (outline ? outline->path()->elementCount() : 0);
    QPainterPath whole = outline->path()->toPainterPath();
    whole = QTransform::fromScale(4, 4).map(whole);
    // The stroke width of 2 becomes 8 at four times the size, and that margin is added on each
    // side. Moving the area's corner to the origin then lines the outline up with the picture.
    const QRectF area = whole.controlPointRect().adjusted(-8, -8, 8, 8);
    whole.translate(-area.topLeft());
    QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // Stroke first and fill over it, as in the picture, or the inner half of the stroke would
        // show on top. The pen is 2 * 4 = 8 wide; opacities 0.5 and 0.6 become alpha 128 and 153
        // of 255.
        painter.strokePath(whole, QPen(QColor(0, 0, 255, 128), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(whole, QColor(255, 0, 0, 153));
    }
    qint64 differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            // A pixel counts as different when red, blue or alpha is off by more than 24 of 255,
            // which lets small smoothing differences pass. Fewer than one pixel in 200 may differ,
            // while letters blended twice where portions meet would add up.
            differing += std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qBlue(a) - qBlue(b)) > 24
                         || std::abs(qAlpha(a) - qAlpha(b)) > 24;
        }
    EXPECT_LT(differing, drawn.width() * drawn.height() / 200) << "of " << drawn.width() * drawn.height();
}

// Each glyph of a warped text keeps its place across the frame, the last
// one too: the text is fitted within the frame's width, and the warps below
// move points only up and down, so a glyph narrower than it was fitted has
// been pressed flat against the frame's edge.
TEST(PowerTextFrame, EveryGlyphOfAWarpedTextIsDrawnInsideTheFrame)
{
    const QString text = QStringLiteral("ROAD TRIP");
    auto frame = powerTextFrame();
    GlyphInfo style;
    style.setPowerText(text);
    frame->setGlyphInfo(&style);
    const QRectF bounds = frame->framePath()->bounds();
    const AttributedString storage = *frame->powerTextStorage();
    // Where each glyph's elements start and end in the text's outline.
    QList<int> ends{0};
    for (int length = 1; length <= text.size(); ++length)
        ends.append(PowerTextOutline::outline(storage.substring(0, length), QPointF())->path()->elementCount());
    const auto xRange = [](const BezierPath &path, int from, int to) {
        // Starting from the infinities lets the first point set both limits. An empty range would
        // return them unchanged, so the loop below skips glyphs without elements.
        double low = qInf(), high = -qInf();
        const QList<BezierPath::Element> elements = path.elements();
        for (int i = from; i < to; ++i)
            for (int p = 0; p < BezierPath::pointCount(elements[i].kind); ++p) {
                low = std::min(low, elements[i].points[p].x());
                high = std::max(high, elements[i].points[p].x());
            }
        return std::pair(low, high);
    };
    // Effect 0 fits the text into the frame without warping it and serves as the reference for the
    // horizontal place of each glyph.
    const MyBezierPath::Ptr fitted = PowerTextOutline::inFrame(storage, 0, bounds);
    ASSERT_TRUE(fitted);
    EXPECT_NEAR(fitted->bounds().left(), bounds.left(), 1e-3);
    EXPECT_NEAR(fitted->bounds().right(), bounds.right(), 1e-3);
    for (const qint64 effect : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 19, 20}) {
        SCOPED_TRACE(effect);
        const MyBezierPath::Ptr warped = PowerTextOutline::inFrame(storage, effect, bounds);
        ASSERT_TRUE(warped);
        // The warped outline must have as many elements as the plain one, or the ranges in ends
        // would point at parts of other glyphs.
        ASSERT_EQ(warped->path()->elementCount(), ends.last());
        for (int glyph = 0; glyph < text.size(); ++glyph) {
            if (ends[glyph] == ends[glyph + 1])
                continue; // the space
            // Covers control points as well as end points, since both belong to the range of x
            // that the warp must leave alone.
            const auto [left, right] = xRange(*warped->path(), ends[glyph], ends[glyph + 1]);
            const auto [fittedLeft, fittedRight] = xRange(*fitted->path(), ends[glyph], ends[glyph + 1]);
            EXPECT_NEAR(left, fittedLeft, 1e-3) << text.at(glyph).toLatin1();
            EXPECT_NEAR(right, fittedRight, 1e-3) << text.at(glyph).toLatin1();
        }
    }
}
