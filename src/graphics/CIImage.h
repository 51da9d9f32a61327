#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <functional>

// A picture described by what draws it, not by its pixels: an extent in its
// own coordinates (y down; a bitmap's extent is its size in pixels) and a
// drawing function. Transforms, crops, tiling and compositing only wrap the
// drawing, so the source pixels are sampled once, when the picture is
// finally drawn at the size it is needed.
class CIImage {
public:
    // Draws the picture in its own coordinates; the painter's transform
    // takes them to wherever the picture goes.
    using Draw = std::function<void(QPainter &painter)>;

    CIImage() = default;
    // density: pixels per unit of the extent that keep all of the source's
    // detail (1 for a bitmap at its own size).
    CIImage(const QRectF &extent, Draw draw, double density = 1);
    // The bitmap at its pixel size; a null picture for a null bitmap.
    static CIImage imageWithCGImage(const QImage &image);
    // The extent filled evenly with the colour, at any resolution.
    static CIImage imageWithColor(const QColor &color, const QRectF &extent);

    bool isNull() const { return !m_draw; }
    QRectF extent() const { return m_extent; }
    double density() const { return m_density; }

    // The picture moved by the transform; the extent follows it.
    CIImage imageByApplyingTransform(const QTransform &transform) const;
    // The part of the picture inside rect.
    CIImage imageByCroppingToRect(const QRectF &rect) const;
    // The picture repeated over the plane, each copy scaled by scale, cut
    // to rect. The tile is drawn once at the picture's density.
    CIImage imageByTiling(double scale, const QRectF &rect) const;
    // The background shows where this picture is opaque, with this
    // picture's transparency; drawn through a layer at the target's
    // resolution.
    CIImage imageBySourceAtop(const CIImage &background) const;

    // Draws the part from of the picture into target with the painter's
    // composition mode, at the opacity.
    void drawInRect(QPainter &painter, const QRectF &target, const QRectF &from, float opacity) const;
    // The extent as a bitmap at scale pixels per unit; null when empty or
    // larger than the decoders accept.
    QImage render(double scale) const;

private:
    void draw(QPainter &painter) const;

    QRectF m_extent;
    Draw m_draw;
    double m_density = 1;
};
