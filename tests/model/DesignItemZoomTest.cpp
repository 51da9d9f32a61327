/*
 * Exercises a design item's snapping, zooming, scrolling, saved view state and ruler origin,
 * mostly against a fake canvas in place of a real view. A test drives the item through its public
 * calls, then reads what reached the canvas (sizes, clip, scroll requests, ruler offsets) or steps
 * back through the undo manager. The expected zoom numbers are worked out from an 800 x 600 view
 * and a 360 point label. The display provider and the snap preference outlive a single test, so
 * the code that changes them puts them back.
 */
#include "DesignElement.h"
#include "DesignItem.h"
#include "DesignItemFrames.h"
#include "DocElementFixture.h"
#include "DocPref.h"
#include "FakeCanvas.h"
#include "Grid.h"
#include "Guide.h"
#include "MyBezierPath.h"
#include "ZoomFactor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A design item on a square label of the side, shown on an 800 x 600 canvas.
struct Shown {
    explicit Shown(float side = 360)
    {
        // With no display reported, results can't depend on the screen of the machine running the
        // tests. The provider is static, hence the reset in the destructor.
        ZoomFactor::setDisplayProvider([] { return std::optional<ZoomFactor::Display>(); });
        item = owner.adopt(DesignItem::init());
        DesignElement::Ptr label = DesignElement::init();
        label->setWidth(side);
        label->setHeight(side);
        item->setDesignElement(*label);
        owner.canvas = &canvas;
    }
    ~Shown() { ZoomFactor::setDisplayProvider(nullptr); }

    // One zoom command as one undo step.
    void zoom(float value, qint64 command)
    {
        // The explicit group makes one call of this helper exactly one undo(), which the undo
        // tests count on.
        owner.undo.beginUndoGrouping();
        item->setZoom(value, command);
        owner.undo.endUndoGrouping();
    }

    // Declared before the owner, which keeps a pointer to it, so that it is destroyed after both
    // the item and the owner.
    FakeCanvas canvas;
    CanvasOwner owner;
    DesignItem::Ptr item;
};
} // namespace

// ---- Snapping ------------------------------------------------------------------------------

TEST(DesignItemSnapping, nearestTargetWithinThreePointsWinsAndArmsItsLine)
{
    // Frame A (100, 100, 50, 50) on the background layer; a frame on a
    // hidden layer at x 200; a group whose members lie at x 400..410 and
    // 450..460 (the group's own centre would be 430); a vertical guide.
    // The item has no label, so the outline offers only 0.
    DesignItem::Ptr item = DesignItem::init();
    // The frames bring their own layer IDs and must keep them, since one of them has to stay on
    // the hidden layer.
    item->setAssignLayerIDWhenAddFrame(false);
    const double background = layerID(*item, 0);
    BaseFrame::Ptr group = frameAt(QRectF(400, 400, 60, 10), background, BaseFrame::Group);
    group->addSubFrame(frameAt(QRectF(400, 400, 10, 10), background));
    group->addSubFrame(frameAt(QRectF(450, 400, 10, 10), background));
    item->addFrames({frameAt(QRectF(100, 100, 50, 50), background), frameAt(QRectF(200, 100, 10, 10), layerID(*item, 1)),
                     group});
    GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kVertical, 194);
    item->getGuide()->addGuide(guide);

    // A is 100 to 150 across, with its centre at 125. In the tie the rectangle's right edge 192 is
    // 2 short of the guide and its left edge 152 is 2 past A's right edge; the frame wins, giving
    // -2. With the guide at 193 the distance is only 1, so the guide wins, and a guide arms no
    // line. In the two cases at y 148 the centre across is 125, exactly A's: the delta is 0 either
    // way, so only lineX tells whether the centre was offered.
    const struct {
        const char *name;
        QRectF rect;
        float guideAt;
        bool snaps;
        QPointF delta;
        bool lineX;
    } cases[] = {
        {"knob 2.9 from A's left", QRectF(97.1, 300, 0, 0), 194, true, {2.9, 0}, true},
        {"knob 3.0 from A's left", QRectF(97, 300, 0, 0), 194, false, {}, false},
        {"tie: A's right before the guide", QRectF(152, 300, 40, 10), 194, true, {-2, 0}, true},
        {"the nearer guide wins, no line", QRectF(152, 300, 40, 10), 193, true, {1, 0}, false},
        {"a line of height 0 offers its top, not its centre", QRectF(110, 148, 30, 0), 194, true, {0, 2}, false},
        {"a rectangle offers its centre", QRectF(110, 148, 30, 4), 194, true, {0, -2}, true},
        {"hidden layers are no target", QRectF(199, 300, 0, 0), 194, false, {}, false},
        {"a group offers its members", QRectF(411, 300, 0, 0), 194, true, {-1, 0}, true},
        {"not the group's own bounds", QRectF(429, 300, 0, 0), 194, false, {}, false},
    };
    for (const auto &c : cases) {
        guide->setPos(c.guideAt);
        // Starting from 7 shows that a search without a hit still sets the delta to 0, unlike the
        // switched-off case further down.
        QPointF delta(7, 7);
        // An armed line stays in the grid, so each case gets a new one; otherwise isXArmed() could
        // report the case before.
        Grid fresh;
        *item->getGrid() = fresh;
        EXPECT_EQ(item->snapRect(c.rect, delta), c.snaps) << c.name;
        EXPECT_NEAR(delta.x(), c.snaps ? c.delta.x() : 0, 1e-4) << c.name;
        EXPECT_NEAR(delta.y(), c.snaps ? c.delta.y() : 0, 1e-4) << c.name;
        EXPECT_EQ(item->getGrid()->isXArmed(), c.lineX) << c.name;
    }

    // The selected frames are no target of their own move.
    item->addSelectedFrames({item->getFramesArray().first()});
    QPointF delta;
    // The knob is 1 point from A's left edge and would snap if A were not selected.
    EXPECT_FALSE(item->snapRect(QRectF(99, 300, 0, 0), delta));

    // Snapping off: nothing, and the delta stays as it was.
    const qint64 snap = DocPref::getDocPref()->snap();
    DocPref::getDocPref()->setSnap(0);
    delta = QPointF(7, 7);
    // 401 is 1 point from the group member at 400, so only the preference can be what prevents the
    // snap.
    EXPECT_FALSE(item->snapRect(QRectF(401, 300, 0, 0), delta));
    EXPECT_EQ(delta, QPointF(7, 7));
    DocPref::getDocPref()->setSnap(snap);
}

