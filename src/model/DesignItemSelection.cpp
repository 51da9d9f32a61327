/*
 * Keeps the selection of a design item and changes the switches of the selected frames, with undo.
 * Selecting and unselecting register each other as their inverse. A switch change goes through
 * switchSelectedFrames, which records the flags of each selected frame and the frames inside it
 * and then writes through the selection frame; restoreFrameFlags puts such a record back and
 * registers the current state for redo. Larger steps raise the refresh suppression, work inside
 * one undo group, lower the suppression and refresh once, because requests made in between are
 * dropped.
 */
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

// The selection: the sub-frames of the selection frame (type 13), in the
// order in which they were selected. While selected a frame's parent frame
// is the selection frame.

namespace {
// The frame and every frame inside it, each before the frames it holds.
void collectTree(const BaseFrame::Ptr &frame, QList<BaseFrame::Ptr> &out)
{
    // The holder goes in before its contents, and restoring depends on this order: a value that a
    // group passes down is then overwritten by each held frame's own record.
    out.append(frame);
    for (const BaseFrame::Ptr &sub : frame->subFrames())
        collectTree(sub, out);
}

// The leaf frames under the frame (the frame itself when it holds none).
void collectLeaves(const BaseFrame::Ptr &frame, QList<BaseFrame::Ptr> &out)
{
    if (!frame->hasSubFrames()) {
        out.append(frame);
        return;
    }
    for (const BaseFrame::Ptr &sub : frame->subFrames())
        collectLeaves(sub, out);
}
} // namespace

// The switches one frame carries itself, for an exact undo.
struct DesignItem::FrameFlags {
    BaseFrame::Ptr frame;
    qint64 wrapMargin = 0;
    qint64 flip = 0;
    qint64 wrap = 0;
    qint64 runaround = 0;
    bool visible = true;
    bool locked = false;
    bool pinned = false;
    qint64 textType = 0;
    qint64 imageType = 0;
    double linkID = 0;

    static FrameFlags of(const BaseFrame::Ptr &frame)
    {
        // The values follow the order in which the fields are declared, so a new field needs its
        // value at the same place here.
        return {frame,
                frame->getTextWrapMargin1(),
                frame->textFlip(),
                frame->getTextWrap1(),
                frame->getTextRunaroundMode1(),
                frame->isVisible1(),
                frame->isLocked1(),
                frame->isFramePinned1(),
                frame->getTextType(),
                frame->getImageType(),
                frame->getLinkID1()};
    }
    void apply() const
    {
        frame->setTextWrapMargin1(wrapMargin);
        frame->setTextFlip(flip);
        frame->setTextWrap1(wrap);
        frame->setTextRunaroundMode1(runaround);
        frame->setVisible1(visible);
        // Lock and pin pass on to held frames; those are put back after.
        frame->setLocked(locked);
        frame->setFramePinned(pinned);
        // Puts back the recorded identifier itself, so that frames which shared a link share it
        // again; switching the link on anew would give each frame a different one.
        frame->setLinkIDValue(linkID);
        // Types go back only to frames that hold no others. The frames inside a group have records
        // of their own.
        if (!frame->hasSubFrames()) {
            frame->setTextType(textType);
            frame->setImageType(imageType);
        }
        frame->setFrameChanged(true);
    }
};

// ---- Queries ------------------------------------------------------------------------------

bool DesignItem::isFrameSelected(const BaseFrame *frame) const
{
    // Being a sub-frame of the selection frame is what makes a frame selected. Null is answered
    // with false.
    return frame && m_selectedFrame && m_selectedFrame->getSubFrameIndex(frame) != BaseFrame::kNone;
}

QList<BaseFrame::Ptr> DesignItem::getSelectedFrames() const
{
    // Returned by value, so a caller can loop over the result while the selection itself changes.
    return m_selectedFrame ? m_selectedFrame->subFrames() : QList<BaseFrame::Ptr>();
}

bool DesignItem::hasSelectedFrames() const
{
    return m_selectedFrame && m_selectedFrame->hasSubFrames();
}

