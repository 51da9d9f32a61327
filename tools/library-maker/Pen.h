#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

// A small drawing vocabulary over QPainter for the library's pictures: shapes
// filled in a colour with the picture's ink outline.
class Pen {
public:
    Pen(QPainter &painter, const QColor &ink, double width) : p(painter), m_ink(ink), m_width(width) {}

    void fill(const QPainterPath &path, const QColor &color, bool outline = true);
    void circle(const QPointF &c, double r, const QColor &color, bool outline = true);
    void ellipse(const QRectF &rect, const QColor &color, bool outline = true);
    void rect(const QRectF &rect, const QColor &color, double radius = 0, bool outline = true);
    void poly(const QList<QPointF> &points, const QColor &color, bool outline = true);
    // A stroke of the ink (or the colour) with round ends.
    void line(const QPointF &a, const QPointF &b, double width = 0, const QColor &color = QColor());
    void stroke(const QPainterPath &path, double width = 0, const QColor &color = QColor());
    QColor ink() const { return m_ink; }
    double width() const { return m_width; }

    QPainter &p;

private:
    QPen outlinePen() const;
    QColor m_ink;
    double m_width;
};
