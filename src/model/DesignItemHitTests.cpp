/*
 * Finds frames under a point or inside a rectangle. The point queries go through topFrameAt, which
 * walks the selected layer from its last frame down and returns the first that is pickable, lies
 * under the point and passes the caller's test.
 */
#include "DesignItem.h"

// Picking frames of the selected layer by point or rubber band, topmost first.

BaseFrame::Ptr DesignItem::topFrameAt(const QPointF &point, const std::function<bool(const BaseFrame &)> &accept) const
{
    const QList<BaseFrame::Ptr> frames = getSelectedLayerFrames();
    for (qsizetype i = frames.size() - 1; i >= 0; --i) {
        const BaseFrame::Ptr &frame = frames.at(i);
        // The caller's test comes last, so it sees only pickable frames under the point, from the
        // top down. frameNextFromSelectedFrame relies on this because its test keeps state.
        if (isFramePickable(*frame) && frame->isPtInFramePath(point) && accept(*frame))
            return frame;
    }
    return nullptr;
}

BaseFrame::Ptr DesignItem::frameFromPoint(const QPointF &point) const
{
    return topFrameAt(point, [](const BaseFrame &) { return true; });
}

BaseFrame::Ptr DesignItem::selectedFrameFromPoint(const QPointF &point) const
{
    return topFrameAt(point, [this](const BaseFrame &frame) { return isFrameSelected(&frame); });
}

BaseFrame::Ptr DesignItem::textframeFromPoint(const QPointF &point) const
{
    return topFrameAt(point, [](const BaseFrame &frame) { return frame.isTextFrameType() && frame.isTextView(); });
}

BaseFrame::Ptr DesignItem::frameNextFromSelectedFrame(const QPointF &point) const
{
    // Below the topmost selected frame under the point, the next one that
    // is not selected: clicking through a stack.
    bool passedSelected = false;
    return topFrameAt(point, [this, &passedSelected](const BaseFrame &frame) {
        const bool selected = isFrameSelected(&frame);
        if (passedSelected && !selected)
            return true;
        // With A and B selected above an unselected C, A sets the flag, B is passed over and C is
        // returned. Unselected frames above A are skipped, and without a selected frame the result
        // is null.
        passedSelected = passedSelected || selected;
        return false;
    });
}

bool DesignItem::underSelectedFrame(const QPointF &point) const
{
    return bool(selectedFrameFromPoint(point));
}

bool DesignItem::underSelectedFrame2(const QPointF &point, bool *isEditPath) const
{
    const BaseFrame::Ptr frame = selectedFrameFromPoint(point);
    // The flag is written only when a frame was hit, so the caller has to initialise it.
    if (frame && isEditPath)
        *isEditPath = frame->isEditingPath();
    return bool(frame);
}

bool DesignItem::underFrame(const QPointF &point) const
{
    return bool(frameFromPoint(point));
}

void DesignItem::selectFramesFromRect(const QRectF &rect)
{
    refreshMode(true);
    // The old selection goes first, so a rectangle that catches nothing leaves nothing selected.
    unselectSelectedFrames(std::nullopt);
    QList<BaseFrame::Ptr> inside;
    for (const BaseFrame::Ptr &frame : getSelectedLayerFrames()) {
        if (isFramePickable(*frame) && frame->isRectInFramePath(rect))
            inside.append(frame);
    }
    addSelectedFrames(inside);
    refreshMode(false);
    refreshWorkView();
    refreshInfo();
}
