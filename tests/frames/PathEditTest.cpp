/*
 * Plays the pointer's part in editing a frame's outline and checks the bounds or path elements
 * that result. Box handles are dragged by selecting a knob and then passing moveRectPt the new and
 * the old pointer position; new shapes and pen paths are built by framePathPtOperation, whose
 * first argument is the step. Other tests delete, insert and reset path points, or replace the
 * outline of a turned frame. Those at the end cover frames that limit their own resizing, and the
 * undo of an outline computed from members.
 */
#include "FrameHostDouble.h"
#include "ModifierFlags.h"
#include "TBarInfo.h"

#include <gtest/gtest.h>

namespace {
constexpr quint32 kShift = ModifierFlags::Shift;
constexpr quint32 kOption = ModifierFlags::Option;
constexpr quint32 kControl = ModifierFlags::Control;

// Compares the four numbers one by one within 0.01, because rotated and scaled outlines carry
// rounding errors that an exact comparison of rectangles would reject.
void expectRect(const QRectF &actual, const QRectF &expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 0.01) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 0.01) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 0.01) << what;
}

TEST(PathEditHandles, DragTable)
{
    struct Case {
        const char *what;
        // Index of the box handle: 0 is the top-left corner, 1 the top edge, 4 the right edge and
        // 7 the bottom-right corner.
        qint64 knob;
        QPointF by;
        quint32 flags;
        bool fixed;
        // Option repeats the change on the opposite side: 10 to the right gives x -10 and width
        // 120. A fixed ratio adds the 10 on all four sides, giving 120 by 70. The plain corner
        // drag follows the width, 50 * 110 / 100 = 55, and ignores the pointer's 3, which Shift
        // lets through as 53. The last two rows expect the rectangle to stay as it was.
        QRectF expected;
    } cases[] = {
        {"right edge", 4, {10, 0}, 0, false, {0, 0, 110, 50}},
        {"right edge, Option", 4, {10, 0}, kOption, false, {-10, 0, 120, 50}},
        {"right edge, fixed ratio", 4, {10, 0}, 0, true, {-10, -10, 120, 70}},
        {"bottom-right keeps proportions", 7, {10, 3}, 0, false, {0, 0, 110, 55}},
        {"bottom-right, Shift frees them", 7, {10, 3}, kShift, false, {0, 0, 110, 53}},
        {"top-left past the far side", 0, {60, 0}, kShift, false, {0, 0, 100, 50}},
        {"top edge down to nothing", 1, {0, 50}, 0, false, {0, 0, 100, 50}},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
        frame->setFixAspectRatio1(c.fixed);
        frame->setSelKnob(c.knob, 0, false);
        // The drag starts at (20, 20), not on the knob: just the difference between the two
        // positions counts, and the knob comes from the selection made before.
        frame->moveRectPt(QPointF(20, 20) + c.by, QPointF(20, 20), c.flags);
        expectRect(frame->framePath()->bounds(), c.expected, c.what);
    }
}

TEST(PathEditHandles, RotatedFrameKeepsTheOppositeSide)
{
    auto frame = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
    frame->setRotation1(90);
    // The quarter turn about (50, 25) shows the 100 by 50 frame as 50 wide and 100 high, so
    // growing the right edge has to show up as height.
    const QRectF before = frame->getFramePathTransformed(false)->bounds();
    frame->setSelKnob(4, 0, false); // the right edge, which the turn shows at the bottom
    // Copied before the drag, since a wider frame has another centre and therefore another
    // transform. Both pointer positions must be expressed in the one the user saw when pressing
    // the button.
    const QTransform turn = *frame->getTransform(false);
    frame->moveRectPt(turn.map(QPointF(100, 25)) + QPointF(0, 10), turn.map(QPointF(100, 25)), 0);
    const QRectF after = frame->getFramePathTransformed(false)->bounds();
    EXPECT_NEAR(after.height(), before.height() + 10, 0.01);
    // Exactly one side moved on the canvas.
    EXPECT_NEAR(after.left(), before.left(), 0.01);
    EXPECT_NEAR(after.right(), before.right(), 0.01);
    // One of the two horizontal sides must have stayed. Taking the smaller of the two shifts
    // leaves open which one, so the check doesn't depend on the direction of the turn.
    EXPECT_NEAR(std::min(std::abs(after.top() - before.top()), std::abs(after.bottom() - before.bottom())), 0, 0.01);
}

