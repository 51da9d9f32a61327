/*
 * Checks the geometry of frames: nested turns and flips, angle rules, sizing limits, shape
 * parameters, and the undo of each kind of edit. Most tests build a frame or group with known
 * bounds, make one edit and compare the outcome with figures worked out by hand. Where undo
 * matters the frame is tied to a host, whose undo manager records the edit. Results computed
 * through transforms are compared with a small tolerance, while scaling undone on a group must
 * match to the last bit.
 */
#include "FrameHostDouble.h"

#include "DocPref.h"
#include "ModifierFlags.h"

#include <gtest/gtest.h>

namespace {

void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4) << "y " << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4) << "x " << actual.x();
}

// Two opposite corners fix position and size together, so width and height need no check of their
// own.
void expectRect(const QRectF &actual, const QRectF &expected)
{
    expectNear(actual.topLeft(), expected.topLeft());
    expectNear(actual.bottomRight(), expected.bottomRight());
}

TEST(FrameGeometry, NestedTransformsGoldenPointsAndBack)
{
    // A rotated group holding a flipped group holding a rotated rectangle.
    auto inner = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 20, 10)); // centre (10, 5)
    inner->setRotation1(90);
    auto middle = makeGroup({inner});
    // Replaces the group's outline, so that flips and turns go about a known centre and not one
    // derived from the members.
    middle->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(0, 0, 40, 20)).get()); // centre (20, 10)
    middle->setFlipH1(-100);
    auto outer = makeGroup({middle});
    outer->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(0, 0, 100, 100)).get()); // centre (50, 50)
    outer->setRotation1(180);

    // (20, 5): flipped about x = 20 → (20, 5); turned 90° about (10, 5) →
    // (10, 15); turned 180° about (50, 50) → (90, 85).
    const auto t = inner->getTransform(true);
    ASSERT_TRUE(t);
    expectNear(t->map(QPointF(20, 5)), QPointF(90, 85));
    // (0, 0) flipped about x = 20 is (40, 0). Turned 90° about (10, 5) it becomes (15, 35), and
    // 180° about (50, 50) takes that to (85, 65).
    expectNear(t->map(QPointF(0, 0)), QPointF(85, 65));
    const auto back = inner->getTransformReverse(true);
    ASSERT_TRUE(back);
    expectNear(back->map(QPointF(90, 85)), QPointF(20, 5));

    // The rotations only, with the parents, and their exact inverse.
    const QPointF turned = inner->getPointTransformed(QPointF(20, 5), true, false);
    expectNear(turned, QPointF(90, 85));
    expectNear(inner->getPointTransformed(turned, true, true), QPointF(20, 5));

    EXPECT_FALSE(makeFrame(BaseFrame::Rectangle)->getTransformFlipH(std::nullopt, false)->isRotating());
    auto noFlip = makeFrame(BaseFrame::Rectangle);
    // A flip value of 0 yields no transform at all, whereas the default of 100 yields one that
    // does not rotate.
    noFlip->setFlipH1(0);
    EXPECT_FALSE(noFlip->getTransformFlipH(std::nullopt, false));
}

