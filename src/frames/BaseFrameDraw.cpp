#include "BaseFrame.h"

#include "CDashArray.h"
#include "DocPref.h"
#include "FrameContentHooks.h"
#include "FrameHost.h"
#include "GraphicsContext.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

// Gradients and dashed strokes are drawn here with QPainter directly, in the
// frame's own coordinates.
namespace {
QColor veilColor()
{
    return QColor::fromRgbF(1, 1, 1, 0.8f);
}

QPainterPath painterPath(const MyBezierPath *path)
{
    return path && path->path() ? path->path()->toPainterPath() : QPainterPath();
}

QGradientStops stopsOf(const QList<GradientColor> &colors)
{
    QGradientStops stops;
    for (const GradientColor &stop : colors)
        stops.append({qBound(0.0, double(stop.position()), 1.0), stop.color() ? stop.color()->color() : QColor(Qt::transparent)});
    return stops;
}

// A linear gradient across the bounds at an angle in degrees (0 along +x,
// 90 along +y), or a radial one centred at the middle displaced by the
// relative centre (-1 … 1 on each axis).
QBrush gradientBrush(qint64 type, const QRectF &bounds, const QList<GradientColor> &colors, float angle,
                     QPointF relativeCenter)
{
    const QPointF mid = bounds.center();
    if (type == 2) {
        const QPointF center(mid.x() + relativeCenter.x() * bounds.width() * 0.5,
                             mid.y() + relativeCenter.y() * bounds.height() * 0.5);
        const double radius = std::hypot(bounds.width(), bounds.height()) * 0.5;
        QRadialGradient gradient(center, radius);
        gradient.setStops(stopsOf(colors));
        return QBrush(gradient);
    }
    const double rad = angle * M_PI / 180.0;
    const QPointF dir(std::cos(rad), std::sin(rad));
    const double half = std::abs(dir.x()) * bounds.width() * 0.5 + std::abs(dir.y()) * bounds.height() * 0.5;
    QLinearGradient gradient(mid - dir * half, mid + dir * half);
    gradient.setStops(stopsOf(colors));
    return QBrush(gradient);
}
} // namespace

// ---- The whole frame ---------------------------------------------------------------------

void BaseFrame::draw(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!m_isVisible || !context)
        return;
    m_recurseLevel = 0;
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        sub->setDrawLayerID(m_drawLayerID);
        sub->draw(zoom);
    }
    applyFrameTransformToGraph();
    if (m_frameType == Group) {
        if (m_parentFrame && m_parentFrame->m_frameType == Selection && m_framePath) {
            QPen pen(MyColor::selectedKnobColor().color(), 0.5 / zoom);
            context->painter()->strokePath(painterPath(m_framePath.get()), pen);
            drawDragBorder(zoom);
        }
    } else if (m_frameType != Selection) {
        checkZoom(zoom);
        if (setShadowOn(zoom))
            drawLine(zoom);
        drawImage(zoom);
        drawFill(zoom);
        if (m_fill > 0)
            setShadowOff();
        drawContent(zoom);
        setShadowOff();
        drawLine(zoom);
        drawDragBorder(zoom);
        drawGuide(false, zoom);
        m_isFramePathChanged = false;
        m_isImageInvalid = false;
        m_lastZoom = zoom;
    }
    restoreFrameTransformToGraph();
}

void BaseFrame::checkZoom(float zoom)
{
    if (zoom != m_lastZoom)
        m_isImageInvalid = true;
}

// ---- Shadow ----------------------------------------------------------------------------------

bool BaseFrame::setShadowOn(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (m_shadowActive || m_shadow <= 0 || !context)
        return m_shadowActive;
    context->saveGraphicsState();
    const double angle = m_shadowAngle * M_PI / 180.0;
    QPointF offset(m_shadowDistance * std::sin(angle) * zoom, m_shadowDistance * std::cos(angle) * zoom);
    if (!context->isFlipped())
        offset.setY(-offset.y());
    if (!context->isDrawingToBitmap() && m_parent)
        offset *= m_parent->zoomCoefficient();
    const QColor color = m_shadowColor ? m_shadowColor->color() : QColor::fromRgbF(0, 0, 0, 1.0f / 3);
    context->setShadow(offset, m_shadowBlur * zoom, color);
    m_shadowActive = true;
    return true;
}

