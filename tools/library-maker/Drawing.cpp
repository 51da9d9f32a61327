/*
 * Helpers for making artwork: painter paths for simple shapes and text, colour arithmetic,
 * repeatable pseudo-random numbers, and conversion to PDF bytes or to the Bezier path type. The
 * shape functions share no state and return paths for the caller to paint or convert. Angles are
 * in radians, with y growing downwards.
 */
#include "Drawing.h"

#include "BezierPath.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace Drawing {

QByteArray pdf(const QSizeF &size, const std::function<void(QPainter &)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block makes the painter and then the writer go away before the bytes are
        // returned; the PDF is completed only when painting ends.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tessaly Labels Pro"));
        // At 72 dots per inch one painter unit is one point, the unit of the page size.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(size, QPageSize::Point));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return bytes;
}

MyBezierPath::Ptr bezier(const QPainterPath &path)
{
    BezierPath result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A new start closes the subpath before it, and the call after the loop closes the
            // last, so open paths come out closed.
            if (i > 0)
                result.closePath();
            result.moveToPoint(e);
            break;
        case QPainterPath::LineToElement:
            result.lineToPoint(e);
            break;
        // A curve takes three elements: this one and two data elements. Skipping those two keeps
        // the loop on element starts.
        case QPainterPath::CurveToElement: {
            const QPointF c1 = e;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            result.curveToPoint(end, c1, c2);
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    result.closePath();
    result.setWindingRule(path.fillRule() == Qt::OddEvenFill ? BezierPath::WindingRule::EvenOdd
                                                             : BezierPath::WindingRule::NonZero);
    auto wrapped = MyBezierPath::init();
    wrapped->setPath(result);
    return wrapped;
}

MyColor color(const QColor &c)
{
    return MyColor::colorWithDeviceRed(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}

// Blends each channel, alpha included: t = 0 gives a, t = 1 gives b. The factor is not clamped.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(const QColor &color, double alpha)
{
    QColor c = color;
    c.setAlphaF(float(alpha));
    return c;
}

QPainterPath star(const QPointF &c, double outer, double inner, int peaks, double turn)
{
    QPainterPath path;
    for (int i = 0; i < peaks * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Subtracting a quarter turn puts the first peak at the top. Five peaks give ten points 36
        // degrees apart.
        const double a = turn - M_PI / 2 + i * M_PI / peaks;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The point lies 0.45 s below c and the notch 0.3 s above: for s = 100 at y 100, 145 and 70.
QPainterPath heart(const QPointF &c, double s)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() + s * 0.45);
    path.cubicTo(c.x() - s * 0.9, c.y() - s * 0.1, c.x() - s * 0.45, c.y() - s * 0.75, c.x(), c.y() - s * 0.3);
    path.cubicTo(c.x() + s * 0.45, c.y() - s * 0.75, c.x() + s * 0.9, c.y() - s * 0.1, c.x(), c.y() + s * 0.45);
    path.closeSubpath();
    return path;
}

QPainterPath polygon(const QPointF &c, double radius, int corners, double turn)
{
    QPainterPath path;
    for (int i = 0; i < corners; ++i) {
        const double a = turn - M_PI / 2 + i * 2 * M_PI / corners;
        const QPointF p(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath glyphs(const QString &text, const QString &family, double size, const QPointF &p, bool bold)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    QPainterPath path;
    // The position is the left end of the baseline, not a top corner.
    path.addText(p, font, text);
    return path;
}

double noise(quint32 seed, quint32 index)
{
    // Unsigned arithmetic wraps, so equal inputs always give equal results.
    quint32 x = seed * 747796405u + index * 2891336453u + 12345u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Keeps 24 bits and divides by 2 to the 24th, so 1 is never reached.
    return (x & 0xffffff) / double(0x1000000);
}

} // namespace Drawing
