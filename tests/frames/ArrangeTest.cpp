/*
 * Checks how frames are placed relative to points and to each other, and how pasted frames collect
 * their pictures. Calls go mostly through the selection of a host double, which passes them on to
 * the frames added to it, groups included. Snapping is asked of frames and groups directly and
 * answers through reference arguments. The picture case swaps in a host with its own image store,
 * so that what was copied can be read back as a set of identifiers.
 */
#include "FrameHostDouble.h"
#include "FrameImageStore.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {
// Top left corner of the transformed bounds, which is how the centring cases read a position.
QPointF origin(const BaseFrame &frame)
{
    return frame.getFrameBoundsTranformed(false).topLeft();
}

TEST(Arrange, CentringMovesEachFrameOnOneAxisAndUndoesAsOneStep)
{
    // Mode 13 changes y alone: a height of 20 centred on 200 starts at 190. Mode 14 changes x
    // alone: a width of 40 centred on 100 starts at 80.
    struct Case {
        qint32 mode;
        QPointF moved;
    } cases[] = {{13, QPointF(10, 190)}, {14, QPointF(80, 10)}};
    for (const Case &c : cases) {
        FrameHostDouble host;
        auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(10, 10, 40, 20)));
        auto locked = host.add(makeFrame(BaseFrame::Rectangle, QRectF(300, 300, 10, 10)));
        locked->setLocked(true);
        // Drops whatever the setup registered, so that an empty undo stack after one undo proves
        // the move was a single step.
        host.undoManager()->removeAllActions();

        host.selection->alignSubFrames(c.mode, QPointF(100, 200));
        EXPECT_EQ(origin(*frame), c.moved) << c.mode;
        EXPECT_EQ(origin(*locked), QPointF(300, 300)) << c.mode;

        host.undoManager()->undo();
        EXPECT_EQ(origin(*frame), QPointF(10, 10)) << c.mode;
        EXPECT_FALSE(host.undoManager()->canUndo()) << c.mode;
    }
}

TEST(Arrange, BoundsCentreOfOneSeveralOrNoSubFrames)
{
    FrameHostDouble host;
    // Without sub-frames the centre falls back to that of the selection itself.
    EXPECT_EQ(host.selection->getSubFrameBoundsCenter(), host.selection->getFrameBoundsCenter());
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 20, 20)));
    EXPECT_EQ(host.selection->getSubFrameBoundsCenter(), QPointF(10, 10));
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(80, 40, 20, 20)));
    // Together the rectangles span 0 to 100 across and 0 to 60 down, which puts the centre at (50,
    // 30).
    EXPECT_EQ(host.selection->getSubFrameBoundsCenter(), QPointF(50, 30));
}

TEST(Arrange, SnappingTakesTheNearestCandidateAcrossFrames)
{
    // A frame whose centre is at x = 52: 2 away from 50 snaps, 3 away does not.
    auto frame = makeFrame(BaseFrame::Rectangle, QRectF(42, 0, 20, 30));
    for (const auto &[position, snaps] : {std::pair{50.0f, true}, std::pair{49.0f, false}}) {
        // delta goes in as the tolerance and comes out as the distance found. A distance equal to
        // it is refused: 52 - 49 = 3 does not snap and leaves delta at 3.
        float delta = 3, newPos = 0, lo = 0, hi = 0, offset = 0;
        EXPECT_EQ(frame->snapCenterFrame(true, position, delta, newPos, lo, hi, offset), snaps) << position;
        if (snaps) {
            EXPECT_FLOAT_EQ(delta, 2);
            EXPECT_FLOAT_EQ(offset, 2);
            EXPECT_FLOAT_EQ(newPos, 52);
        } else {
            EXPECT_FLOAT_EQ(delta, 3);
        }
    }

    // Edges count for snapFrame; in a group every member is asked and the
    // nearest edge wins, with the snap line along that member.
    auto near = makeFrame(BaseFrame::Rectangle, QRectF(100, 10, 10, 5));
    auto nearer = makeFrame(BaseFrame::Rectangle, QRectF(0, 60, 99, 20));
    auto group = makeGroup({near, nearer});
    float delta = 5, newPos = 0, lo = 0, hi = 0, offset = 0;
    // The right edge at 99 is 0.5 away and beats the left edge at 100, which is 1.5 away. lo and
    // hi are the winner's vertical extent, 60 to 80.
    EXPECT_TRUE(group->snapFrame(true, 98.5f, delta, newPos, lo, hi, offset));
    EXPECT_FLOAT_EQ(newPos, 99);
    EXPECT_FLOAT_EQ(delta, 0.5f);
    EXPECT_FLOAT_EQ(lo, 60);
    EXPECT_FLOAT_EQ(hi, 80);
    // delta is still 0.5 from the call before, and the members' centres at 105 and 49.5 are far
    // outside it.
    EXPECT_FALSE(group->snapCenterFrame(true, 98.5f, delta, newPos, lo, hi, offset));
}

// A document's image store reduced to the identifiers it holds.
class StoreDouble : public FrameImageStore {
public:
    bool hasImage(double id) const override { return ids.contains(id); }
    void addOnlyImage(const FrameImageStore &, double id) override { ids.insert(id); }
    QSet<double> ids;
};

class StoreHost : public FrameHostDouble {
public:
    // The base method is const but hands out a writable store, hence the cast.
    FrameImageStore *imageStore() const override { return const_cast<StoreDouble *>(&store); }
    StoreDouble store;
};

TEST(Arrange, PastedFramesBringTheirPicturesFromTheOtherStore)
{
    StoreDouble other;
    other.ids = {3, 5, 7};
    StoreHost host;
    auto pictured = makeFrame(BaseFrame::Rectangle);
    pictured->setImageID1(3);
    pictured->setImageMaskID1(5);
    auto missing = makeFrame(BaseFrame::Oval);
    missing->setImageID1(9); // not in the other store either
    host.add(makeGroup({pictured, missing}));

    // Neither a null source nor the host's own store adds anything.
    host.selection->updateSubFramesImages(nullptr);
    EXPECT_TRUE(host.store.ids.isEmpty());
    host.selection->updateSubFramesImages(&host.store);
    EXPECT_TRUE(host.store.ids.isEmpty());
    host.selection->updateSubFramesImages(&other);
    // The picture and the mask are both fetched from inside the group. 7 stays behind because no
    // frame uses it, and 9 because the source lacks it.
    EXPECT_EQ(host.store.ids, (QSet<double>{3, 5}));
}
} // namespace