TEST(DesignItemSnapping, labelEdgesButNotItsCentre)
{
    // The label spans 0 to 100. The first knob is 1 before its left edge, and the second rectangle
    // ends at 98, 2 before its right edge.
    Shown shown(100);
    QPointF delta;
    EXPECT_TRUE(shown.item->snapRect(QRectF(-1, 300, 0, 0), delta));
    EXPECT_EQ(delta, QPointF(1, 0));
    EXPECT_TRUE(shown.item->snapRect(QRectF(40, 30, 58, 10), delta));
    EXPECT_EQ(delta, QPointF(2, 0));
    // The knob at 49 is 1 point from the label's middle at 50, which must not attract it.
    EXPECT_FALSE(shown.item->snapRect(QRectF(49, 149, 0, 0), delta));
}

// ---- Zoom ------------------------------------------------------------------------------------

TEST(DesignItemZoom, fitZoomsAndTheCanvasAroundTheLabel)
{
    Shown shown;
    // A selection of 90 x 40 for fitting the selection.
    shown.item->addFrames({frameAt(QRectF(10, 10, 90, 40), layerID(*shown.item, 0))});
    // Fitting adds 10 points to the width and 110 to the height: 360 gives 370 and 470. Fitting
    // the whole label takes the smaller scale, 600 / 470 (about 1.28) rather than 800 / 370 (about
    // 2.16). The 90 x 40 selection becomes 100 x 150, so 600 / 150 = 4 wins over 800 / 100 = 8.
    const struct {
        qint64 command;
        BaseFrame::Ptr selected;
        float zoom;
    } cases[] = {
        {ZoomFactor::kFitWidth, nullptr, 800.0f / 370},
        {ZoomFactor::kFitHeight, nullptr, 600.0f / 470},
        {ZoomFactor::kFitLabel, nullptr, 600.0f / 470},
        {DesignItem::kZoomFitSelection, nullptr, 600.0f / 470},
        {DesignItem::kZoomFitSelection, shown.item->getFramesArray().first(), 4.0f},
    };
    for (const auto &c : cases) {
        // The selection stays once made, so the case that needs it has to come after the one
        // without a selection.
        if (c.selected)
            shown.item->addSelectedFrames({c.selected});
        shown.zoom(0, c.command);
        EXPECT_NEAR(shown.item->zoomCoeff(), c.zoom, 1e-4) << c.command;
    }
    // Fitting the selection lasts one sizing.
    EXPECT_EQ(shown.item->getZoomFactor()->mode(), ZoomFactor::kFree);

    // The whole label fits: the canvas is as large as the visible area, the
    // label centred across, 55 points above and below it, the caption room
    // on top; the view scrolled to the previously visible centre.
    shown.zoom(0, ZoomFactor::kFitLabel);
    const double z = 600.0 / 470;
    // In label points the view is 800 / z = 626.67 wide. Less the 370 this leaves 256.67, half of
    // which, 128.33, lies left of the label.
    const double mx = (800 - 370 * z) / (2 * z);
    EXPECT_NEAR(shown.canvas.frameSize.width(), 800, 1e-3);
    EXPECT_NEAR(shown.canvas.frameSize.height(), 600, 1e-3);
    EXPECT_NEAR(shown.canvas.boundsOrigin.x(), -mx, 1e-3);
    EXPECT_NEAR(shown.canvas.boundsOrigin.y(), -55 + 10, 1e-3);
    EXPECT_TRUE(shown.owner.controls & 1);

    // A free zoom at the mouse keeps the point under the mouse: the view's
    // centre moves toward it by the change of scale.
    const double pz = shown.item->zoomCoeff();
    shown.canvas.clip = QRectF(0, 0, 800, 600);
    shown.canvas.mouse = QPointF(100, 100);
    shown.zoom(2, DesignItem::kZoomAtMouse);
    // The old centre is about (313.3, 245). The scale grows by 0.723, so the anchor moves that
    // share of the way to the mouse, to about (159, 140.1).
    const QPointF centre(400 / pz, 300 / pz + 10);
    const QPointF anchor = centre - (2 - pz) * (centre - shown.canvas.mouse);
    ASSERT_FALSE(shown.canvas.scrolledTo.isEmpty());
    // At zoom 2 the view shows 400 x 300 points, so 200 and 150 lead from its centre to its
    // corner.
    EXPECT_NEAR(shown.canvas.scrolledTo.last().x(), anchor.x() - 15 - 200, 1e-3);
    EXPECT_NEAR(shown.canvas.scrolledTo.last().y(), anchor.y() - 55 - 150, 1e-3);
}

