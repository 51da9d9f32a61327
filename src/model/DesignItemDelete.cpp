#include "DesignItem.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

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
