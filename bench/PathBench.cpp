/*
 * Times boolean operations on two overlapping stars, and the flattening of one long curved path
 * into lines. The input paths are built before the timed loops, so their construction is not
 * measured.
 */
#include "BezierPath.h"
#include "BezierPathGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
// A star of 200 points alternating between two radii, drawn with lines.
BezierPath star(const QPointF &centre, double outer, double inner)
{
    constexpr int kPoints = 200;
    BezierPath path;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2 * M_PI * i / kPoints;
        // Even points lie on the outer radius and odd ones on the inner. The count is even, so
        // closing the path joins an inner point to the first, outer one.
        const double radius = i % 2 ? inner : outer;
        const QPointF p = centre + radius * QPointF(std::cos(angle), std::sin(angle));
        if (i == 0)
            path.moveToPoint(p);
        else
            path.lineToPoint(p);
    }
    path.closePath();
    return path;
}

void combineStars(benchmark::State &state, BezierPathGeometry::BooleanOperation operation)
{
    const BezierPath a = star({0, 0}, 100, 80);
    const BezierPath b = star({60, 20}, 100, 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(BezierPathGeometry::combine(a, b, operation));
}

void BM_StarUnion(benchmark::State &state)
{
    combineStars(state, BezierPathGeometry::BooleanOperation::Union);
}
BENCHMARK(BM_StarUnion);

void BM_StarDifference(benchmark::State &state)
{
    combineStars(state, BezierPathGeometry::BooleanOperation::Difference);
}
BENCHMARK(BM_StarDifference);

void BM_FlattenCurves(benchmark::State &state)
{
    BezierPath path;
    path.moveToPoint({0, 0});
    for (int i = 0; i < 999; ++i) {
        const double x = i * 10.0;
        // The end point comes first, then the two control points. Each curve is an S around the
        // axis, starting where the last ended; the path stops at x = 9990.
        path.curveToPoint({x + 10, 0}, {x + 3, 40}, {x + 7, -40});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(path.bezierPathByFlatteningPath());
}
BENCHMARK(BM_FlattenCurves);
} // namespace
