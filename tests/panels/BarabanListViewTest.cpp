/*
 * Drives the BarabanListView drum through user steps, slot spins, follow moves and new lists, with
 * the fixture's clock in place of real time. A test builds a drum with makeDrum, starts a move,
 * then advances it with clock->tickAll or plays it to the end with clock->runOut. Results are read
 * in three places: the drum's own state, the frames of the shared design item, and the document's
 * undo history. Setup also writes to the item and the history, so tests that check for unwanted
 * changes clear the history before the part they measure.
 */
#include "DrumFixture.h"

#include "BaseFrame.h"
#include "LayerItem.h"
#include "PlistValue.h"

#include <QPainter>

namespace {
// The image paths of the design item's frames, in list order.
QStringList framePaths(const DesignItem &item)
{
    // A frame without an image path adds an empty string, so the result has one entry per frame
    // and comparing whole lists also checks the number of frames.
    QStringList paths;
    for (const BaseFrame::Ptr &frame : item.getFramesArray())
        paths.append(frame->getImagePath().value_or(QString()));
    return paths;
}

// Gives a frame the category that makes it the background frame of type 0.
void markBackground(const BaseFrame::Ptr &frame)
{
    // The follow tests set this before updateIndexByPath, and the switch test sets it before
    // turning the drum off.
    frame->setFrameAttribute(QStringLiteral("ImageCategory"), PlistValue(QStringLiteral("Background_Background")));
}

// The drum's picture without its child controls.
QImage picture(BarabanListView &drum)
{
    QImage image(drum.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    drum.drawBaraban(painter);
    return image;
}

// Whether anything is drawn in the column above the centre frame.
bool drawnAboveCentre(BarabanListView &drum)
{
    // The background colour is sampled near the left edge, just below the top band. The middle
    // column is then scanned from the band down to the top of the centre view, and one differing
    // pixel is enough to count as drawn.
    const QImage image = picture(drum);
    const QRgb background = image.pixel(2, BarabanListView::kTopBand + 2);
    for (int y = BarabanListView::kTopBand; y < drum.selectedView()->y(); ++y)
        if (image.pixel(drum.width() / 2, y) != background)
            return true;
    return false;
}
} // namespace

using BarabanListViewTest = DrumFixture;

// During an animated move selectedIdx keeps the old item and only the offset changes; the index
// takes the target when the move ends. Hence the checks come in two groups, one after the first
// tick and one after the last.
TEST_F(BarabanListViewTest, movesAnimateByTheirLengthAndLongOnesJump)
{
    struct Case {
        int target;
        double interval;
        float perTick;
    };
    // From item 0 of 20: 11 ticks of the interval, each shifting the column.
    const Case cases[] = {{1, 0.01, 11}, {2, 0.01, 12}, {5, 0.01, 30}, {10, 0.005, 60}};
    // For 2, 5 and 10 items, eleven equal shifts add up to 66 per item: 11 x 12 = 132, 11 x 30 =
    // 330 and 11 x 60 = 660. A single step follows another rule and shifts by 11 a tick, not 6.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        BarabanListView *drum = makeDrum(0, 20);
        // Drops whatever was recorded while the drum was built, so the one interval expected below
        // belongs to the move.
        clock->intervals.clear();
        drum->mouseIdxChangedTo(c.target);
        ASSERT_TRUE(drum->isAnimated());
        // isVisibleTo asks whether the view would show if the drum did, so the test works without
        // the drum being on screen.
        EXPECT_FALSE(drum->selectedView()->isVisibleTo(drum));
        ASSERT_EQ(clock->intervals.size(), 1);
        EXPECT_DOUBLE_EQ(clock->intervals.first(), c.interval);
        clock->tickAll();
        EXPECT_FLOAT_EQ(drum->selectedOffset(), c.perTick);
        EXPECT_EQ(drum->selectedIdx(), 0);
        // The tick made by hand above is the first of the eleven, so runOut has ten left to play.
        EXPECT_EQ(1 + clock->runOut(), 11);
        EXPECT_EQ(drum->selectedIdx(), c.target);
        EXPECT_FALSE(drum->isAnimated());
        EXPECT_TRUE(drum->selectedView()->isVisibleTo(drum));
        EXPECT_EQ(drum->selectedOffset(), 0);
        EXPECT_TRUE(framePaths(*item).contains(QStringLiteral("/lib/img%1.qvximg").arg(c.target)));
    }
    // Eleven items: at once, applied, no timer.
    BarabanListView *drum = makeDrum(0, 20);
    clock->intervals.clear();
    // Ten items is the longest move in the table and still animates; eleven jumps. Together they
    // pin the limit from both sides.
    drum->mouseIdxChangedTo(11);
    EXPECT_TRUE(clock->intervals.isEmpty());
    EXPECT_EQ(drum->selectedIdx(), 11);
    EXPECT_TRUE(framePaths(*item).contains(QStringLiteral("/lib/img11.qvximg")));
}

