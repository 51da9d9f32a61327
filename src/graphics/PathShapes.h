#pragma once

#include "BezierPath.h"

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <optional>

// The program's own operations on platform paths: the rounded-rectangle and
// star outlines of shape frames, smoothing of freehand strokes, dragging a
// point or handle with angle snapping and handle coupling, switching points
// between corner and curve, and queries about a path's first and last points.
//
// Points are addressed by element index, or by part code:
// (element index + 1) × 4 + point index (0, 1 or 2 for points[0..2]).
namespace PathShapes {

// The angle step of Shift-snapping: 45°, as single precision.
inline constexpr float snapStep = 0.7853982f;

// Shapes.

// A rectangle with its corners cut by curves. roundCoef (0 … 1) sets the cut
// r = min(w, h) × roundCoef; firstCurve and secondCurve (−1 … 1) place the two
// control points of each corner curve: positive along the edges towards the
// corner (rounding outwards), negative at right angles into the rectangle
// (bending inwards), 0 on the corner's end point (a straight cut).
// roundCoef 0 gives the plain rectangle. Out-of-range values, or a cut of 0,
// are logged and give no path.
std::optional<BezierPath> makeRoundRect(const QRectF &rect, float roundCoef, float firstCurve,
                                        float secondCurve);

// A star of `peaks` points (2 … maxStarPeaks) whose inner points lie at
// `inner` (0 … 1) of the outer radius, the first peak straight down from the
// centre (towards lower y). evenCoef and oddCoef (−1 … 1) give the handle
// lengths at inner and outer points as fractions of the radius; both 0 give
// straight edges. The star is scaled and moved to fill `rect` exactly.
// Out-of-range values are logged and give no path.
inline constexpr qint32 maxStarPeaks = 10000;
std::optional<BezierPath> makeStarInRect(const QRectF &rect, float inner, qint32 peaks,
                                         float evenCoef, float oddCoef);

// Smooths a freehand stroke: the samples are points[0] of every third element
// of `samples`; the result passes through every sample with curves. A stroke
// of at most two elements comes back as it is. `size` is not used.
BezierPath _PointsDrawBezier(const BezierPath &samples, qint64 size);

// Editing.

// `point` snapped to the nearest multiple of `step` (radians) around
// `center`, at the same distance. A step that is not positive gives `point`.
QPointF getPointToAngle(float step, QPointF point, QPointF center);

// Drags point `knob` (0 … 2) of element `element` to `to`. Shift snaps to 45°;
// unless Option and Command are both held, the handles attached to the point
// follow it and the opposite handle of a dragged handle turns with it.
// Indexes out of range (including "no knob selected", INT64_MAX) change
// nothing. `modifiers` are ModifierFlags.
void moveCurvePt(BezierPath &path, qint64 element, qint64 knob, QPointF to, quint32 modifiers);

// A new path with the on-path point at the end of element partcode / 4 − 1
// turned from a curve point into a corner or from a corner into a curve
// point with its handles on the neighbouring points. Part codes below 8 or
// past the last element give the path unchanged.
BezierPath changeControlPointTypeForPartcode(const BezierPath &path, qint32 partcode);

// A new path with the lines before, at and after element partcode / 4 − 1
// made flat curves. Part codes below 8 or past the last element give the
// path unchanged.
BezierPath changeControlPointToCurveForPartcode(const BezierPath &path, qint32 partcode);

// Moves the point at `partcode` to `to` (snapped to 45° around the previous
// point with constrainAngle); a following curve's first handle moves along.
// When the point starts a closed subpath, the subpath's last point follows.
// False, and nothing changed, for a part code that addresses no point, a
// point its element does not use, or a close element.
bool moveControlLinePointPartcode(BezierPath &path, qint32 partcode, QPointF to, bool colinear,
                                  bool coradial, bool constrainAngle);

// Queries.

// True when any element closes a subpath.
bool isClosed(const BezierPath &path);
// The path itself when closed, otherwise a copy with a close appended.
BezierPath closedPath(const BezierPath &path);
// The index of the last point. Without `closed`, the last element; with it,
// two before the first close (the point before the closing segment), 0 when
// that close comes before index 2, the last element when there is no close.
// 0 for an empty path.
qint64 getLastPtIndex(const BezierPath &path, bool closed);
// The on-path point of the element at getLastPtIndex.
QPointF getLastPt(const BezierPath &path, bool closed);
// When the last point is a line back onto the first point, a new path
// without it; otherwise the path itself.
BezierPath deleteLastLineToPt(const BezierPath &path);
// Moves the on-path point of the last element onto the first point.
void moveLastPtToFirst(BezierPath &path);
// True when `point` lies less than 2 from the first point on both axes.
bool isUnderFirstPt(const BezierPath &path, QPointF point);
// True when the element at `index` is a curve; false out of range.
bool isCurvePt(const BezierPath &path, qint64 index);
// Logs one line per element with its index and kind.
void TracePath(const BezierPath &path);

} // namespace PathShapes