TEST(FrameGeometry, AnglesKeepTheirSignBelowAFullTurn)
{
    // Whole turns are dropped and the sign is kept: 725 − 720 = 5, and −370 becomes −10, not 350.
    struct Case {
        float set, stored;
    } cases[] = {{370, 10}, {-370, -10}, {360, 0}, {-10, -10}, {725, 5}};
    for (const Case &c : cases) {
        auto frame = makeFrame(BaseFrame::Rectangle);
        frame->setRotation1(c.set);
        EXPECT_FLOAT_EQ(frame->getRotation1(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(frame->getRotation(), c.stored) << c.set;
    }
    auto locked = makeFrame(BaseFrame::Rectangle);
    locked->setLocked(true);
    locked->setRotation1(30);
    // A locked frame ignores the new angle without reporting an error.
    EXPECT_EQ(locked->getRotation1(), 0);
}

TEST(FrameGeometry, RotateToolStepsRoundHalvesAwayFromZero)
{
    // The step comes from the shared preferences and not from the frame, so it is set before the
    // rows run.
    DocPref::getDocPref()->setAngleDiscrete(5);
    struct Case {
        // In discrete rows the result is start plus ac, rounded to the nearest step. For −10 and
        // −12.5 that is −22.5 / 5 = −4.5, which goes away from zero to −5 and gives −25. The free
        // row adds only the movement: 10 + (7 − 3) = 14.
        float start, a0, ap, ac;
        quint32 flags;
        bool discrete;
        float expected;
    } cases[] = {
        {10, 0, 0, 30, ModifierFlags::Shift, true, 45}, // (30 + 10) / 45 rounds to 1
        {10, 0, 0, 12, 0, true, 20},                    // 22 / 5 = 4.4
        {10, 0, 0, 12.5f, 0, true, 25},                 // 22.5 / 5 = 4.5, away from zero
        {-10, 0, 0, -12.5f, 0, true, -25},
        {10, 0, 3, 7, 0, false, 14},                     // free: by ac − ap
        {10, 0, 3, 30, ModifierFlags::Shift, false, 45}, // Shift steps even so
    };
    for (const Case &c : cases) {
        // The base angle is kept outside any single frame, so a row would otherwise start from the
        // one before it.
        BaseFrame::resetToolRotationBase();
        auto frame = makeFrame(BaseFrame::Rectangle);
        frame->setRotation1(c.start);
        frame->setIsRotationDiscrete1(c.discrete);
        frame->addToolRotation(c.a0, c.ap, c.ac, c.flags);
        EXPECT_FLOAT_EQ(frame->getRotation1(), c.expected) << c.ac;
    }
}

TEST(FrameGeometry, SizingRules)
{
    // Sizes below 1 are handled in two ways. setFrameWidth(0.5) is refused and the width stays
    // 100, while resizeFrame() and resize() raise the short side to 1. With a fixed aspect,
    // doubling the width to 200 doubles the height to 100. Scaling about (0, 0) moves the origin
    // too: (10, 20) becomes (20, 10).
    struct Case {
        const char *what;
        bool fixAspect;
        std::function<void(BaseFrame &)> size;
        QRectF expected;
    } cases[] = {
        {"width keeps the top left", false, [](BaseFrame &f) { f.setFrameWidth(200); }, {10, 20, 200, 50}},
        {"fixed aspect", true, [](BaseFrame &f) { f.setFrameWidth(200); }, {10, 20, 200, 100}},
        {"height", false, [](BaseFrame &f) { f.setFrameHeight(10); }, {10, 20, 100, 10}},
        {"too narrow", false, [](BaseFrame &f) { f.setFrameWidth(0.5f); }, {10, 20, 100, 50}},
        {"resize keeps the origin", false, [](BaseFrame &f) { f.resizeFrame(30, 0); }, {10, 20, 30, 1}},
        {"scale about a point", false, [](BaseFrame &f) { f.scaleFrame(0, 0, 2, 0.5f); }, {20, 10, 200, 25}},
        {"resize to a rectangle, minimum 1", false,
         [](BaseFrame &f) { f.resize(QRectF(10, 20, 100, 50), QRectF(0, 0, 50, 0.2)); }, {0, 0, 50, 1}},
    };
    for (const Case &c : cases) {
        FrameHostDouble host;
        auto frame = makeFrame(BaseFrame::Rectangle, QRectF(10, 20, 100, 50));
        frame->setParent(&host);
        frame->setFixAspectRatio1(c.fixAspect);
        c.size(*frame);
        SCOPED_TRACE(c.what);
        expectRect(frame->getFrameBounds(), c.expected);
        // Undo brings the frame back exactly.
        if (host.undoManager()->canUndo()) {
            host.undoManager()->undo();
            expectRect(frame->getFrameBounds(), QRectF(10, 20, 100, 50));
        }
    }
}

TEST(FrameGeometry, NarrowScaleStillReachesMembers)
{
    auto member = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 500, 10));
    auto group = makeGroup({member});
    group->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(0, 0, 50, 10)).get());
    group->scaleFrameWidth(0.01f, 0);
    // 50 · 0.01 = 0.5 is under the limit of 1, so the group keeps its width. The member's 500 ·
    // 0.01 = 5 is allowed and must be applied even so.
    EXPECT_FLOAT_EQ(group->getFrameWidth1(), 50);
    EXPECT_FLOAT_EQ(member->getFrameWidth1(), 5);
}

