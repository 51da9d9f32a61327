/*
 * Records the calls a design item makes on its canvas and answers its questions from public
 * fields, so a test can set the stage before a call and read the outcome after it. Redraw requests
 * are only counted, and scroll points are kept in the order they came. CanvasOwner hands the
 * canvas to the item through canvasView().
 */
#pragma once

#include "CanvasView.h"
#include "CountingOwner.h"

#include <QList>

// A canvas in a scroll view that keeps what the design item sets and
// answers with what the test put in.
class FakeCanvas : public CanvasView {
public:
    bool hasScrollView() const override { return true; }
    QRectF clipBounds() const override { return clip; }
    QRectF visibleRect() const override { return visible; }
    QRectF bounds() const override { return QRectF(boundsOrigin, boundsSize); }
    void setFrameSize(const QSizeF &size) override { frameSize = size; }
    void setBoundsSize(const QSizeF &size) override { boundsSize = size; }
    void setBoundsOrigin(const QPointF &origin) override { boundsOrigin = origin; }
    // Only logs the request; neither clip nor visible moves.
    void scrollPoint(const QPointF &point) override { scrolledTo << point; }
    QRectF documentRect() const override { return document; }
    // Moves the clip area but keeps its size, and leaves visible alone, so a test that needs the
    // two to agree sets visible itself.
    void scrollClipViewTo(const QPointF &point) override { clip.moveTopLeft(point); }
    QPointF scrollerValues() const override { return scrollers; }
    bool isClipViewFlipped() const override { return true; }
    void reflectScrolledClipView() override { ++reflects; }
    QPointF mouseLocation() const override { return mouse; }
    QPointF convertToClipView(const QPointF &point) const override { return point; }
    bool hasRulers() const override { return true; }
    void setRulerOriginOffsets(const QPointF &offsets) override { rulerOffsets = offsets; }
    void redrawRulers() override { ++rulerRedraws; }
    void setDocumentCursor(CanvasCursor cursor) override { documentCursor = cursor; }
    void setCurrentCursor(CanvasCursor cursor) override { currentCursor = cursor; }
    void redraw() override { ++redraws; }

    QRectF clip{0, 0, 800, 600};
    QRectF visible{0, 0, 800, 600};
    QRectF document{0, 0, 2000, 1000};
    QPointF scrollers;
    QPointF mouse;
    QSizeF frameSize;
    // Starts as Qt's invalid size, -1 by -1, so bounds() has no area until a size is set.
    QSizeF boundsSize;
    QPointF boundsOrigin;
    QList<QPointF> scrolledTo;
    QPointF rulerOffsets;
    CanvasCursor documentCursor = CanvasCursor::Arrow;
    CanvasCursor currentCursor = CanvasCursor::Arrow;
    int reflects = 0;
    int rulerRedraws = 0;
    int redraws = 0;
};

// A document content whose selected design item shows on the canvas.
class CanvasOwner : public CountingOwner {
public:
    CanvasView *canvasView() const override { return canvas; }
    // Borrowed, not owned; null until the test sets it.
    FakeCanvas *canvas = nullptr;
};
