#pragma once

#include <QPointF>

// Angles and distances between points, shared by the canvas tool, the oval
// text layout, handle coupling in path editing and the circular offset of
// frames. Angles are in radians unless the name says degrees.
namespace PathAngles {

// The direction of (dx, dy) in [0, 2π), counter-clockwise from the positive
// x axis; the zero vector gives π/2.
double vectorAngle(double dx, double dy);

// vectorAngle in degrees, in [0, 360); 90 for the zero vector.
double vectorAngleDegrees(double dx, double dy);

// The direction in degrees of the vector from q to p.
double angleToPointFromPoint(const QPointF &p, const QPointF &q);

// The angle of (dx, -dy) in [-π/2, 3π/2); 0 for the zero vector.
double flippedVectorAngle(double dx, double dy);

// How far p1 lies counter-clockwise of p2 seen from the centre, in (0, 2π]:
// two equal directions give a full turn, never 0.
float angleBetweenPointsAroundCenter(const QPointF &p1, const QPointF &p2, const QPointF &center);

// The distance between p and q, in single precision.
float pointDistance(const QPointF &p, const QPointF &q);

} // namespace PathAngles