TEST(DesignItemZoom, undoGivesBackTheZoomAndTheMode)
{
    Shown shown;
    shown.zoom(2, 0);
    // With this command the value is added to the current zoom: 2 + 0.5 = 2.5.
    shown.zoom(0.5f, DesignItem::kZoomSetStep);
    EXPECT_FLOAT_EQ(shown.item->zoom(), 2.5f);
    EXPECT_EQ(shown.owner.undo.undoActionName(), QStringLiteral("Change Zoom"));
    shown.owner.undo.undo();
    EXPECT_FLOAT_EQ(shown.item->zoom(), 2.0f);
    shown.owner.undo.undo();
    EXPECT_FLOAT_EQ(shown.item->zoom(), 1.0f);

    // A fit-selection state (no selection: the label) comes back as such,
    // not as a zoom step by the old zoom.
    shown.zoom(0, DesignItem::kZoomFitSelection);
    // Without a selection the mode stays on, whereas fitting a real selection falls back to the
    // free mode at once.
    ASSERT_EQ(shown.item->getZoomFactor()->mode(), ZoomFactor::kFitSelection);
    shown.zoom(2, 0);
    shown.owner.undo.undo();
    EXPECT_EQ(shown.item->getZoomFactor()->mode(), ZoomFactor::kFitSelection);
    EXPECT_NEAR(shown.item->zoom(), 600.0f / 470, 1e-4);
    shown.owner.undo.redo();
    EXPECT_EQ(shown.item->getZoomFactor()->mode(), ZoomFactor::kFree);
    EXPECT_FLOAT_EQ(shown.item->zoom(), 2.0f);
}

