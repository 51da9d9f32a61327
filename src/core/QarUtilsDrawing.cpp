/*
 * Draws labels, dashed and solid lines and gradient fills into the current graphics context, and
 * sets its shadow. The text calls end in drawStringSizeColorWidth, which measures in points and
 * then sizes the font for the painter's device. The stroking calls turn the zoom into a divisor,
 * let prepareStroke set colour and width, choose the dash and only then stroke the path. Both
 * gradient calls derive their geometry from the path's bounds and share fillWithGradient.
 */
#include "QarUtils.h"

#include "CDashArray.h"
#include "GradientColor.h"
#include "GraphicsContext.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kEllipsis = QStringLiteral("..");

// Metrics in points: the font resolved for a device of 72 dots per inch,
// where a 12-point font is 12 units high.
QFontMetricsF pointMetrics(const QFont &font)
{
    QImage device(1, 1, QImage::Format_Mono);
    // 72 dots per inch divided by 0.0254 metres per inch is about 2835 dots per metre.
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    return QFontMetricsF(font, &device);
}

QFont labelFont(float size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    // Qt accepts only point sizes above 0, so a zero, negative or undefined size becomes 12.
    font.setPointSizeF(size > 0 && std::isfinite(size) ? size : 12.0);
    return font;
}

// A view's zoom as a divisor.
float divisorOf(float zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0f;
}

// Sets the colour and the line width shared by the stroking operations;
// false when nothing is to be drawn.
bool prepareStroke(MyBezierPath *path, float width, const MyColor &color, float lineWidth)
{
    // Written as !(width > 0) so that an undefined width is refused too. The checks come before
    // the colour is set, so a refused call changes neither the context nor the path.
    if (!path || !path->path() || !(width > 0) || !std::isfinite(lineWidth))
        return false;
    color.set();
    path->setLineWidth(lineWidth);
    return true;
}

void setDash(MyBezierPath *path, const QList<double> &dash)
{
    path->setLineDash(dash.isEmpty() ? nullptr : dash.constData(), dash.size(), 0);
}

// Fills the path with the gradient brush, casting the current shadow.
void fillWithGradient(const MyBezierPath *path, QGradient &gradient, const QList<GradientColor> &colors)
{
    for (const GradientColor &stop : colors) {
        // Positions are clamped because QGradient ignores a stop outside 0 to 1. Of several stops
        // that land on the same position, the last one wins.
        if (stop.color() && stop.color()->hasColor() && std::isfinite(stop.position()))
            gradient.setColorAt(std::clamp<qreal>(stop.position(), 0, 1), stop.color()->color());
    }
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || gradient.stops().isEmpty())
        return;
    const QPainterPath area = path->path()->toPainterPath();
    context->drawWithShadow([&](QPainter &painter) { painter.fillPath(area, QBrush(gradient)); },
                            area.boundingRect());
}

bool hasArea(const MyBezierPath *path)
{
    return path && path->path() && !path->bounds().isEmpty();
}
} // namespace

void QarUtils::drawStringSizeColorWidth(const QString &text, QPointF pos, float size, const MyColor &color,
                                        int width)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->painter())
        return;
    const QFont font = labelFont(size);
    const QFontMetricsF metrics = pointMetrics(font);
    QString shown = text;
    if (width != -1) {
        shown = fitStringToWidth(text, size, width);
        // With a width of 100 and a text 60 wide, the text moves right by 40 * 0.5 - 5 = 15
        // points.
        pos.rx() += (width - metrics.horizontalAdvance(shown)) * 0.5 - 5;
    }
    const QColor foreground = color.hasColor() ? color.color() : QColor(Qt::black);
    context->drawWithShadow([&](QPainter &painter) {
        // The painter's device may have any resolution: size the font so
        // that one point of it is one unit of the current coordinates.
        QFont deviceFont = font;
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
        // On a 96 dpi device a 12-point font is set to 9 points, which is again 12 units high and
        // so matches the metrics used for fitting and centring.
        deviceFont.setPointSizeF(font.pointSizeF() * 72.0 / (dpi > 0 ? dpi : 72));
        painter.save();
        painter.setFont(deviceFont);
        painter.setPen(foreground);
        painter.translate(pos);
        if (context->isFlipped()) {
            // drawText places the baseline, so it goes one ascent below the point to put the
            // text's top there.
            painter.drawText(QPointF(0, metrics.ascent()), shown);
        } else {
            // Upright in a y-up view: the text's box stands on the point.
            painter.scale(1, -1);
            painter.drawText(QPointF(0, -metrics.descent()), shown);
        }
        painter.restore();
    });
}

void QarUtils::drawStringSizeColor(const QString &text, QPointF pos, float size, const MyColor &color)
{
    drawStringSizeColorWidth(text, pos, size, color, -1);
}

void QarUtils::drawStringSize(const QString &text, QPointF pos, float size)
{
    drawStringSizeColorWidth(text, pos, size, MyColor::blackColor(), -1);
}

QString QarUtils::fitStringToWidth(const QString &text, float size, int width)
{
    if (width == -1)
        return text;
    const QFontMetricsF metrics = pointMetrics(labelFont(size));
    const double limit = double(width) - 10;
    QString shown = text;
    // Each round shortens the text by one character; one of fewer than
    // three characters cannot be shortened and is shown as it is.
    while (shown.size() >= 3 && metrics.horizontalAdvance(shown) > limit) {
        // Three characters go and two dots come: "Labels" becomes "Lab..", "La..", "L.." and at
        // last "..", where the loop stops even if that is still too wide.
        qsizetype keep = shown.size() - 3;
        // A cut between the two halves of a surrogate pair would leave a broken character before
        // the dots, so the first half goes as well.
        if (keep > 0 && shown.at(keep - 1).isHighSurrogate())
            --keep;
        shown = shown.left(keep) + kEllipsis;
    }
    return shown;
}

