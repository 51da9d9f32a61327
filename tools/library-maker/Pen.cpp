/*
 * Draws shapes and strokes on a painter. The closed shapes build a path and pass it to fill, which
 * sets both brush and pen on every call, so no state from an earlier drawing leaks in; open lines
 * make their own pen. The painter keeps the last pen and brush afterwards.
 */
#include "Pen.h"

QPen Pen::outlinePen() const
{
    QPen pen(m_ink, m_width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void Pen::fill(const QPainterPath &path, const QColor &color, bool outline)
{
    p.setBrush(color);
    p.setPen(outline ? outlinePen() : QPen(Qt::NoPen));
    p.drawPath(path);
}

void Pen::circle(const QPointF &c, double r, const QColor &color, bool outline)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    fill(path, color, outline);
}

void Pen::ellipse(const QRectF &r, const QColor &color, bool outline)
{
    QPainterPath path;
    path.addEllipse(r);
    fill(path, color, outline);
}

void Pen::rect(const QRectF &r, const QColor &color, double radius, bool outline)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    fill(path, color, outline);
}

void Pen::poly(const QList<QPointF> &points, const QColor &color, bool outline)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    fill(path, color, outline);
}

void Pen::line(const QPointF &a, const QPointF &b, double width, const QColor &color)
{
    // An invalid colour stands for the ink and a width of 0 or less for the pen's own.
    QPen pen(color.isValid() ? color : m_ink, width > 0 ? width : m_width);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

void Pen::stroke(const QPainterPath &path, double width, const QColor &color)
{
    QPen pen(color.isValid() ? color : m_ink, width > 0 ? width : m_width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // drawPath would otherwise fill the open curve with the brush of the last shape.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
