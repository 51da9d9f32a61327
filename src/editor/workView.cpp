#include "workView.h"

#include "DesignItem.h"
#include "DocElement.h"
#include "ToolInterface.h"

#include <QMouseEvent>
#include <QWheelEvent>

workView::workView(QWidget *parent)
    : QWidget(parent)
{
}

workView::~workView() = default;

DesignItem *workView::curDesignItem() const
{
    return m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
}

void workView::setBoundsSize(const QSizeF &size)
{
    m_bounds.setSize(size);
    update();
}

void workView::setBoundsOrigin(const QPointF &origin)
{
    m_bounds.moveTopLeft(origin);
    update();
}

QPointF workView::designPoint(const QPointF &point) const
{
    if (m_bounds.isEmpty() || width() <= 0 || height() <= 0)
        return point + m_bounds.topLeft();
    return {m_bounds.x() + point.x() * m_bounds.width() / width(),
            m_bounds.y() + point.y() * m_bounds.height() / height()};
}

QPointF workView::widgetPoint(const QPointF &point) const
{
    if (m_bounds.isEmpty() || m_bounds.width() <= 0 || m_bounds.height() <= 0)
        return point - m_bounds.topLeft();
    return {(point.x() - m_bounds.x()) * width() / m_bounds.width(),
            (point.y() - m_bounds.y()) * height() / m_bounds.height()};
}

void workView::mousePressEvent(QMouseEvent *event)
{
    if (!m_tool)
        return;
    const QPointF point = designPoint(event->position());
    if (event->button() == Qt::LeftButton)
        m_tool->mouseDown(*event, point);
    else if (event->button() == Qt::RightButton)
        m_tool->rightMouseDown(*event, point);
    else
        m_tool->otherMouseDown(*event, point);
}

void workView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The tool reads the click count from the event.
    mousePressEvent(event);
}

void workView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tool)
        return;
    const QPointF point = designPoint(event->position());
    if (event->buttons() & Qt::LeftButton)
        m_tool->mouseDragged(*event, point);
    else
        m_tool->mouseMoved(*event, point);
}

void workView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tool && event->button() == Qt::LeftButton)
        m_tool->mouseUp(*event, designPoint(event->position()));
}

void workView::wheelEvent(QWheelEvent *event)
{
    if (m_tool)
        m_tool->scrollWheel(*event);
}