TEST_F(BarabanListViewTest, imageDrumsWrapAtTheEndsAndTheLayerDrumDoesNot)
{
    // With five items, up from item 0 lands on item 4 and down from item 4 returns to item 0. The
    // sign of animOffset, read before a tick is made, gives the direction: negative for up,
    // positive for down.
    BarabanListView *drum = makeDrum(0, 5);
    drum->UpPressed();
    EXPECT_FLOAT_EQ(drum->animOffset(), -11); // one step back
    clock->runOut();
    EXPECT_EQ(drum->selectedIdx(), 4);
    drum->DownPressed();
    EXPECT_FLOAT_EQ(drum->animOffset(), 11);
    clock->runOut();
    EXPECT_EQ(drum->selectedIdx(), 0);

    // The layer drum: layers 1 to 3 of the disc.
    BarabanListView *layers = makeDrum(3, -1);
    layers->updateAllLayersImage();
    // Layer 0 gets no item, so the drum has one item fewer than the disc has layers, and layer 1
    // is its first item.
    ASSERT_EQ(layers->itemsArray()->size(), item->getLayersArrayCount() - 1);
    item->setSelectedLayerByIndex(1);
    layers->UpPressed();
    EXPECT_FALSE(layers->isAnimated());
    item->setSelectedLayerByIndex(item->getLayersArrayCount() - 1);
    layers->DownPressed();
    EXPECT_FALSE(layers->isAnimated());
    // Item indexes are one below layer indexes. With four layers the last is layer 3, which is
    // item 2 of a list of three.
    EXPECT_EQ(layers->getSelectedLayerIdx(), layers->itemsArray()->size() - 1);
}

