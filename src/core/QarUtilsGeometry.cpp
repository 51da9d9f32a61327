/*
 * Sizes and places rectangles, and tests points and edges for closeness. The fitting methods take
 * the destination-to-source ratio of each axis, where the smaller one keeps the whole source
 * inside and the larger one fills the destination, and then centre the result. Nothing is stored
 * between calls, but the snap test narrows a distance that its caller holds.
 */
#include "QarUtils.h"

#include "MyAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace {
QRectF centredIn(QSizeF size, const QRectF &dest)
{
    return QRectF(dest.x() + (dest.width() - size.width()) / 2, dest.y() + (dest.height() - size.height()) / 2,
                  size.width(), size.height());
}

// Destination over rectangle, per axis, in single precision.
float ratioX(const QRectF &rect, const QRectF &dest)
{
    return float(dest.width()) / float(rect.width());
}

float ratioY(const QRectF &rect, const QRectF &dest)
{
    return float(dest.height()) / float(rect.height());
}
} // namespace

QRectF QarUtils::scaleRect(const QRectF &rect, float scale)
{
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

QRectF QarUtils::centerRectInRect(const QRectF &rect, const QRectF &dest)
{
    return centredIn(rect.size(), dest);
}

QRectF QarUtils::scaleRectToRect(const QRectF &rect, const QRectF &dest)
{
    // A zero side would divide by zero in the ratios, so the destination itself is the answer.
    if (rect.width() == 0 || rect.height() == 0)
        return dest;
    // For 200x100 into 100x100 the ratios are 0.5 and 1; taking 0.5 gives 100x50, centred 25 below
    // the top.
    const float factor = std::min(ratioX(rect, dest), ratioY(rect, dest));
    return centredIn(rect.size() * factor, dest);
}

QRectF QarUtils::fitRectToRect(const QRectF &rect, const QRectF &dest, int fit)
{
    if (rect.width() == 0 || rect.height() == 0 || dest.width() == 0 || dest.height() == 0)
        return dest;
    const float horizontal = ratioX(rect, dest);
    const float vertical = ratioY(rect, dest);
    QSizeF size = rect.size();
    // 1 covers the destination and may overhang it, 3 fits inside it, 2 and 4 stretch to its exact
    // size, and other values keep the source size.
    switch (fit) {
    case 1:
        size *= std::max(horizontal, vertical);
        break;
    case 3:
        size *= std::min(horizontal, vertical);
        break;
    case 2:
    case 4:
        size = dest.size();
        break;
    default:
        break;
    }
    return centredIn(size, dest);
}

QRectF QarUtils::centerRectInRectProportion(const QRectF &rect, const QRectF &dest)
{
    QSizeF size = rect.size();
    // Only a source shorter than the destination on some axis is scaled: 50x200 over 100x100 has
    // ratios 2 and 0.5 and becomes 100x400.
    if ((size.width() < dest.width() || size.height() < dest.height()) && size.width() != 0 && size.height() != 0)
        size *= std::max(ratioX(rect, dest), ratioY(rect, dest));
    return centredIn(size, dest);
}

QRectF QarUtils::createRightRectFromPointInRect(QPointF point, const QRectF &srcR)
{
    const float cx = float(srcR.center().x());
    const float cy = float(srcR.center().y());
    // The larger axis distance is half the side, which puts the point on the square's border:
    // centre (50,50) and point (80,60) give a square of side 60 at (20,20).
    const float half = std::max(std::abs(float(point.x()) - cx), std::abs(float(point.y()) - cy));
    return QRectF(cx - half, cy - half, 2 * half, 2 * half);
}

QRectF QarUtils::rotateRect(const QRectF &rect)
{
    return QRectF(rect.x(), rect.y(), rect.height(), rect.width());
}

bool QarUtils::testPointDistance(QPointF pt, QPointF dpt, const MyAffineTransform *transform, float dist)
{
    if (transform)
        dpt = transform->transformPoint(dpt);
    return std::abs(pt.x() - dpt.x()) < dist && std::abs(pt.y() - dpt.y()) < dist;
}

bool QarUtils::isSnapRect(const QRectF &rect, bool isCenter, bool isX, float posXY, float &delta, float &newPosXY,
                          float &minXY, float &maxXY, float &offsetXY)
{
    const float low = float(isX ? rect.x() : rect.y());
    const float extent = float(isX ? rect.width() : rect.height());
    const float across = float(isX ? rect.y() : rect.x());
    const float acrossExtent = float(isX ? rect.height() : rect.width());
    const float candidates[] = {low, low + extent, low + extent / 2};
    const int count = isCenter ? 3 : 2;
    bool snapped = false;
    for (int i = 0; i < count; ++i) {
        const float distance = std::abs(candidates[i] - posXY);
        // The caller's delta is the tolerance going in and the best distance coming out, so
        // passing it on to further rectangles keeps the nearest edge. With low 10, extent 20,
        // posXY 28 and delta 5, the edge at 30 wins and delta becomes 2. On a tie the earlier
        // candidate stays, and without a match the outputs are untouched.
        if (!(distance < delta))
            continue;
        newPosXY = candidates[i];
        offsetXY = candidates[i] - posXY;
        delta = distance;
        minXY = std::min(across, across + acrossExtent);
        maxXY = std::max(across, across + acrossExtent);
        snapped = true;
    }
    return snapped;
}
