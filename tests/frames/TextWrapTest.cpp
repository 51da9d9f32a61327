/*
 * Checks how text lines avoid obstacles and how text runs round an oval. The first tests put
 * single line rectangles to a wrap container and look at the fragments it returns. Later ones go
 * through drawRectText, with a host double that supplies the obstacles the frame asks for. The
 * oval tests draw into an image and find the first and last letter by colour.
 */
#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "FrameHostDouble.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LayoutManager.h"
#include "NSTextWrapContainer.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// The mode tells on which sides of the path text may stand, and space adds a distance to it.
OverlayPath obstacle(const MyBezierPath::Ptr &path, qint64 mode, float space = 0)
{
    return OverlayPath{path, mode, space};
}

// A wrap container of a 200 × 100 text frame at the origin.
struct Wrap {
    // The frame is kept as a member because the container is given a plain pointer to it. At the
    // origin, with equal sizes, frame and container coordinates are the same, so obstacle
    // positions can be compared with fragment edges directly.
    BaseFrame::Ptr frame = makeFrame(BaseFrame::Text, QRectF(0, 0, 200, 100));
    std::shared_ptr<NSTextWrapContainer> container = NSTextWrapContainer::initWithContainerSize(QSizeF(200, 100));
    explicit Wrap(const QList<OverlayPath> &obstacles)
    {
        container->setBaseFrame(frame.get());
        container->setAroundBezierPaths(obstacles, frame->getFrameBounds(), 0);
    }
    std::pair<QRectF, QRectF> line(double y) const
    {
        QRectF remaining;
        const QRectF rect = container->lineFragmentRectForProposedRect(QRectF(0, y, 200, 12), &remaining);
        // The rest of the line is proposed again, as the layout manager does.
        QRectF rest;
        if (remaining.width() > 0)
            rest = container->lineFragmentRectForProposedRect(remaining, nullptr);
        return {rect, rest};
    }
};
} // namespace

TEST(TextWrap, LineFragmentsAroundObstaclesByMode)
{
    // Both obstacles span x 120 to 160 and y 20 to 60, which leaves 120 on the left and 40 on the
    // right.
    const auto box = MyBezierPath::bezierPathWithRect(QRectF(120, 20, 40, 40));
    const auto oval = MyBezierPath::bezierPathWithOvalInRect(QRectF(120, 20, 40, 40))->bezierPathByFlatteningPath();
    struct Case {
        MyBezierPath::Ptr path;
        qint64 mode;
        double maxRight;  // the fragment ends at or before
        double minRemain; // the remaining rectangle starts at or after (0: none)
    };
    // Mode 0 keeps text to the left of the box, mode 1 to the right and mode 2 on both sides. Mode
    // 3 must stay left here, where there is more room. The oval's limits are one unit looser,
    // since its flattened outline touches 120 and 160 at most at single points.
    const std::vector<Case> cases{
        {box, 0, 120, 0},  {box, 1, 0, 160}, {box, 2, 120, 160}, {box, 3, 120, 0},
        {oval, 0, 120, 0}, {oval, 2, 121, 159},
    };
    for (const Case &c : cases) {
        Wrap wrap({obstacle(c.path, c.mode)});
        // The line covers y 34 to 46 and so crosses the obstacle at its widest, at y 40.
        const auto [rect, remaining] = wrap.line(34);
        if (c.maxRight > 0) {
            EXPECT_GT(rect.width(), 0) << c.mode;
            EXPECT_LE(rect.right(), c.maxRight + 0.01) << c.mode;
        }
        if (c.minRemain > 0) {
            // With nothing allowed on the left, the first fragment already stands to the right of
            // the obstacle. Otherwise the right part is the second one.
            const QRectF right = c.maxRight > 0 ? remaining : rect;
            EXPECT_GE(right.left(), c.minRemain - 0.01) << c.mode;
            EXPECT_GT(right.width(), 0) << c.mode;
        }
        // A line that meets no obstacle keeps the full width.
        EXPECT_EQ(wrap.line(70).first.width(), 200) << c.mode;
    }
}

