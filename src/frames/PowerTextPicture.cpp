// Power Text pictures: the outline stroked and filled into an offscreen
// image, a few letters at a time when it holds many.

#include "PowerTextPicture.h"

#include "CDashArray.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "QarUtils.h"

#include <QPainter>

#include <algorithm>
#include <functional>

namespace {
QColor powerTextVeil()
{
    return QColor::fromRgbF(1, 1, 1, 0.8f);
}

// The stops, each colour at the opacity when the opacity is not 1.
QList<GradientColor> stopsAtOpacity(QList<GradientColor> stops, float opacity)
{
    if (opacity != 1) {
        for (GradientColor &stop : stops) {
            if (stop.color())
                stop.setColor(stop.color()->colorWithAlphaComponent(opacity));
        }
    }
    return stops;
}
// Filling or stroking an outline costs the rasterizer far more than its
// size once the outline holds many letters, each spanning the picture's
// height. An outline is therefore painted a few letters at a time: a piece
// ends only where the next subpath lies clear of it, so that a letter and
// its holes stay together and pieces painted apart cover what the whole
// would. Pieces are painted opaque into a layer laid down at the colour's
// opacity, so that where they meet nothing is painted twice.
constexpr int kElementsPerPiece = 256;

QList<QPainterPath> piecesOf(const QPainterPath &outline)
{
    QList<QPainterPath> pieces;
    QPainterPath piece, subpath;
    QRectF pieceBounds;
    const auto endSubpath = [&] {
        if (subpath.isEmpty())
            return;
        const QRectF bounds = subpath.controlPointRect();
        if (piece.elementCount() >= kElementsPerPiece && !bounds.intersects(pieceBounds)) {
            pieces.append(piece);
            piece = QPainterPath();
            pieceBounds = QRectF();
        }
        piece.addPath(subpath);
        pieceBounds = pieceBounds.isNull() ? bounds : pieceBounds.united(bounds);
        subpath = QPainterPath();
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            endSubpath();
            subpath.moveTo(element);
            break;
        case QPainterPath::LineToElement: subpath.lineTo(element); break;
        case QPainterPath::CurveToElement:
            if (i + 2 < outline.elementCount())
                subpath.cubicTo(element, outline.elementAt(i + 1), outline.elementAt(i + 2));
            i += 2;
            break;
        default: break;
        }
    }
    endSubpath();
    if (!piece.isEmpty())
        pieces.append(piece);
    for (QPainterPath &each : pieces)
        each.setFillRule(outline.fillRule());
    return pieces;
}

// Paints each piece of the outline with paint, given an opaque colour, and
// lays the result down at the colour's opacity.
void paintInPieces(QPainter &painter, const QPainterPath &outline, const QColor &color,
                   const std::function<void(QPainter &, const QPainterPath &, const QColor &)> &paint)
{
    if (outline.elementCount() <= kElementsPerPiece) {
        paint(painter, outline, color);
        return;
    }
    const QList<QPainterPath> pieces = piecesOf(outline);
    auto *target = painter.device() && painter.device()->devType() == QInternal::Image
                       ? static_cast<QImage *>(painter.device())
                       : nullptr;
    if (color.alpha() == 255 || !target) {
        for (const QPainterPath &piece : pieces)
            paint(painter, piece, color);
        return;
    }
    QImage layer(target->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter into(&layer);
        into.setRenderHints(painter.renderHints());
        into.setTransform(painter.transform());
        QColor solid = color;
        solid.setAlpha(255);
        for (const QPainterPath &piece : pieces)
            paint(into, piece, solid);
    }
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * color.alphaF());
    painter.drawImage(0, 0, layer);
    painter.restore();
}
} // namespace

std::shared_ptr<MyImage> PowerTextPicture::make(const MyBezierPath &outline, const GlyphInfo &style, bool veiled,
                                                double scale)
{
    const QRectF bounds = outline.bounds();
    const double side = std::max(bounds.width(), bounds.height()) * scale;
    if (side > kMaxSide)
        scale *= kMaxSide / side;
    MyBezierPath::Ptr scaled = outline.copyWithZone();
    scaled->path()->transformUsingAffineTransform(QTransform::fromScale(scale, scale));
    const double margin = scale * style.strokeWidth();
    const QRectF area = scaled->bounds().adjusted(-margin, -margin, margin, margin);
    if (!(area.width() > 0 && area.height() > 0))
        return nullptr;
    scaled->path()->transformUsingAffineTransform(QTransform::fromTranslate(-area.x(), -area.y()));
    // Drawn y-down like the outline, so the picture's first row is the
    // outline's top and it lands on the outline in the frame.
    return MyImage::beginOffscreen(area.size(), true, [&](QPainter &painter) {
        GraphicsContext offscreen(&painter, true, GraphicsContext::Target::Bitmap);
        GraphicsContextScope scope(&offscreen);
        // Stroked first, so the fill covers the inner half of the stroke.
        stroke(*scaled, style, veiled, float(scale));
        fill(*scaled, style, veiled);
    });
}

void PowerTextPicture::stroke(const MyBezierPath &path, const GlyphInfo &style, bool veiled, float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || style.useStroke() == 0 || !path.path())
        return;
    QColor color;
    if (veiled) {
        color = powerTextVeil();
    } else {
        if (!style.strokeColor())
            return;
        color = style.strokeColor()->color();
        if (style.strokeOpacity() != 1)
            color.setAlphaF(style.strokeOpacity());
    }
    const double width = double(style.strokeWidth()) * zoom;
    if (!(width > 0))
        return;
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths are the table's entries times the width; Qt counts them in widths.
    if (const auto dash = CDashArray::lineDashForPattern(int(std::clamp<qint64>(style.strokeType(), -1, 1000)), width);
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
    paintInPieces(*painter, path.path()->toPainterPath(), color,
                  [&pen](QPainter &into, const QPainterPath &piece, const QColor &solid) {
                      QPen opaque = pen;
                      opaque.setColor(solid);
                      into.strokePath(piece, opaque);
                  });
    painter->restore();
}

void PowerTextPicture::fill(const MyBezierPath &path, const GlyphInfo &style, bool veiled)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || style.useFill() <= 0 || !path.path())
        return;
    const QPainterPath outline = path.path()->toPainterPath();
    QPainter *painter = context->painter();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (veiled) {
        painter->fillPath(outline, powerTextVeil());
    } else if (style.fillType() == 0) {
        if (style.fillColor()) {
            QColor color = style.fillColor()->color();
            color.setAlphaF(style.fillOpacity());
            paintInPieces(*painter, outline, color, [](QPainter &into, const QPainterPath &piece, const QColor &solid) {
                into.fillPath(piece, solid);
            });
        }
    } else if (style.fillType() == 1 || style.fillType() == 2) {
        // The same gradients as frame fills, across the outline's bounds.
        const QList<GradientColor> stops = stopsAtOpacity(style.gradient(), style.fillOpacity());
        if (style.fillType() == 1)
            QarUtils::drawLinerGradient(&path, stops, style.fillAngle());
        else
            QarUtils::drawRadialGradient(&path, stops, QPointF(style.fillCenterX(), style.fillCenterY()));
    }
    painter->restore();
}

