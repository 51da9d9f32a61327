/*
 * Bends an outline by moving its points one at a time, each by formulas for the column it stands
 * in. warpPath hands every point to warpPoint, which applies scaleY, then shiftY, then shiftX;
 * each later step works on the result of the earlier ones, so their order matters. Column holds
 * the measurements the two vertical steps share, and no state is kept between points.
 */
#include "PowerTextWarp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Cuts toward zero, not down: -59.6 becomes -59 just as 59.6 becomes 59, so profiles built on the
// signed distance from the middle stay symmetrical.
double whole(double value)
{
    return std::trunc(value);
}

// The sizes are divisors throughout. NaN fails the comparisons and infinity the isfinite tests;
// callers then fall back to scale 1 or shift 0.
bool usable(const QRectF &rect)
{
    return rect.width() > 0 && rect.height() > 0 && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// The quantities every effect of the column at x is made of.
struct Column {
    // u is the signed distance from the middle, x0 the distance from the left edge. For a 200 by
    // 100 rectangle at the origin and x = 40: u = -60, x0 = 40, hh = 50, q = 25, qx = 50, P = 266.
    Column(float x, const QRectF &rect)
        : Rx(rect.x()), Rw(rect.width()), Rh(rect.height()), w(float(rect.width())), h(float(rect.height())),
          u(float(double(x - w / 2.0f) - Rx)), x0(u + w / 2.0f), hh(Rh - h / 2.0f), q(hh - h / 4.0f),
          qx(w - 0.75f * w), P(whole(4.0f * w / 3.0f))
    {
    }

    // k in the middle of the rectangle, falling along an ellipse to 0 at its sides.
    double ellipse(double k) const
    {
        // In that example the root is sqrt(1 - 0.36) = 0.8, so H is 40, G is 80 and T is 26. The
        // max keeps the root real for x beyond the sides.
        const double half = Rw / 2.0;
        const double tu = whole(u);
        return whole(k * std::sqrt(std::max(0.0, 1.0 - tu * tu / (half * half))));
    }
    double H() const { return ellipse(hh); }
    double G() const { return ellipse(Rh); }
    double T() const { return ellipse(h / 3.0f); }

    // The two sine waves of the flag effects; offset is P/8 or 5P/8 for
    // the first and 0 or w/2 for the second.
    double wave(double offset) const
    {
        // P truncates to 0 for widths below 0.75.
        if (P == 0)
            return 0;
        return whole(whole(h / 4.0f) * std::sin(kTwoPi * whole(float(offset + x0)) / P));
    }
    double ripple(float offset) const
    {
        const double width = whole(w);
        if (width == 0)
            return 0;
        return whole(h / 8.0f) * std::sin(kTwoPi * whole(offset + x0) / width);
    }
    double flagScale(double wave, float slope, double ripple) const
    {
        const double threeQuarters = 0.75f * w;
        // For type 20 in the same example: 74 + 9 - 11 = 72, giving a scale of 0.8 * 0.72 = 0.576.
        const float sum = float(whole(h / 2.0f + float(wave)) + whole((h / 8.0f) * whole(slope) / threeQuarters)
                                - whole(ripple));
        return 0.8 * double(sum / h);
    }
    double eighthP() const { return whole(P / 8.0); }
    // Half a period after eighthP, so the wave of type 21 runs opposite to that of type 20.
    double fiveEighthsP() const { return whole(5.0 * P / 8.0); }

    // Members are initialized in this order, whatever the constructor's list says: u needs Rx and
    // w, x0 needs u, and q needs hh.
    double Rx, Rw, Rh;
    float w, h;
    float u, x0;
    double hh, q;
    float qx;
    double P;
};
} // namespace

double PowerTextWarp::scaleY(qint64 type, float x, const QRectF &rect)
{
    if (!usable(rect))
        return 1;
    const Column c(x, rect);
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 16:
    case 17: return 0.5;
    case 6:
    case 7: return (c.h - c.H()) / c.h;
    case 8:
    case 9: return c.G() / c.h;
    case 10: return 1.0 - c.H() / c.h;
    case 11: return c.H() / c.hh;
    case 12: return (c.h - 2.0 * whole(c.q * whole(c.x0) / c.Rw)) / c.h;
    case 13: return (c.h - 2.0 * whole(c.q * whole(c.w - c.x0) / c.Rw)) / c.h;
    case 20: return c.flagScale(c.wave(c.eighthP()), 0.75f * c.w - c.x0, c.ripple(0));
    case 21: return c.flagScale(c.wave(c.fiveEighthsP()), c.x0, c.ripple(c.w / 2.0f));
    default: return 1;
    }
}

