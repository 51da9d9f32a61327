/*
 * Checks how guides on a canvas are hit, dragged, cleared, undone and drawn, mostly by calling the
 * design item and then looking at its guide set. The selection is the state that ties the calls
 * together: underGuide() picks a guide, and later moves, locks and clears act on that one. Changes
 * whose undo matters run inside step(), which makes one undo group of them.
 */
#include "DesignElement.h"
#include "DesignItem.h"
#include "FakeCanvas.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "Guide.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// A design item with guides, shown on a canvas whose bounds are
// (0, 0, 200, 200).
struct Guides {
    Guides()
    {
        item = owner.adopt(DesignItem::init());
        canvas.boundsSize = QSizeF(200, 200);
        // Smaller than the bounds, so a guide can lie on the canvas and still be out of sight, as
        // the drawing test needs.
        canvas.visible = QRectF(0, 0, 40, 40);
        owner.canvas = &canvas;
        guides = item->getGuide();
    }

    GuideAttr::Ptr add(qint32 type, float pos, bool locked = false)
    {
        GuideAttr::Ptr guide = GuideAttr::createGude(type, pos);
        // Locked before it joins the set and before the group opens, so the undo step holds
        // nothing but the adding.
        guide->setLocked(locked);
        step([&] { guides->addGuide(guide); });
        return guide;
    }

    // One change as one undo step.
    template <typename Change>
    void step(Change change)
    {
        owner.undo.beginUndoGrouping();
        change();
        owner.undo.endUndoGrouping();
    }

    // Declared before the owner that points at it, so it is destroyed after the owner.
    FakeCanvas canvas;
    CanvasOwner owner;
    DesignItem::Ptr item;
    // Borrowed from item, which keeps it alive.
    Guide *guides = nullptr;
};
} // namespace

TEST(Guide, hitWithinOnePointSelectsTheFirstGuide)
{
    Guides f;
    const GuideAttr::Ptr vertical = f.add(GuideAttr::kVertical, 100);
    const GuideAttr::Ptr near = f.add(GuideAttr::kVertical, 100.5f);
    const GuideAttr::Ptr locked = f.add(GuideAttr::kHorizontal, 50, true);

    // The cases run in order and share the selection: a miss leaves the guide of the case before
    // selected. The reach is less than one point, so 101.0 misses the guide at 100 (distance 1)
    // and takes the one at 100.5 (distance 0.5), while 101.5 misses both.
    const struct {
        QPointF point;
        qint64 hit;
        GuideAttr::Ptr selected;
        std::optional<CanvasCursor> cursor;
    } cases[] = {
        {{100.9, 10}, Guide::kHitVertical, vertical, CanvasCursor::ResizeHorizontal},
        {{101.0, 10}, Guide::kHitVertical, near, CanvasCursor::ResizeHorizontal},
        {{101.5, 10}, Guide::kNoHit, near, std::nullopt},
        {{10, 50.9}, Guide::kHitLocked, locked, CanvasCursor::Arrow},
        {{10, 51.0}, Guide::kNoHit, locked, std::nullopt},
    };
    for (const auto &c : cases) {
        // Asked before underGuide() changes the selection, so the cursor follows from the point
        // and not from the guide about to be selected.
        EXPECT_EQ(f.item->getGuideCursorByPoint(c.point), c.cursor) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(f.item->underGuide(c.point), c.hit) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(f.guides->getSelectedGuide(), c.selected) << c.point.x() << "," << c.point.y();
    }
    // The guide at 100 alone: 101.0 is no longer a hit.
    f.step([&] { f.guides->deleteGuide(near); });
    EXPECT_EQ(f.item->underGuide(QPointF(101.0, 10)), Guide::kNoHit);
}

TEST(Guide, dragsMoveUnlockedGuidesAndClearingDropsThoseOffTheCanvas)
{
    Guides f;
    const GuideAttr::Ptr locked = f.add(GuideAttr::kHorizontal, 50, true);
    const GuideAttr::Ptr free = f.add(GuideAttr::kVertical, 80);

    // A locked guide stays under a drag; the keys move it all the same.
    ASSERT_EQ(f.item->underGuide(QPointF(0, 50)), Guide::kHitLocked);
    f.item->moveGuide(QPointF(0, 120), false);
    EXPECT_EQ(locked->pos(), 50);
    // 50 becomes 52: the guide moves by the last argument, not by the 5.
    f.item->changeGuidePos(0, 5, 2);
    EXPECT_EQ(locked->pos(), 52);

    // Released inside the canvas it stays selected; dragged off, it goes.
    ASSERT_EQ(f.item->underGuide(QPointF(80, 0)), Guide::kHitVertical);
    // 150 is inside the 200 wide bounds, while the 250 used below is beyond them; that decides
    // whether clearGuide() keeps the guide.
    f.item->moveGuide(QPointF(150, 0), false);
    EXPECT_EQ(f.canvas.documentCursor, CanvasCursor::ResizeHorizontal);
    f.item->clearGuide(false, false);
    EXPECT_EQ(f.guides->getSelectedGuide(), free);
    f.item->moveGuide(QPointF(250, 0), false);
    EXPECT_EQ(f.canvas.currentCursor, CanvasCursor::ResizeHorizontal) << "a guide set that added guides";
    f.item->clearGuide(false, false);
    EXPECT_EQ(f.guides->getGuideLines(), QList<GuideAttr::Ptr>{locked});
    EXPECT_EQ(f.guides->getSelectedGuide(), nullptr);

    // A new guide is unplaced until a drag places it: cleared at once, it goes.
    f.item->createGuide(GuideAttr::kHorizontal);
    // The locked guide and the new one; the dragged guide has gone.
    EXPECT_EQ(f.guides->getGuideLines().size(), 2);
    EXPECT_FALSE(f.guides->guideInRect());
    f.item->clearGuide(false, true);
    EXPECT_EQ(f.guides->getGuideLines().size(), 1);

    // Read back from a dictionary the set is no longer "new": a guide off
    // the canvas shows the disappearing cursor.
    Guide::Ptr read = Guide::initWithProperties(PlistValue(f.guides->getProperties()));
    // This set was read without a design item or canvas, so it is told its area by hand.
    read->setRect(QRectF(0, 0, 200, 200));
    // The hit at 52 shows that both the moved position and the lock went through the dictionary.
    ASSERT_EQ(read->underGuide(QPointF(0, 52)), Guide::kHitLocked);
    read->moveGuideTo(300);
    EXPECT_EQ(read->getCursor(), CanvasCursor::Disappearing);
}

