/*
 * Draws the handles of a selected frame, choosing the shape by the knob's kind. drawKnob is the
 * entry point: it corrects the zoom, saves the painter, and calls the helpers for the body, the
 * control handles and the link marker in turn. Sizes are divided by the zoom to cancel the view's
 * magnification.
 */
#include "knobItem.h"

#include "GraphicsContext.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr float kKnobSize = 4.0f;
constexpr float kLargestBoxZoom = 6.0f;

// Zero, negative and NaN zooms become 1, since every size is divided by the result.
float knobZoom(float zoom)
{
    return zoom > 0 ? zoom : 1.0f;
}

QRectF squareAround(const QPointF &center, qreal side)
{
    return QRectF(center.x() - side / 2, center.y() - side / 2, side, side);
}
} // namespace

// Leaves both control points at the origin, so it suits kinds other than Curve, whose handles
// would be drawn towards (0, 0).
std::shared_ptr<knobItem> knobItem::initKnob(qint32 type, const QPointF &pt)
{
    return initKnob(type, pt, QPointF(), QPointF());
}

std::shared_ptr<knobItem> knobItem::initKnob(qint32 type, const QPointF &pt, const QPointF &c1, const QPointF &c2)
{
    auto knob = std::make_shared<knobItem>();
    knob->m_type = type;
    knob->m_pt = pt;
    knob->m_c1 = c1;
    knob->m_c2 = c2;
    return knob;
}

void knobItem::drawKnob(float zoom, bool selKnob, const knobItem *nextKnob, bool cline) const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_type == Hidden)
        return;
    QPainter &painter = *context->painter();
    // The helpers change pen and brush freely; this pair hides that from the caller.
    painter.save();
    zoom = knobZoom(zoom);
    if (m_type == Box)
        drawRectKnob(painter, selKnob, zoom);
    else if (m_type >= Start && m_type <= Curve)
        drawCurveKnob(painter, selKnob, zoom);
    if (cline)
        drawLineCtrl(painter, nextKnob, zoom);
    // Link kinds match neither branch above, so this marker is their only body.
    if (isLinkKind())
        drawLinkAtPoint(painter, m_pt, zoom);
    painter.restore();
}

void knobItem::drawRectKnob(QPainter &painter, bool, float zoom) const
{
    // Box handles stop shrinking in model units above the largest zoom.
    const float z = std::min(knobZoom(zoom), kLargestBoxZoom);
    // At zoom 8, z is 6 and the side 0.67 units, about 5.3 pixels on screen instead of 4.
    const qreal side = kKnobSize / z;
    const QRectF square = squareAround(m_pt, side);
    // Painted back to front: the offset shadow, the coloured square, then a white one inset by 0.8
    // / z that leaves a border.
    painter.fillRect(square.translated(1 / z, 1 / z), MyColor::controlDarkShadowColor().color());
    painter.fillRect(square, MyColor::knobColor().color());
    const qreal inset = 0.8 / z;
    painter.fillRect(square.adjusted(inset, inset, -inset, -inset), Qt::white);
}

void knobItem::drawCurveKnob(QPainter &painter, bool isSel, float zoom) const
{
    // Divides by zoom as given, so a direct caller must pass a positive one.
    const QRectF square = squareAround(m_pt, kKnobSize / zoom);
    painter.setPen(QPen(Qt::blue, 1 / zoom));
    painter.setBrush(isSel ? Qt::red : Qt::white);
    if (m_type == Curve)
        painter.drawEllipse(square);
    else
        painter.drawRect(square);
}

void knobItem::drawKnobControl(QPainter &painter, const QPointF &point, float zoom)
{
    painter.setPen(QPen(Qt::blue, 1 / zoom));
    painter.setBrush(Qt::green);
    painter.drawEllipse(squareAround(point, kKnobSize / zoom));
}

void knobItem::drawLineCtrl(QPainter &painter, const knobItem *nextKnob, float zoom) const
{
    MyBezierPath::setDefaultLineWidth(0.4 / zoom);
    const QPen line(Qt::white, 0.4 / zoom);
    // A curve's first control point is stored on the knob that ends it, so the handle leaving this
    // knob comes from nextKnob and the arriving one from m_c2. A null nextKnob just omits the
    // former.
    if (nextKnob && nextKnob->m_type == Curve) {
        painter.setPen(line);
        painter.drawLine(nextKnob->m_c1, m_pt);
        drawKnobControl(painter, nextKnob->m_c1, zoom);
    }
    if (m_type == Curve) {
        painter.setPen(line);
        painter.drawLine(m_c2, m_pt);
        drawKnobControl(painter, m_c2, zoom);
    }
}

void knobItem::drawLinkAtPoint(QPainter &painter, const QPointF &point, float zoom) const
{
    zoom = knobZoom(zoom);
    const qreal grow = 0.8 / zoom;
    // At zoom 1 the side is 3.8, and growing by 0.8 each way makes the box 5.4 wide; the over-fill
    // dot, inset by 1.5, is then 2.4 across.
    const qreal side = 3 / zoom + 0.8 / zoom;
    QRectF box(point.x() - 1.5 / zoom, point.y() - 1.5 / zoom, side, side);
    box.adjust(-grow, -grow, grow, grow);
    painter.setPen(QPen(MyColor::knobColor().color(), 0.8 / zoom));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (m_type == OverFill) {
        const qreal inset = 1.5 / zoom;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
}
