#include "DesignItem.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

#include <algorithm>
#include <cstdlib>

// Z-order and layer moves of the selected frames, and duplicating them.

struct DesignItem::FrameArrangement {
    QList<BaseFrame::Ptr> frames;
    QList<double> layerIds;
    double selectedLayerId = 0;
};

DesignItem::FrameArrangement DesignItem::frameArrangement() const
{
    FrameArrangement arrangement{m_framesArray, {}, getSelectedLayerID()};
    for (const BaseFrame::Ptr &frame : m_framesArray)
        arrangement.layerIds.append(frame->getLayerID());
    return arrangement;
}

void DesignItem::registerFrameArrangementUndo(const QString &actionKey)
{
    if (UndoManager *undo = undoManager()) {
        const FrameArrangement present = frameArrangement();
        registerUndo(undo, [present, actionKey](DesignItem &item) { item.restoreFrameArrangement(present, actionKey); });
        undo->setActionName(undoName(actionKey));
    }
}

void DesignItem::restoreFrameArrangement(const FrameArrangement &arrangement, const QString &actionKey)
{
    registerFrameArrangementUndo(actionKey);
    // Only frames still in the list take their places again; any other
    // frame of the list keeps its place behind them.
    QList<BaseFrame::Ptr> frames;
    for (qsizetype i = 0; i < arrangement.frames.size(); ++i) {
        const BaseFrame::Ptr &frame = arrangement.frames.at(i);
        if (!m_framesArray.contains(frame))
            continue;
        frame->setLayerID(arrangement.layerIds.at(i));
        frames.append(frame);
    }
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray)) {
        if (!frames.contains(frame))
            frames.append(frame);
    }
    m_framesArray = frames;
    framesChanged();
    if (getLayerByID(arrangement.selectedLayerId))
        selectLayerByID(arrangement.selectedLayerId);
    refreshControls(kRefreshLayerSelected);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// ---- Z-order --------------------------------------------------------------------------------------

bool DesignItem::shiftSelectedFrames(qint64 way)
{
    // The frames go back exactly where they were: shifting the other way
    // would not find their old places among the frames between.
    registerFrameArrangementUndo(QStringLiteral("Shift Frame"));
    QList<BaseFrame::Ptr> frames = getSelectedFrames();
    // The frame nearest the target moves first; the side offset keeps the
    // moved frames in their order among themselves.
    if (way >= 1)
        std::reverse(frames.begin(), frames.end());
    const bool jump = std::abs(way) == 2;
    qint64 sideOffset = 0;
    bool moved = false;
    for (const BaseFrame::Ptr &frame : std::as_const(frames)) {
        const bool shifted = shiftFrame(frame, way, sideOffset) != kNoIndex;
        moved = moved || shifted;
        if (jump || !shifted)
            ++sideOffset;
    }
    markChanged();
    refreshWorkView();
    refreshInfo();
    return moved;
}

// ---- Layers -----------------------------------------------------------------------------------------

bool DesignItem::changeSelectedFramesLayer(double layerId)
{
    const qint64 target = getLayerIndexByID(layerId);
    // Frames never go to a layer the item does not have.
    if (target == kNoIndex)
        return false;
    // Each frame goes back to its own layer and place, whichever layer it
    // came from.
    registerFrameArrangementUndo(QStringLiteral("Change Layer Frame"));
    QList<BaseFrame::Ptr> frames = getSelectedFrames();
    std::reverse(frames.begin(), frames.end());
    qint64 sideOffset = 0;
    bool moved = false;
    for (const BaseFrame::Ptr &frame : std::as_const(frames)) {
        // A frame already there stays; the walk goes on to the others.
        if (frame->getLayerID() == layerId)
            continue;
        const bool fromAbove = getLayerIndexByID(frame->getLayerID()) >= target;
        frame->setLayerID(layerId);
        moved = shiftFrame(frame, fromAbove ? 2 : -2, sideOffset) != kNoIndex || moved;
        if (fromAbove)
            ++sideOffset;
    }
    selectLayerByID(layerId);
    setVisibleLayerByID(layerId, true);
    refreshControls(kRefreshLayerSelected);
    markChanged();
    return moved;
}

void DesignItem::setFramesLayerID(const QList<BaseFrame::Ptr> &frames, double fromId, double toId)
{
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [frames, fromId, toId](DesignItem &item) { item.setFramesLayerID(frames, toId, fromId); });
        undo->setActionName(undoName(QStringLiteral("Replace Layer Frame")));
    }
    for (const BaseFrame::Ptr &frame : frames)
        frame->setLayerID(toId);
}

void DesignItem::replaceSelectedFramesLayerID(double oldId, double newId)
{
    // Undoing moves back exactly the frames that were moved here.
    QList<BaseFrame::Ptr> frames;
    for (const BaseFrame::Ptr &frame : getSelectedFrames()) {
        if (frame->getLayerID() == oldId)
            frames.append(frame);
    }
    setFramesLayerID(frames, oldId, newId);
}

// ---- Duplicating ------------------------------------------------------------------------------------

bool DesignItem::duplicateSelectedFrames()
{
    if (!hasSelectedFrames())
        return false;
    editBracket([this] {
        m_selectedFrame->applyTransformToSubFrameUndo();
        QList<BaseFrame::Ptr> copies;
        // The copies go on top, whatever place their sources had saved.
        for (const BaseFrame::Ptr &frame : getSelectedFrames()) {
            copies.append(frame->dublicate());
            copies.last()->setArrayIndex(kNoIndex);
        }
        unselectSelectedFrames(std::nullopt);
        addSelectedNewFrames(copies);
        // The copies still carry their sources' identifiers: chains are
        // linked among the copies alone before they get their own.
        m_selectedFrame->updateSubFramesTextLink(m_selectedFrame.get());
        for (const BaseFrame::Ptr &copy : std::as_const(copies))
            copy->setNewID();
        moveSelectedFrames(5, 5);
    });
    return true;
}
