#pragma once

#include "BezierPath.h"
#include "MyBezierPath.h"

#include <QPointF>
#include <QRectF>

// The twenty warp effects of Power Text. A warp type is the effect number
// plus 1 (types 2 to 21); any other type leaves a point where it is apart
// from holding x inside the rectangle. The rectangle is the frame's, y
// growing from the text's top edge at its origin.
//
// The profiles are computed in whole points, as the effects always were, so
// that warped outlines step by whole points: keep the truncations and the
// single-precision roundings as they are.
class PowerTextWarp {
public:
    PowerTextWarp() = delete;

    // The vertical scale of the column at x (about the rectangle's top).
    static double scaleY(qint64 type, float x, const QRectF &rect);
    // The vertical shift of the column at x after scaling by scale.
    static double shiftY(qint64 type, float x, double scale, const QRectF &rect);
    // The horizontal shift of a point at (x, y) from the rectangle's origin.
    static double shiftX(qint64 type, float x, float y, const QRectF &rect);

    static QPointF warpPoint(qint64 type, const QPointF &point, const QRectF &rect);
    // Every point of every element warped; curves are not subdivided.
    static BezierPath warpPath(const BezierPath &path, qint64 type, const QRectF &rect);
};

// The forms the Power Text panel's preview calls.
QPointF warpPowerTextPoint(qint64 type, const QPointF &point, const QRectF &rect);
MyBezierPath::Ptr warpPowerTextPath(const MyBezierPath &path, qint64 type, const QRectF &rect);
