/*
 * Checks a frame's knobs by their index: where they lie, which of them a point hits at a given
 * zoom, what cursor they show and how large they are drawn. The order fixed by the first test is
 * what the others rely on: 0 to 7 run row by row from the top-left to the bottom-right box handle,
 * and link knobs or path knobs follow from 8 on.
 */
#include "FrameHostDouble.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "knobItem.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Asks the frame for its knobs, which has an effect of its own: one test below calls this just to
// have them built.
QList<QPointF> knobPoints(BaseFrame &frame)
{
    QList<QPointF> points;
    for (const auto &knob : frame.getKnobs())
        points.append(knob->pt());
    return points;
}

TEST(FrameKnobs, BoxHandlesInOrderAndPathKnobs)
{
    // Three columns at x 10, 60 and 110 and three rows at y 20, 45 and 70, with the centre left
    // out, make the eight handles.
    auto rect = makeFrame(BaseFrame::Rectangle, QRectF(10, 20, 100, 50));
    EXPECT_EQ(knobPoints(*rect), (QList<QPointF>{{10, 20}, {60, 20}, {110, 20}, {10, 45}, {110, 45}, {10, 70},
                                                 {60, 70}, {110, 70}}));

    auto triangle = MyBezierPath::bezierPath();
    triangle->moveToPoint(QPointF(0, 0));
    triangle->lineToPoint(QPointF(40, 0));
    triangle->lineToPoint(QPointF(20, 30));
    triangle->closePath();
    triangle->moveToPoint(QPointF(5, 5)); // after the last close: no knob
    auto edited = BaseFrame::frameFromPathByType(triangle.get(), BaseFrame::FreePath, 0);
    edited->setEditingPath(true);
    // Expected are eight box handles of kind 0, then 1 for the move and 2 for each of the two
    // lines. The close gets no knob.
    QList<qint32> kinds;
    for (const auto &knob : edited->getKnobs())
        kinds.append(knob->type());
    EXPECT_EQ(kinds, (QList<qint32>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2}));
    EXPECT_EQ(edited->getFirstCurveKnobIndex(), 8);
    // Knob 9 is the second path knob, as the first has index 8, so the curve index is 9 - 8 = 1.
    // The last of the 11 knobs is 10, which makes 11 no curve knob.
    edited->setSelKnob(9, 0, false);
    EXPECT_EQ(edited->getSelCurveKnobIndex(), 1);
    EXPECT_TRUE(edited->isCurveKnob(9));
    EXPECT_FALSE(edited->isCurveKnob(BaseFrame::kNone));
    EXPECT_FALSE(edited->isCurveKnob(11));

    // Text frames carry their link knobs after the box handles.
    auto text = makeFrame(BaseFrame::Text, QRectF(0, 0, 100, 50));
    ASSERT_EQ(text->getKnobs().size(), 10);
    EXPECT_FALSE(text->isLinkKnob(7));
    EXPECT_TRUE(text->isLinkKnob(8));
    EXPECT_TRUE(text->isLinkKnob(9));
    EXPECT_EQ(text->getKnobs()[9]->pt(), QPointF(100, 40));
    EXPECT_FALSE(rect->isLinkKnob(8));

    // The selection shows its only member's knobs, and resetting its knobs
    // resets the member's.
    FrameHostDouble host;
    host.add(rect);
    // The result is dropped on purpose. The call builds the member's knobs for the old rectangle,
    // so that the reset has outdated ones to replace; without the reset, knob 7 would be expected
    // at (110, 70).
    knobPoints(*rect);
    rect->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10)).get());
    host.selection->resetKnob();
    EXPECT_EQ(host.selection->getKnobPointTransformed(7, false), QPointF(10, 10));
}

