/*
 * Edits the selected frames as one through m_selectedFrame: moves, resizes, turns, aligns and fits
 * them, and swaps their colours. A gesture step registers its inverse before it changes anything,
 * then marks the item changed and refreshes the views. Whole commands such as centring and fitting
 * run inside editBracket, which joins their steps into one undo group. Fitting records each
 * frame's geometry through registerGeometryUndo, and restoreGeometry plays it back after recording
 * the present one for redo.
 */
#include "DesignItem.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

// Moving, resizing, turning, aligning and fitting the selection. The gesture
// steps run many times inside the tool's drag group: they open no group of
// their own and each registers its own inverse.

void DesignItem::editBracket(const std::function<void()> &steps)
{
    // The inner scope closes the undo group before refreshMode is switched back and the views are
    // refreshed. Calls may nest: fitting every frame runs one bracket inside another.
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        steps();
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// ---- Gesture steps ----------------------------------------------------------------------------

void DesignItem::moveSelectedFrames(float dx, float dy)
{
    if (!hasSelectedFrames())
        return;
    if (UndoManager *undo = undoManager()) {
        // The inverse is the same move with opposite signs: a step of 5, -3 is undone by -5, 3.
        // Running that registers 5, -3 again, which serves as the redo.
        registerUndo(undo, [dx, dy](DesignItem &item) { item.moveSelectedFrames(-dx, -dy); });
        undo->setActionName(undoName(QStringLiteral("Move Frame")));
    }
    // A selection holding a locked frame reads as locked and stays put.
    m_selectedFrame->move(dx, dy);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

void DesignItem::resizeSelectedFrames(const QPointF &current, const QPointF &previous, quint32 modifierFlags,
                                      qint64 knob, qint64 curveKnob)
{
    if (!hasSelectedFrames())
        return;
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [current, previous, modifierFlags, knob, curveKnob](DesignItem &item) {
            // The two points change places while the knobs and modifiers stay, so the drag is run
            // backwards.
            item.resizeSelectedFrames(previous, current, modifierFlags, knob, curveKnob);
        });
        undo->setActionName(undoName(QStringLiteral("Resize Frame")));
    }
    // movePt is not told which knob to drag, so the knob is set first. An undo may run long after
    // the gesture, when another knob could be current.
    m_selectedFrame->setSelKnob(knob, curveKnob, false);
    m_selectedFrame->movePt(current, previous, modifierFlags);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

void DesignItem::rotateSelectedFrames(float startAngle, float previousAngle, float currentAngle,
                                      quint32 modifierFlags)
{
    if (!hasSelectedFrames())
        return;
    // The inverse puts the former angles back: turning again with the angles
    // exchanged misses them when the turn snaps to steps (the snap starts
    // from an angle of the whole program, set anew by every stepped gesture).
    const QString key = QStringLiteral("Rotate Frame");
    if (UndoManager *undo = undoManager()) {
        // The angles are read as the step is created, before the turn below alters them.
        registerUndo(undo, [former = selectionAngles(), key](DesignItem &item) { item.restoreAngles(former, key); });
        undo->setActionName(undoName(key));
    }
    m_selectedFrame->addToolRotation(startAngle, previousAngle, currentAngle, modifierFlags);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// Lists the selection itself first and its sub frames after it. The entries hold shared pointers,
// so the frames outlive a later change of selection.
DesignItem::FrameAngles DesignItem::selectionAngles() const
{
    FrameAngles angles{{m_selectedFrame, m_selectedFrame->getRotation1()}};
    for (const BaseFrame::Ptr &frame : m_selectedFrame->subFrames())
        angles.append({frame, frame->getRotation1()});
    return angles;
}

void DesignItem::restoreAngles(const FrameAngles &angles, const QString &actionKey)
{
    FrameAngles current;
    // Present angles are gathered before any is overwritten; they become the step that reverses
    // this one.
    for (const auto &entry : angles)
        current.append({entry.first, entry.first->getRotation1()});
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [current, actionKey](DesignItem &item) { item.restoreAngles(current, actionKey); });
        undo->setActionName(undoName(actionKey));
    }
    // Applied in the stored order, selection first, so each sub frame ends at its own saved angle
    // whatever setting the selection's angle did to it.
    for (const auto &[frame, angle] : angles)
        frame->setRotation1(angle);
    m_selectedFrame->resetKnob();
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// ---- Aligning and centring ------------------------------------------------------------------------

bool DesignItem::alignSelectedFrames(qint32 code)
{
    if (!hasSelectedFrames())
        return false;
    refreshMode(true);
    const QPointF center = getCenterDesignElement();
    // Codes 13 to 15 align to the label's centre; for other codes a zero point is passed instead.
    if (code == 13 || code == 14) {
        m_selectedFrame->alignSubFrames(code, center);
    } else if (code == 15) {
        // Both axes on the label's centre, undone in one step.
        const UndoGrouping group(undoManager());
        m_selectedFrame->alignSubFrames(13, center);
        m_selectedFrame->alignSubFrames(14, center);
    } else {
        m_selectedFrame->alignSubFrames(code, QPointF());
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
    return true;
}

bool DesignItem::centerSelectedFrames()
{
    if (!hasSelectedFrames())
        return false;
    editBracket([this] {
        // The offset leads from the selection's centre to the label's: from 20, 40 to 50, 30 the
        // move is 30, -10. The move registers its own inverse.
        const QPointF offset = getCenterDesignElement() - m_selectedFrame->getSubFrameBoundsCenter();
        moveSelectedFrames(float(offset.x()), float(offset.y()));
    });
    return true;
}

// ---- Fitting to the label ------------------------------------------------------------------------

void DesignItem::registerGeometryUndo(const QList<BaseFrame::Ptr> &frames, const QString &actionKey)
{
    UndoManager *undo = undoManager();
    // While registration is switched off the frames are not even asked for their restoring
    // functions.
    if (!undo || !undo->isUndoRegistrationEnabled())
        return;
    QList<std::function<void()>> restores;
    for (const BaseFrame::Ptr &frame : frames) {
        // A frame that returns no function is left out, so restores can be shorter than frames and
        // the two lists must not be matched by index.
        if (std::function<void()> restore = frame->geometryUndo(actionKey, [](BaseFrame &) {}))
            restores.append(std::move(restore));
    }
    registerUndo(undo, [frames, restores, actionKey](DesignItem &item) {
        item.restoreGeometry(frames, restores, actionKey);
    });
    undo->setActionName(undoName(actionKey));
}

void DesignItem::restoreGeometry(const QList<BaseFrame::Ptr> &frames, const QList<std::function<void()>> &restores,
                                 const QString &actionKey)
{
    // Has to come before the restoring functions run, or the redo step would record the geometry
    // they just put back. It also has to come before registration is disabled.
    registerGeometryUndo(frames, actionKey);
    UndoManager *undo = undoManager();
    // The frames' own redo steps are this item's to register.
    if (undo)
        undo->disableUndoRegistration();
    // Every restoring function runs with registration off; the step registered above already
    // stands for all of them.
    for (const std::function<void()> &restore : restores)
        restore();
    if (undo)
        undo->enableUndoRegistration();
    if (m_selectedFrame)
        m_selectedFrame->updateFramePath();
    markChanged();
    refreshWorkView();
    refreshInfo();
}

bool DesignItem::resizeSelectedFramesToDesignElement()
{
    if (!hasSelectedFrames())
        return false;
    editBracket([this] {
        const QString key = QStringLiteral("Resize Frame");
        // Without a design element both sizes are 0, and the selection is then moved but not
        // resized.
        const float width = m_designElement ? m_designElement->getRotatedWidth() : 0.0f;
        const float height = m_designElement ? m_designElement->getRotatedHeight() : 0.0f;
        // Taken before the first change, so undo returns to the geometry from before the fitting.
        registerGeometryUndo(getSelectedFrames(), key);
        m_selectedFrame->updateFramePathUndo(key);
        const QPointF origin = m_selectedFrame->getFrameBounds().topLeft();
        // Brings the top left corner of the bounds to 0, 0: bounds starting at 12, -4 are moved by
        // -12, 4. The new size is set only afterwards.
        moveSelectedFrames(float(-origin.x()), float(-origin.y()));
        // A locked or fixed-size selection keeps its size.
        if (width > 0 && height > 0) {
            m_selectedFrame->setFrameWidth(width);
            m_selectedFrame->setFrameHeight(height);
        }
        m_selectedFrame->updateFramePathUndo(key);
    });
    return true;
}

bool DesignItem::resizeSelectedFramesToDesignElementAll()
{
    if (!hasSelectedFrames())
        return false;
    editBracket([this] {
        // Each frame is fitted on its own, not the selection as a whole.
        const QList<BaseFrame::Ptr> frames = getSelectedFrames();
        unselectSelectedFrames(std::nullopt);
        for (const BaseFrame::Ptr &frame : frames) {
            addSelectedFrames({frame});
            resizeSelectedFramesToDesignElement();
            unselectSelectedFrames(std::nullopt);
        }
        addSelectedFrames(frames);
        // Set last, so that the whole group carries this name after the steps inside have set
        // theirs.
        setUndoActionName(QStringLiteral("Resize Frame"));
    });
    return false;
}

void DesignItem::resizeImageProportional()
{
    if (!hasSelectedFrames())
        return;
    m_selectedFrame->resizeImageProportional();
    m_selectedFrame->updateFramePath();
    markChanged();
    refreshWorkView();
}

// ---- Colours -----------------------------------------------------------------------------------------

void DesignItem::swapColorsSelectedFrame()
{
    UndoManager *undo = undoManager();
    if (undo) {
        // Registered before registration is disabled, otherwise the swap could not be undone. Red
        // fill with blue stroke becomes blue with red, and a second swap gives red with blue
        // again.
        registerUndo(undo, [](DesignItem &item) { item.swapColorsSelectedFrame(); });
        undo->setActionName(undoName(QStringLiteral("Swap Colors")));
        // Swapping again is the whole inverse: the frames register nothing.
        undo->disableUndoRegistration();
    }
    for (const BaseFrame::Ptr &frame : getSelectedFrames())
        frame->swapFillStrokeColors();
    // Balances the disabling above, under the same condition; left out, later edits would register
    // no undo steps.
    if (undo)
        undo->enableUndoRegistration();
    markChanged();
    refreshWorkView();
    refreshInfo();
}