// A spin is watched from outside: the loop ticks until nothing is left to tick and notes how far
// the index moved each time it changed. Step sizes may vary within a range, so each count is spun
// eight times.
TEST_F(BarabanListViewTest, slotSpinsStepByTheListLengthAndEndAfterThreeOrFourSteps)
{
    struct Case {
        int count;
        int least, most;
    };
    // 99 and 100 items sit on either side of a change in step size. All spins start at item 0, and
    // the longest totals are 4 x 1 = 4, 4 x 14 = 56 and 4 x 20 = 80, below their counts, so no
    // step wraps and gives a negative difference.
    const Case cases[] = {{99, 1, 1}, {100, 8, 14}, {300, 12, 20}};
    for (const Case &c : cases) {
        for (int run = 0; run < 8; ++run) {
            SCOPED_TRACE(QStringLiteral("%1 items, run %2").arg(c.count).arg(run).toStdString());
            BarabanListView *drum = makeDrum(0, c.count);
            // Starts with an empty item, so the comparison at the end of the run proves that the
            // spin left exactly one frame, that of its final item.
            item->removeFrames(item->getFramesArray());
            clock->intervals.clear();
            drum->runPubSlotInterval(0.03);
            ASSERT_TRUE(drum->isSpinning());
            EXPECT_FALSE(drum->selectedView()->isVisibleTo(drum));
            EXPECT_EQ(clock->intervals, QList<double>{0.03});
            QList<int> steps;
            int before = drum->selectedIdx();
            while (clock->tickAll()) {
                // Ticks that leave the index where it was are not counted as steps.
                if (drum->selectedIdx() != before)
                    steps.append(drum->selectedIdx() - before);
                before = drum->selectedIdx();
            }
            EXPECT_GE(steps.size(), 3);
            EXPECT_LE(steps.size(), 4);
            for (int step : steps) {
                EXPECT_GE(step, c.least);
                EXPECT_LE(step, c.most);
            }
            EXPECT_FALSE(drum->isSpinning());
            EXPECT_TRUE(drum->selectedView()->isVisibleTo(drum));
            EXPECT_EQ(framePaths(*item), QStringList{QStringLiteral("/lib/img%1.qvximg").arg(drum->selectedIdx())});
        }
    }
    // Past the end the spin goes on from item 0, not from the remainder.
    BarabanListView *drum = makeDrum(0, 99);
    // From 97 of 99 items, steps of one cross the end on the second step.
    drum->mouseIdxChangedTo(97);
    clock->runOut();
    drum->runPubSlotInterval(0.02);
    QList<int> seen;
    while (clock->tickAll())
        if (seen.isEmpty() || seen.last() != drum->selectedIdx())
            seen.append(drum->selectedIdx());
    // Three steps give four values, and a spin may take a fourth step, so only the first four are
    // compared.
    EXPECT_EQ(seen.mid(0, 4), (QList<int>{97, 98, 0, 1}));
}

TEST_F(BarabanListViewTest, aStoppedSpinRestsAndUserStepsWaitForTheSpinToEnd)
{
    BarabanListView *drum = makeDrum(0, 40);
    drum->runPubSlotInterval(0.03);
    clock->tickAll();
    // Both kinds of user input are tried in mid-spin, and neither may start a move.
    drum->DownPressed();
    drum->clickAt(QPointF(50, 100));
    EXPECT_FALSE(drum->isAnimated());
    // The document's follow moves go on.
    EXPECT_TRUE(drum->selectItemByPath(QStringLiteral("img30.")));
    // The index is right without another tick because the target is more than ten items away,
    // which makes the move a jump.
    EXPECT_EQ(drum->selectedIdx(), 30);

    drum->stopTimer();
    EXPECT_FALSE(drum->isSpinning());
    EXPECT_EQ(drum->selectedOffset(), 0);
    EXPECT_TRUE(drum->selectedView()->isVisibleTo(drum));
    // The same call that was ignored during the spin now starts a move, which shows that the spin
    // was what held it back.
    drum->DownPressed();
    EXPECT_TRUE(drum->isAnimated());

    // A locked drum ignores the arrows and the spin, not the document.
    BarabanListView *locked = makeDrum(0, 40);
    locked->lockButton()->setChecked(true);
    locked->DownPressed();
    locked->runPubSlotInterval(0.03);
    EXPECT_FALSE(locked->isAnimated() || locked->isSpinning());
    EXPECT_FALSE(locked->upButton()->isVisibleTo(locked));
    // The dot ends the number, so the text fits img2 but none of img20 to img29. Two items is a
    // short move, so it shows as an animation.
    locked->selectItemByPath(QStringLiteral("img2."));
    EXPECT_TRUE(locked->isAnimated());
}