TEST(PathEditHandles, FlatFrameDoesNotDivideByZero)
{
    // With no width, the proportional corner drag has nothing to divide the new width by: the
    // factor would be 10 / 0.
    auto frame = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 0, 50));
    frame->setSelKnob(7, 0, false);
    frame->moveRectPt(QPointF(10, 10), QPointF(0, 0), 0);
    const QRectF r = frame->framePath()->bounds();
    // isfinite rejects both infinity and NaN, which comparisons with a tolerance would report less
    // clearly.
    EXPECT_TRUE(std::isfinite(r.width()) && std::isfinite(r.height()));
    EXPECT_GT(r.height(), 0);
}

TEST(PathEditShapes, DrawingBoxesAndLines)
{
    struct Case {
        const char *what;
        qint32 type;
        QPointF from, to;
        quint32 flags;
        // Shift takes the longer side and keeps the drag's direction: from (10, 10) to (0, 30) the
        // sides are 10 and 20, so the square spans x -10 to 10 and y 10 to 30. Control treats the
        // distances as half sizes, so 10 and 20 give 20 by 40 around the first point. The upright
        // line has no horizontal distance, where a slope would divide by zero.
        QRectF expected;
    } cases[] = {
        {"square with Shift", BaseFrame::Rectangle, {10, 10}, {0, 30}, kShift, {-10, 10, 20, 20}},
        {"centred with Control", BaseFrame::Rectangle, {50, 50}, {60, 70}, kControl, {40, 30, 20, 40}},
        // Shift with Control centres on the first point whichever way the drag goes.
        {"square centred, drag right", BaseFrame::Rectangle, {50, 50}, {60, 55}, kShift | kControl, {40, 40, 20, 20}},
        {"square centred, drag left", BaseFrame::Rectangle, {50, 50}, {40, 45}, kShift | kControl, {40, 40, 20, 20}},
        {"line held flat", BaseFrame::Line, {0, 0}, {10, 2}, kShift, {0, 0, 10, 0}},
        {"line held diagonal", BaseFrame::Line, {0, 0}, {10, 9}, kShift, {0, 0, 10, 10}},
        {"line held upright, no width", BaseFrame::Line, {0, 0}, {0, 7}, kShift, {0, 0, 0, 7}},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(c.type, QRectF());
        // Step 1 sets the first point and step 0 moves the second one. The modifiers are passed
        // with both, as they would be while the keys are held.
        frame->framePathPtOperation(1, c.from, c.flags);
        frame->framePathPtOperation(0, c.to, c.flags);
        expectRect(frame->framePath()->bounds(), c.expected, c.what);
    }
}

QList<std::pair<qint64, QPointF>> elementsOf(const MyBezierPath &path)
{
    QList<std::pair<qint64, QPointF>> out;
    for (qint64 i = 0; i < path.elementCount(); ++i) {
        // A curve fills three points, two controls and then its end, so the buffer needs three
        // places and the end is the last of them. Moves and lines use just the first.
        QPointF points[3];
        const qint64 kind = path.elementAtIndex(i, points);
        out.append({kind, kind == BezierPath::CurveTo ? points[2] : points[0]});
    }
    return out;
}

