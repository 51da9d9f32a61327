/*
 * Paints the grip's three squares and its optional edge line over the plain widget; the edge is
 * fixed at construction.
 */
#include "SlideColorValuesButton.h"

#include <QPainter>

SlideColorValuesButton::SlideColorValuesButton(QWidget *parent, Edge edge)
    : BaseColoredButton(parent)
    , m_edge(edge)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void SlideColorValuesButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPointF centre(float(width() / 2.0), float(height() / 2.0));
    const QColor dots = isDown() ? Qt::white : Qt::darkGray;
    // Each square is 2 x 2 around its centre: at height 40 their tops lie at 11, 19 and 27.
    for (const qreal dy : {-8.0, 0.0, 8.0})
        painter.fillRect(QRectF(centre.x() - 1, centre.y() + dy - 1, 2, 2), dots);
    if (m_edge == Edge::None)
        return;
    const int x = m_edge == Edge::Right ? width() - 1 : 0;
    painter.fillRect(QRect(x, 0, 1, height()), Qt::black);
}
