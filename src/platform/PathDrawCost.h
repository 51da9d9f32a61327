#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

// What filling or stroking a path costs a raster painter, estimated from its
// elements and from how far each reaches across the visible part of the
// device, and the way of drawing it that fits a budget. A path of many
// elements, or one whose edges cross the view many times over, costs the
// raster engine far more per element with antialiasing, and a wide pen far
// more than a hairline: such a path is filled without antialiasing or
// stroked without it or as a hairline, and one too costly even so is drawn
// only as far as the budget goes. Ordinary paths cost a small part of it.
class PathDrawCost {
public:
    enum class Operation { Fill, Stroke };

    // How a path is drawn: antialiased or not, a stroke with its pen or as a
    // hairline, and how many of its elements (all of them, or the leading
    // ones that fit the budget).
    struct Plan {
        bool antialiased = true;
        bool hairline = false;
        int elements = 0;
        bool operator==(const Plan &) const = default;
    };

    // The budget of one fill or stroke, in nanoseconds of the raster engine's
    // work on an ordinary processor.
    static constexpr qint64 kBudgetNanoseconds = 30'000'000;

    // The plan for drawing path through toDevice onto a device whose visible
    // part is visible (device pixels); antialiased says whether the painter
    // would antialias (a plan never turns antialiasing on).
    static Plan plan(const QPainterPath &path, const QTransform &toDevice, const QRectF &visible,
                     Operation operation, bool antialiased);

    // The leading elements of path (whole curves only), with its fill rule.
    static QPainterPath leading(const QPainterPath &path, int elements);
};