TEST(PathEditPen, StepsBuildElements)
{
    auto frame = makeFrame(BaseFrame::FreePath, QRectF());
    frame->setEditingPath(true);
    // Step 1 starts the path, step 2 adds a point with a line to it, and step 3 closes the path.
    frame->framePathPtOperation(1, {0, 0}, 0);
    frame->framePathPtOperation(2, {10, 0}, 0);
    frame->framePathPtOperation(2, {10, 10}, 0);
    frame->framePathPtOperation(3, {0, 0}, 0);
    const auto elements = elementsOf(*frame->framePath());
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(elements[0], std::make_pair(qint64(BezierPath::MoveTo), QPointF(0, 0)));
    EXPECT_EQ(elements[1], std::make_pair(qint64(BezierPath::LineTo), QPointF(10, 0)));
    EXPECT_EQ(elements[2], std::make_pair(qint64(BezierPath::LineTo), QPointF(10, 10)));
    EXPECT_EQ(elements[3].first, qint64(BezierPath::ClosePath));
    // The selection stays on the last point that was added, element 2, because the close has no
    // point of its own to select.
    EXPECT_EQ(frame->getSelCurveKnobIndex(), 2);
}

TEST(PathEditPen, ShiftHoldsTheSegmentAt45Degrees)
{
    auto frame = makeFrame(BaseFrame::FreePath, QRectF());
    frame->framePathPtOperation(1, {0, 0}, 0);
    frame->framePathPtOperation(2, {10, 1}, kShift);
    // From (10, 0) the pointer is 10 across and 8 down. The pen places the point at the nearest
    // spot on the diagonal, which is the average of the two, 9, giving (19, 9). A line frame drawn
    // with Shift takes the longer distance instead.
    frame->framePathPtOperation(5, {20, 8}, kShift);
    const auto elements = elementsOf(*frame->framePath());
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[1].second, QPointF(10, 0));
    EXPECT_NEAR(elements[2].second.x(), 19, 0.01); // 45° from (10, 0)
    EXPECT_NEAR(elements[2].second.y(), 9, 0.01);
}

TEST(PathEditPoints, DeletionKeepsAShape)
{
    auto pathOf = [](std::initializer_list<QPointF> points, bool closed) {
        auto path = MyBezierPath::bezierPath();
        bool first = true;
        for (const QPointF &p : points) {
            // The first point has to open the path with a move; the later ones are joined to it by
            // lines.
            first ? path->moveToPoint(p) : path->lineToPoint(p);
            first = false;
        }
        if (closed)
            path->closePath();
        return path;
    };
    struct Case {
        const char *what;
        MyBezierPath::Ptr path;
        // A closed path needs two points left after the deletion, so move and line are refused
        // while the triangle is allowed. An open path may shrink to a single point but not to
        // nothing.
        bool allowed;
    } cases[] = {
        {"closed move, line", pathOf({{0, 0}, {10, 0}}, true), false},
        {"closed triangle", pathOf({{0, 0}, {10, 0}, {10, 10}}, true), true},
        {"lone move", pathOf({{0, 0}}, false), false},
        {"open two points", pathOf({{0, 0}, {10, 0}}, false), true},
    };
    for (const Case &c : cases) {
        // Made as a Rectangle on purpose: a successful deletion turns the frame into a FreePath,
        // so the type tells whether a refused one left the frame alone.
        auto frame = BaseFrame::frameFromPathByType(c.path.get(), BaseFrame::Rectangle, 0);
        frame->setEditingPath(true);
        // Picks the second point where there is one; the lone move has just element 0.
        const qint64 element = c.path->elementCount() == 1 ? 0 : 1;
        frame->setSelKnob(frame->getFirstCurveKnobIndex() + element, 0, false);
        EXPECT_EQ(frame->deleteCurvePt(), c.allowed) << c.what;
        EXPECT_EQ(frame->getFrameType(), c.allowed ? BaseFrame::FreePath : BaseFrame::Rectangle) << c.what;
    }
    auto idle = makeFrame(BaseFrame::Rectangle);
    // The result tells whether editing was on, so an idle frame answers false and the same call
    // after switching editing on answers true.
    EXPECT_FALSE(idle->deactivateEditing());
    idle->setEditingPath(true);
    EXPECT_TRUE(idle->deactivateEditing());
    EXPECT_FALSE(idle->isEditingPath());
}