qint64 DesignItem::getCountSelectedFrames() const
{
    return m_selectedFrame ? m_selectedFrame->getSubFramesCount() : 0;
}

BaseFrame::Ptr DesignItem::getFirstSelectedFrame() const
{
    return hasSelectedFrames() ? m_selectedFrame->subFrames().first() : nullptr;
}

qint64 DesignItem::getSelectedFramesMinIndex() const
{
    // Also the answer for an empty selection. Taking the minimum works only because kNoIndex is
    // larger than any real index.
    qint64 lowest = kNoIndex;
    for (const BaseFrame::Ptr &frame : getSelectedFrames())
        lowest = std::min(lowest, getFrameIndex(frame.get()));
    return lowest;
}

bool DesignItem::isSelectedFramesHasTextFrame() const
{
    // This query and those below ask the selection frame, which answers for the frames it holds.
    // The check in front gives false for an empty selection and guards against a missing selection
    // frame.
    return hasSelectedFrames() && m_selectedFrame->isHasTextFrame();
}

bool DesignItem::isSelectedFramesHasImageFrame() const
{
    return hasSelectedFrames() && m_selectedFrame->isHasImageFrame();
}

bool DesignItem::isSelectedFramesHasBarcodeFrame() const
{
    return hasSelectedFrames() && m_selectedFrame->isHasBarcodeFrame();
}

bool DesignItem::isSelectedFramesHasPowerTextFrame() const
{
    return hasSelectedFrames() && m_selectedFrame->isHasFrameType(BaseFrame::PowerText);
}

bool DesignItem::isSelectedFramesTextWrapMargin() const
{
    return hasSelectedFrames() && m_selectedFrame->getTextWrapMargin() != 0;
}

bool DesignItem::isSelectedFramesOvalFlipText() const
{
    return hasSelectedFrames() && m_selectedFrame->getOvalFlipText() != 0;
}

bool DesignItem::isSelectedFramesCausesTextWrap() const
{
    return hasSelectedFrames() && m_selectedFrame->getTextWrap() != 0;
}

bool DesignItem::isSelectedFramesIsVisible() const
{
    return hasSelectedFrames() && m_selectedFrame->isVisible();
}

bool DesignItem::isSelectedFramesIsLocked() const
{
    return hasSelectedFrames() && m_selectedFrame->isLocked();
}

bool DesignItem::isSelectedFramesIsPinned() const
{
    return hasSelectedFrames() && m_selectedFrame->isFramePinned();
}

bool DesignItem::isSelectedFramesIsLinked() const
{
    return hasSelectedFrames() && m_selectedFrame->isLinkID();
}

// ---- Entering and leaving the selection -------------------------------------------------

void DesignItem::addSelectedFrame(const BaseFrame::Ptr &frame)
{
    if (frame)
        addSelectedFrames({frame});
}

void DesignItem::addSelectedFrames(const QList<BaseFrame::Ptr> &frames)
{
    if (!m_selectedFrame)
        return;
    QList<BaseFrame::Ptr> added;
    for (const BaseFrame::Ptr &frame : frames) {
        // Drops null, frames already selected and repeats within the list. The undo step therefore
        // unselects just the frames this call adds, and leaves alone those selected before.
        if (frame && !isFrameSelected(frame.get()) && !added.contains(frame))
            added.append(frame);
    }
    if (!added.isEmpty()) {
        if (UndoManager *undo = undoManager()) {
            registerUndo(undo, [added](DesignItem &item) { item.unselectSelectedFrames(added); }, true);
            undo->setActionName(undoName(QStringLiteral("Select Frames")));
        }
        m_selectedFrame->addSubFrames(added);
    }
    // Done even when nothing was added, so a call with an empty list still brings the selection's
    // path and the views up to date.
    m_selectedFrame->updateFramePath();
    refreshWorkView();
    refreshInfo();
}

