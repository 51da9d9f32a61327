// Drawing of Power Text frames: the outline is stroked and filled into an
// offscreen image at four times its size, and the image is drawn into the
// frame. The image is kept until what it was drawn from changes.

#include "BaseFrame.h"

#include "CDashArray.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "PowerTextPictureKey.h"
#include "QarUtils.h"

#include <QPainter>

#include <algorithm>
#include <functional>

namespace {
// How much finer than the frame the offscreen image is drawn.
constexpr double kImageScale = 4.0;
// The offscreen image's longest side is kept to this many pixels.
constexpr double kMaxImageSide = 8192.0;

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

void BaseFrame::drawPowerLine(const MyBezierPath &path, float zoom) const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !m_gi || m_gi->useStroke() == 0 || !path.path())
        return;
    QColor color;
    if (isDrawLayer()) {
        color = powerTextVeil();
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
    paintInPieces(*painter, path.path()->toPainterPath(), color,
                  [&pen](QPainter &into, const QPainterPath &piece, const QColor &solid) {
                      QPen opaque = pen;
                      opaque.setColor(solid);
                      into.strokePath(piece, opaque);
                  });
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
        painter->fillPath(outline, powerTextVeil());
    } else if (m_gi->fillType() == 0) {
        if (m_gi->fillColor()) {
            QColor color = m_gi->fillColor()->color();
            color.setAlphaF(m_gi->fillOpacity());
            paintInPieces(*painter, outline, color, [](QPainter &into, const QPainterPath &piece, const QColor &solid) {
                into.fillPath(piece, solid);
            });
        }
    } else if (m_gi->fillType() == 1 || m_gi->fillType() == 2) {
        // The same gradients as frame fills, across the outline's bounds.
        const QList<GradientColor> stops = stopsAtOpacity(m_gi->gradient(), m_gi->fillOpacity());
        if (m_gi->fillType() == 1)
            QarUtils::drawLinerGradient(&path, stops, m_gi->fillAngle());
        else
            QarUtils::drawRadialGradient(&path, stops, QPointF(m_gi->fillCenterX(), m_gi->fillCenterY()));
    }
    painter->restore();
}

void BaseFrame::drawPowerText(float)
{
    if (!hasPowerText() || m_gi->powerText().isEmpty() || !m_framePath)
        return;
    const QRectF frame = m_framePath->bounds();
    const std::shared_ptr<AttributedString> text = powerTextStorage();
    const bool veiled = isDrawLayer();
    if (m_isPowerTextInvalid || !m_powerTextKey || !m_powerTextKey->matches(*m_gi, *text, frame, veiled, m_Image))
        renderPowerText();
    const float strokeWidth = m_gi->strokeWidth();
    GraphicsContext *context = GraphicsContext::currentContext();
    if (m_Image && m_Image->isValid() && context) {
        const QRectF target = frame.adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
        m_Image->drawInRect(*context->painter(), target, m_imageOpacity / 100.0f);
    }
}

void BaseFrame::renderPowerText()
{
    m_Image.reset();
    ++m_powerTextRenderCount;
    if (const MyBezierPath::Ptr outline = powerTextFrameOutline()) {
        const float strokeWidth = m_gi->strokeWidth();
        const QRectF bounds = outline->bounds();
        const double side = std::max(bounds.width(), bounds.height()) * kImageScale;
        const double scale = side > kMaxImageSide ? kImageScale * kMaxImageSide / side : kImageScale;
        MyBezierPath::Ptr scaled = outline->copyWithZone();
        scaled->path()->transformUsingAffineTransform(QTransform::fromScale(scale, scale));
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
    m_isPowerTextInvalid = false;
    m_powerTextKey = std::make_shared<const PowerTextPictureKey>(*m_gi, *powerTextStorage(), m_framePath->bounds(),
                                                                 isDrawLayer(), m_Image);
}
