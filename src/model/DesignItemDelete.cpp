/*
 * Deletes frames in two ways: deleteSelectedFrames works on the selection, or on a path point
 * while a path is being edited, and deleteFramesUndo takes any list of frames. Both bracket the
 * change with refreshMode and collect it in an undo group. While m_templateFramesNotToDeleted is
 * set, both hide template frames instead of removing them. In either case isDeleted() is used as
 * the permission to delete a frame, not as a sign that it is gone.
 */
#include "DesignItem.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

// Returns true when frames were removed, when template frames were hidden, or when the point
// deletion reports a change. The refreshing at the end runs even if nothing changed.
bool DesignItem::deleteSelectedFrames()
{
    if (!hasSelectedFrames())
        return false;
    bool changed = false;
    refreshMode(true);
    if (m_selectedFrame->isEditingActive()) {
        // Text editing deletes nothing here; path editing deletes the point.
        if (m_selectedFrame->isEditingPath()) {
            qint64 curveKnob = 0;
            bool rotate = false;
            const qint64 knob = m_selectedFrame->getSelKnob(&curveKnob, &rotate);
            changed = deleteSelectedCurvePt(knob, curveKnob, nullptr);
        }
    } else if (m_selectedFrame->isDeleted() && !m_selectedFrame->isLocked()) {
        const UndoGrouping group(undoManager());
        // The order matters: the flag is read and the frames are hidden while the template frames
        // are still selected. Unselecting them then leaves just the removable frames for the list
        // taken below.
        if (m_templateFramesNotToDeleted) {
            for (const BaseFrame::Ptr &frame : getSelectedFrames())
                changed = changed || frame->isTemplate1();
            setVisibleSelectedTemplateFrames(false);
            unselectSelectedTemplateFrames();
        }
        const QList<BaseFrame::Ptr> removed = getSelectedFrames();
        if (!removed.isEmpty()) {
            // A selection turned as a whole leaves its frames turned, so that
            // undoing brings them back as they were shown.
            m_selectedFrame->applyTransformToSubFrameUndo();
            m_selectedFrame->delSubFrames(removed, true);
            removeFrames(removed);
            m_selectedFrame->updateFramePath();
            // removeFrames registers no undo itself, so it is done here. The action keeps its own
            // copy of the list, which still names the frames after they have left the design item.
            if (UndoManager *undo = undoManager())
                registerUndo(undo, [removed](DesignItem &item) { item.addSelectedNewFramesKeepingLayers(removed); });
            changed = true;
        }
        setUndoActionName(QStringLiteral("Delete Frames"));
    }
    refreshMode(false);
    setPreviewImageDirty(true, 0);
    setDirty(true);
    refreshWorkView();
    refreshInfo();
    return changed;
}

// Returns true in every case, also for an empty list.
bool DesignItem::deleteFramesUndo(const QList<BaseFrame::Ptr> &frames)
{
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        bool deletable = true;
        // One decision covers the whole list: if one of three frames is null or may not be
        // deleted, the remaining frames are hidden and none is removed.
        for (const BaseFrame::Ptr &frame : frames)
            deletable = deletable && frame && frame->isDeleted();
        QList<BaseFrame::Ptr> removed;
        for (const BaseFrame::Ptr &frame : frames) {
            if (!frame)
                continue;
            if (!deletable || (m_templateFramesNotToDeleted && frame->isTemplate1())) {
                frame->setVisible(false);
                continue;
            }
            removed.append(frame);
        }
        // A removed frame does not stay selected.
        QList<BaseFrame::Ptr> selected;
        for (const BaseFrame::Ptr &frame : std::as_const(removed)) {
            if (isFrameSelected(frame.get()))
                selected.append(frame);
        }
        // Frames leave the selection before their parent is cleared and they leave the list, so
        // the selection keeps no member that the design item has lost.
        if (!selected.isEmpty()) {
            m_selectedFrame->delSubFrames(selected, false);
            m_selectedFrame->updateFramePath();
        }
        for (const BaseFrame::Ptr &frame : std::as_const(removed))
            frame->setParentFrame(nullptr);
        if (!removed.isEmpty())
            removeFramesUndo(removed);
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
    return true;
}

// ---- The background frames ----------------------------------------------------------------

void DesignItem::adjustBackgrounds()
{
    // Background types run from 0 to 2; a type without a frame is skipped.
    for (qint64 type = 0; type <= 2; ++type) {
        if (const BaseFrame::Ptr frame = getBackgroundFramesByType(type))
            resizeFrameBackground(frame.get());
    }
}

void DesignItem::clearBackgrounds()
{
    for (qint64 type = 0; type <= 2; ++type) {
        if (const BaseFrame::Ptr frame = getBackgroundFramesByType(type))
            addSelectedFrame(frame);
        deleteSelectedFrames();
    }
}