TEST(TextWrap, AFlatObstacleWithExtraSpaceKeepsTextAtADistance)
{
    // A vertical line has no width and so no area to keep text out. The extra space of 5 gives it
    // some: text ends at 95 and goes on at 105.
    auto rule = MyBezierPath::bezierPath();
    rule->moveToPoint(QPointF(100, 0));
    rule->lineToPoint(QPointF(100, 100));
    Wrap wrap({obstacle(rule, 2, 5)});
    const auto [rect, remaining] = wrap.line(40);
    EXPECT_NEAR(rect.right(), 95, 0.5);
    EXPECT_NEAR(remaining.left(), 105, 0.5);
}

TEST(TextWrap, ObstaclesThatCoverEverythingLeaveThePlainRectangle)
{
    // A picture over the whole text frame that causes text wrap: the text
    // lays out as if it were not there, rather than vanishing.
    const auto cover = MyBezierPath::bezierPathWithRect(QRectF(-10, -10, 300, 200));
    // The cover reaches past the 200 × 100 frame on each side, so nothing is left for text. The
    // container's path is then empty, and the proposed rectangle must come back unchanged.
    const Wrap wrap({obstacle(cover, 2)});
    EXPECT_TRUE(wrap.container->path()->isEmpty());
    EXPECT_EQ(wrap.line(34).first, QRectF(0, 34, 200, 12));

    // The same situation through the real drawing path: the host hands the frame its obstacles,
    // and the whole text must still be laid out.
    struct Covering : FrameHostDouble {
        QList<OverlayPath> getOverPathsForTextFrame(const BaseFrame &) const override
        {
            return {OverlayPath{MyBezierPath::bezierPathWithRect(QRectF(-10, -10, 300, 200)), 2, 0}};
        }
    } covering;
    auto frame = covering.add(makeFrame(BaseFrame::Text, QRectF(0, 0, 200, 100)));
    const QString text = QStringLiteral("text under a picture");
    frame->setTextString(text);
    frame->drawRectText(1);
    EXPECT_EQ(frame->glyphRange().length, quint64(text.size()));
    EXPECT_FALSE(frame->isTextOverFill1());
}

// A title beside a picture that text flows around breaks only between
// words, wherever the picture stands and whichever sides the text takes: a
// strip beside the picture too narrow for the next word is passed over.
TEST(TextWrap, TextAroundAPictureBreaksOnlyBetweenWords)
{
    // The picture is a member so that it can be exchanged between layouts while the same frame and
    // text are used again.
    struct Host : FrameHostDouble {
        OverlayPath picture;
        QList<OverlayPath> getOverPathsForTextFrame(const BaseFrame &) const override { return {picture}; }
    } host;
    const auto frame = host.add(makeFrame(BaseFrame::Text, QRectF(0, 0, 300, 150)));
    TextAttributes title;
    title.font = TextFont(QStringLiteral("DejaVu Sans"), 28);
    const QString mix = QStringLiteral("My Road Trip Mix");
    frame->getTextView()->textStorage()->setAttributedString(AttributedString(mix, title));
    struct Place {
        const char *name;
        QRectF picture;
    };
    // The pictures end at y 40, so they disturb the upper lines, while lines below have the full
    // width of 300. The last one leaves a strip of 20 at the left edge, too narrow for a word at
    // this size.
    const Place places[] = {
        {"over the left half", QRectF(-20, -20, 170, 60)},
        {"in the middle", QRectF(100, -20, 80, 60)},
        {"over the right part", QRectF(180, -20, 200, 60)},
        {"a strip near the left edge", QRectF(20, -20, 20, 60)},
    };
    for (const Place &place : places) {
        // Each place is tried with each mode, which makes 16 layouts of one text.
        for (qint64 mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << place.name << ", mode " << mode);
            host.picture = obstacle(MyBezierPath::bezierPathWithRect(place.picture), mode);
            // Wider than the frame, to show any letter set past its edge.
            QImage image(340, 150, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.fillRect(place.picture, QColor(200, 220, 240));
            GraphicsContext context(&painter, true);
            GraphicsContextScope scope(&context);
            frame->drawRectText(1);
            // All 16 characters must be placed. Otherwise a word dropped for lack of room could
            // pass the line break checks unnoticed.
            EXPECT_EQ(frame->glyphRange().length, quint64(mix.size()));
            const auto &manager = frame->getTextView()->layoutManager();
            // A line split by the picture gives two fragments, so start and end are checked for
            // each one. A word torn apart at the picture would fail just like one torn at the
            // frame's edge.
            for (const LayoutManager::LineFragment &line :
                 manager->lineFragmentsForTextContainer(frame->getTextView()->textContainer().get())) {
                EXPECT_TRUE(TestSupport::isLineBreak(mix, line.range.location)) << line.range.location;
                EXPECT_TRUE(TestSupport::isLineBreak(mix, line.range.end())) << line.range.end();
            }
            if (place.picture.left() == 100 && mode == 0)
                TestSupport::keepPicture(image, QStringLiteral("text-around-picture.png"));
        }
    }
}