TEST_F(BarabanListViewTest, shortListsShowNoRingAtRestButDoWhileSpinning)
{
    BarabanListView *drum = makeDrum(0, 3);
    EXPECT_FALSE(drawnAboveCentre(*drum));
    BarabanListView *ring = makeDrum(0, 9);
    EXPECT_TRUE(drawnAboveCentre(*ring));
    // The same three-item drum is used again, so the spin is the one thing that differs from the
    // first check.
    drum->runPubSlotInterval(0.03);
    clock->tickAll();
    EXPECT_TRUE(drawnAboveCentre(*drum));
    // A switched-off drum shows empty cells: backgrounds only.
    BarabanListView *off = makeDrum(0, 9, false);
    const QImage offPicture = picture(*off);
    const QRect centre = off->selectedView()->geometry().adjusted(8, 8, -8, -8);
    // Both drums have nine items and differ in the switch, so the centre pixel must differ because
    // one shows its image and the other does not.
    EXPECT_NE(picture(*ring).pixel(centre.center()), offPicture.pixel(centre.center()));
}

TEST_F(BarabanListViewTest, theSwitchMakesShowsAndHidesTheBackgroundFrame)
{
    BarabanListView *drum = makeDrum(0, 4, false);
    drum->onOffPressed(); // off without a frame: nothing made
    EXPECT_TRUE(item->getFramesArray().isEmpty());

    // setChecked changes the button's state without sending clicked, so the handler is called by
    // hand, after the state is set.
    drum->onOffButton()->setChecked(true);
    drum->onOffPressed();
    ASSERT_EQ(framePaths(*item), QStringList{QStringLiteral("/lib/img0.qvximg")});
    const BaseFrame::Ptr frame = item->getFramesArray().first();
    markBackground(frame);
    EXPECT_TRUE(frame->isVisible1());
    EXPECT_TRUE(drum->categoryButton()->isEnabled());

    // Switching off hides the frame and keeps it in the item. The pointer taken earlier shows that
    // it is the same frame, and the list still holds one.
    drum->onOffButton()->setChecked(false);
    drum->onOffPressed();
    EXPECT_FALSE(frame->isVisible1());
    EXPECT_FALSE(drum->categoryButton()->isEnabled());
    EXPECT_EQ(item->getFramesArray().size(), 1);
}

TEST_F(BarabanListViewTest, followingTheDesignItemNeverChangesItsBackground)
{
    for (int shown : {12, 3}) { // a jump and an animated move
        SCOPED_TRACE(shown);
        BarabanListView *drum = makeDrum(0, 20);
        const BaseFrame::Ptr frame = item->setFrameBackground(QStringLiteral("/lib/img%1.qvximg").arg(shown), 0);
        markBackground(frame);
        // Clears the actions of the setup, so that canUndo below can become true only through the
        // drum.
        document.undo.removeAllActions();
        drum->updateIndexByPath();
        clock->runOut();
        EXPECT_EQ(drum->selectedIdx(), shown);
        EXPECT_FALSE(document.undo.canUndo());
        EXPECT_EQ(item->getFramesArray(), QList<BaseFrame::Ptr>{frame});
        // After a follow move has ended, applying must be on again, or later picks would not reach
        // the item.
        EXPECT_TRUE(drum->applayImageToDI());
        // The item is used again in the next pass, which must start without this frame.
        item->removeFrames({frame});
    }
    // A follow move that finds nothing leaves the next pick applied.
    BarabanListView *drum = makeDrum(0, 20);
    // This path is not in the drum's list, so the follow move has no target and no animation whose
    // end could turn applying back on.
    markBackground(item->setFrameBackground(QStringLiteral("/elsewhere/none.qvximg"), 0));
    drum->updateIndexByPath();
    EXPECT_TRUE(drum->applayImageToDI());
    drum->mouseIdxChangedTo(1);
    clock->runOut();
    EXPECT_TRUE(framePaths(*item).contains(QStringLiteral("/lib/img1.qvximg")));
}