TEST(Guide, undoPutsADeletedGuideBackAtItsPlace)
{
    Guides f;
    const GuideAttr::Ptr a = f.add(GuideAttr::kVertical, 10);
    const GuideAttr::Ptr b = f.add(GuideAttr::kVertical, 50);
    const GuideAttr::Ptr c = f.add(GuideAttr::kHorizontal, 30);
    EXPECT_EQ(f.owner.undo.undoActionName(), QStringLiteral("Add Guide"));

    f.item->underGuide(QPointF(50, 0));
    // With both flags true the selected guide goes, although 50 is well inside the canvas.
    f.step([&] { f.item->clearGuide(true, true); });
    EXPECT_EQ(f.guides->getGuideLines(), (QList<GuideAttr::Ptr>{a, c}));
    EXPECT_EQ(f.owner.undo.undoActionName(), QStringLiteral("Delete Guide"));
    f.owner.undo.undo();
    EXPECT_EQ(f.guides->getGuideLines(), (QList<GuideAttr::Ptr>{a, b, c}));
    f.owner.undo.redo();
    EXPECT_EQ(f.guides->getGuideLines(), (QList<GuideAttr::Ptr>{a, c}));
    // Brings b back once more, as the drag below needs it.
    f.owner.undo.undo();

    // A drag of several steps is one step back; so is a lock.
    f.item->underGuide(QPointF(50, 0));
    f.step([&] {
        f.item->moveGuide(QPointF(60, 0), false);
        f.item->moveGuide(QPointF(80, 0), false);
    });
    // Locks the selected guide, which is still b after the drag.
    f.step([&] { f.guides->lockGuide(); });
    EXPECT_TRUE(b->locked());
    f.owner.undo.undo();
    EXPECT_FALSE(b->locked());
    // The first undo took back the lock; this one takes back both moves, from 80 past 60 to 50.
    f.owner.undo.undo();
    EXPECT_EQ(b->pos(), 50);
}

TEST(Guide, drawnAcrossTheVisibleAreaInTheirColours)
{
    Guides f;
    const GuideAttr::Ptr vertical = f.add(GuideAttr::kVertical, 20);
    f.add(GuideAttr::kHorizontal, 30, true);
    f.add(GuideAttr::kHorizontal, 45); // outside the visible area
    f.item->underGuide(QPointF(20, 0));

    // Ten rows taller than the visible area, so row 45 exists in the image and can be shown to
    // stay empty.
    QImage image(40, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read; scope and context, declared
        // later, go before the painter they use.
        QPainter painter(&image);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        // drawRect() is given no context, so the one to draw into is made current here.
        GraphicsContextScope scope(&context);
        f.item->drawRect(QRectF(), false);
    }
    // A thin line touches one of the two pixels beside its position.
    const auto colour = [&](int x, int y, bool vertical) {
        const QRgb first = image.pixel(vertical ? x - 1 : x, vertical ? y : y - 1);
        // For a guide at 20 this looks at pixel 19 first and at 20 if that is empty. The image
        // holds premultiplied colours, so a half covered line would look darker than it is without
        // the conversion.
        return QColor::fromRgba(qUnpremultiply(qAlpha(first) ? first : image.pixel(x, y)));
    };
    // Sampled at row 5, away from the guide at 30; the locked guide is sampled at column 5, away
    // from the one at 20.
    const QColor selected = colour(20, 5, true);
    EXPECT_GT(selected.alpha(), 0);
    EXPECT_TRUE(selected.green() > 200 && selected.red() == 0 && selected.blue() == 0) << "the selected guide, green";
    const QColor locked = colour(5, 30, false);
    EXPECT_GT(locked.alpha(), 0);
    EXPECT_TRUE(locked.red() == locked.green() && locked.green() == locked.blue() && locked.red() < 128)
        << "a locked guide, dark grey";
    EXPECT_EQ(colour(5, 45, false).alpha(), 0) << "outside the visible area";
}