TEST(DesignItemZoom, aStoredZoomBelowTheLeastIsRaisedToIt)
{
    Shown shown;
    // Starting from the item's own properties keeps the rest of the dictionary valid; only the
    // zoom entry is replaced.
    PlistDictionary dict = shown.item->getProperties();
    PlistDictionary zoom;
    // 1e-40 is above zero but below the smallest normal float, so a mere test for zero would let
    // it through.
    zoom.insert(QStringLiteral("ZO"), PlistValue::real(1e-40));
    zoom.insert(QStringLiteral("PZ"), PlistValue::real(0.01));
    zoom.insert(QStringLiteral("ZM"), PlistValue::integer(0));
    dict.insert(QStringLiteral("ZF"), PlistValue(zoom));
    DesignItem::Ptr read = shown.owner.adopt(DesignItem::initWithProperties(PlistValue(dict)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getZoomFactor()->zoom(), ZoomFactor::kMinZoom);
    EXPECT_EQ(read->getZoomFactor()->prevZoom(), ZoomFactor::kMinZoom);
    read->resize(1);
    // Dividing 800 by the stored 1e-40 would give 8e42, beyond the range of a float; the raised
    // zoom bounds the canvas.
    EXPECT_LE(shown.canvas.boundsSize.width(), 800 / ZoomFactor::kMinZoom);
}

// ---- Scrolling, view state and ruler origin ----------------------------------------------------

namespace {
// A document whose window shows its content on a canvas.
class CanvasDocument : public CountingDocument {
public:
    // The content reaches the canvas through this call, so selecting an item can read and move the
    // clip.
    CanvasView *deGetCanvasView() override { return &canvas; }
    FakeCanvas canvas;
};
} // namespace

TEST(DesignItemZoom, selectingAnotherDesignItemLeavesOneViewAndEntersTheOther)
{
    ZoomFactor::setDisplayProvider([] { return std::optional<ZoomFactor::Display>(); });
    CanvasDocument document;
    DocElement::Ptr content = DocElement::makeDocElement(&document);
    DesignItem *disc = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    DesignItem *cover = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
    ASSERT_TRUE(disc && cover);
    content->setSelectedDesignItem(disc);
    cover->setScrollPosition(QPointF(100, 50));
    cover->setRulerZerro(QPointF(10, 20));
    // Stands for the user scrolling while the disc is shown. The position exists only on the
    // canvas until the selection changes.
    document.canvas.clip.moveTopLeft(QPointF(40, 60));

    content->setSelectedDesignItem(cover);
    EXPECT_EQ(disc->getScrollPosition(), QPointF(40, 60));
    EXPECT_EQ(document.canvas.clip.topLeft(), QPointF(100, 50));
    // The offset is the ruler origin less the scroll position, here (-90, -30).
    EXPECT_EQ(document.canvas.rulerOffsets, QPointF(10 - 100, 20 - 50));

    // The undo manager belongs to the document and outlives the content, so its actions go first.
    document.undo.removeAllActions();
    content.reset();
    ZoomFactor::setDisplayProvider(nullptr);
}

TEST(DesignItemZoom, scrollingStaysInsideTheCanvas)
{
    Shown shown;
    // Both coordinates are limited on their own: 5000 comes down to 1200, the furthest scroll
    // here, and -30 comes up to 0.
    shown.item->scrollWorkViewBoundTo(QPointF(5000, -30));
    EXPECT_EQ(shown.canvas.clip.topLeft(), QPointF(1200, 0));
    // No position across drops the whole request, so the 10 for y is not applied either.
    shown.item->scrollWorkViewBoundTo(QPointF(DesignItem::kNoPosition, 10));
    EXPECT_EQ(shown.canvas.clip.topLeft(), QPointF(1200, 0));
    shown.canvas.scrollers = QPointF(0.5, 0.25);
    // The start is taken from the scrollers, not from the clip at 1200, and the distance is
    // subtracted: 0.5 * 1200 - 100 = 500 across, and 0.25 * 400 - 20 = 80 down.
    shown.item->scrollWorkViewBound(QPointF(100, 20));
    EXPECT_EQ(shown.canvas.clip.topLeft(), QPointF(500, 80));
}

TEST(DesignItemZoom, viewStateTravelsBetweenItems)
{
    Shown shown;
    DesignItem::Ptr other = shown.owner.adopt(DesignItem::init());
    other->setDirty(false);
    // Cleared before the zoom, so the check below covers both zooming and saving the view state:
    // neither may mark the item as changed.
    shown.item->setDirty(false);
    shown.zoom(3, 0);
    shown.canvas.clip.moveTopLeft(QPointF(40, 60));
    shown.item->saveViewState();
    EXPECT_EQ(shown.item->getScrollPosition(), QPointF(40, 60));
    // The other item was never zoomed itself; it shares the zoom through their common owner.
    EXPECT_FLOAT_EQ(other->zoom(), 3.0f);
    EXPECT_FALSE(shown.item->isDirty());

    other->setRulerZerro(QPointF(10, 20));
    other->setScrollPosition(QPointF(100, 50));
    other->applyViewState();
    EXPECT_EQ(shown.canvas.clip.topLeft(), QPointF(100, 50));
    EXPECT_EQ(shown.canvas.rulerOffsets, QPointF(10 - 100, 20 - 50));
}

TEST(DesignItemZoom, rulerOriginChangesUndoably)
{
    Shown shown;
    // Tracking only proposes an origin. Applying it is the step that is registered for undo, and
    // so it sits inside the group.
    shown.item->trackingRulerZerro(QPointF(30, 40));
    shown.owner.undo.beginUndoGrouping();
    shown.item->applyTrackingRulerZerro();
    shown.owner.undo.endUndoGrouping();
    EXPECT_EQ(shown.item->getRulerZerro(), QPointF(30, 40));
    EXPECT_EQ(shown.canvas.rulerOffsets, QPointF(30, 40));
    // Points are measured from the new origin: (35, 50) less (30, 40).
    EXPECT_EQ(shown.item->subRulerZerroPoint(QPointF(35, 50)), QPointF(5, 10));
    EXPECT_EQ(shown.owner.undo.undoActionName(), QStringLiteral("Change Ruller Zerro"));
    shown.owner.undo.undo();
    EXPECT_EQ(shown.item->getRulerZerro(), QPointF(0, 0));
    // Undo has to move the canvas rulers as well as the stored origin.
    EXPECT_EQ(shown.canvas.rulerOffsets, QPointF(0, 0));
}
