#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The cursors the design item asks the canvas for. The canvas maps them to
// its own: ResizeVertical is the image cursor "resizeCursorV" and
// ResizeHorizontal "resizeCursorH", both with the hot spot at 9, 9;
// Disappearing is the platform's disappearing-item cursor.
enum class CanvasCursor { Arrow, ResizeVertical, ResizeHorizontal, Disappearing };

// What a design item needs of the canvas that shows it and of the scroll
// view around it. The canvas is flipped (y down) and its bounds are in
// design coordinates (points); the clip view's bounds are in the canvas's
// frame coordinates (the zoomed view), as are the document rectangle and
// the scroll positions. The document window implements it and hands it out
// through the document content (DesignItemOwner::canvasView); without one
// every canvas operation of the design item does nothing.
class CanvasView {
public:
    virtual ~CanvasView() = default;

    // False while the canvas is not inside a scroll view.
    virtual bool hasScrollView() const = 0;
    // The clip view's bounds: origin is the scroll position, size the
    // visible size.
    virtual QRectF clipBounds() const = 0;
    // The part of the canvas that shows, in design coordinates.
    virtual QRectF visibleRect() const = 0;
    // The canvas's bounds (design coordinates).
    virtual QRectF bounds() const = 0;
    virtual void setFrameSize(const QSizeF &size) = 0;
    virtual void setBoundsSize(const QSizeF &size) = 0;
    virtual void setBoundsOrigin(const QPointF &origin) = 0;
    // Scrolls so that the canvas point (design coordinates) is the visible
    // area's origin.
    virtual void scrollPoint(const QPointF &point) = 0;
    // The document view's frame in clip-view coordinates.
    virtual QRectF documentRect() const = 0;
    // Scrolls the clip view to a point of its own coordinates.
    virtual void scrollClipViewTo(const QPointF &point) = 0;
    // The horizontal and vertical scrollers' values, each 0..1.
    virtual QPointF scrollerValues() const = 0;
    virtual bool isClipViewFlipped() const = 0;
    // The scroll view follows its clip view and redraws.
    virtual void reflectScrolledClipView() = 0;
    // The mouse position of the current event, in design coordinates.
    virtual QPointF mouseLocation() const = 0;
    // A canvas point (design coordinates) in clip-view coordinates.
    virtual QPointF convertToClipView(const QPointF &point) const = 0;

    // Rulers: false while either ruler is missing.
    virtual bool hasRulers() const = 0;
    // The horizontal ruler's origin offset is x, the vertical one's y.
    virtual void setRulerOriginOffsets(const QPointF &offsets) = 0;
    virtual void redrawRulers() = 0;

    // The cursor the scroll view shows over the canvas.
    virtual void setDocumentCursor(CanvasCursor cursor) = 0;
    // The cursor shown now, until the pointer moves on.
    virtual void setCurrentCursor(CanvasCursor cursor) = 0;
    // Marks the canvas for redrawing.
    virtual void redraw() = 0;
};
