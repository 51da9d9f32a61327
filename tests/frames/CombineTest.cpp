/*
 * Checks frames as containers: combining the shapes of a selection into one outline, adding and
 * removing members, gathering paths and picture identifiers, and swapping colours through a group.
 * FrameHostDouble supplies the selection, and frames added to the host become its members in the
 * order added. That order decides the base shape of a difference and the style of the result.
 * Combining leaves the members untouched and returns a new frame, or null when no area remains.
 */
#include "FrameHostDouble.h"

#include <gtest/gtest.h>

namespace {
double areaOf(const MyBezierPath &path)
{
    // Shoelace over the flattened outline; holes count negatively as the
    // boolean operations orient them.
    const QList<QPolygonF> polygons = path.path()->toPainterPath().toSubpathPolygons();
    double area = 0;
    for (const QPolygonF &poly : polygons) {
        double twice = 0;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        // Signs are kept while adding so that a hole is subtracted; the absolute value at the end
        // removes the dependence on drawing direction. A repeated closing point adds nothing,
        // since its term is zero.
        area += twice / 2;
    }
    return std::abs(area);
}

TEST(Combine, ModesTable)
{
    const QRectF a(0, 0, 100, 100), overlapping(50, 0, 100, 100), apart(200, 0, 50, 50), inside(-10, -10, 200, 200);
    // Modes are 0 difference, 1 intersection, 2 exclusive-or and 3 union. The first two squares of
    // 10000 overlap by 5000, so the difference leaves 5000 and the exclusive-or 5000 + 5000. In
    // the case with a third shape the running result is already empty and must stay so, although
    // the third overlaps the first. A lone shape comes back whole, even under the unknown mode 7.
    struct Case {
        const char *what;
        qint64 mode;
        QList<QRectF> rects;
        std::optional<double> area; // null: no frame
    } cases[] = {
        {"difference", 0, {a, overlapping}, 5000},
        {"difference leaving nothing", 0, {a, inside}, std::nullopt},
        {"intersection", 1, {a, overlapping}, 5000},
        {"intersection of shapes apart", 1, {a, apart}, std::nullopt},
        {"intersection apart, then a third", 1, {a, apart, overlapping}, std::nullopt},
        {"exclusive-or", 2, {a, overlapping}, 10000},
        {"union of shapes apart", 3, {a, apart}, 12500},
        {"a single shape", 3, {overlapping}, 10000},
        {"a single shape, unknown mode", 7, {apart}, 2500},
    };
    for (const Case &c : cases) {
        FrameHostDouble host;
        for (const QRectF &r : c.rects)
            host.add(makeFrame(BaseFrame::Rectangle, r));
        const auto result = host.selection->getCombinedSubFrames(c.mode);
        // The originals are never touched.
        EXPECT_EQ(host.selection->getSubFramesCount(), c.rects.size()) << c.what;
        EXPECT_EQ(host.frames.first()->framePath()->bounds(), c.rects.first()) << c.what;
        if (!c.area) {
            EXPECT_EQ(result, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_NE(result.get(), host.frames.first().get()) << c.what;
        EXPECT_NEAR(areaOf(*result->framePath()), *c.area, 1) << c.what;
        // The outline covers nothing beyond the shapes it was made of.
        QRectF covered;
        for (const QRectF &r : c.rects)
            covered |= r;
        EXPECT_TRUE(covered.contains(result->framePath()->bounds())) << c.what;
        EXPECT_EQ(result->getRotation1(), 0) << c.what;
    }
}

TEST(Combine, TextFramesAreSkippedAndTheFirstShapeGivesTheStyle)
{
    FrameHostDouble host;
    host.add(makeFrame(BaseFrame::Text, QRectF(0, 0, 500, 500)));
    auto first = host.add(makeFrame(BaseFrame::Oval, QRectF(0, 0, 100, 100)));
    first->setLineWidth1(7);
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(100, 0, 100, 100)));
    // The text covers 500 by 500, so a width of 200 proves it was left out. Type and line width
    // come from the oval, the first usable shape, and so does array index 1, its place after the
    // text.
    const auto result = host.selection->getCombinedSubFrames(3);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getFrameType(), BaseFrame::Oval);
    EXPECT_EQ(result->getLineWidth1(), 7);
    EXPECT_EQ(result->getArrayIndex(), 1);
    EXPECT_NEAR(result->framePath()->bounds().width(), 200, 0.5);