void BaseFrame::setShadowOff()
{
    if (!m_shadowActive)
        return;
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->restoreGraphicsState();
    m_shadowActive = false;
}

// ---- Fill and line ----------------------------------------------------------------------------

void BaseFrame::drawFill(float)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_fill <= 0 || m_imageID != 0 || !m_framePath)
        return;
    QPainterPath path = painterPath(m_framePath.get());
    if (m_frameType == OvalText) {
        path = QPainterPath();
        path.addEllipse(m_framePath->bounds());
    }
    if (isDrawLayer()) {
        context->setFillColor(veilColor());
        context->fillPath(path);
        return;
    }
    if (m_fillType == 0) {
        if (!m_fillColor)
            return;
        context->setFillColor(m_fillColor->color());
        context->fillPath(path);
    } else if (m_fillType == 1 || m_fillType == 2) {
        const QBrush brush = gradientBrush(m_fillType, path.boundingRect(), m_fillGradient, m_fillAngle,
                                           QPointF(m_fillCenterX, m_fillCenterY));
        // A shadowed gradient is drawn as one layer so that its shape casts
        // the shadow.
        context->drawWithShadow([&](QPainter &painter) { painter.fillPath(path, brush); }, path.boundingRect());
    }
}

void BaseFrame::drawLine(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_line <= 0 || !(m_lineWidth > 0) || !m_framePath || !(zoom > 0))
        return;
    QPainterPath path = painterPath(m_framePath.get());
    if (m_frameType == OvalText) {
        path = QPainterPath();
        path.addEllipse(m_framePath->bounds());
    }
    const QColor color = isDrawLayer() ? veilColor() : (m_lineColor ? m_lineColor->color() : QColor(Qt::black));
    const double width = std::min(double(m_lineWidth), double(m_lineWidth) / zoom);
    QPen pen(color, width);
    // Patterns past the table draw solid rather than a dash left over from
    // an earlier stroke.
    const std::optional<QList<double>> dash = CDashArray::lineDashForPattern(int(m_linePattern), width);
    if (dash && !dash->isEmpty()) {
        QList<qreal> units;
        for (const double length : *dash)
            units.append(length / width);
        pen.setDashPattern(units);
        pen.setDashOffset(0);
    }
    const QRectF reach = path.boundingRect().adjusted(-width, -width, width, width);
    context->drawWithShadow([&](QPainter &painter) { painter.strokePath(path, pen); }, reach);
}

// ---- Image ---------------------------------------------------------------------------------------

void BaseFrame::drawImage(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_imageID == 0 || !m_framePath)
        return;
    if (isImageInvalid())
        renderImage(zoom);
    if (!m_Image || !m_Image->isValid())
        return;
    const QRectF bounds = m_framePath->bounds();
    const QPainterPath clip = painterPath(m_framePath.get());
    const bool clipped = !isFrameTypeIsRect();
    m_Image->setFlipped(context->isFlipped());
    context->drawWithShadow(
        [&](QPainter &painter) {
            painter.save();
            if (clipped)
                painter.setClipPath(clip, Qt::IntersectClip);
            m_Image->drawInRect(painter, bounds, m_imageOpacity / 100.0f);
            painter.restore();
        },
        bounds);
}