namespace {
// The centre of the pixels of a colour.
QPointF inkCentre(const QImage &image, QRgb colour)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                // Pixels are matched by their exact colour without alpha. Blended pixels at the
                // letter edges don't match and are left out.
                sum += QPointF(x, y);
                ++count;
            }
    // Without a match the division would be by zero. The point outside the image makes the
    // position checks of the caller fail instead.
    return count ? sum / count : QPointF(-1, -1);
}

QImage drawOval(qint64 flip)
{
    auto frame = makeFrame(BaseFrame::OvalText, QRectF(0, 0, 200, 200));
    frame->setTextFlip(flip);
    TextAttributes red, blue;
    red.font = blue.font = TextFont(QStringLiteral("DejaVu Sans"), 20);
    red.foregroundColor = QColor(Qt::red);
    blue.foregroundColor = QColor(Qt::blue);
    // Copied from red, so that the spacing letters have the same font and differ in colour alone.
    TextAttributes white = red;
    white.foregroundColor = QColor(Qt::white);
    AttributedString text(QStringLiteral("H"), red);
    text.append(AttributedString(QStringLiteral("IIIIIIII"), white));
    text.append(AttributedString(QStringLiteral("H"), blue));
    frame->getTextView()->textStorage()->setAttributedString(text);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    frame->drawOvalText(1);
    return image;
}
} // namespace

TEST(TextWrap, OvalTextStartsAtTheTopAndRunsClockwiseOrBackWhenFlipped)
{
    const QImage plain = drawOval(0);
    const QPointF first = inkCentre(plain, qRgb(255, 0, 0));
    const QPointF last = inkCentre(plain, qRgb(0, 0, 255));
    // The glyph's centre lies its half width and the line padding on from the top.
    EXPECT_NEAR(first.x(), 100, 16);
    // In the image y grows downwards, so a small value means near the top.
    EXPECT_LT(first.y(), 30);
    EXPECT_GT(last.x(), first.x() + 20); // clockwise: on to the right

    // Flipped, the text starts at the top as well, but its last letter must lie to the left of the
    // first by more than 20 pixels.
    const QImage flipped = drawOval(1);
    const QPointF firstFlipped = inkCentre(flipped, qRgb(255, 0, 0));
    const QPointF lastFlipped = inkCentre(flipped, qRgb(0, 0, 255));
    EXPECT_NEAR(firstFlipped.x(), 100, 16);
    EXPECT_LT(firstFlipped.y(), 40);
    EXPECT_LT(lastFlipped.x(), firstFlipped.x() - 20); // counter-clockwise
}
