#pragma once

#include "CanvasView.h"

#include <QCursor>

class workView;

// The canvas as the design items see it: its size, bounds and scroll
// position inside the scroll view, its rulers and its cursors. Clip-view
// coordinates are the canvas's pixels; the scroll position is the visible
// area's top left in them.
class WorkViewCanvas : public CanvasView {
public:
    explicit WorkViewCanvas(workView &view) : m_view(view) {}

    // Our cursor for each cursor the model asks for.
    static QCursor cursorFor(CanvasCursor cursor);

    bool hasScrollView() const override;
    QRectF clipBounds() const override;
    QRectF visibleRect() const override;
    QRectF bounds() const override;
    void setFrameSize(const QSizeF &size) override;
    void setBoundsSize(const QSizeF &size) override;
    void setBoundsOrigin(const QPointF &origin) override;
    void scrollPoint(const QPointF &point) override;
    QRectF documentRect() const override;
    void scrollClipViewTo(const QPointF &point) override;
    QPointF scrollerValues() const override;
    bool isClipViewFlipped() const override { return true; }
    void reflectScrolledClipView() override;
    QPointF mouseLocation() const override;
    QPointF convertToClipView(const QPointF &point) const override;
    bool hasRulers() const override;
    void setRulerOriginOffsets(const QPointF &offsets) override;
    void redrawRulers() override;
    void setDocumentCursor(CanvasCursor cursor) override;
    void setCurrentCursor(CanvasCursor cursor) override;
    void redraw() override;

private:
    workView &m_view;
};
