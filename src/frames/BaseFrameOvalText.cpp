#include "BaseFrame.h"

#include "BaseFrameTextView.h"
#include "GraphicsContext.h"
#include "NSTextOvalContainer.h"
#include "PathAngles.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {
// The ellipse in box as a 720-sided polygon starting at the angle start
// (degrees); the first side has no length.
QPolygonF ellipsePolygon(const QRectF &box, double start)
{
    const float a = float(box.width() / 2);
    const float b = float(box.height() / 2);
    const auto point = [a, b](double t) {
        double phi = t + 180.0;
        if (phi >= 360.0)
            phi -= 360.0;
        const double rad = phi * std::numbers::pi / 180.0;
        return QPointF(a * std::sin(rad), b * std::cos(rad));
    };
    QPolygonF polygon;
    polygon.reserve(722);
    polygon.append(point(start));
    for (int i = 0; i < 720; ++i)
        polygon.append(point(start + i * 0.5));
    polygon.append(polygon.first());
    const QPointF centre(double(float(box.center().x())), double(float(box.center().y())));
    polygon.translate(centre);
    return polygon;
}

// An ellipse polygon with the distance along it at the end of each side of
// any length, summed in the order the sides are walked.
struct EllipseWalk {
    QPolygonF polygon;
    std::vector<qsizetype> sides; // the end point of each side of any length
    std::vector<float> sums;      // the distance along at the end of that side

    explicit EllipseWalk(QPolygonF points)
        : polygon(std::move(points))
    {
        float sum = 0;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const double length = QLineF(polygon[i - 1], polygon[i]).length();
            if (length == 0)
                continue;
            sum += float(length);
            sides.push_back(i);
            sums.push_back(sum);
        }
    }

    // The point at distance d along the polygon and the side it lies on: the
    // first side whose end is at d or beyond, else the last one. A distance
    // of 0 or less lies on the first side of any length, before its start.
    QPointF pointAlong(double d, QLineF *side) const
    {
        if (sides.empty()) {
            *side = QLineF();
            return polygon.isEmpty() ? QPointF() : polygon.first();
        }
        const auto reached = std::find_if(sums.begin(), sums.end(), [d](float sum) { return double(sum) >= d; });
        const size_t k = reached == sums.end() ? sums.size() - 1 : size_t(reached - sums.begin());
        const QLineF last(polygon[sides[k] - 1], polygon[sides[k]]);
        *side = last;
        const QPointF unit = (last.p2() - last.p1()) / last.length();
        return last.p2() - unit * (double(sums[k]) - d);
    }
};
} // namespace

void BaseFrame::drawOvalText(float)
{
    if (!m_textView || m_frameType != OvalText)
        return;
    const auto text = textStorage();
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!text || text->length() == 0 || !context || !context->painter())
        return;
    QPainter *painter = context->painter();

    auto container = NSTextOvalContainer::initWithContainerSize(m_textView->frame().size());
    container->setBaseFrame(this);
    LayoutManager manager;
    manager.addTextContainer(container);
    manager.setTextStorage(text);

    const bool flipped = (m_textFlip & 0xff) != 0;
    double start = flipped ? -double(m_textAngle) : double(m_textAngle);
    if (start < 0)
        start += 360;
    const QRectF ellipse = getFrameBounds();
    const LayoutManager::Range range = manager.glyphRangeForTextContainer(container.get());
    std::optional<EllipseWalk> walk;
    QRectF walkBox;
    for (int i = range.location; i < range.end(); ++i) {
        const QChar ch = text->string().at(i);
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            continue;
        QRectF line;
        if (!manager.textContainerForGlyphAtIndex(i, &line))
            continue;
        const QPointF p = manager.locationForGlyphAtIndex(i);
        const double half = manager.boundingRectForGlyphRange({i, 1}, container.get()).width() / 2;
        const double depth = line.y() + p.y();
        const QRectF box = ellipse.adjusted(depth, depth, -depth, -depth);
        if (!(box.width() > 0) || !(box.height() > 0))
            continue;
        const double d = line.x() + p.x() + half;
        // Glyphs of one line share their ellipse.
        if (!walk || walkBox != box) {
            walk.emplace(ellipsePolygon(box, start));
            walkBox = box;
        }
        QLineF side;
        const QPointF at = walk->pointAlong(d, &side);
        const double alpha = PathAngles::flippedVectorAngle(side.dx(), side.dy());
        const double r = flipped ? alpha : std::numbers::pi - alpha;
        const QPointF position = flipped ? at : QPointF(2 * box.x() + box.width() - at.x(), at.y());

        painter->save();
        painter->translate(position);
        painter->rotate(-r * 180.0 / std::numbers::pi);
        if (flipped)
            painter->translate(0, 2 * p.y() - line.height() - 2);
        manager.drawGlyphAtPoint(painter, i, QPointF(-half, 0));
        painter->restore();
    }
}
