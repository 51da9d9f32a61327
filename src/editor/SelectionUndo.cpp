/*
 * Writes a change through the selection frame as one undo step. The restore functions are
 * collected and registered before change() runs, and registration stays off during it so that it
 * adds no steps of its own. Without a selection nothing is written.
 */
#include "SelectionUndo.h"

#include "DesignItem.h"
#include "UndoManager.h"

void SelectionUndo::write(DesignItem &item, const QString &actionKey, const Remember &remember,
                          const std::function<void(BaseFrame &)> &change)
{
    BaseFrame *selection = item.getSelectedFrame();
    if (!selection)
        return;
    UndoManager *undo = item.undoManager();
    const bool registering = undo && undo->isUndoRegistrationEnabled();
    if (registering) {
        QList<std::function<void()>> restores;
        for (const BaseFrame::Ptr &frame : item.getSelectedFrames()) {
            if (std::function<void()> restore = remember(*frame))
                restores.append(std::move(restore));
        }
        // Held weakly, so the undo step does not keep the design item alive.
        const std::weak_ptr<DesignItem> weak = item.weak_from_this();
        undo->registerUndoWithTarget(&item, [restores, weak] {
            for (const std::function<void()> &restore : restores)
                restore();
            if (const std::shared_ptr<DesignItem> design = weak.lock()) {
                // Refreshes whatever is selected at undo time, which may differ from the frames
                // restored.
                if (BaseFrame *frames = design->getSelectedFrame())
                    frames->updateFramePath();
                design->refreshWorkView();
            }
        });
        undo->setActionName(actionKey);
        undo->disableUndoRegistration();
    }
    change(*selection);
    if (registering)
        undo->enableUndoRegistration();
}