TEST_F(BarabanListViewTest, aSpinStartedWhileTheDrumStillFollowsTheItemAppliesItsPick)
{
    BarabanListView *drum = makeDrum(0, 20);
    markBackground(item->setFrameBackground(QStringLiteral("/lib/img3.qvximg"), 0));
    drum->updateIndexByPath();
    ASSERT_TRUE(drum->isAnimated()) << "a short follow move animates";
    drum->runPubSlotInterval(0.03);
    while (clock->tickAll()) {
    }
    EXPECT_FALSE(drum->isSpinning() || drum->isAnimated());
    // The item already holds img3 from the setup. If the spin ended on item 3, the path check
    // below would pass without anything having been applied.
    EXPECT_NE(drum->selectedIdx(), 3);
    EXPECT_TRUE(framePaths(*item).contains(QStringLiteral("/lib/img%1.qvximg").arg(drum->selectedIdx())))
        << "the spin's pick is the background";
    EXPECT_TRUE(drum->applayImageToDI());
}

// A new list arriving while the drum still moves (a step of the user's or
// one following the design item) ends that move where it is: the centre
// stays within the new list and the old target is never applied.
TEST_F(BarabanListViewTest, aNewListEndsARunningMoveAndKeepsTheCentreInTheList)
{
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "following the design item" : "the user's step");
        BarabanListView *drum = makeDrum(0, 9);
        if (follow) {
            markBackground(item->setFrameBackground(QStringLiteral("/lib/img6.qvximg"), 0));
            drum->updateIndexByPath();
        } else {
            drum->mouseIdxChangedTo(6);
        }
        ASSERT_TRUE(drum->isAnimated());
        // One tick leaves the move part of the way, with a shifted column and item 6 still ahead.
        clock->tickAll();
        document.undo.removeAllActions();

        // A list of one item makes the old target 6 invalid; 0 is the only index left.
        drum->setItemsArray(items(1));
        EXPECT_FALSE(drum->isAnimated());
        EXPECT_EQ(drum->selectedOffset(), 0);
        EXPECT_TRUE(drum->selectedView()->isVisibleTo(drum));
        EXPECT_TRUE(drum->applayImageToDI());
        // If a timer of the old move were still running, it would tick here and show up as a
        // changed index or an undo action.
        clock->runOut();
        ASSERT_EQ(drum->selectedIdx(), 0);
        EXPECT_FALSE(document.undo.canUndo()) << "nothing applied";
        // The picture is not compared; the call makes the drum paint itself with the shortened
        // list.
        picture(*drum);
        settle();
    }
}

TEST_F(BarabanListViewTest, layerPreviewsLeaveTheLayersAsTheyWere)
{
    // Only the Background layer: no items, and nothing selected or shown.
    while (item->getLayersArrayCount() > 1)
        item->removeLayer(item->getLayerByIndex(item->getLayersArrayCount() - 1));
    // Making previews may touch the selection and the visibility, so both are noted here and
    // compared afterwards.
    const qint64 selected = item->getSelectedLayerIndex();
    const bool backgroundVisible = item->getLayerByIndex(0)->isVisible();
    BarabanListView *drum = makeDrum(3, -1);
    drum->updateAllLayersImage();
    EXPECT_TRUE(drum->itemsArray()->isEmpty());
    EXPECT_EQ(item->getSelectedLayerIndex(), selected);
    EXPECT_EQ(item->getLayerByIndex(0)->isVisible(), backgroundVisible);

    // Hidden layers get their previews and stay hidden.
    LayerItem *layer = item->addLayerName(QStringLiteral("Layer1"), false);
    drum->dropItems();
    drum->updateAllLayersImage();
    ASSERT_EQ(drum->itemsArray()->size(), 1);
    EXPECT_FALSE(layer->isVisible());
    const QImage preview = drum->itemsArray()->first().image;
    // The longer side has the fixed length, whichever it is; the shorter one depends on the shape
    // of the label.
    EXPECT_EQ(std::max(preview.width(), preview.height()), BarabanListView::kPreviewSide);
}
