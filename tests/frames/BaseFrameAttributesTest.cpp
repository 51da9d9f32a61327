/*
 * Checks how attributes behave across groups and how changes to them are undone. For several
 * attributes there are two readings: the name ending in 1 gives a frame's own value, while the
 * plain name asks a group's sub-frames and reports a common value or a mixed marker. Setters
 * called on the selection reach every member, nested ones included. The undo cases depend on a
 * frame finding an undo manager through its parent, and they check that a pass over many frames
 * leaves registration as it was.
 */
#include "FrameHostDouble.h"

#include <gtest/gtest.h>

namespace {

// Makes one rectangle for each setup function and groups them in that order; an empty function
// leaves its rectangle at the defaults.
BaseFrame::Ptr groupOf(std::initializer_list<std::function<void(BaseFrame &)>> setups)
{
    QList<BaseFrame::Ptr> members;
    for (const auto &setup : setups) {
        auto frame = makeFrame(BaseFrame::Rectangle);
        setup(*frame);
        members.append(frame);
    }
    return makeGroup(members);
}

TEST(BaseFrameEffective, FlagsOfSubFramesNeverTheGroupsOwn)
{
    auto lockedAndNot = groupOf({[](BaseFrame &f) { f.setLocked(true); }, [](BaseFrame &) {}});
    // One locked sub-frame is enough for the group to count as locked, though its own flag stays
    // off.
    EXPECT_TRUE(lockedAndNot->isLocked());
    EXPECT_FALSE(lockedAndNot->isLocked1());

    auto bothHidden = groupOf({[](BaseFrame &f) { f.setVisible1(false); }, [](BaseFrame &f) { f.setVisible1(false); }});
    EXPECT_TRUE(bothHidden->isVisible1());
    // With every sub-frame hidden the group counts as hidden, even though its own flag still says
    // visible.
    EXPECT_FALSE(bothHidden->isVisible());

    auto pinnedMixed = groupOf({[](BaseFrame &f) { f.setFramePinned(true); }, [](BaseFrame &) {}});
    // Pinning works like locking: one pinned sub-frame decides for the group.
    EXPECT_TRUE(pinnedMixed->isFramePinned());
    auto nonePinned = groupOf({[](BaseFrame &) {}, [](BaseFrame &) {}});
    EXPECT_FALSE(nonePinned->isFramePinned());
}

TEST(BaseFrameEffective, ValuesComparedAsShownOrMixed)
{
    struct Case {
        float first, second;
        float expected;
    } cases[] = {
        {1.004f, 1.001f, 1.001f}, // both show as 1.00: equal, the last sub-frame's value
        {1.004f, 1.006f, BaseFrame::kMixedFloat},
        {2.0f, 2.0f, 2.0f},
    };
    // Values are compared at two decimals: 1.004 shows as 1.00 and 1.006 as 1.01, so the second
    // case is mixed although the two differ by only 0.002.
    for (const Case &c : cases) {
        auto group = groupOf({[&](BaseFrame &f) { f.setLineWidth1(c.first); },
                              [&](BaseFrame &f) { f.setLineWidth1(c.second); }});
        EXPECT_EQ(group->getLineWidth(), c.expected) << c.first << " / " << c.second;
    }

    // Equal colours held by different frames are the same colour, not mixed.
    auto sameColour = groupOf({[](BaseFrame &f) { f.setLineColor1(MyColor::colorWithDeviceRed(1, 0, 0, 1)); },
                               [](BaseFrame &f) { f.setLineColor1(MyColor::colorWithDeviceRed(1, 0, 0, 1)); }});
    EXPECT_EQ(sameColour->getLineColor(), MyColor::colorWithDeviceRed(1, 0, 0, 1));
    auto otherColour = groupOf({[](BaseFrame &f) { f.setLineColor1(MyColor::colorWithDeviceRed(1, 0, 0, 1)); },
                                [](BaseFrame &f) { f.setLineColor1(MyColor::colorWithDeviceRed(0, 1, 0, 1)); }});
    // Differing colours still give a value, one marked as mixed, so callers cannot take an empty
    // optional as the sign of a mixture.
    ASSERT_TRUE(otherColour->getLineColor().has_value());
    EXPECT_TRUE(otherColour->getLineColor()->isMixed());
}

TEST(BaseFrameEffective, ImageAndTextRolesOnlyOnTheirKinds)
{
    auto text = makeFrame(BaseFrame::Text);
    auto oval = makeFrame(BaseFrame::Oval);
    // Both roles are set on both frames; each frame then reports only the role that fits its kind
    // and 0 for the other.
    text->setTextType(8);
    oval->setTextType(8);
    oval->setImageType(4);
    text->setImageType(4);
    EXPECT_EQ(text->getTextType(), 8);
    EXPECT_EQ(oval->getTextType(), 0);
    EXPECT_EQ(oval->getImageType(), 4);
    EXPECT_EQ(text->getImageType(), 0);
    auto group = makeGroup({text, oval});
    // The text gives 8 and the oval 0, which already counts as mixed.
    EXPECT_EQ(group->getTextType(), BaseFrame::kMixedInteger);
}

TEST(BaseFrameLinks, EffectiveLinkIdentifier)
{
    // Unlinked frames, with identifier 0, are passed over: {0, 5, 5} gives 5. Two different links
    // give -1, also with a 0 between them, and no link at all gives 0.
    struct Case {
        QList<double> ids;
        double expected;
    } cases[] = {{{0, 5, 5}, 5}, {{5, 7}, -1}, {{0, 0}, 0}, {{5, 0, 7}, -1}};
    for (const Case &c : cases) {
        QList<BaseFrame::Ptr> members;
        for (double id : c.ids) {
            auto frame = makeFrame(BaseFrame::Rectangle);
            // Mode 2 takes over the last identifier handed out, so setting that first gives the
            // frame exactly this id.
            BaseFrame::setLastLinkID(id);
            frame->setLinkID1(2);
            members.append(frame);
        }
        EXPECT_EQ(makeGroup(members)->getLinkID(), c.expected);
    }
}

TEST(BaseFrameLinks, ModeOneLinksEachUnlinkedFrameOnce)
{
    FrameHostDouble host;
    auto a = host.add(makeFrame(BaseFrame::Rectangle));
    auto b = host.add(makeFrame(BaseFrame::Oval));
    auto linked = host.add(makeFrame(BaseFrame::Line));
    BaseFrame::setLastLinkID(42);
    linked->setLinkID1(2);

    // Mode 1 hands a fresh identifier to each frame that has none and leaves the existing 42
    // alone.
    host.selection->setLinkID(1);
    EXPECT_NE(a->getLinkID1(), 0);
    EXPECT_NE(b->getLinkID1(), 0);
    EXPECT_NE(a->getLinkID1(), b->getLinkID1());
    EXPECT_EQ(linked->getLinkID1(), 42);
    // b was served after a, so the last identifier handed out is the one b holds.
    EXPECT_EQ(BaseFrame::getLastLinkID(), b->getLinkID1());
    EXPECT_EQ(host.selection->getLinkID1(), 0);
    // A single unlinked member makes the answer false. The selection passes because all three of
    // its frames are linked, even though their identifiers differ.
    EXPECT_FALSE(makeGroup({makeFrame(1), a})->isLinkID());
    EXPECT_TRUE(host.selection->isLinkID());
}

TEST(BaseFrameUndo, OneSelectionChangeIsOneStepThatRestoresEveryMember)
{
    FrameHostDouble host;
    auto plain = host.add(makeFrame(BaseFrame::Rectangle));
    auto lockedAlready = host.add(makeFrame(BaseFrame::Oval));
    // Locked beforehand, so that undo has to restore the former value and cannot simply unlock
    // everything.
    lockedAlready->setLocked(true);
    auto inner = makeFrame(BaseFrame::Text);
    auto group = host.add(makeGroup({inner}));
    UndoManager &undo = *host.undoManager();
    undo.removeAllActions();

    // The design item registers its own inverse, then changes the selection.
    QList<std::pair<BaseFrame::Ptr, bool>> former;
    for (const auto &frame : {plain, lockedAlready, inner, group})
        former.append({frame, frame->isLocked1()});
    // former is captured by value: the action owns the frames and their old flags and does not
    // depend on this scope. It is registered before the change, while the flags are still the old
    // ones.
    undo.registerUndoWithTarget(&host, [former] {
        for (const auto &[frame, locked] : former)
            frame->setLocked(locked);
    });
    host.selection->setLocked(true);

    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    for (const auto &frame : {plain, lockedAlready, inner, group})
        EXPECT_TRUE(frame->isLocked1());
    EXPECT_TRUE(host.selection->isLocked1()); // the selection keeps the style applied last

    undo.undo();
    EXPECT_FALSE(undo.canUndo()); // one step, nothing registered by the frames
    EXPECT_FALSE(plain->isLocked1());
    EXPECT_TRUE(lockedAlready->isLocked1());
    EXPECT_FALSE(inner->isLocked1());
    EXPECT_FALSE(group->isLocked1());
}

TEST(BaseFrameUndo, AFrameRegistersItsOwnInverseAndAPassLeavesRegistrationAsFound)
{
    FrameHostDouble host;
    auto frame = makeFrame(BaseFrame::Rectangle);
    // The parent is the frame's way to the undo manager, without the frame being added to the
    // host.
    frame->setParent(&host);
    UndoManager &undo = *host.undoManager();

    frame->setVisible(false);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Set Visible"));
    EXPECT_TRUE(frame->isChanged());
    undo.undo();
    EXPECT_TRUE(frame->isVisible1());
    undo.redo();
    EXPECT_FALSE(frame->isVisible1());

    // A pass that finds registration off leaves it off.
    auto group = makeGroup({makeFrame(BaseFrame::Oval)});
    group->setParent(&host);
    // Registration is already off when the pass starts, so a pass that simply switched it on at
    // its end would be caught here.
    undo.disableUndoRegistration();
    group->setTemplate(true);
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    undo.enableUndoRegistration();
    // The change itself still reached the sub-frame; only its recording was suppressed.
    EXPECT_TRUE(group->subFrames().first()->isTemplate1());
}

TEST(BaseFrameUndo, WithoutUndoManagerSettersStillWork)
{
    // The argument false makes a host without an undo manager, so the setters have nowhere to
    // register an inverse.
    FrameHostDouble library(false);
    auto frame = library.add(makeFrame(BaseFrame::Rectangle));
    library.selection->setLocked(true);
    frame->setImageType(3);
    EXPECT_TRUE(frame->isLocked1());
    EXPECT_EQ(frame->getImageType(), 3);

    // Here even the parent is missing, and the setter still has to take effect.
    auto orphan = makeFrame(BaseFrame::Oval);
    orphan->setVisible(false);
    EXPECT_FALSE(orphan->isVisible());
}

TEST(BaseFrameUndo, UndoKeepsADeletedFrameAlive)
{
    FrameHostDouble host;
    std::weak_ptr<BaseFrame> weak;
    {
        auto frame = makeFrame(BaseFrame::Rectangle);
        frame->setParent(&host);
        frame->setLocked(true);
        // A weak pointer watches the frame without keeping it alive. Once the block ends, only the
        // registered undo action can still own it.
        weak = frame;
    }
    ASSERT_FALSE(weak.expired());
    host.undoManager()->undo();
    // The frame is read after its undo step has run, so it has to outlive that step as well.
    EXPECT_FALSE(weak.lock()->isLocked1());
}

} // namespace