double PowerTextWarp::shiftY(qint64 type, float x, double scale, const QRectF &rect)
{
    if (!usable(rect))
        return 0;
    const Column c(x, rect);
    const float quarter = c.h / 4.0f;
    const double bulge = c.h / 3.0f - c.T();
    switch (type) {
    case 2: return c.u < 0 ? quarter + bulge : quarter - bulge;
    case 3: return c.u > 0 ? quarter + bulge : quarter - bulge;
    case 4:
    case 11: return c.h / 2.0f - c.H();
    case 5: return c.H();
    case 7:
    // Keeps the bottom edge in place: type 7 at scale 0.6 and height 100 shifts by 40, so the
    // bottom lands on 60 + 40 = 100.
    case 8: return (1.0 - scale) * c.h;
    case 10: return c.H() * 0.5;
    case 16: return c.h / 2.0f - whole(c.hh * whole(c.x0) / c.Rw);
    case 17: return c.h / 2.0f - whole(c.hh * whole(c.w - c.x0) / c.Rw);
    case 20: return c.h / 5.0f + c.wave(c.eighthP());
    case 21: return c.h / 5.0f + c.wave(c.fiveEighthsP());
    default: return 0;
    }
}

double PowerTextWarp::shiftX(qint64 type, float x, float y, const QRectF &rect)
{
    if (!usable(rect))
        return 0;
    const float w = float(rect.width());
    const float h = float(rect.height());
    const float qx = w - 0.75f * w;
    switch (type) {
    case 14:
    case 15: {
        const float b = type == 14 ? y : h - y;
        // Sides move in by up to a quarter of the width each: with width 200, height 100 and b =
        // 50, m is 50, so x = 0 moves by 25 and x = 200 by -25.
        const double m = 2.0 * whole(qx * whole(b) / h);
        return (rect.width() / 2.0 - x) * m / w;
    }
    case 18: return -whole(qx * whole(-y) / h);
    case 19: return whole(qx * whole(-y) / h) + w / 4.0f;
    default: return 0;
    }
}

QPointF PowerTextWarp::warpPoint(qint64 type, const QPointF &point, const QRectF &rect)
{
    // Points beyond the sides are flattened onto them; y is not limited.
    double X = std::min(std::max(point.x(), rect.x()), rect.x() + rect.width());
    const float xf = float(X);
    const double s = scaleY(type, xf, rect);
    double y = s != 1 ? rect.y() + s * (point.y() - rect.y()) : point.y();
    const float dy = float(shiftY(type, xf, s, rect));
    if ((type == 18 || type == 19) && usable(rect)) {
        // Narrowing to three quarters about the left edge leaves room for the slant, which shiftX
        // adds as up to a quarter of the width.
        const float w = float(rect.width());
        const float factor = (3.0f * w) / (4.0f * w);
        X = rect.x() + double(factor) * (X - rect.x());
    }
    y += dy;
    X += shiftX(type, float(X - rect.x()), float(y - rect.y()), rect);
    return QPointF(X, y);
}

BezierPath PowerTextWarp::warpPath(const BezierPath &path, qint64 type, const QRectF &rect)
{
    QList<BezierPath::Element> elements = path.elements();
    for (BezierPath::Element &element : elements) {
        const int count = BezierPath::pointCount(element.kind);
        for (int i = 0; i < count; ++i)
            element.points[i] = warpPoint(type, element.points[i], rect);
    }
    BezierPath warped = path;
    warped.setElements(elements);
    return warped;
}

QPointF warpPowerTextPoint(qint64 type, const QPointF &point, const QRectF &rect)
{
    return PowerTextWarp::warpPoint(type, point, rect);
}

MyBezierPath::Ptr warpPowerTextPath(const MyBezierPath &path, qint64 type, const QRectF &rect)
{
    // A wrapper without a path yields a fresh one, never null.
    if (!path.path())
        return MyBezierPath::init();
    return std::make_shared<MyBezierPath>(PowerTextWarp::warpPath(*path.path(), type, rect));
}
