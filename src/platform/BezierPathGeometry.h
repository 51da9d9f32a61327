#pragma once

#include "BezierPath.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

// Geometry on Bézier paths: insetting, outlines, scaling, Boolean
// combination of areas, editing by part code and the line fragments that
// text laid out inside a shape asks for.
//
// A part code addresses one point of a path: (element index + 1) × 4 + point
// index, the point index (0, 1, 2) naming points[0..2] of the element. Codes
// whose element does not exist or does not use that point are refused.
namespace BezierPathGeometry {

// Distance within which a click hits a segment when inserting a point.
inline constexpr double kHitTolerance = 10.0;

enum class BooleanOperation { Union, Intersection, Difference, ExclusiveOr };

// Bit values of the insertion type: a hit line splits into two curves; the
// first half of a hit curve becomes a straight line.
enum InsertionFlags { InsertLineAsCurves = 2, InsertCurveFirstHalfAsLine = 1 };

// The path scaled about the centre of its bounds so that the bounds shrink
// by distance on each side (grow for a negative distance; a side never
// shrinks below zero).
BezierPath insetPath(const BezierPath &path, double distance);
// A copy scaled by factor about the centre of its bounds.
BezierPath scaledPath(const BezierPath &path, double factor);
// The outline of the path stroked with its own width, cap, join, miter limit
// and dash: a closed path that can be filled.
BezierPath strokedOutline(const BezierPath &path);

// Whether the bounds overlap and the two areas have a common part.
bool pathsShareArea(const BezierPath &a, const BezierPath &b);
// The Boolean combination of the areas of a and b (each filled with its own
// winding rule), as closed polygons; empty when the result has no area.
BezierPath combine(const BezierPath &a, const BezierPath &b, BooleanOperation operation);

// The flattened outline as polygons (each subpath closed implicitly), and
// polygons back to a path of closed straight subpaths.
QList<QPolygonF> clippingPolygons(const BezierPath &path);
BezierPath pathFromClippingPolygons(const QList<QPolygonF> &polygons);
// The area grown by distance on every side (Clipper's offsetting, mitred
// corners): a flat or single-line outline grows into a band around it, a
// point into a square. Empty for an empty path or a distance of 0 or less.
BezierPath offsetPath(const BezierPath &path, double distance);
// The area of polygons under a winding rule.
double polygonsArea(const QList<QPolygonF> &polygons, BezierPath::WindingRule rule);

// Part codes.
bool isValidPartCode(const BezierPath &path, qint64 partCode);
std::optional<QPointF> pointAtPartCode(const BezierPath &path, qint64 partCode);
bool setPointAtPartCode(BezierPath &path, qint64 partCode, const QPointF &point);
// Moves the point at a part code. An on-path point carries its two handles
// along; constrainAngle puts it on a 45° ray from the previous on-path point.
// A handle may be constrained to a 45° ray from its own on-path point;
// colinear turns the opposite handle onto the same line through that point,
// coradial gives the opposite handle the moved one's length. False for a
// refused part code.
bool movePointAtPartCode(BezierPath &path, qint64 partCode, const QPointF &point, bool colinear, bool coradial,
                         bool constrainAngle);
// The path with the segment nearest to point (within tolerance) split there
// into two, keeping its shape (except as the insertion flags ask); nothing
// when no segment lies within the tolerance.
std::optional<BezierPath> insertPointAt(const BezierPath &path, const QPointF &point, qint64 flags,
                                        double tolerance = kHitTolerance);
// The path without the on-path point of the element a part code names, its
// neighbours joined; nothing for a refused code or a close element.
std::optional<BezierPath> deletePointAtPartCode(const BezierPath &path, qint64 partCode);
// Index of the last element carrying a point in the subpath that holds
// elementIndex (a trailing close is skipped); -1 for an index out of range.
int lastElementOfSubpath(const BezierPath &path, int elementIndex);

// Subpaths and on-path points, on a path's element list.

// The index of the move that starts the subpath holding element index (an
// index past the end counts as the last element); -1 when no move precedes
// it.
int subpathStart(const QList<BezierPath::Element> &elements, int index);
// True when a close ends the subpath that holds element index before the
// next move; an index on the path's final close counts as closed.
bool subpathIsClosed(const QList<BezierPath::Element> &elements, int index);
// Where the pen stands when element index starts: the on-path point of the
// element before it, or after a close the start of the closed subpath. The
// zero point for index 0 or an index out of range.
QPointF previousOnPathPoint(const QList<BezierPath::Element> &elements, int index);
// The point on the ray from centre whose angle is the nearest multiple of
// 45°, at the point's own distance.
QPointF snapTo45(const QPointF &point, const QPointF &centre);

// The widest horizontal run of the proposed line rectangle that lies wholly
// inside the path, and in *remaining what is left of the band to its right
// (empty when nothing is left). The empty rectangle when no run fits.
QRectF lineFragmentRect(const BezierPath &path, const QRectF &proposed, QRectF *remaining = nullptr);

} // namespace BezierPathGeometry
