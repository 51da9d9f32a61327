/*
 * Composes an optional matrix and hands it to points or painters. The translate, scale and rotate
 * calls go through prepend, so the newest acts first on a point; appendTransform is the one that
 * adds at the far end.
 */
#include "MyAffineTransform.h"

#include <QPainter>
#include <QtMath>

MyAffineTransform MyAffineTransform::empty()
{
    MyAffineTransform t;
    t.m_transform = QTransform();
    return t;
}

void MyAffineTransform::prepend(const QTransform &operation)
{
    if (m_transform)
        m_transform = operation * *m_transform;
}

void MyAffineTransform::translate(float tx, float ty)
{
    prepend(QTransform::fromTranslate(tx, ty));
}

void MyAffineTransform::scale(float sx, float sy)
{
    prepend(QTransform::fromScale(sx, sy));
}

void MyAffineTransform::rotateDegrees(float degrees)
{
    rotateRadian(float(qDegreesToRadians(double(degrees))));
}

void MyAffineTransform::rotateRadian(float radians)
{
    // Counter-clockwise from +x towards +y in a y-up space.
    const double c = std::cos(double(radians));
    const double s = std::sin(double(radians));
    // Rows are the images of the axes: at 90 degrees (1, 0) goes to (0, 1) and (0, 1) to (-1, 0).
    prepend(QTransform(c, s, -s, c, 0, 0));
}

void MyAffineTransform::appendTransform(const MyAffineTransform &other)
{
    // If either side holds no matrix, this transform stays as it was.
    if (m_transform && other.m_transform)
        m_transform = *m_transform * *other.m_transform;
}

QPointF MyAffineTransform::transformPoint(const QPointF &point) const
{
    return m_transform ? m_transform->map(point) : point;
}

void MyAffineTransform::set(QPainter &painter) const
{
    if (m_transform)
        painter.setTransform(*m_transform);
}

void MyAffineTransform::concat(QPainter &painter) const
{
    if (m_transform)
        painter.setTransform(*m_transform, true);
}