QString QarUtils::replaceString(const QString &text, const QString &what, const QString &with)
{
    // indexOf finds an empty string at 0, which would put the replacement in front of the text; an
    // empty search text therefore counts as not found.
    const qsizetype at = what.isEmpty() ? -1 : text.indexOf(what);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, what.size(), with);
}

void QarUtils::drawPathPatternLine(MyBezierPath *path, float width, const MyColor &color, qint64 pattern,
                                   float zoom)
{
    zoom = divisorOf(zoom);
    // The cap at width keeps lines from growing when zoomed out: width 3 gives 1.5 at zoom 2, but
    // stays 3 at zoom 0.5.
    if (!prepareStroke(path, width, color, std::min(width, width / zoom)))
        return;
    if (pattern > 0) {
        // Pattern 4030 at zoom 1 gives dashes of 4 points and gaps of 3; at zoom 2 they are 2 and
        // 1.5. The division by 100 is meant to be a whole-number one.
        const double dash = double(pattern / 100) / 10 / zoom;
        const double gap = double(pattern % 100) / 10 / zoom;
        // Without a gap the dashes join into a solid line.
        setDash(path, gap > 0 ? QList<double>{dash, gap} : QList<double>());
    }
    path->stroke();
}

void QarUtils::drawPatternLine(QPointF sPt, QPointF ePt, float width, const MyColor &color, qint64 pattern,
                               float zoom)
{
    // The path is made anew for each call, so the width and dash set on it reach no other drawing.
    MyBezierPath::Ptr line = MyBezierPath::bezierPath();
    line->moveToPoint(sPt);
    line->lineToPoint(ePt);
    drawPathPatternLine(line.get(), width, color, pattern, zoom);
}

void QarUtils::drawStroke(MyBezierPath *path, float width, const MyColor &color, qint64 pattern, float zoom)
{
    zoom = divisorOf(zoom);
    const float lineWidth = std::min(width, width / zoom);
    if (!prepareStroke(path, width, color, lineWidth))
        return;
    // Clamped before the narrowing to int, so that a huge pattern cannot wrap round to a valid row
    // of the table. The line width goes along because the dashes scale with it.
    const int row = int(std::clamp<qint64>(pattern, -1, std::numeric_limits<int>::max()));
    if (const std::optional<QList<double>> dash = CDashArray::lineDashForPattern(row, lineWidth))
        setDash(path, *dash);
    path->stroke();
}

void QarUtils::drawPathLine(MyBezierPath *path, float width, const MyColor &color, float zoom)
{
    // Unlike the dashed strokes, this width has no cap: width 2 at zoom 0.5 becomes 4 units, still
    // 2 on screen.
    if (!prepareStroke(path, width, color, width / divisorOf(zoom)))
        return;
    setDash(path, {});
    path->stroke();
}

void QarUtils::drawLinerGradient(const MyBezierPath *path, const QList<GradientColor> &colors, float angle)
{
    if (!hasArea(path) || colors.isEmpty())
        return;
    const QRectF bounds = path->bounds();
    const double radians = (std::isfinite(angle) ? angle : 0) * M_PI / 180;
    const QPointF direction(std::cos(radians), std::sin(radians));
    // Half the length that the bounds span along the direction: the lines
    // across the gradient at its ends touch the outermost corners.
    const double reach = std::abs(direction.x()) * bounds.width() / 2 + std::abs(direction.y()) * bounds.height() / 2;
    QLinearGradient gradient(bounds.center() - direction * reach, bounds.center() + direction * reach);
    fillWithGradient(path, gradient, colors);
}

void QarUtils::drawRadialGradient(const MyBezierPath *path, const QList<GradientColor> &colors,
                                  QPointF relativeCenterPosition)
{
    if (!hasArea(path) || colors.isEmpty())
        return;
    const QRectF bounds = path->bounds();
    const double rx = std::isfinite(relativeCenterPosition.x()) ? std::clamp(relativeCenterPosition.x(), -1.0, 1.0) : 0;
    const double ry = std::isfinite(relativeCenterPosition.y()) ? std::clamp(relativeCenterPosition.y(), -1.0, 1.0) : 0;
    const QPointF start(bounds.center().x() + rx * bounds.width() / 2, bounds.center().y() + ry * bounds.height() / 2);
    // Half the diagonal, so the end circle passes through the corners: bounds of 60 by 80 give a
    // radius of 50. The clamped start point therefore never lies outside that circle.
    const double radius = std::hypot(bounds.width(), bounds.height()) / 2;
    QRadialGradient gradient(bounds.center(), radius, start, 0);
    fillWithGradient(path, gradient, colors);
}

void QarUtils::createShadow(float angle, float distance)
{
    createShadowAlpha(angle, distance, 0.3f);
}

void QarUtils::createShadowAlpha(float angle, float distance, float alpha)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !std::isfinite(angle) || !std::isfinite(distance))
        return;
    const double radians = angle * M_PI / 180;
    QColor color(Qt::black);
    color.setAlphaF(std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f);
    // Angle 0 with distance 4 gives the offset (4, 0), and 90 degrees gives (0, 4).
    context->setShadow(QPointF(distance * std::cos(radians), distance * std::sin(radians)), 8, color);
}
