/*
 * Builds the geometry that text flow and clipping take from the frames. For a text frame,
 * visibleFramesAbove supplies the frames drawn over it from an order kept in m_framesAbove, which
 * it rebuilds when the layers or the frame count differ. wrappingFramesAbove narrows these to
 * frames with text wrap, and getOverPathsForTextFrame turns them and the label's edges into
 * obstacles. getDiffPathForTextFrame instead cuts the frames above out of the text's own path. The
 * later methods gather paths or bounds over many frames, with isFramePickable as the shared filter
 * for hidden ones.
 */
#include "DesignItem.h"

// Paths made of the frames: the obstacles text wraps around, unions and
// differences for clipping, and bounds.

namespace {
constexpr double kWrapFlatness = 6;

// Changes the path in place. Without a turn, or without an underlying path, it leaves everything
// as it is, so callers can hand over their optional unchecked.
void turnPath(MyBezierPath &path, const std::optional<QTransform> &turn)
{
    if (turn && path.path())
        path.path()->transformUsingAffineTransform(*turn);
}

// Sets the flatness on the argument itself and hands that same object back when flattening yields
// nothing. The argument must not be null; the result may be the argument.
MyBezierPath::Ptr flattened(const MyBezierPath::Ptr &path)
{
    path->setFlatness(kWrapFlatness);
    MyBezierPath::Ptr flat = path->bezierPathByFlatteningPath();
    return flat ? flat : path;
}

// The closed rectangle traced from the corner on the side of start (seen
// from center) on both axes. A start level with the centre (the first point
// of an oval) counts as lying right of or below it: the obstacle is filled
// even-odd, so the corner only sets the direction.
MyBezierPath::Ptr rectangleFromCorner(const QRectF &rect, const QPointF &start, const QPointF &center)
{
    const QList<QPointF> cycle = {rect.topLeft(), rect.bottomLeft(), rect.bottomRight(), rect.topRight()};
    const bool left = start.x() < center.x();
    const bool top = start.y() < center.y();
    qsizetype first = 0;
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        // With a rectangle from 0,0 to 100,50, centre 50,25 and start 80,10, left is false and top
        // is true: index 3, the top right corner, is picked and the path runs on to top left,
        // bottom left and bottom right. If the rectangle has no width, a start on the right
        // matches no corner and index 0 stands.
        if ((cycle[i].x() == rect.left()) == left && (cycle[i].y() == rect.top()) == top)
            first = i;
    }
    MyBezierPath::Ptr path = MyBezierPath::bezierPath();
    path->moveToPoint(cycle[first]);
    for (qsizetype n = 1; n < cycle.size(); ++n)
        path->lineToPoint(cycle[(first + n) % cycle.size()]);
    path->closePath();
    return path;
}
} // namespace

// Hidden frames drop out only while m_hiddenFramesNotToSelect is set. Wrapping and clipping use
// this test as well as picking, so the flag also affects how text flows.
bool DesignItem::isFramePickable(const BaseFrame &frame) const
{
    return !m_hiddenFramesNotToSelect || frame.isVisible1();
}

// Needed after a change that keeps both the frame count and the layer states, such as two frames
// swapping places: visibleFramesAbove hands only those two to its check and would go on using the
// old order.
void DesignItem::framesChanged()
{
    m_framesAbove.reset();
}

FramesAbove::Range DesignItem::visibleFramesAbove(const BaseFrame &frame) const
{
    // Above means later in the drawing order of all layers, so that a frame
    // on a hidden layer still lies above the layers below its own. The
    // layers are compared each time, since their visibility changes through
    // their buttons too; the frame list and the frames' layers drop the
    // order when they change.
    QList<FramesAbove::LayerState> layers;
    layers.reserve(m_layersArray.size());
    for (qsizetype i = 0; i < m_layersArray.size(); ++i) {
        const LayerItem *layer = m_layersArray.at(i).get();
        layers.append({layer, layer->getID(), isLayerDrawn(i)});
    }
    if (!m_framesAbove || !m_framesAbove->isFor(m_framesArray.size(), layers))
        m_framesAbove = std::make_shared<const FramesAbove>(m_framesArray, layers);
    return m_framesAbove->above(frame);
}