bool DesignItem::unselectSelectedFrames(const std::optional<QList<BaseFrame::Ptr>> &frames)
{
    if (!m_selectedFrame)
        return false;
    QList<BaseFrame::Ptr> removed;
    // No list at all means the whole selection, while an empty list means no frame. Frames that
    // are not selected are passed over.
    for (const BaseFrame::Ptr &frame : frames.value_or(m_selectedFrame->subFrames())) {
        if (isFrameSelected(frame.get()) && !removed.contains(frame))
            removed.append(frame);
    }
    if (removed.isEmpty())
        return false;
    refreshMode(true);
    {
        // Editing, path, transform and selection changes form one undo step. The group closes at
        // the end of this block, before refreshes are allowed again.
        const UndoGrouping group(undoManager());
        // Has to come while the frames are still held, because deactivateEditing does nothing for
        // an empty selection.
        deactivateEditing();
        m_selectedFrame->updateFramePathUndo(QStringLiteral("Unselect Frames"));
        // A selection turned or flipped as a whole leaves its frames so; one
        // that is not changes no frame, and letting go of it is no change to
        // the document.
        const std::optional<QTransform> turn = m_selectedFrame->getTransform(false);
        // Settled before the frames are let go, while the selection frame can still reach them. A
        // selection rotated by 30 hands the turn to its frames; with rotation 0 and an identity or
        // missing transform, only the selection's own state is reset.
        if (m_selectedFrame->getRotation1() != 0 || (turn && !turn->isIdentity()))
            m_selectedFrame->applyTransformToSubFrameUndo();
        else
            m_selectedFrame->resetTransform1();
        m_selectedFrame->delSubFrames(removed, false);
        // The path now has to fit the frames that stay selected.
        m_selectedFrame->updateFramePath();
        if (UndoManager *undo = undoManager()) {
            registerUndo(undo, [removed](DesignItem &item) { item.addSelectedFrames(removed); }, true);
            undo->setActionName(undoName(QStringLiteral("Unselect Frames")));
        }
    }
    refreshMode(false);
    refreshWorkView();
    refreshInfo();
    return true;
}

void DesignItem::selectAllSelectedLayerFrames()
{
    releaseFrameSelection();
    addSelectedFrames(getSelectedLayerFrames());
}

void DesignItem::selectAllLayersFrames()
{
    // Releasing first makes the result exactly the frames fetched below, not an addition to the
    // earlier selection. selectVisibleLayersFrames differs only in the flag it passes.
    releaseFrameSelection();
    addSelectedFrames(getLayersFrames(true));
}

void DesignItem::selectVisibleLayersFrames()
{
    releaseFrameSelection();
    addSelectedFrames(getLayersFrames(false));
}

void DesignItem::unselectSelectedTemplateFrames()
{
    QList<BaseFrame::Ptr> templates;
    for (const BaseFrame::Ptr &frame : getSelectedFrames()) {
        if (frame->isTemplate1())
            templates.append(frame);
    }
    // Without template frames this passes an empty list, which unselects nothing. Passing no list
    // instead would clear the whole selection.
    unselectSelectedFrames(templates);
}

void DesignItem::setVisibleSelectedTemplateFrames(bool visible)
{
    // All the frames changed here are undone together. Unlike setSelectedFramesToVisible, this
    // leaves the frames selected.
    const UndoGrouping group(undoManager());
    for (const BaseFrame::Ptr &frame : getSelectedFrames()) {
        if (frame->isTemplate1())
            frame->setVisible(visible);
    }
}

void DesignItem::updateSelectedFrame()
{
    if (m_selectedFrame)
        m_selectedFrame->updateFramePath();
    refreshInfo();
}

bool DesignItem::activateEditing()
{
    // Editing starts on the frames themselves; the selection is never edited.
    return m_selectedFrame && m_selectedFrame->isCanEditing();
}

