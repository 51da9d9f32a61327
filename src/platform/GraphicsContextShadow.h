#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>

class QPainter;

// A drop shadow: an offset, a blur radius and a colour. The offset is in the
// view's own sense (y up unless the view is flipped) and, like the blur, in
// points of the view, not scaled by the current transform.
class GraphicsContextShadow {
public:
    GraphicsContextShadow() = default;
    GraphicsContextShadow(QPointF offset, qreal blur, const QColor &color);

    QPointF offset() const { return m_offset; }
    qreal blur() const { return m_blur; }
    QColor color() const { return m_color; }

    bool operator==(const GraphicsContextShadow &) const = default;

    // The radius of the box filter that, run three times, approximates the
    // blur at the given device pixel ratio, and how far it spreads in pixels.
    int boxRadius(qreal devicePixelRatio) const;
    int spread(qreal devicePixelRatio) const { return 3 * boxRadius(devicePixelRatio); }
    // The offset in device pixels, y down.
    QPoint deviceOffset(bool flipped, qreal devicePixelRatio) const;

    // Paints the shadow that the layer's pixels cast: their alpha, blurred
    // and tinted with the colour, offset. The target paints in device pixels
    // and the layer's top-left pixel sits at layerOrigin.
    void paint(QPainter &target, const QImage &layer, QPoint layerOrigin, bool flipped,
               qreal devicePixelRatio) const;

    // Blurs an 8-bit alpha image in place with a box filter of the radius,
    // horizontally and vertically, three times over (close to a gaussian).
    static void blurAlpha(QImage &alpha, int radius);

private:
    QPointF m_offset;
    qreal m_blur = 0;
    QColor m_color;
};