QList<const BaseFrame *> DesignItem::wrappingFramesAbove(const BaseFrame &frame) const
{
    const auto wraps = [this](const BaseFrame &other) { return other.getTextWrap() != 0 && isFramePickable(other); };
    // Has to come first even when the cached places are used: this call brings m_framesAbove up to
    // date, and the comparison below relies on that.
    const FramesAbove::Range above = visibleFramesAbove(frame);
    QList<const BaseFrame *> wrapping;
    if (m_drawPasses == 0) {
        for (const BaseFrame::Ptr &other : above) {
            if (wraps(*other))
                wrapping.append(other.get());
        }
        return wrapping;
    }
    // During a draw pass the wrapping frames are picked once for the whole order and reused for
    // each text frame. Only a new order object triggers a new pick here; a changed wrap setting or
    // visibility of a frame does not.
    if (!m_passWrapping || m_passWrapping->order != m_framesAbove) {
        PassWrapping picked{m_framesAbove, {}};
        qsizetype place = 0;
        for (const BaseFrame::Ptr &other : m_framesAbove->drawn()) {
            if (wraps(*other))
                picked.places.append(place);
            ++place;
        }
        m_passWrapping = std::move(picked);
    }
    const FramesAbove::Range all = m_framesAbove->drawn();
    for (const qsizetype place : std::as_const(m_passWrapping->places)) {
        // The places ascend, and the frames above are taken to be the first above.size() entries
        // of the drawn order. With places 0, 3 and 5 and four frames above, 0 and 3 are kept and
        // the loop ends at 5.
        if (place >= above.size())
            break;
        wrapping.append(all.begin()[place].get());
    }
    return wrapping;
}

QList<OverlayPath> DesignItem::getOverPathsForTextFrame(const BaseFrame &frame) const
{
    QList<OverlayPath> obstacles;
    const MyBezierPath::Ptr textPath = frame.getBezierPath(nullptr);
    // Without a text path the bounds are empty and intersect nothing, so the result holds no
    // frames, only the label's obstacles.
    const QRectF textBounds = textPath ? textPath->bounds() : QRectF();
    std::optional<QTransform> turn;
    // Obstacles are turned back by the frame's summed rotation, so that they fit text laid out as
    // if the frame were not rotated.
    if (frame.getSumRotation() != 0)
        turn = frame.getTransformAngelReverse(std::nullopt, true);

    const DesignElement *label = m_designElement.get();
    if (label && label->getWrapMargin() && frame.getTextWrapMargin() != 0) {
        if (label->getInnerDiameter() > 0 && label->getInnerMargin() > 0) {
            MyBezierPath::Ptr hole = MyBezierPath::bezierPathWithOvalInRect(label->getInnerFrameT());
            // A negative inset widens the hole by the margin, which keeps the text that far from
            // its edge.
            hole->insetPathBy(-label->getInnerMargin());
            // Turned like every other obstacle, so that it meets the text
            // where the outside and the frames do.
            turnPath(*hole, turn);
            obstacles.append({flattened(hole), 2, frame.wrapExtraSpace()});
        }
        if (MyBezierPath::Ptr outline = label->getOuterBezierPath()) {
            const bool margin = label->getOuterDiameter() > 0 && label->getOuterMargin() > 0;
            // An outer margin of 5 gives an inset of 3. Without a margin the inset is -2, so the
            // outline lies 2 outside the label's edge.
            outline->insetPathBy(margin ? label->getOuterMargin() - 2 : -2);
            outline = flattened(outline);
            outline->closePath();
            // Everything between the label's frame and its outline; the
            // frame is known with or without a window.
            const QRectF outside = label->getFrameT().united(outline->bounds());
            QPointF points[3];
            outline->elementAtIndex(0, points);
            MyBezierPath::Ptr path = rectangleFromCorner(outside, points[0], outline->bounds().center());
            // A point between rectangle and outline is enclosed once and blocks text; a point
            // inside the outline is enclosed twice and stays free.
            path->setWindingRule(BezierPath::WindingRule::EvenOdd);
            path->appendBezierPath(outline.get());
            turnPath(*path, turn);
            obstacles.append({path, 2, frame.wrapExtraSpace()});
        }
    }

    // A frame inside a real parent, such as a group, meets only the label's obstacles. The
    // selection is also a parent but does not count as one here.
    const BaseFrame *parent = frame.getParentFrame();
    if (parent && parent->getFrameType() != BaseFrame::Selection)
        return obstacles;
    for (const BaseFrame *above : wrappingFramesAbove(frame)) {
        const BaseFrame &other = *above;
        MyBezierPath::Ptr path = other.getBezierPath(nullptr);
        // Tested before the turn, because textBounds comes from the text path as it lies on the
        // label.
        if (!path || !path->bounds().intersects(textBounds))
            continue;
        turnPath(*path, turn);
        path->closePath();
        obstacles.append({flattened(path), other.getTextRunaroundMode(), other.wrapExtraSpace()});
    }
    return obstacles;
}

