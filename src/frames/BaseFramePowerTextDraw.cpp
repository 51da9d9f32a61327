// Drawing of Power Text frames: the outline is stroked and filled into an
// offscreen image at four times its size, and the image is drawn into the
// frame.

#include "BaseFrame.h"

#include "CDashArray.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// How much finer than the frame the offscreen image is drawn.
constexpr double kImageScale = 4.0;
// The offscreen image's longest side is kept to this many pixels.
constexpr double kMaxImageSide = 8192.0;

QColor veilColor()
{
    return QColor::fromRgbF(1, 1, 1, 0.8f);
}

// The stops' colours, with alpha replaced when opacity is below 1 or above.
QGradientStops gradientStops(const QList<GradientColor> &stops, float opacity)
{
    QGradientStops result;
    for (const GradientColor &stop : stops) {
        if (!stop.color())
            continue;
        QColor color = stop.color()->color();
        if (opacity != 1)
            color.setAlphaF(opacity);
        result.append({std::clamp(double(stop.position()), 0.0, 1.0), color});
    }
    std::stable_sort(result.begin(), result.end(), [](const QGradientStop &a, const QGradientStop &b) {
        return a.first < b.first;
    });
    return result;
}

// A gradient across the bounds at an angle (0 along +x, 90 along +y): it
// starts and ends where lines across the direction touch the bounds.
QLinearGradient linearGradient(const QRectF &bounds, float angle)
{
    const double radians = double(angle) * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const double half =
        (std::abs(bounds.width() * direction.x()) + std::abs(bounds.height() * direction.y())) / 2.0;
    return QLinearGradient(bounds.center() - direction * half, bounds.center() + direction * half);
}

// A gradient from a centre displaced from the middle of the bounds by the
// relative position (-1 to 1 each way) out to the farthest corner.
QRadialGradient radialGradient(const QRectF &bounds, const QPointF &relativeCenter)
{
    const QPointF center = bounds.center()
                           + QPointF(relativeCenter.x() * bounds.width() / 2, relativeCenter.y() * bounds.height() / 2);
    double radius = 0;
    for (const QPointF &corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
        radius = std::max(radius, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    return QRadialGradient(center, radius);
}
} // namespace

void BaseFrame::drawPowerLine(const MyBezierPath &path, float zoom) const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !m_gi || m_gi->useStroke() == 0 || !path.path())
        return;
    QColor color;
    if (isDrawLayer()) {
        color = veilColor();
    } else {
        if (!m_gi->strokeColor())
            return;
        color = m_gi->strokeColor()->color();
        if (m_gi->strokeOpacity() != 1)
            color.setAlphaF(m_gi->strokeOpacity());
    }
    const double width = double(m_gi->strokeWidth()) * zoom;
    if (!(width > 0))
        return;
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths are the table's entries times the width; Qt counts them in widths.
    if (const auto dash = CDashArray::lineDashForPattern(int(std::clamp<qint64>(m_gi->strokeType(), -1, 1000)), width);
        dash && dash->size() >= 2) {
        QList<qreal> pattern;
        for (double length : *dash)
            pattern.append(length / width);
        if (pattern.size() % 2 != 0)
            pattern.append(pattern.last());
        pen.setDashPattern(pattern);
    }
    QPainter *painter = context->painter();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(path.path()->toPainterPath(), pen);
    painter->restore();
}

void BaseFrame::drawPowerFill(const MyBezierPath &path) const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !m_gi || m_gi->useFill() <= 0 || !path.path())
        return;
    const QPainterPath outline = path.path()->toPainterPath();
    QPainter *painter = context->painter();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (isDrawLayer()) {
        painter->fillPath(outline, veilColor());
    } else if (m_gi->fillType() == 0) {
        if (m_gi->fillColor()) {
            QColor color = m_gi->fillColor()->color();
            color.setAlphaF(m_gi->fillOpacity());
            painter->fillPath(outline, color);
        }
    } else if (m_gi->fillType() == 1 || m_gi->fillType() == 2) {
        const QGradientStops stops = gradientStops(m_gi->gradient(), m_gi->fillOpacity());
        if (!stops.isEmpty()) {
            const QRectF bounds = outline.boundingRect();
            QGradient gradient = m_gi->fillType() == 1
                                     ? QGradient(linearGradient(bounds, m_gi->fillAngle()))
                                     : QGradient(radialGradient(bounds, QPointF(m_gi->fillCenterX(), m_gi->fillCenterY())));
            gradient.setStops(stops);
            painter->fillPath(outline, gradient);
        }
    }
    painter->restore();
}

void BaseFrame::drawPowerText(float)
{
    if (!hasPowerText() || m_gi->powerText().isEmpty())
        return;
    const MyBezierPath::Ptr outline = powerTextFrameOutline();
    const float strokeWidth = m_gi->strokeWidth();
    if (m_isPowerTextInvalid || m_isPrinting) {
        m_Image.reset();
        if (outline) {
            const QRectF bounds = outline->bounds();
            const double side = std::max(bounds.width(), bounds.height()) * kImageScale;
            const double scale = side > kMaxImageSide ? kImageScale * kMaxImageSide / side : kImageScale;
            MyBezierPath::Ptr scaled = outline->copyWithZone();
            scaled->path()->transformUsingAffineTransform(QTransform::fromScale(scale, scale));
            m_isPowerTextInvalid = true;
            const double margin = scale * strokeWidth;
            const QRectF area = scaled->bounds().adjusted(-margin, -margin, margin, margin);
            if (area.width() > 0 && area.height() > 0) {
                scaled->path()->transformUsingAffineTransform(QTransform::fromTranslate(-area.x(), -area.y()));
                // Drawn y-down like the outline, so the picture's first row is
                // the outline's top and it lands on the outline in the frame.
                m_Image = MyImage::beginOffscreen(area.size(), true, [&](QPainter &painter) {
                    GraphicsContext offscreen(&painter, true, GraphicsContext::Target::Bitmap);
                    GraphicsContextScope scope(&offscreen);
                    // Stroked first, so the fill covers the inner half of the stroke.
                    drawPowerLine(*scaled, float(scale));
                    drawPowerFill(*scaled);
                });
            }
        }
    }
    GraphicsContext *context = GraphicsContext::currentContext();
    if (m_Image && m_Image->isValid() && outline && context && m_framePath) {
        const QRectF target =
            m_framePath->bounds().adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
        m_Image->drawInRect(*context->painter(), target, m_imageOpacity / 100.0f);
    }
    m_isPowerTextInvalid = true;
}
