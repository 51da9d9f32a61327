#pragma once

#include <QPointF>
#include <QTransform>

#include <optional>

class QPainter;

// The program's affine transform. Each operation acts on a point before the
// ones already held, in the coordinate space they set up: translating by
// (10, 0) and then scaling by 2 maps (1, 0) to (12, 0). Angles are
// counter-clockwise in a y-up space. A transform made by the default
// constructor holds no matrix and ignores every operation; empty() gives the
// identity.
class MyAffineTransform {
public:
    MyAffineTransform() = default;
    static MyAffineTransform empty();

    void translate(float tx, float ty);
    void scale(float sx, float sy);
    void rotate(float degrees) { rotateDegrees(degrees); }
    void rotateDegrees(float degrees);
    void rotateRadian(float radians);
    // Appends other: it acts after this transform.
    void appendTransform(const MyAffineTransform &other);
    QPointF transformPoint(const QPointF &point) const;

    // Replaces, or multiplies, the painter's transform by this one.
    void set(QPainter &painter) const;
    void concat(QPainter &painter) const;

    // The matrix (the identity when none is held).
    QTransform transform() const { return m_transform.value_or(QTransform()); }
    bool hasTransform() const { return m_transform.has_value(); }

private:
    // Qt maps points as row vectors too: p · m.
    void prepend(const QTransform &operation);
    std::optional<QTransform> m_transform;
};
