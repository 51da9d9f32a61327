#include "BaseFrame.h"

#include "FrameHost.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <QSet>

// ---- The sub-frame list ---------------------------------------------------------

BaseFrame *BaseFrame::getSubFrame(qint64 index) const
{
    if (index < 0 || index >= m_sub_frames.size())
        return nullptr;
    return m_sub_frames[index].get();
}

qint64 BaseFrame::getSubFrameIndex(const BaseFrame *frame) const
{
    if (!frame)
        return kNone;
    for (qsizetype i = 0; i < m_sub_frames.size(); ++i) {
        if (m_sub_frames[i].get() == frame)
            return i;
    }
    return kNone;
}

// Both look frames up in a set, so that taking in or letting go every frame
// of a design item at once (as restoring its text chains does) stays linear.
void BaseFrame::addSubFrames(const QList<Ptr> &frames)
{
    QSet<const BaseFrame *> held;
    held.reserve(m_sub_frames.size() + frames.size());
    for (const Ptr &sub : std::as_const(m_sub_frames))
        held.insert(sub.get());
    for (const Ptr &frame : frames) {
        if (!frame)
            continue;
        frame->m_parentFrame = this;
        if (!held.contains(frame.get())) {
            held.insert(frame.get());
            m_sub_frames.append(frame);
        }
    }
    resetKnob();
}

void BaseFrame::delSubFrames(const std::optional<QList<Ptr>> &frames, bool fromParent)
{
    const QList<Ptr> list = frames.value_or(m_sub_frames);
    QSet<const BaseFrame *> gone;
    gone.reserve(list.size());
    for (const Ptr &frame : list) {
        if (!frame)
            continue;
        if (frame->m_parentFrame == this)
            frame->m_parentFrame = m_parentFrame;
        gone.insert(frame.get());
    }
    m_sub_frames.removeIf([&gone](const Ptr &sub) { return sub && gone.contains(sub.get()); });
    // Taking the frames out of the design item's own list is the design
    // item's part of a deletion; it does so after this call.
    Q_UNUSED(fromParent);
    resetKnob();
}

// ---- Paths of all sub-frames ------------------------------------------------------

MyBezierPath::Ptr BaseFrame::getSubFramePath(bool transformed, bool withParent) const
{
    if (m_sub_frames.isEmpty())
        return nullptr;
    MyBezierPath::Ptr path = MyBezierPath::bezierPath();
    for (const Ptr &sub : m_sub_frames) {
        const MyBezierPath::Ptr part = transformed ? sub->getFramePathTransformed(withParent) : sub->getFramePathCopy();
        if (part)
            path->appendBezierPath(part.get());
    }
    return path;
}

MyBezierPath::Ptr BaseFrame::getSubFramePathBounds(bool transformed, bool withParent) const
{
    const MyBezierPath::Ptr path = getSubFramePath(transformed, withParent);
    return path ? MyBezierPath::bezierPathWithRect(path->bounds()) : nullptr;
}

QRectF BaseFrame::getSubFrameBoundsTransformed() const
{
    const MyBezierPath::Ptr path = getSubFramePathBounds(true, true);
    return path ? path->bounds() : QRectF();
}

MyBezierPath::Ptr BaseFrame::getUnionSubFramesPath() const
{
    // A frame's own outline stands alone: appended to the empty rectangle
    // it would carry a stray point at the origin into every bounds.
    if (m_sub_frames.isEmpty()) {
        if (MyBezierPath::Ptr own = getFramePathTransformed(true); own && own->elementCount() > 0)
            return own;
        return MyBezierPath::bezierPathWithRect(QRectF());
    }
    MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF());
    for (const Ptr &sub : m_sub_frames) {
        const MyBezierPath::Ptr part = sub->getUnionSubFramesPath();
        if (MyBezierPath::Ptr joined = path->pathFromUnionWithPath(part.get()))
            path = joined;
    }
    return path;
}

// ---- Combining ----------------------------------------------------------------------

namespace {
bool isEmptyOutline(const MyBezierPath *path)
{
    return !path || path->testclass() || path->elementCount() == 0;
}
} // namespace

BaseFrame::Ptr BaseFrame::getCombinedSubFrames(qint64 mode)
{
    MyBezierPath::Ptr combined;
    BaseFrame *base = nullptr;
    qint64 firstIndex = kNone;
    bool first = true;
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        if (sub->isTextFrameType())
            continue;
        const MyBezierPath::Ptr outline = sub->getUnionSubFramesPath();
        if (first) {
            first = false;
            firstIndex = sub->saveArrayIndex();
            base = sub->get1BezierFrame();
            combined = outline;
            continue;
        }
        if (isEmptyOutline(combined.get())) {
            // Nothing so far: a union or exclusive or goes on with the next
            // outline; a difference or intersection stays empty.
            if (mode != 2 && mode != 3)
                break;
            combined = outline;
            continue;
        }
        switch (mode) {
        case 0: combined = combined->pathFromDifferenceWithPath(outline.get()); break;
        case 1: combined = combined->pathFromIntersectionWithPath(outline.get()); break;
        case 2: combined = combined->pathFromExclusiveOrWithPath(outline.get()); break;
        case 3: combined = combined->pathFromUnionWithPath(outline.get()); break;
        default: break;
        }
        // Nothing left of a difference: the further outlines can only take
        // more away.
        if (mode == 0 && isEmptyOutline(combined.get()))
            return nullptr;
    }
    // An empty result of any kind makes no frame: the originals must stay
    // rather than give way to a frame nobody can see.
    if (isEmptyOutline(combined.get()) || !base)
        return nullptr;
    Ptr result = base->copyWithZone();
    result->setFramePath(combined.get());
    result->resetTransform1();
    result->setArrayIndex(firstIndex);
    return result;
}

// ---- Images and colours --------------------------------------------------------------

QList<double> BaseFrame::getSubFrameImageIDArray(QList<double> ids) const
{
    for (const Ptr &sub : m_sub_frames)
        ids = sub->getSubFrameImageIDArray(ids);
    for (const double id : {m_imageID, m_imageMaskID}) {
        if (id != 0 && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void BaseFrame::swapFillStrokeColors()
{
    // Groups and the selection hold no colours of their own worth keeping:
    // exchanging at their level would write one member's colours (or the
    // mixed marker) over every other member. Only leaf frames swap.
    if (hasSubFrames()) {
        const UndoGrouping group(undoManager());
        for (const Ptr &sub : std::as_const(m_sub_frames))
            sub->swapFillStrokeColors();
    } else {
        swapOwnColors();
    }
    m_isChanged = true;
}

void BaseFrame::swapOwnColors()
{
    const std::optional<MyColor> fill = m_fillColor;
    const std::optional<MyColor> line = m_lineColor;
    const UndoGrouping group(undoManager());
    setFrameFillColor(line);
    setLineColor(fill);
}