bool DesignItem::deactivateEditing()
{
    // False means that nothing was being edited, and no undo step is registered then.
    if (!hasSelectedFrames() || !m_selectedFrame->isEditingActive())
        return false;
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [](DesignItem &item) { item.activateEditing(); }, true);
        undo->setActionName(undoName(QStringLiteral("Deactivate Editing")));
    }
    return m_selectedFrame->deactivateEditing();
}

// ---- Switches -------------------------------------------------------------------------------

void DesignItem::restoreFrameFlags(const QList<FrameFlags> &flags, const QString &actionKey)
{
    // The present flags are read before anything is written; they become the inverse step, so undo
    // and redo swap between two recorded states.
    QList<FrameFlags> current;
    for (const FrameFlags &state : flags)
        current.append(FrameFlags::of(state.frame));
    UndoManager *undo = undoManager();
    if (undo) {
        registerUndo(undo, [current, actionKey](DesignItem &item) { item.restoreFrameFlags(current, actionKey); });
        undo->setActionName(undoName(actionKey));
        // The step above already covers the whole change. With registration off, the setters
        // called below cannot add steps of their own.
        undo->disableUndoRegistration();
    }
    bool visibilityChanged = false;
    // The order of the list matters: holders come before held frames. If a group was unlocked but
    // a frame in it locked, writing the group unlocks both and the frame's later record locks it
    // again.
    for (qsizetype i = 0; i < flags.size(); ++i) {
        visibilityChanged = visibilityChanged || flags.at(i).visible != current.at(i).visible;
        flags.at(i).apply();
    }
    // Has to balance the disabling above, or later edits would no longer be recorded.
    if (undo)
        undo->enableUndoRegistration();
    markChanged();
    refreshWorkView();
    refreshInfo();
    // The hidden-frames panel lists what was hidden or shown again.
    if (visibilityChanged)
        refreshControls(kRefreshHiddenFrames);
}

void DesignItem::switchSelectedFrames(const QString &actionKey, const std::function<void(BaseFrame &)> &write)
{
    QList<BaseFrame::Ptr> frames;
    // Frames inside groups are recorded too, because a write through the selection frame can reach
    // them.
    for (const BaseFrame::Ptr &frame : getSelectedFrames())
        collectTree(frame, frames);
    QList<FrameFlags> former;
    for (const BaseFrame::Ptr &frame : std::as_const(frames))
        former.append(FrameFlags::of(frame));
    // The record is taken and registered before the write; afterwards the former values would be
    // gone.
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [former, actionKey](DesignItem &item) { item.restoreFrameFlags(former, actionKey); });
        undo->setActionName(undoName(actionKey));
    }
    // The selection frame is used unchecked, so callers have to make sure that something is
    // selected.
    write(*m_selectedFrame);
}

void DesignItem::setSelectedFramesTextType(qint64 type)
{
    if (!hasSelectedFrames())
        return;
    switchSelectedFrames(QStringLiteral("Text Type"), [type](BaseFrame &selection) {
        selection.setTextType(type);
        // Types 1 to 4 also clear the wrap margin. The recorded flags include it, so a frame with
        // margin 1 set to type 2 gets both values back in one undo.
        if (type >= 1 && type <= 4)
            selection.setTextWrapMargin(0);
    });
    markChanged();
}

void DesignItem::setSelectedFramesImageType(qint64 type)
{
    if (!hasSelectedFrames())
        return;
    switchSelectedFrames(QStringLiteral("Set Image Type"),
                         [type](BaseFrame &selection) { selection.setImageType(type); });
    markChanged();
}

void DesignItem::setSelectedFramesTextWrapMargin(bool on)
{
    switchWithBracket(QStringLiteral("Text Wrap Margin"),
                      [on](BaseFrame &selection) { selection.setTextWrapMargin(on ? 1 : 0); });
}

void DesignItem::setSelectedFramesOvalFlipText(bool on)
{
    switchWithBracket(QStringLiteral("Text Flip Text"),
                      [on](BaseFrame &selection) { selection.setOvalFlipText(on ? 1 : 0); });
}

