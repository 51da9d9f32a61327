/*
 * Keeps the frames of all layers in one list and translates between positions in that list and
 * positions within a layer. Adding and removing work together through the array index saved on
 * each frame: removal records where the frame stood, and adding uses that to put it back. The Undo
 * variants register each other as their inverse. Moves within a layer first look for a target
 * among frames with the same layer ID, then change the list through relocate, which keeps the
 * order of the other frames.
 */
#include "DesignItem.h"

#include "UndoManager.h"

#include <algorithm>

// The one frame list of every layer. Order within a layer is the z-order
// (later lies in front); frames of different layers may interleave.

namespace {
// Inserts the frame at at (appends past the end), then drops its old entry.
void relocate(QList<BaseFrame::Ptr> &list, const BaseFrame::Ptr &frame, qint64 old, qint64 at)
{
    // Position at refers to the list before the move, and inserting first shifts an old entry at
    // or behind it by one. In A B C D, moving A from 0 to 2 gives A B A C D and drops entry 0,
    // leaving B A C D. Moving D from 3 to 1 gives A D B C D and drops entry 4, leaving A D B C.
    if (at >= list.size())
        list.append(frame);
    else
        list.insert(at, frame);
    list.removeAt(old < at ? old : old + 1);
}
} // namespace

BaseFrame::Ptr DesignItem::getFrame(qint64 index) const
{
    // An index outside the list gives null, so callers need no range check of their own.
    if (index < 0 || index >= m_framesArray.size())
        return nullptr;
    return m_framesArray.at(index);
}

BaseFrame *DesignItem::getFrameByID(double id) const
{
    for (const BaseFrame::Ptr &frame : m_framesArray) {
        if (BaseFrame *found = frame->findID(id))
            return found;
    }
    return nullptr;
}

QList<BaseFrame *> DesignItem::getFramesByName(const QString &name) const
{
    std::optional<QList<BaseFrame *>> found = QList<BaseFrame *>();
    for (const BaseFrame::Ptr &frame : m_framesArray)
        found = frame->findObjName(name, found);
    QList<BaseFrame *> once;
    for (BaseFrame *frame : found.value_or(QList<BaseFrame *>())) {
        // The search can yield the same frame more than once; the first occurrence is kept, and
        // with it the order.
        if (!once.contains(frame))
            once.append(frame);
    }
    return once;
}

QList<BaseFrame::Ptr> DesignItem::getSelectedLayerFrames() const
{
    return getLayerFrames(getSelectedLayerID());
}

QList<BaseFrame::Ptr> DesignItem::getHiddenSelectedLayerFrames(bool withBackground) const
{
    const LayerItem *selected = getSelectedLayer();
    // A hidden selected layer yields nothing, even when withBackground is set.
    if (m_framesArray.isEmpty() || !selected || !selected->isVisible())
        return {};
    // The first layer of the array counts as the background layer.
    const double backgroundId = m_layersArray.isEmpty() ? selected->getID() : m_layersArray.first()->getID();
    QList<BaseFrame::Ptr> hidden;
    for (const BaseFrame::Ptr &frame : m_framesArray) {
        const double layerId = frame->getLayerID();
        if (!frame->isVisible1() && (layerId == selected->getID() || (withBackground && layerId == backgroundId)))
            hidden.append(frame);
    }
    return hidden;
}

QList<BaseFrame::Ptr> DesignItem::getHiddenVisibleLayerFrames(bool withBackground) const
{
    return getHiddenSelectedLayerFrames(withBackground);
}

QStringList DesignItem::getHiddenSelectedLayerFramesName() const
{
    QStringList names;
    for (const BaseFrame::Ptr &frame : getHiddenSelectedLayerFrames(false))
        names.append(frame->getFrameTypeName(2));
    return names;
}

// A missing path, or one under 4 in both directions, is replaced by a 100 by 50 rectangle at its
// top left for the listed types; other types then give null. A path 3 wide and 40 high is used as
// it is. A new frame other than a group takes its initial settings from the selected frame, if
// there is one.
BaseFrame::Ptr DesignItem::createFrameByType(const MyBezierPath *path, qint32 frameType, qint64 barcodeType) const
{
    MyBezierPath::Ptr substitute;
    const QRectF bounds = path ? path->bounds() : QRectF();
    if (!path || (bounds.width() < 4 && bounds.height() < 4)) {
        static const QList<qint32> sizedByDefault = {BaseFrame::Text, BaseFrame::PowerText, BaseFrame::Barcode,
                                                     BaseFrame::Group, BaseFrame::Selection};
        if (!sizedByDefault.contains(frameType))
            return nullptr;
        // The variable owns the rectangle that path points to, so it must live until the frame has
        // been made.
        substitute = MyBezierPath::bezierPathWithRect(QRectF(bounds.topLeft(), QSizeF(100, 50)));
        path = substitute.get();
    }
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path, frameType, barcodeType);
    if (frame && frameType != BaseFrame::Group && m_selectedFrame)
        frame->initFromFrame(*m_selectedFrame);
    return frame;
}

