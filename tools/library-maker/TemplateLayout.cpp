/*
 * Turns a label shape's measurements into rectangles for a template's texts and picture, without
 * drawing anything. A shape is first cut at its fold lines into panels tagged by the kind of
 * content they take. The caller then passes a front's area to the table of faces, or a long
 * strip's area to the strip function, and fills the boxes it gets. No state is kept between calls.
 * Boxes are fractions of the given area, so a front's margin must be taken off beforehand, while a
 * strip takes off its own.
 */
#include "TemplateLayout.h"

#include "DesignElement.h"
#include "FoldLine.h"

#include <algorithm>

namespace Layout {
namespace {
constexpr double kSpine = 75;  // panels narrower than this are spines (or flaps at the edge)
constexpr double kFlap = 40;   // an edge panel at least this wide is a flap or tab: left plain

QRectF part(const QRectF &a, double x0, double y0, double x1, double y1)
{
    return QRectF(a.left() + a.width() * x0, a.top() + a.height() * y0, a.width() * (x1 - x0), a.height() * (y1 - y0));
}

// The largest square that fits, on the same centre. A box of 110 by 55 at (90, 40) becomes 55 by
// 55 at (117.5, 40).
QRectF square(const QRectF &r)
{
    const double side = std::min(r.width(), r.height());
    return QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}
} // namespace

QList<Panel> panels(const DesignElement &shape)
{
    const QRectF frame = shape.getFrame();
    QList<double> xs;
    for (const auto &fold : shape.getFoldLines()) {
        if (fold->getType() != 1)
            continue;
        for (const bool second : {false, true}) {
            const double x = fold->getFoldRect(shape.getWidth(), shape.getHeight(), second).x();
            // Both ends of a fold are looked at, so a straight one gives the same x twice and is
            // kept once. Folds within 1 unit of the frame's sides would cut off an empty panel.
            if (x > 1 && x < frame.width() - 1 && !xs.contains(x))
                xs.append(x);
        }
    }
    std::sort(xs.begin(), xs.end());
    QList<Panel> result;
    if (xs.isEmpty()) {
        // Without folds the proportions decide: 300 by 100 is a strip, since 300 exceeds 260.
        if (frame.width() > frame.height() * 2.6)
            result.append({Panel::Strip, frame});
        else if (frame.height() > frame.width() * 4)
            result.append({Panel::Spine, frame});
        else
            result.append({Panel::Front, frame});
        return result;
    }
    QList<QRectF> rects;
    double left = 0;
    for (const double x : xs + QList<double>{frame.width()}) {
        rects.append(QRectF(left, 0, x - left, frame.height()));
        left = x;
    }
    int front = -1;
    // Searched from the right, so the front is the rightmost panel of at least kSpine.
    for (int i = int(rects.size()) - 1; i >= 0 && front < 0; --i)
        if (rects[i].width() >= kSpine)
            front = i;
    const bool booklet = shape.getID().contains(QLatin1String("Booklet"));
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF &r = rects[i];
        const bool edge = i == 0 || i == rects.size() - 1;
        if (r.width() < kSpine) {
            // With widths 50, 280, 20 and 300, the 50 at the edge is left out, 280 becomes a back,
            // 20 a spine and 300 the front.
            if (!(edge && r.width() >= kFlap))
                result.append({Panel::Spine, r});
        } else {
            result.append({i == front ? Panel::Front : booklet ? Panel::Inside : Panel::Back, r});
        }
    }
    return result;
}

Face face(int layout, const QRectF &a)
{
    // Layout 0 takes the default branch, and 13 wraps round to 1.
    switch (layout % 12) {
    case 1:
        return {part(a, 0, 0, 1, 0.2), part(a, 0, 0.21, 0.9, 0.3), part(a, 0, 0.9, 0.55, 1), square(part(a, 0.45, 0.4, 1, 0.95)), 0};
    case 2:
        return {part(a, 0, 0.6, 1, 0.8), part(a, 0, 0.8, 1, 0.89), part(a, 0, 0.9, 1, 1), square(part(a, 0, 0, 1, 0.56)), 2};
    case 3:
        return {part(a, 0.4, 0.08, 1, 0.34), part(a, 0.4, 0.36, 1, 0.46), part(a, 0.4, 0.88, 1, 0.98), square(part(a, 0, 0.3, 0.42, 0.8)), 1};
    case 4:
        return {part(a, 0, 0.12, 1, 0.36), part(a, 0, 0, 1, 0.1), part(a, 0, 0.9, 1, 1), square(part(a, 0, 0.4, 1, 0.87)), 2};
    case 5:
        return {part(a, 0, 0.05, 0.62, 0.3), part(a, 0, 0.32, 0.62, 0.42), part(a, 0, 0.9, 0.62, 1), square(part(a, 0.5, 0.45, 1, 0.95)), 0};
    case 6:
        return {part(a, 0, 0, 1, 0.3), part(a, 0, 0.31, 1, 0.4), part(a, 0, 0.9, 0.45, 1), square(part(a, 0.42, 0.45, 1, 1)), 0};
    case 7:
        return {part(a, 0, 0.65, 1, 0.88), part(a, 0, 0.55, 1, 0.63), part(a, 0, 0.9, 1, 1), square(part(a, 0, 0.03, 1, 0.52)), 2};
    case 8:
        return {part(a, 0, 0.06, 1, 0.3), part(a, 0.5, 0.5, 1, 0.6), part(a, 0, 0.9, 1, 1), square(part(a, 0, 0.34, 0.5, 0.84)), 1};
    case 9:
        return {part(a, 0, 0.72, 0.8, 0.89), part(a, 0, 0.9, 0.8, 1), part(a, 0.4, 0, 1, 0.08), square(part(a, 0.1, 0.1, 0.9, 0.7)), 0};
    case 10:
        return {part(a, 0, 0.38, 1, 0.62), part(a, 0, 0.64, 1, 0.74), part(a, 0, 0.9, 1, 1), square(part(a, 0.3, 0, 0.7, 0.34)), 2};
    case 11:
        return {part(a, 0, 0, 1, 0.22), part(a, 0, 0.86, 1, 0.96), part(a, 0, 0.24, 1, 0.32), square(part(a, 0, 0.35, 1, 0.83)), 2};
    default:
        return {part(a, 0, 0, 1, 0.24), part(a, 0, 0.8, 1, 0.89), part(a, 0, 0.9, 1, 1), square(part(a, 0, 0.28, 1, 0.78)), 2};
    }
}

void strip(const QRectF &area, const std::function<void(const QRectF &, const QRectF &)> &place)
{
    // An area of 500 by 100 loses 12 on each side; the title then gets 60% of the remaining 476.
    const double m = area.height() * 0.12;
    const QRectF in = area.adjusted(m, m, -m, -m);
    place(part(in, 0, 0.05, 0.6, 0.95), part(in, 0.62, 0.2, 1, 0.8));
}
} // namespace Layout