// Compares without tolerance, so an undo that scales back by the inverse factor and lands a
// rounding error away fails.
void expectExact(const QRectF &actual, const QRectF &expected)
{
    EXPECT_EQ(actual.x(), expected.x());
    EXPECT_EQ(actual.y(), expected.y());
    EXPECT_EQ(actual.width(), expected.width());
    EXPECT_EQ(actual.height(), expected.height());
}

TEST(FrameGeometry, AuditGeomScalingAGroupUndoesExactly)
{
    // A frame the 1-point limit keeps from scaling one way may scale the
    // other way; odd factors do not come back through their inverse.
    struct Case {
        const char *what;
        QRectF group, member;
        std::function<void(BaseFrame &)> scale;
    } cases[] = {
        {"group's own box under the limit", {0, 0, 50, 10}, {0, 0, 500, 10},
         [](BaseFrame &g) { g.scaleFrameWidth(0.01f, 0); }},
        {"member under the limit", {0, 0, 500, 10}, {3, 0, 50, 10}, [](BaseFrame &g) { g.scaleFrameWidth(0.01f, 0); }},
        {"height, group under the limit", {0, 0, 10, 50}, {0, 2, 10, 500},
         [](BaseFrame &g) { g.scaleFrameHeight(0.01f, 7); }},
        {"odd factors", {3, 7, 97, 31}, {11, 13, 41, 17}, [](BaseFrame &g) { g.scaleFrame(1.3f, 2.9f, 0.3f, 7.1f); }},
        {"width by value", {3.3, 7.7, 97.1, 31}, {11, 13, 41, 17}, [](BaseFrame &g) { g.setFrameWidth(33.3f); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrameHostDouble host;
        auto member = makeFrame(BaseFrame::Rectangle, c.member);
        auto group = makeGroup({member});
        group->setFramePath1(MyBezierPath::bezierPathWithRect(c.group).get());
        // Tied to the host only after the set-up, so that the scaling is what a single undo takes
        // back.
        group->setParent(&host);
        const QRectF groupBefore = group->getFrameBounds(), memberBefore = member->getFrameBounds();
        c.scale(*group);
        const QRectF groupScaled = group->getFrameBounds(), memberScaled = member->getFrameBounds();
        // Fails when neither box changed; one of the two is enough, since the limit may hold the
        // other.
        EXPECT_NE(groupScaled == groupBefore && memberScaled == memberBefore, true);
        host.undoManager()->undo();
        expectExact(group->getFrameBounds(), groupBefore);
        expectExact(member->getFrameBounds(), memberBefore);
        // Redo must reach the same bits as the first scaling, for the group and the member alike.
        host.undoManager()->redo();
        expectExact(group->getFrameBounds(), groupScaled);
        expectExact(member->getFrameBounds(), memberScaled);
    }
}

TEST(FrameGeometry, AuditGeomShapeChangeOnAGroupGivesEachMemberItsOwnBack)
{
    FrameHostDouble host;
    auto star = makeFrame(BaseFrame::Bezier, QRectF(0, 0, 100, 60));
    star->setShapeParameter1(4, 6); // peaks
    // Builds the star's outline from its parameters. Until then the path is still the rectangle it
    // was made from, and the element count below would not be that of a star.
    star->setShapeFramePath();
    auto round = makeFrame(BaseFrame::RoundRectangle, QRectF(10, 10, 50, 30));
    auto group = makeGroup({star, round});
    group->setParent(&host);
    const qint64 starElements = star->framePath()->elementCount();
    const QRectF starBounds = star->getFrameBounds();

    group->setShapePeaks(9);
    EXPECT_NE(star->framePath()->elementCount(), starElements);
    host.undoManager()->undo();
    // The members began with different peak counts, 6 and the default 5. Undo must hand each its
    // own and not one value for the whole group.
    EXPECT_EQ(star->getShapePeaks(), 6);
    EXPECT_EQ(round->getShapePeaks(), 5);
    EXPECT_EQ(star->framePath()->elementCount(), starElements);
    expectExact(star->getFrameBounds(), starBounds);
    host.undoManager()->redo();
    EXPECT_EQ(star->getShapePeaks(), 9);
}

TEST(FrameGeometry, StraightLineResizesWithoutDividingByZero)
{
    auto line = BaseFrame::frameFromPathByType(nullptr, BaseFrame::Line, 0);
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint(QPointF(10, 20));
    path->lineToPoint(QPointF(60, 20));
    line->setFramePath1(path.get());
    // The line has no height, so a scale factor of new height over old would be 0 / 0. The width
    // still scales, from 50 to 100.
    line->resize(QRectF(10, 20, 50, 0), QRectF(0, 30, 100, 0));
    expectRect(line->getFrameBounds(), QRectF(0, 30, 100, 0));
    line->resizeFrame(80, 40);
    // There is no height to stretch, so the 40 asked for has no effect and the height stays 0.
    expectRect(line->getFrameBounds(), QRectF(0, 30, 80, 0));
    line->setFrameHeight(40);
    EXPECT_TRUE(std::isfinite(line->getFrameBounds().height()));
}

TEST(FrameGeometry, ShapeParametersClampedAndUndone)
{
    FrameHostDouble host;
    auto round = makeFrame(BaseFrame::RoundRectangle, QRectF(0, 0, 100, 40));
    round->setParent(&host);
    // A coefficient above the range must not push the outline beyond the frame's bounds.
    round->setShapeRoundCoef(1.5f);
    EXPECT_FALSE(round->framePath()->testclass());
    expectRect(round->getFrameBounds(), QRectF(0, 0, 100, 40));
    round->setShapeSecondCurve(-0.5f);
    // Takes back only the second curve, which returns to its value of 1 from before the call.
    host.undoManager()->undo();
    EXPECT_FLOAT_EQ(round->getShapeSecondCurve(), 1.0f);

    auto star = makeFrame(BaseFrame::Bezier, QRectF(0, 0, 100, 60));
    star->setShapePeaks(5);
    EXPECT_GE(star->framePath()->elementCount(), 11); // ten vertices and the close
    expectRect(star->getFrameBounds(), QRectF(0, 0, 100, 60));
    // Too few peaks for a star, and not a whole number: the path must still fill the same bounds.
    star->setShapePeaks(1.9f);
    EXPECT_FALSE(star->framePath()->testclass());
    expectRect(star->getFrameBounds(), QRectF(0, 0, 100, 60));

    // At 3 points wide the frame is too small for seven peaks, so its path is left as it was.
    auto tiny = makeFrame(BaseFrame::Bezier, QRectF(0, 0, 3, 60));
    tiny->setShapePeaks(7);
    EXPECT_EQ(tiny->framePath()->elementCount(), 5); // still the rectangle
}

TEST(FrameGeometry, FlipsThroughTheSelectionAndUndo)
{
    FrameHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle));
    frame->setFlipV(-100);
    host.undoManager()->undo();
    EXPECT_EQ(frame->getFlipV1(), 100);
    // The vertical flip and its undo must not touch the horizontal one.
    EXPECT_EQ(frame->getFlipH1(), 100);
    // Set on the selection, the flip goes to its members and the selection's own value stays 100.
    // setFlipV1(), used in the next test, changes the selection itself.
    host.selection->setFlipH(-100);
    EXPECT_EQ(frame->getFlipH1(), -100);
    EXPECT_EQ(host.selection->getFlipH1(), 100);
}

TEST(FrameGeometry, BakingTheSelectionsTurnIntoMembers)
{
    FrameHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 20, 10)));
    host.selection->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(0, 0, 40, 40)).get());
    host.selection->setRotation1(90);
    host.selection->setFlipV1(-100);
    // Taken with the parents' transforms while the selection is still turned and flipped; the
    // frame must be drawn at this same place afterwards.
    const QPointF drawnCentre = frame->getFramePathTransformed(true)->bounds().center();
    // Moves the selection's turn and flips into each member and resets the selection, so later
    // drawing does not apply them twice.
    host.selection->applyTransformToSubFrameUndo();
    EXPECT_FLOAT_EQ(frame->getRotation1(), 90);
    EXPECT_EQ(host.selection->getRotation1(), 0);
    expectNear(frame->getFramePathTransformed(true)->bounds().center(), drawnCentre);
    // One undo restores the member and the selection together; restoring just one would show the
    // turn twice or not at all.
    host.undoManager()->undo();
    EXPECT_EQ(frame->getRotation1(), 0);
    EXPECT_FLOAT_EQ(host.selection->getRotation1(), 90);
    EXPECT_EQ(host.selection->getFlipV1(), -100); // the flips come back too
}

} // namespace