// Unlike the obstacles, this takes every pickable frame above, whether or not it has text wrap.
// Returns null only when the frame has no path.
MyBezierPath::Ptr DesignItem::getDiffPathForTextFrame(const BaseFrame &frame) const
{
    MyBezierPath::Ptr textPath = frame.getBezierPath(nullptr);
    if (!textPath)
        return nullptr;
    for (const BaseFrame::Ptr &above : visibleFramesAbove(frame)) {
        const BaseFrame &other = *above;
        if (!isFramePickable(other))
            continue;
        const MyBezierPath::Ptr path = other.getBezierPath(nullptr);
        if (path && path->bounds().intersects(textPath->bounds())) {
            // Each cut works on what the earlier ones left. When the difference yields no path,
            // the text path stays as it was before this frame.
            if (MyBezierPath::Ptr rest = textPath->pathFromDifferenceWithPath(path.get()))
                textPath = rest;
        }
    }
    textPath->closePath();
    textPath = flattened(textPath);
    // Turned last, since the frames above had to be subtracted in the label's own coordinates.
    if (frame.getRotation1() != 0)
        turnPath(*textPath, frame.getTransformAngelReverse(std::nullopt, false));
    return textPath;
}

// Walks the whole frame list from last to first without asking whether a layer is drawn. The paths
// keep their own flatness instead of kWrapFlatness.
QList<MyBezierPath::Ptr> DesignItem::getFlattenedFramesPaths() const
{
    QList<MyBezierPath::Ptr> paths;
    for (qsizetype i = m_framesArray.size() - 1; i >= 0; --i) {
        const BaseFrame &frame = *m_framesArray.at(i);
        if (!isFramePickable(frame))
            continue;
        if (const MyBezierPath::Ptr path = frame.getBezierPath(nullptr))
            paths.append(path->bezierPathByFlatteningPath());
    }
    return paths;
}

MyBezierPath::Ptr DesignItem::getUnionFramesPath() const
{
    MyBezierPath::Ptr path;
    for (qsizetype i = m_framesArray.size() - 1; i >= 0; --i) {
        const BaseFrame &frame = *m_framesArray.at(i);
        // Each frame is handed the path gathered so far and its answer replaces it. The result
        // stays null when no frame is pickable.
        if (isFramePickable(frame))
            path = frame.getBezierPath(path);
    }
    return path;
}

// Collects what sticks out of the label from frames whose bounds meet the label's, line width
// included. The pieces are appended, not united, so overlapping ones remain separate. Null means
// that nothing was collected.
MyBezierPath::Ptr DesignItem::getDiffUnionFramesPath(const MyBezierPath *labelPath) const
{
    if (!labelPath)
        return nullptr;
    MyBezierPath::Ptr result;
    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        const MyBezierPath::Ptr path = isFramePickable(*frame) ? frame->getBezierPathWithLineWidth(nullptr) : nullptr;
        if (!path || !path->bounds().intersects(labelPath->bounds()))
            continue;
        if (const MyBezierPath::Ptr outside = path->pathFromDifferenceWithPath(labelPath)) {
            if (!result)
                result = MyBezierPath::bezierPath();
            result->appendBezierPath(outside.get());
        }
    }
    return result;
}

MyBezierPath::Ptr DesignItem::getDiffUnionFramesPath2(const MyBezierPath *labelPath) const
{
    if (!labelPath)
        return nullptr;
    MyBezierPath::Ptr result;
    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        const MyBezierPath::Ptr path = isFramePickable(*frame) ? frame->getBezierPathWithLineWidth(nullptr) : nullptr;
        // The reverse of the test in getDiffUnionFramesPath: these frames lie wholly beside the
        // label's bounds and are taken uncut, so no frame lands in both results.
        if (!path || path->bounds().intersects(labelPath->bounds()))
            continue;
        if (!result)
            result = MyBezierPath::bezierPath();
        result->appendBezierPath(path.get());
    }
    return result;
}

QRectF DesignItem::getBoundFramesAllLayers(bool selectedOnly) const
{
    MyBezierPath::Ptr path;
    if (selectedOnly) {
        path = m_selectedFrame ? m_selectedFrame->getSubFramePathBounds(true, true) : nullptr;
    } else {
        path = MyBezierPath::bezierPath();
        // Despite the method's name, only frames on drawn layers count.
        for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
            if (!isFramePickable(*frame))
                continue;
            if (const MyBezierPath::Ptr part = frame->getFramePathTranformed1())
                path->appendBezierPath(part.get());
        }
    }
    // A path of fewer than two elements has no extent, so the caller gets an empty rectangle.
    if (!path || path->elementCount() < 2)
        return QRectF();
    return path->bounds();
}
