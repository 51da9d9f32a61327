/*
 * Adds frames to the item and selects them, or takes such frames out again. Each direction
 * registers the other as its undo action, so undo and redo pass the same frame objects back and
 * forth. Both first reduce the list they are given, and return before touching the item or the
 * undo manager when nothing is left.
 */
#include "DesignItem.h"

#include "UndoManager.h"

#include <utility>

void DesignItem::addSelectedNewFrames(const QList<BaseFrame::Ptr> &frames)
{
    QList<BaseFrame::Ptr> added;
    for (const BaseFrame::Ptr &frame : frames) {
        // Nulls and repeats drop out: A, null, A, B becomes A, B.
        if (frame && !added.contains(frame))
            added.append(frame);
    }
    if (added.isEmpty())
        return;
    refreshMode(true);
    addFrames(added);
    if (m_selectedFrame) {
        QList<BaseFrame::Ptr> unselected;
        for (const BaseFrame::Ptr &frame : std::as_const(added)) {
            // A frame that is already selected after addFrames() is not handed to the selection a
            // second time.
            if (!isFrameSelected(frame.get()))
                unselected.append(frame);
        }
        m_selectedFrame->addSubFrames(unselected);
        m_selectedFrame->updateFramePath();
    }
    if (UndoManager *undo = undoManager()) {
        // Exactly these frames go again, whatever is selected by then.
        registerUndo(undo, [added](DesignItem &item) { item.removeAddedFrames(added); });
        undo->setActionName(undoName(QStringLiteral("Add Frames")));
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// Serves the undo of a removal: the flag is off during the call, so the frames come back with the
// layer they had, and it then regains its former value.
void DesignItem::addSelectedNewFramesKeepingLayers(const QList<BaseFrame::Ptr> &frames)
{
    const bool assign = std::exchange(m_assignLayerIDWhenAddFrame, false);
    addSelectedNewFrames(frames);
    m_assignLayerIDWhenAddFrame = assign;
}

void DesignItem::removeAddedFrames(const QList<BaseFrame::Ptr> &frames)
{
    QList<BaseFrame::Ptr> present;
    for (const BaseFrame::Ptr &frame : frames) {
        // Frames that have left the item since are skipped, so the action registered below brings
        // back only those taken out here.
        if (frame && getFrameIndex(frame.get()) != kNoIndex)
            present.append(frame);
    }
    if (present.isEmpty())
        return;
    refreshMode(true);
    if (m_selectedFrame) {
        QList<BaseFrame::Ptr> selected;
        for (const BaseFrame::Ptr &frame : std::as_const(present)) {
            if (isFrameSelected(frame.get()))
                selected.append(frame);
        }
        if (!selected.isEmpty()) {
            m_selectedFrame->delSubFrames(selected, true);
            m_selectedFrame->updateFramePath();
        }
    }
    removeFrames(present);
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [present](DesignItem &item) { item.addSelectedNewFramesKeepingLayers(present); });
        undo->setActionName(undoName(QStringLiteral("Add Frames")));
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

BaseFrame::Ptr DesignItem::addSelectedNewFrame(const MyBezierPath *path, qint32 frameType, qint64 barcodeType,
                                               qint64 index)
{
    BaseFrame::Ptr frame = createFrameByType(path, frameType, barcodeType);
    if (!frame)
        return nullptr;
    frame->setArrayIndex(index);
    addSelectedNewFrames({frame});
    return frame;
}