// Renders the picture for the frame bounds at the zoom: scaled by the scale
// mode, flipped as the frame is, over the tint (the fill colour when the
// fill is on, or the veil).
void BaseFrame::renderImage(float zoom)
{
    m_Image.reset();
    m_isImageInvalid = false;
    if (!m_parent || !m_framePath)
        return;
    const std::optional<QString> path = m_parent->imagePathByID(m_imageID);
    const std::shared_ptr<MyImage> picture = path ? MyImage::initWithContentsOfFile(*path) : nullptr;
    if (!picture || !picture->isValid())
        return;
    const QSizeF box = m_framePath->bounds().size();
    const double scale = std::clamp(double(zoom), 0.05, 8.0);
    const QSize pixels(std::max(1, int(std::ceil(box.width() * scale))), std::max(1, int(std::ceil(box.height() * scale))));
    if (qint64(pixels.width()) * pixels.height() > 64LL * 1024 * 1024)
        return;
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    if (isDrawLayer())
        painter.fillRect(out.rect(), veilColor());
    else if (m_fill > 0 && m_fillType == 0 && m_fillColor)
        painter.fillRect(out.rect(), m_fillColor->color());
    else if (m_fill > 0 && (m_fillType == 1 || m_fillType == 2))
        painter.fillRect(out.rect(), gradientBrush(m_fillType, QRectF(out.rect()), m_fillGradient, m_fillAngle,
                                                   QPointF(m_fillCenterX, m_fillCenterY)));
    const qint64 flip = getImageFlip();
    painter.translate(pixels.width() / 2.0, pixels.height() / 2.0);
    painter.scale(flip & 2 ? -1 : 1, flip & 1 ? -1 : 1);
    painter.translate(-pixels.width() / 2.0, -pixels.height() / 2.0);
    const QImage source = picture->image();
    const QSizeF own = source.size();
    const QRectF target{QPointF(), QSizeF(pixels)};
    const double wr = target.width() / own.width(), hr = target.height() / own.height();
    switch (m_imageScaleMode) {
    case 1:
    case 3: {
        const double k = m_imageScaleMode == 1 ? std::max(wr, hr) : std::min(wr, hr);
        QRectF placed(QPointF(), own * k);
        placed.moveCenter(target.center());
        painter.drawImage(placed, source);
        break;
    }
    case 4:
        if (m_imageTile > 0) {
            const double k = scale / m_imageTile;
            painter.fillRect(target, QBrush(source.scaled((own * k).toSize().expandedTo(QSize(1, 1)))));
            break;
        }
        [[fallthrough]];
    default: painter.drawImage(target, source); break;
    }
    painter.end();
    if (m_imageMaskID != 0) {
        if (const auto maskPath = m_parent->imagePathByID(m_imageMaskID)) {
            auto masked = MyImage(out).maskImage(MyImage::initWithContentsOfFile(*maskPath), false);
            if (masked && masked->isValid())
                out = masked->image();
        }
    }
    m_Image = std::make_shared<MyImage>(out);
    ++m_imageRenderCount;
}

// ---- Highlights and guides -----------------------------------------------------------------------

void BaseFrame::drawDragBorder(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!m_isDragMode || !context || !m_framePath)
        return;
    context->painter()->strokePath(painterPath(m_framePath.get()), QPen(MyColor::cyanColor().color(), 3.0 / zoom));
    m_isDragMode = false;
}

void BaseFrame::drawGuide(bool transform, float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_isPrinting || !m_drawGuide || !m_isVisible || !m_framePath
        || (m_parentFrame && m_parentFrame->m_frameType != Selection))
        return;
    QPainter *painter = context->painter();
    painter->save();
    if (transform) {
        if (const auto t = getTransform(false))
            painter->setTransform(*t, true);
    }
    QPen solid(MyColor::knobColor().color(), 0.5 / zoom);
    QPen dashed = solid;
    dashed.setDashPattern({2.0 / zoom / solid.widthF(), 2.0 / zoom / solid.widthF()});
    const QRectF bounds = m_framePath->bounds();
    const QPainterPath path = painterPath(m_framePath.get());
    const bool blank = (m_lineWidth == 0 || m_line == 0) && m_fill == 0 && m_imageID == 0;
    const bool veiled = isDrawLayer();
    if ((m_frameType >= Rectangle && m_frameType <= FreePath) || m_frameType == Barcode) {
        const bool outlined = m_selected && !m_isEditingPath;
        if (outlined)
            painter->strokePath([&] { QPainterPath p; p.addRect(bounds); return p; }(), solid);
        if (blank) {
            if (m_selected && (!outlined || m_frameType == FreePath))
                painter->strokePath(path, dashed);
            else if (!m_selected && DocPref::getDocPref()->graphicsFrameDrawBorder()) {
                if (veiled)
                    dashed.setColor(veilColor());
                painter->strokePath(path, dashed);
            }
        }
    } else if (isTextFrameType() && blank) {
        if (m_selected)
            painter->strokePath([&] { QPainterPath p; p.addRect(bounds); return p; }(), solid);
        else if (!veiled && (m_frameType == Text || m_frameType == OvalText)
                 && DocPref::getDocPref()->textFrameDrawBorder())
            painter->strokePath(path, solid);
    }
    painter->restore();
}