TEST(PathEditPath, RotatedFrameStaysInPlace)
{
    auto frame = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
    frame->setRotation1(30);
    const QPointF corner = frame->getFramePathTransformed(false)->path()->toPainterPath().elementAt(0);
    // The longer outline has its centre at (70, 25) instead of (50, 25). Turning by 30 degrees
    // about the new centre without a correction would shift the first corner by about 2.7 across
    // and 10 up.
    auto longer = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 140, 50));
    frame->setFramePathTransformed(longer.get());
    const QPointF after = frame->getFramePathTransformed(false)->path()->toPainterPath().elementAt(0);
    EXPECT_NEAR(after.x(), corner.x(), 0.01);
    EXPECT_NEAR(after.y(), corner.y(), 0.01);
}

// The long side runs from (100, 0) to (0, 60). With the move, two lines and the close, the path
// has four elements and three points that get knobs.
MyBezierPath::Ptr triangle()
{
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0, 0});
    path->lineToPoint({100, 0});
    path->lineToPoint({0, 60});
    path->closePath();
    return path;
}

// Fixed proportions and resizability are the frame's effective ones: a
// barcode other than QR Code never resizes, a QR Code and a group of
// fixed-ratio members keep their proportions.
TEST(AuditPathHandles, DragObeysTheEffectiveFlags)
{
    auto fixedMember = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
    fixedMember->setFixAspectRatio1(true);
    auto fixedGroup = makeGroup({fixedMember});
    // Gives the group its outline from its member; the drag below needs those bounds.
    fixedGroup->updateFramePath();
    const auto square = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 50, 50));
    struct Case {
        const char *what;
        BaseFrame::Ptr frame;
        // Margins added on the four sides. An empty value is zero margins, which means that the
        // drag must change nothing.
        QMarginsF grown;
    } cases[] = {
        {"Code 128", BaseFrame::frameFromPathByType(square.get(), BaseFrame::Barcode, TBarInfo::Code128), {}},
        {"QR Code", BaseFrame::frameFromPathByType(square.get(), BaseFrame::Barcode, TBarInfo::QRCode),
         {10, 10, 10, 10}},
        {"group of fixed members", fixedGroup, {10, 10, 10, 10}},
    };
    for (const Case &c : cases) {
        // Read from the finished frame, so the row doesn't depend on what size a barcode or group
        // takes. A QMarginsF added to a QRectF moves each side outwards, so margins of 10 make a
        // frame 20 wider and 20 higher.
        const QRectF before = c.frame->framePath()->bounds();
        c.frame->setSelKnob(4, 0, false); // the right edge, dragged by 10
        c.frame->moveRectPt(QPointF(30, 20), QPointF(20, 20), 0);
        expectRect(c.frame->framePath()->bounds(), before + c.grown, c.what);
    }
}

TEST(AuditPathHandles, PowerTextStretchFollowsTheDrag)
{
    auto frame = makeFrame(BaseFrame::PowerText, QRectF(20, 30, 100, 40));
    const QSizeF natural = frame->framePath()->bounds().size();
    frame->setSelKnob(4, 0, false);
    // Dragging the right edge by exactly the natural width doubles the frame, so the horizontal
    // factor is 2 and the vertical one stays 1.
    frame->moveRectPt(QPointF(natural.width(), 0), QPointF(0, 0), 0);
    EXPECT_NEAR(frame->powerTextScale().x(), 2.0, 1e-6);
    EXPECT_NEAR(frame->powerTextScale().y(), 1.0, 1e-6);
}

