/*
 * Lets code that knows only the CanvasView interface size, scroll and query the canvas. Sizes,
 * bounds and conversions go to the workView, scrolling and rulers to its scroll view. The scroll
 * view may be null: the calls that change it then do nothing, and the queries fall back to the
 * whole widget, zero or false.
 */
#include "WorkViewCanvas.h"

#include "MyScrollView.h"
#include "QarUtils.h"
#include "workView.h"

#include <QScrollBar>

QCursor WorkViewCanvas::cursorFor(CanvasCursor cursor)
{
    switch (cursor) {
    case CanvasCursor::ResizeVertical:
        // The system's resize cursor stands in when the image cannot be had.
        return QarUtils::getImageCursor(QStringLiteral("resizeCursorV"), 9, 9).value_or(QCursor(Qt::SizeVerCursor));
    case CanvasCursor::ResizeHorizontal:
        return QarUtils::getImageCursor(QStringLiteral("resizeCursorH"), 9, 9).value_or(QCursor(Qt::SizeHorCursor));
    case CanvasCursor::Disappearing:
        return QCursor(Qt::ForbiddenCursor);
    case CanvasCursor::Arrow:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

bool WorkViewCanvas::hasScrollView() const
{
    return m_view.scrollView() != nullptr;
}

QRectF WorkViewCanvas::clipBounds() const
{
    const MyScrollView *scroll = m_view.scrollView();
    if (!scroll)
        return QRectF(QPointF(), QSizeF(m_view.size()));
    return QRectF(scroll->scrollPosition(), QSizeF(scroll->clipSize()));
}

QRectF WorkViewCanvas::visibleRect() const
{
    // The clip area can reach past a canvas smaller than it, so only the shared part counts.
    const QRectF shown = clipBounds().intersected(documentRect());
    if (shown.isEmpty())
        return QRectF();
    // Pixels become design coordinates corner by corner: with bounds 400 wide from 0 on a widget
    // 800 wide, pixels 100 to 300 give 50 to 150.
    return QRectF(m_view.designPoint(shown.topLeft()), m_view.designPoint(shown.bottomRight()));
}

QRectF WorkViewCanvas::bounds() const
{
    return m_view.bounds();
}

void WorkViewCanvas::setFrameSize(const QSizeF &size)
{
    m_view.setFrameSize(size);
}

void WorkViewCanvas::setBoundsSize(const QSizeF &size)
{
    m_view.setBoundsSize(size);
}

void WorkViewCanvas::setBoundsOrigin(const QPointF &origin)
{
    // Changes which design point lies at the widget's top left; the widget itself does not move.
    m_view.setBoundsOrigin(origin);
}

void WorkViewCanvas::scrollPoint(const QPointF &point)
{
    // The point is in design coordinates, while scrollClipViewTo takes pixels.
    scrollClipViewTo(m_view.widgetPoint(point));
}

QRectF WorkViewCanvas::documentRect() const
{
    return QRectF(QPointF(), QSizeF(m_view.size()));
}

void WorkViewCanvas::scrollClipViewTo(const QPointF &point)
{
    if (MyScrollView *scroll = m_view.scrollView())
        scroll->scrollTo(point);
}

QPointF WorkViewCanvas::scrollerValues() const
{
    const MyScrollView *scroll = m_view.scrollView();
    if (!scroll)
        return QPointF();
    // The bar's position from 0 to 1: a value of 50 in a range of 0 to 200 gives 0.25. A bar with
    // no range gives 0, which avoids dividing by zero.
    auto fraction = [](const QScrollBar *bar) {
        return bar->maximum() > bar->minimum()
                   ? double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum())
                   : 0.0;
    };
    return QPointF(fraction(scroll->horizontalScrollBar()), fraction(scroll->verticalScrollBar()));
}

void WorkViewCanvas::reflectScrolledClipView()
{
    if (MyScrollView *scroll = m_view.scrollView())
        scroll->reflectScrolledClipView();
}

QPointF WorkViewCanvas::mouseLocation() const
{
    // Reads the pointer's position now, not that of an event, so it can lie outside the canvas.
    return m_view.designPoint(m_view.mapFromGlobal(QCursor::pos()));
}

QPointF WorkViewCanvas::convertToClipView(const QPointF &point) const
{
    return m_view.widgetPoint(point);
}

bool WorkViewCanvas::hasRulers() const
{
    return m_view.scrollView() && m_view.scrollView()->rulersVisible();
}

void WorkViewCanvas::setRulerOriginOffsets(const QPointF &offsets)
{
    if (MyScrollView *scroll = m_view.scrollView())
        scroll->setRulerOriginOffsets(offsets);
}

void WorkViewCanvas::redrawRulers()
{
    if (MyScrollView *scroll = m_view.scrollView())
        scroll->redrawRulers();
}

void WorkViewCanvas::setDocumentCursor(CanvasCursor cursor)
{
    m_view.setCursor(cursorFor(cursor));
}

void WorkViewCanvas::setCurrentCursor(CanvasCursor cursor)
{
    // Both cursor setters act on the same widget, so the later call wins.
    m_view.setCursor(cursorFor(cursor));
}

void WorkViewCanvas::redraw()
{
    m_view.update();
}
