#include "DocElement.h"

#include "DesignItem.h"
#include "LayerItem.h"
#include "UndoGrouping.h"

// Replication of frames: the selected frames of the selected design item
// copied into every other design item, as one undo step.

void DocElement::replicateSelectedFramesToAllDI(bool resize, bool linked)
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected || !selected->hasSelectedFrames())
        return;
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        const qint64 layerIndex = selected->getSelectedLayerIndex();
        if (linked)
            selected->setSelectedFramesAsLinked(true);
        // An internal copy of the frames: the user's clipboard keeps what
        // it holds. Pasted without a move, the copies lie where the
        // originals lie.
        const QByteArray data = selected->getDataFromSelectedFrame(false, false);
        for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes)) {
            if (data.isEmpty())
                break;
            if (item->getID() == selected->getID())
                continue;
            LayerItem *layer = item->getLayerByIndex(layerIndex);
            if (!layer)
                continue;
            item->selectLayerByIndex(layerIndex);
            layer->setVisible(true);
            if (item->addDataToSelectedFrame(data, 0, QPointF()) && resize)
                item->resizeSelectedFramesToDesignElementAll();
        }
    }
    refreshMode(false);
    setDirty(true);
}