// The point goes where the knobs show the outline: under the rotation,
// not under the mirroring.
TEST(AuditPathPoints, InsertingOnARotatedMirroredFrameHitsTheShownSegment)
{
    auto frame = BaseFrame::frameFromPathByType(triangle().get(), BaseFrame::FreePath, 0);
    frame->setRotation1(30);
    frame->setFlipH1(-100);
    frame->setEditingPath(true);
    const QPointF onSegment(75, 15); // a quarter of the way along the long side
    // The point is mapped to the canvas with the rotation but without the mirroring, as the
    // pointer would deliver it. If the insertion undid the mirroring too, it would miss the
    // segment.
    ASSERT_TRUE(frame->insertCurvePtAt(1, frame->getPointTransformed(onSegment, true, false)));
    EXPECT_EQ(frame->getFramePathElementsCount(), 5);
    // Looks for the new point by position instead of index, within 0.01 because it has gone
    // through the rotation and back.
    bool found = false;
    for (const auto &[kind, point] : elementsOf(*frame->framePath()))
        found = found || (std::abs(point.x() - onSegment.x()) < 0.01 && std::abs(point.y() - onSegment.y()) < 0.01);
    EXPECT_TRUE(found);
}

TEST(AuditPathPath, EmptiedPathLeavesNoKnobs)
{
    auto frame = BaseFrame::frameFromPathByType(triangle().get(), BaseFrame::FreePath, 0);
    frame->setEditingPath(true);
    // With the box handles hidden, just the path's own three knobs are left to count.
    frame->setDrawBoundKnobs(false);
    ASSERT_EQ(frame->getKnobs().size(), 3);
    frame->resetFramePath();
    EXPECT_TRUE(frame->getKnobs().isEmpty());
    EXPECT_EQ(frame->getFramePathElementsCount(), 0);
}

TEST(AuditPathPath, OutlineFromSubFramesUndoesAndRedoes)
{
    FrameHostDouble host;
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 10, 10)));
    auto moved = host.add(makeFrame(BaseFrame::Rectangle, QRectF(50, 50, 10, 10)));
    UndoManager &undo = *host.undoManager();
    BaseFrame &selection = *host.selection;

    // The outline is updated on both sides of the move for the sake of undo, which runs a group's
    // steps backwards: the first update then comes last, after the member has moved back. On redo
    // the second one comes last, after the member has moved again.
    undo.beginUndoGrouping();
    selection.updateFramePathUndo(QStringLiteral("Align Objects"));
    moved->moveBy(40, 0);
    selection.updateFramePathUndo(QStringLiteral("Align Objects"));
    undo.endUndoGrouping();
    // The members cover 0 to 10 and, after the move, 90 to 100 across and 50 to 60 down, so the
    // outline is 100 by 60. Before the move it was 60 by 60.
    EXPECT_EQ(selection.framePath()->bounds(), QRectF(0, 0, 100, 60));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Align Objects"));

    undo.undo();
    EXPECT_EQ(selection.framePath()->bounds(), QRectF(0, 0, 60, 60));
    undo.redo();
    EXPECT_EQ(selection.framePath()->bounds(), QRectF(0, 0, 100, 60));

    // Without a name of its own the step keeps the name of its group.
    undo.beginUndoGrouping();
    undo.setActionName(QStringLiteral("Group Frames"));
    // A null name must not overwrite the one set for the group just before.
    selection.updateFramePathUndo(QString());
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Group Frames"));
}

// Peak counts no integer holds fall back to the empty box instead of
// overflowing; fractions are cut off.
TEST(AuditPathShapes, StarPeaksOutOfRangeGiveTheEmptyBox)
{
    auto starWith = [](float peaks) {
        auto frame = makeFrame(BaseFrame::Bezier, QRectF());
        // Parameter 4 holds the number of peaks as a float. Converting a float that is NaN or
        // outside the integer's range is undefined in C++, so the range has to be checked before
        // the conversion.
        frame->setShapeParameter1(4, peaks);
        frame->framePathPtOperation(1, {0, 0}, 0);
        frame->framePathPtOperation(2, {40, 40}, 0);
        return frame->getFramePathCopy();
    };
    EXPECT_EQ(starWith(7.9f)->elementCount(), starWith(7)->elementCount());
    EXPECT_GT(starWith(7)->bounds().width(), 0);
    for (const float peaks : {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()})
        EXPECT_EQ(starWith(peaks)->bounds(), QRectF()) << peaks;
}
} // namespace