    FrameHostDouble onlyText;
    onlyText.add(makeFrame(BaseFrame::Text));
    EXPECT_EQ(onlyText.selection->getCombinedSubFrames(3), nullptr);
}

TEST(SubFrames, ListAndParents)
{
    auto member = makeFrame(BaseFrame::Rectangle);
    auto group = makeGroup({member});
    // A member already in the list and a null entry are both skipped, so the count stays 1.
    group->addSubFrames({member, nullptr});
    EXPECT_EQ(group->getSubFramesCount(), 1);
    EXPECT_EQ(member->getParentFrame(), group.get());

    FrameHostDouble host;
    host.add(group);
    host.selection->delSubFrames(std::nullopt, false);
    EXPECT_EQ(group->getParentFrame(), nullptr);
    group->delSubFrames(QList<BaseFrame::Ptr>{member}, false);
    EXPECT_EQ(member->getParentFrame(), nullptr);
    EXPECT_EQ(group->getSubFrameIndex(member.get()), BaseFrame::kNone);

    // A group stands for a picture only while it holds frames.
    group->setFrameAttribute(QStringLiteral("ImagePath"), QStringLiteral("images/a.png"));
    EXPECT_FALSE(group->isGroupFrameLikeImage());
    group->addSubFrame(member);
    EXPECT_TRUE(group->isGroupFrameLikeImage());
}

TEST(SubFrames, PathsOfASelectionHoldingAGroup)
{
    FrameHostDouble host;
    auto group = makeGroup({makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 10, 10)),
                            makeFrame(BaseFrame::Rectangle, QRectF(90, 90, 10, 10))});
    // Refreshes the group's outline before it is used; it then spans (0, 0) to (100, 100), and
    // with the oval reaching x 210 the selection measures 210 by 100.
    group->updateFramePath();
    host.add(group);
    host.add(makeFrame(BaseFrame::Oval, QRectF(200, 0, 10, 10)));
    // The group counts with its own outline (one rectangle of 5 elements),
    // the oval with its own path.
    const auto path = host.selection->getSubFramePath(true, true);
    // Splitting the group into its members would count 10 elements for the two rectangles instead
    // of 5.
    EXPECT_EQ(path->elementCount(), 5 + makeFrame(BaseFrame::Oval)->getFramePathElementsCount());
    EXPECT_EQ(host.selection->getSubFrameBoundsTransformed(), QRectF(0, 0, 210, 100));
}

TEST(SubFrames, ImageIdentifiersListedOnce)
{
    auto a = makeFrame(BaseFrame::Rectangle);
    auto b = makeFrame(BaseFrame::Oval);
    a->setImageID1(3);
    b->setImageID1(3);
    b->setImageMaskID1(4);
    // Picture 3 is used by both frames but listed once, at its first place, and the mask picture 4
    // follows.
    EXPECT_EQ(makeGroup({a, b})->getSubFrameImageIDArray(), (QList<double>{3, 4}));
}

TEST(SubFrames, ColourSwapReachesLeavesOnlyAndUndoes)
{
    const MyColor red = MyColor::redColor(), blue = MyColor::blueColor(), green = MyColor::greenColor();
    FrameHostDouble host;
    auto a = makeFrame(BaseFrame::Rectangle);
    a->setFillColor1(red);
    a->setLineColor1(blue);
    auto b = makeFrame(BaseFrame::Rectangle);
    b->setFillColor1(green);
    b->setLineColor1(red);
    auto group = host.add(makeGroup({a, b}));

    // Grouping turns the colour changes of both members into one step, so the single undo below
    // restores all four colours.
    host.undoManager()->beginUndoGrouping();
    group->swapFillStrokeColors();
    host.undoManager()->endUndoGrouping();
    EXPECT_EQ(a->getFillColor1(), blue);
    EXPECT_EQ(a->getLineColor1(), red);
    EXPECT_EQ(b->getFillColor1(), red);
    EXPECT_EQ(b->getLineColor1(), green);

    host.undoManager()->undo();
    EXPECT_EQ(a->getFillColor1(), red);
    EXPECT_EQ(a->getLineColor1(), blue);
    EXPECT_EQ(b->getFillColor1(), green);
    EXPECT_EQ(b->getLineColor1(), red);
}
} // namespace
