#include "DesignItem.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

#include <algorithm>

namespace {
// The frames copied last, for the next paste.
QList<BaseFrame::Ptr> &copiedFrames()
{
    static QList<BaseFrame::Ptr> frames;
    return frames;
}
} // namespace

QList<BaseFrame::Ptr> DesignItem::getLayerFrames(double layerId) const
{
    QList<BaseFrame::Ptr> frames;
    for (const BaseFrame::Ptr &frame : m_framesArray) {
        if (frame->getLayerID() == layerId)
            frames.append(frame);
    }
    return frames;
}

QList<BaseFrame::Ptr> DesignItem::getLayersFrames(bool all) const
{
    QList<BaseFrame::Ptr> frames;
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        const LayerItem &layer = *m_layersArray.at(i);
        if (all || layer.isVisible() || (i == 0 && m_backgroundLayerFramesAlwaysVisible))
            frames.append(getLayerFrames(layer.getID()));
    }
    return frames;
}

void DesignItem::setParent2Frames()
{
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray))
        frame->setParent(this);
}

void DesignItem::insertFrames(const QList<BaseFrame::Ptr> &frames, const QList<qint64> &indexes)
{
    // Ascending indexes put every frame back where it was.
    for (qint64 i = 0; i < frames.size(); ++i) {
        const qint64 index = std::clamp<qint64>(indexes.value(i, kNoIndex), 0, m_framesArray.size());
        m_framesArray.insert(index, frames.at(i));
        frames.at(i)->setParent(this);
    }
    if (UndoManager *undo = undoManager())
        registerUndo(undo, [frames](DesignItem &item) { item.removeFramesFromList(frames); });
    markChanged();
}

void DesignItem::removeFramesFromList(const QList<BaseFrame::Ptr> &frames)
{
    QList<std::pair<qint64, BaseFrame::Ptr>> found;
    for (const BaseFrame::Ptr &frame : frames) {
        const qint64 index = getFrameIndex(frame.get());
        if (index != kNoIndex)
            found.append({index, frame});
    }
    if (found.isEmpty())
        return;
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BaseFrame::Ptr> removed;
    QList<qint64> indexes;
    for (const auto &[index, frame] : found) {
        removed.append(frame);
        indexes.append(index);
    }
    for (const BaseFrame::Ptr &frame : removed)
        m_framesArray.removeAll(frame);
    if (UndoManager *undo = undoManager())
        registerUndo(undo, [removed, indexes](DesignItem &item) { item.insertFrames(removed, indexes); });
    markChanged();
}

bool DesignItem::deleteSelectedFrames()
{
    const QList<BaseFrame::Ptr> selected = getSelectedFrames();
    if (selected.isEmpty())
        return false;
    UndoGrouping group(undoManager());
    unselectSelectedFrames(selected);
    QList<BaseFrame::Ptr> deleted;
    for (const BaseFrame::Ptr &frame : selected) {
        // Protected template frames are hidden instead.
        if (m_templateFramesNotToDeleted && frame->isTemplate1())
            frame->setVisible(false);
        else
            deleted.append(frame);
    }
    removeFramesFromList(deleted);
    setUndoActionName(QStringLiteral("Delete Frames"));
    markChanged();
    return true;
}

void DesignItem::copySelectedFrames()
{
    const QList<BaseFrame::Ptr> selected = getSelectedFrames();
    if (selected.isEmpty())
        return;
    QList<BaseFrame::Ptr> copies;
    for (const BaseFrame::Ptr &frame : selected)
        copies.append(frame->copyWithZone());
    copiedFrames() = copies;
    m_pasteCount = 1;
}

void DesignItem::pasteSelectedFrames(const std::optional<QPointF> &, bool)
{
    const QList<BaseFrame::Ptr> source = copiedFrames();
    if (source.isEmpty())
        return;
    UndoGrouping group(undoManager());
    QList<BaseFrame::Ptr> pasted;
    QList<qint64> indexes;
    const double layerId = getSelectedLayerID();
    for (const BaseFrame::Ptr &frame : source) {
        BaseFrame::Ptr copy = frame->copyWithZone();
        copy->setNewID();
        if (m_assignLayerIDWhenAddFrame || !getLayerByID(copy->getLayerID()))
            copy->setLayerID(layerId);
        pasted.append(copy);
        indexes.append(m_framesArray.size() + indexes.size());
    }
    insertFrames(pasted, indexes);
    unselectSelectedFrames(std::nullopt);
    addSelectedFrames(pasted);
    ++m_pasteCount;
    setUndoActionName(QStringLiteral("Paste"));
}

void DesignItem::setInvalidImageID(double imageId)
{
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray))
        frame->setImageInvalidByID(imageId, true);
}
