#include "DesignItem.h"

#include "UndoManager.h"

// Undoing or redoing a point deletion or insertion puts back the whole path
// of the other state, so that undo and redo alternate between exactly two
// paths: each step records the path it replaces for its own inverse. That
// path goes back onto the first selected frame whether or not its path is
// still being edited, so that the step is never swallowed.

BaseFrame *DesignItem::pathEditingFrame() const
{
    if (getCountSelectedFrames() != 1)
        return nullptr;
    BaseFrame *frame = getFirstSelectedFrame().get();
    return frame->isEditingPath() ? frame : nullptr;
}

bool DesignItem::convertCurvePtToPoint(qint64 knob)
{
    if (!pathEditingFrame() || !m_selectedFrame->convertCurvePtToPoint())
        return false;
    markChanged();
    if (UndoManager *undo = undoManager()) {
        // Converting the same point again switches it back.
        registerUndo(undo, [knob](DesignItem &item) {
            item.m_selectedFrame->setSelKnob(knob, 0, false);
            item.convertCurvePtToPoint(knob);
        });
        undo->setActionName(undoName(QStringLiteral("Convert Curve Point")));
    }
    return true;
}

bool DesignItem::deleteSelectedCurvePt(qint64 knob, qint64, const MyBezierPath *undoPath)
{
    BaseFrame *frame = undoPath ? getFirstSelectedFrame().get() : pathEditingFrame();
    if (!frame || (!undoPath && !m_selectedFrame->isCurveKnob(knob)))
        return false;
    // Where the point is and what kind it is, for the insertion that undoes
    // this; read before the path changes.
    const QPointF point = m_selectedFrame->getKnobPointTransformed(knob, true);
    const qint64 type = m_selectedFrame->getSelKnobOfType(knob);
    const MyBezierPath::Ptr former = frame->getFramePathCopy();
    if (undoPath) {
        frame->setFramePath(undoPath);
        frame->setSelKobToLast();
    } else if (!m_selectedFrame->deleteCurvePt()) {
        return false;
    }
    markChanged();
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [point, type, former](DesignItem &item) {
            item.insertSelectedCurvePtAt(point, type, former.get());
        });
        undo->setActionName(undoName(QStringLiteral("Delete Curve Point")));
    }
    return true;
}

bool DesignItem::insertSelectedCurvePtAt(const QPointF &point, qint64 knobType, const MyBezierPath *undoPath)
{
    BaseFrame *frame = undoPath ? getFirstSelectedFrame().get() : pathEditingFrame();
    if (!frame)
        return false;
    const MyBezierPath::Ptr former = frame->getFramePathCopy();
    if (undoPath)
        frame->setFramePath(undoPath);
    else if (!m_selectedFrame->insertCurvePtAt(knobType, point))
        return false;
    qint64 curveKnob = 0;
    bool rotate = false;
    const qint64 knob = m_selectedFrame->knobFromPoint(point, &curveKnob, &rotate, true, 1);
    markChanged();
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [knob, curveKnob, former](DesignItem &item) {
            item.deleteSelectedCurvePt(knob, curveKnob, former.get());
        });
        undo->setActionName(undoName(QStringLiteral("Add Curve Point")));
    }
    return true;
}
