#include "DesignItem.h"

#include "UndoGrouping.h"

namespace {
QList<BaseFrame::Ptr> &copiedFrames()
{
    static QList<BaseFrame::Ptr> frames;
    return frames;
}
} // namespace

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

void DesignItem::pasteSelectedFrames(const QPointF &, bool)
{
    const QList<BaseFrame::Ptr> source = copiedFrames();
    if (source.isEmpty())
        return;
    UndoGrouping group(undoManager());
    QList<BaseFrame::Ptr> pasted;
    for (const BaseFrame::Ptr &frame : source) {
        BaseFrame::Ptr copy = frame->copyWithZone();
        copy->setNewID();
        copy->setArrayIndex(kNoIndex);
        pasted.append(copy);
    }
    unselectSelectedFrames(std::nullopt);
    addSelectedNewFrames(pasted);
    ++m_pasteCount;
}