// ---- Adding and removing ----------------------------------------------------------------

void DesignItem::addFrame(const BaseFrame::Ptr &frame)
{
    if (frame)
        addFrames({frame});
}

// Null entries are dropped. Frames go in by rising saved index, so each insertion finds the
// earlier frames already in place. With B and D taken from A B C D at 1 and 3, B goes in at 1 to
// give A B C; 3 is then the end of the list, so D is appended.
void DesignItem::addFrames(const QList<BaseFrame::Ptr> &frames)
{
    QList<BaseFrame::Ptr> sorted;
    for (const BaseFrame::Ptr &frame : frames) {
        if (frame)
            sorted.append(frame);
    }
    // Stable, so that frames without a saved index keep the order given.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BaseFrame::Ptr &a, const BaseFrame::Ptr &b) {
        return a->getArrayIndex() < b->getArrayIndex();
    });
    const double selectedLayerId = getSelectedLayerID();
    for (const BaseFrame::Ptr &frame : std::as_const(sorted)) {
        // A frame keeps its own layer only if that layer still exists and
        // m_assignLayerIDWhenAddFrame is off.
        if (m_assignLayerIDWhenAddFrame || !getLayerByID(frame->getLayerID()))
            frame->setLayerID(selectedLayerId);
        frame->setParent(this);
        const qint64 index = frame->getArrayIndex();
        // The saved index is used up here; left in place, it would steer a later, unrelated
        // addition.
        frame->setArrayIndex(kNoIndex);
        if (index >= 0 && index < kNoIndex && index < m_framesArray.size())
            m_framesArray.insert(index, frame);
        else
            m_framesArray.append(frame);
    }
    framesChanged();
    markChanged();
}

// Unlike addFrames, this puts the frame on the selected layer in every case and takes the position
// from the argument, not from the saved index. A position outside the list appends.
void DesignItem::insertFrame(const BaseFrame::Ptr &frame, qint64 index)
{
    if (!frame)
        return;
    frame->setLayerID(getSelectedLayerID());
    frame->setParent(this);
    if (index < 0 || index >= m_framesArray.size())
        m_framesArray.append(frame);
    else
        m_framesArray.insert(index, frame);
    framesChanged();
    markChanged();
}

void DesignItem::removeFrame(const BaseFrame::Ptr &frame)
{
    if (frame)
        removeFrames({frame});
}

// The recorded positions are what addFrames needs to restore the order. Taken one by one during
// the removal, B and D of A B C D would be noted as 1 and 2 instead of 1 and 3.
void DesignItem::removeFrames(const QList<BaseFrame::Ptr> &frames)
{
    // Every position is taken before any frame leaves the list.
    for (const BaseFrame::Ptr &frame : frames) {
        if (frame)
            frame->setArrayIndex(getFrameIndex(frame.get()));
    }
    for (const BaseFrame::Ptr &frame : frames)
        m_framesArray.removeAll(frame);
    framesChanged();
    markChanged();
}

void DesignItem::addFramesUndo(const QList<BaseFrame::Ptr> &frames)
{
    if (UndoManager *undo = undoManager()) {
        // Undoing calls removeFramesUndo, which in turn registers addFramesUndo; this is how redo
        // comes about. The list is captured by value, so the action does not rely on the caller's
        // list.
        registerUndo(undo, [frames](DesignItem &item) { item.removeFramesUndo(frames); });
        undo->setActionName(undoName(QStringLiteral("Remove Frames")));
    }
    addFrames(frames);
}

void DesignItem::removeFramesUndo(const QList<BaseFrame::Ptr> &frames)
{
    if (UndoManager *undo = undoManager()) {
        registerUndo(undo, [frames](DesignItem &item) { item.addFramesUndo(frames); });
        undo->setActionName(undoName(QStringLiteral("Remove Frames")));
    }
    removeFrames(frames);
}

// ---- Positions ------------------------------------------------------------------------------

qint64 DesignItem::getFrameLayerIndex(const BaseFrame *frame) const
{
    const qint64 index = getFrameIndex(frame);
    if (index == kNoIndex)
        return kNoIndex;
    return frameIndexToLayerIndex(index);
}