void DesignItem::setSelectedFramesCausesTextWrap(bool on)
{
    switchWithBracket(QStringLiteral("Text Wrap Margin"), [on](BaseFrame &selection) {
        selection.setTextWrap(on ? 1 : 0);
        // Set for on and off alike. The former mode is among the recorded flags and comes back
        // with undo.
        selection.setTextRunaroundMode(3);
    });
}

void DesignItem::setSelectedFramesToVisible(bool visible)
{
    if (!hasSelectedFrames())
        return;
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        // The switch has to come before the unselecting, since it writes to the frames that are
        // selected at that moment.
        switchSelectedFrames(QStringLiteral("Visible Frames"),
                             [visible](BaseFrame &selection) { selection.setVisible(visible); });
        unselectSelectedFrames(std::nullopt);
        // unselectSelectedFrames has named the step after itself, so the name is set once more
        // here.
        if (UndoManager *undo = undoManager())
            undo->setActionName(QStringLiteral("Visible Frames"));
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
    if (!visible)
        refreshControls(kRefreshHiddenFrames);
}

void DesignItem::setSelectedFramesToLocked(bool locked)
{
    if (!hasSelectedFrames())
        return;
    switchSelectedFrames(QStringLiteral("Locked Frames"),
                         [locked](BaseFrame &selection) { selection.setLocked(locked); });
    setDirty(true);
}

void DesignItem::setSelectedFramesPinned(bool pinned)
{
    if (!hasSelectedFrames())
        return;
    switchSelectedFrames(QStringLiteral("Pinned Frames"),
                         [pinned](BaseFrame &selection) { selection.setFramePinned(pinned); });
    setDirty(true);
    refreshInfo();
}

void DesignItem::switchWithBracket(const QString &actionKey, const std::function<void(BaseFrame &)> &write)
{
    if (!hasSelectedFrames())
        return;
    // Refreshes asked for during the write are dropped; the view is refreshed once at the end,
    // after the suppression is lowered.
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        switchSelectedFrames(actionKey, write);
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
}

// ---- Links ----------------------------------------------------------------------------------

void DesignItem::setSelectedFramesAsLinked(bool linked)
{
    if (!hasSelectedFrames())
        return;
    QList<BaseFrame::Ptr> leaves;
    // Links belong to the frames that hold no others, so a group is replaced by the leaves inside
    // it: a group of two and a single frame give three leaves.
    for (const BaseFrame::Ptr &frame : getSelectedFrames())
        collectLeaves(frame, leaves);
    // The leaves are captured by reference, which holds because the function is called before
    // switchSelectedFrames returns and is not kept. Undo still covers whole groups, as their flags
    // are recorded there.
    switchSelectedFrames(QStringLiteral("Linked Frames"), [&leaves, linked](BaseFrame &) {
        // Each unlinked frame gets an identifier of its own.
        for (const BaseFrame::Ptr &leaf : std::as_const(leaves))
            leaf->setLinkID1(linked ? 1 : 0);
    });
    markChanged();
}

void DesignItem::replicateSelectedFramesLinkAttrinutes(qint64 code)
{
    // Without a parent there are no other items to copy to, and only the refreshes remain.
    if (m_parent) {
        for (const BaseFrame::Ptr &frame : getSelectedFrames())
            m_parent->replicateLinkedFrameAttributes(frame.get(), code);
    }
    refreshWorkView();
    refreshInfo();
}

// ---- Text chains ------------------------------------------------------------------------------

void DesignItem::restoreLinkedTextFrames()
{
    // The chains are rebuilt among all frames at once, held for the moment
    // by the selection frame and then let go again; no undo, no refresh.
    if (!m_selectedFrame || m_framesArray.isEmpty())
        return;
    m_selectedFrame->addSubFrames(m_framesArray);
    m_selectedFrame->updateSubFramesTextLink(m_selectedFrame.get());
    // Lets go of all the frames it holds, so this belongs to a time when nothing is selected, such
    // as the end of loading; an existing selection would be lost.
    m_selectedFrame->delSubFrames(std::nullopt, false);
}