TEST(FrameKnobs, HitTestAtZoomsAndRotateZones)
{
    auto frame = makeFrame(BaseFrame::Rectangle, QRectF(10, 20, 100, 50));
    struct Case {
        QPointF point;
        float zoom;
        qint64 knob;
        bool rotate;
    } cases[] = {
        {{11.9, 21.9}, 2, 0, false}, // 1.9 from the corner at zoom 2
        {{12, 21.9}, 2, BaseFrame::kNone, false},
        {{10, 20}, 1, 0, false},
        {{6, 16}, 1, 0, true}, // 4 left of and above the corner
        {{114, 74}, 1, 7, true},
        {{60, 45}, 1, BaseFrame::kNone, false},
    };
    for (const Case &c : cases) {
        // Both outputs start with values the call has to overwrite, even when it hits nothing:
        // curve must become 0, and rotate must become false outside the rotate zones.
        qint64 curve = -1;
        bool rotate = true;
        EXPECT_EQ(frame->knobFromPoint(c.point, &curve, &rotate, false, c.zoom), c.knob) << c.point.x();
        EXPECT_EQ(rotate, c.rotate) << c.point.x();
        EXPECT_EQ(curve, 0);
    }

    // Overlapping knobs: the higher index wins, and saving selects it.
    auto flat = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 2, 2));
    EXPECT_EQ(flat->knobFromPoint(QPointF(1, 1), nullptr, nullptr, true, 1), 7);
    EXPECT_EQ(flat->getSelKnob(), 7);

    // A turned frame is hit where its knob is drawn.
    auto turned = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
    // Half a turn about the centre (50, 25) takes the top-left corner (0, 0) to (100, 50), so knob
    // 0 is hit where knob 7 would be without the turn.
    turned->setRotation1(180);
    EXPECT_EQ(turned->knobFromPoint(QPointF(100, 50), nullptr, nullptr, false, 1), 0);
    EXPECT_EQ(turned->getKnobPointTransformed(0, false), QPointF(100, 50));
}

TEST(FrameKnobs, CursorsByKnobLockAndRotation)
{
    auto frame = makeFrame(BaseFrame::Rectangle);
    // Opposite corners share a picture, as knobs 0 and 7 show. Knob 8 gets the link cursor from
    // its index alone, although this rectangle has no such knob.
    struct Case {
        qint64 knob;
        bool rotate;
        const char *image;
        int hotSpot;
    } cases[] = {
        {0, false, "resizeCursor1", 9}, {1, false, "resizeCursorV", 9}, {2, false, "resizeCursor2", 9},
        {4, false, "resizeCursorH", 9}, {7, false, "resizeCursor1", 9}, {8, false, "linkTextCursor", 0},
        {5, true, "rotateCursor5", 9},
    };
    for (const Case &c : cases) {
        int hot = -1;
        EXPECT_EQ(frame->getKnobCursorImage(c.knob, c.rotate, &hot), QString::fromLatin1(c.image)) << c.knob;
        EXPECT_EQ(hot, c.hotSpot) << c.knob;
        const auto cursor = frame->getKnobCursor(c.knob, 0, c.rotate);
        // Stops the test before the cursor is dereferenced; a missing one would crash the next
        // check.
        ASSERT_TRUE(cursor) << c.image;
        EXPECT_FALSE(cursor->pixmap().isNull()) << c.image;
    }
    EXPECT_FALSE(frame->getKnobCursor(BaseFrame::kNone, 0, false));
    EXPECT_FALSE(frame->getKnobCursorImage(10, false, nullptr));

    auto line = makeFrame(BaseFrame::Line);
    EXPECT_EQ(line->getKnobCursor(0, 0, false)->shape(), Qt::PointingHandCursor);

    auto locked = makeFrame(BaseFrame::Rectangle);
    // The lock replaces the resize pictures on all eight box handles.
    locked->setLocked(true);
    for (qint64 k = 0; k < 8; ++k)
        EXPECT_EQ(locked->getKnobCursorImage(k, false, nullptr), QStringLiteral("LockerCursor"));

    // A turned frame turns its cursor: the square picture grows when turned by 30.
    auto turned = makeFrame(BaseFrame::Rectangle);
    turned->setRotation1(30);
    const QSize plain = frame->getKnobCursor(3, 0, false)->pixmap().size();
    const QSize rotated = turned->getKnobCursor(3, 0, false)->pixmap().size();
    // A square turned by 30 degrees needs a bounding box of cos 30 + sin 30, about 1.37 times its
    // side.
    EXPECT_GT(rotated.width(), plain.width());
}

TEST(FrameKnobs, BoxHandlesStopShrinkingAboveZoomSix)
{
    // At zoom 10 a box handle is 4/6 points wide; drawn at 60 pixels to the point.
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(60, 60);
    GraphicsContext context(&painter, true);
    // drawKnob takes no context argument, so the scope has to make this one current first.
    GraphicsContextScope scope(&context);
    knobItem::initKnob(knobItem::Box, QPointF(1.5, 1.5))->drawKnob(10, false, nullptr, false);
    painter.end();
    // Counts along row 90, which is the handle's middle: 1.5 points at 60 pixels each. The handle
    // spans 70 to 110 there, and the black background and dark border stay below the lightness
    // limit.
    int white = 0;
    for (int x = 0; x < 200; ++x)
        white += image.pixelColor(x, 90).lightness() > 200 ? 1 : 0;
    // 4/6 pt (40 pixels) less the 0.8/6 pt border on both sides: 24 pixels of white.
    EXPECT_NEAR(white, 24, 2);
}

} // namespace