// Finds the list position of the frame that is number layerIndex, from 0, in the layer. If the
// layer's frames stand at 0, 2 and 4, layer index 1 gives 2 and layer index 3 gives kNoIndex.
qint64 DesignItem::layerIndexToFrameIndex(qint64 layerIndex, double layerId) const
{
    qint64 count = 0;
    for (qint64 i = 0; i < m_framesArray.size(); ++i) {
        if (m_framesArray.at(i)->getLayerID() != layerId)
            continue;
        if (count == layerIndex)
            return i;
        ++count;
    }
    return kNoIndex;
}

// The reverse of layerIndexToFrameIndex: counts the frames of the same layer that stand before
// this one. With the layer at 0, 2 and 4, position 4 gives 2.
qint64 DesignItem::frameIndexToLayerIndex(qint64 index) const
{
    if (index < 0 || index >= m_framesArray.size())
        return kNoIndex;
    const double layerId = m_framesArray.at(index)->getLayerID();
    qint64 count = 0;
    for (qint64 i = 0; i < index; ++i) {
        if (m_framesArray.at(i)->getLayerID() == layerId)
            ++count;
    }
    return count;
}

// Searches from the front end of the list for way 1 and above, otherwise from the back, and passes
// over sideOffset frames of the frame's layer. With that layer at 0, 2 and 4, way 1 gives 4 for
// offset 0 and 2 for offset 1.
qint64 DesignItem::getLastFrameIndex(const BaseFrame *frame, qint64 way, qint64 sideOffset) const
{
    if (!frame)
        return kNoIndex;
    const qint64 size = m_framesArray.size();
    const bool forward = way >= 1;
    qint64 met = 0;
    for (qint64 n = 0; n < size; ++n) {
        const qint64 i = forward ? size - 1 - n : n;
        // The layer test comes first, so met counts just the frames of this layer.
        if (m_framesArray.at(i)->getLayerID() == frame->getLayerID() && met++ == sideOffset)
            return i;
    }
    return kNoIndex;
}

// A way of 1 or -1 stops at the nearest frame of the same layer; other values go on to the limit
// that getLastFrameIndex gives. With the layer at 0, 2 and 4 and offset 0, the frame at 0 gets 2
// for way 1 and 4 for way 2. A frame already at the limit gets kNoIndex.
qint64 DesignItem::getNextFrameIndex(const BaseFrame *frame, qint64 way, qint64 sideOffset) const
{
    qint64 c = getFrameIndex(frame);
    const qint64 d = getLastFrameIndex(frame, way, sideOffset);
    if (c == kNoIndex || d == kNoIndex || d == c)
        return kNoIndex;
    const qint64 step = way >= 1 ? 1 : -1;
    const bool oneStep = way == 1 || way == -1;
    qint64 answer = kNoIndex;
    while (c != d) {
        c += step;
        if (c < 0 || c >= m_framesArray.size())
            break;
        if (m_framesArray.at(c)->getLayerID() == frame->getLayerID()) {
            answer = c;
            if (oneStep)
                break;
        }
    }
    return answer;
}

qint64 DesignItem::shiftFrame(const BaseFrame::Ptr &frame, qint64 way, qint64 sideOffset)
{
    const qint64 old = getFrameIndex(frame.get());
    const qint64 target = getNextFrameIndex(frame.get(), way, sideOffset);
    if (old == kNoIndex || target == kNoIndex)
        return kNoIndex;
    // relocate inserts before a position, so moving forward must aim one past the target. In A x
    // B, where x is on another layer, A goes to 3 and the result is x B A.
    const qint64 at = way >= 1 ? target + 1 : target;
    relocate(m_framesArray, frame, old, at);
    framesChanged();
    markChanged();
    return getFrameIndex(frame.get());
}

qint64 DesignItem::moveFrame(const BaseFrame::Ptr &frame, qint64 layerIndex)
{
    const qint64 position = getFrameLayerIndex(frame.get());
    if (position == kNoIndex)
        return kNoIndex;
    const bool up = position < layerIndex;
    const qint64 extreme = getLastFrameIndex(frame.get(), up ? 1 : -1, 0);
    // The end of the layer caps an upward move. With three frames in the layer, moving the first
    // to layer index 7 takes it to 2.
    const qint64 number = std::max<qint64>(0, std::min(frameIndexToLayerIndex(extreme), layerIndex));
    const qint64 d = layerIndexToFrameIndex(number, frame->getLayerID());
    const qint64 old = getFrameIndex(frame.get());
    const qint64 at = up ? d + 1 : d;
    relocate(m_framesArray, frame, old, at);
    framesChanged();
    markChanged();
    return getFrameIndex(frame.get());
}
