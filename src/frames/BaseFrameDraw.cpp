#include "BaseFrame.h"

#include "BaseFrameTextView.h"
#include "DocPref.h"
#include "FrameHost.h"
#include "GraphicsContext.h"
#include "ImageRenderer.h"
#include "ModifierFlags.h"
#include "MyImage.h"
#include "PictureCache.h"
#include "QarUtils.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <cmath>

namespace {
QColor veilColor()
{
    return QColor::fromRgbF(1, 1, 1, 0.8f);
}

QPainterPath painterPath(const MyBezierPath *path)
{
    return path && path->path() ? path->path()->toPainterPath() : QPainterPath();
}

// Strokes and fills work on a copy, so that line width and dash never stick
// to the frame's own path.
MyBezierPath::Ptr copyOf(const MyBezierPath *path)
{
    return path && path->path() ? path->copyWithZone() : nullptr;
}

// What fill and line paint: a copy of the frame path, or for oval text the
// oval inscribed in its bounds.
MyBezierPath::Ptr paintedOutline(const BaseFrame &frame)
{
    const MyBezierPath *own = frame.framePath().get();
    if (own && frame.getFrameType() == BaseFrame::OvalText)
        return MyBezierPath::bezierPathWithOvalInRect(own->bounds());
    return copyOf(own);
}

// A solid or dashed guide outline: pattern 100 is solid, 2020 dashes and
// gaps of 2 / zoom.
constexpr qint64 kSolidGuide = 100;
constexpr qint64 kDashedGuide = 2020;

void strokeGuide(const MyBezierPath *path, const MyColor &color, qint64 pattern, float zoom)
{
    if (const MyBezierPath::Ptr copy = copyOf(path))
        QarUtils::drawPathPatternLine(copy.get(), 0.5f, color, pattern, zoom);
}

void strokeGuideRect(const QRectF &rect, qint64 pattern, float zoom)
{
    const MyBezierPath::Ptr box = MyBezierPath::bezierPathWithRect(rect);
    QarUtils::drawPathPatternLine(box.get(), 0.5f, MyColor::knobColor(), pattern, zoom);
}

// What a rendering of a picture for a frame depends on, when it depends on
// nothing else: the picture, the raster, and the codes the renderer takes.
// The frame's size only counts where the picture is fitted or tiled into it.
struct PictureRendering {
    std::shared_ptr<MyImage> picture;
    bool printing = false;
    QSizeF size;
    qint32 flip = 0;
    qint32 fit = 0;
    std::optional<MyColor> tint;
    float tile = 0;
    std::shared_ptr<MyImage> mask;

    QByteArray key() const
    {
        const bool sized = fit == 1 || fit == 3 || (fit == 4 && tile > 0);
        QByteArray key;
        QDataStream out(&key, QIODevice::WriteOnly);
        out << QByteArrayLiteral("frame picture") << picture->pixelsKey() << picture->isPdfImage() << printing
            << flip << fit << (fit == 4 ? tile : 0.0f) << (sized ? size : QSizeF());
        out << tint.has_value() << bool(tint && tint->hasColor());
        if (tint && tint->hasColor())
            out << quint64(tint->color().rgba64());
        out << (mask ? mask->pixelsKey() : qint64(0));
        return key;
    }
};

} // namespace

// ---- The whole frame ---------------------------------------------------------------------

void BaseFrame::draw(float zoom)
{
    if (!m_isVisible || !GraphicsContext::currentContext())
        return;
    m_recurseLevel = 0;
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        sub->setDrawLayerID(m_drawLayerID);
        sub->draw(zoom);
    }
    applyFrameTransformToGraph();
    if (m_frameType == Group) {
        if (m_parentFrame && m_parentFrame->m_frameType == Selection) {
            if (const MyBezierPath::Ptr outline = copyOf(m_framePath.get()))
                QarUtils::drawPathLine(outline.get(), 0.5f, MyColor::selectedKnobColor(), zoom);
            drawDragBorder(zoom);
        }
    } else if (m_frameType != Selection) {
        checkZoom(zoom);
        if (setShadowOn(zoom))
            drawLine(zoom);
        drawImage(zoom);
        drawFill(zoom);
        if (getFill1() > 0)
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
    if (!context || getFill1() <= 0 || m_imageID != 0 || !m_framePath)
        return;
    const MyBezierPath::Ptr path = paintedOutline(*this);
    if (!path)
        return;
    if (isDrawLayer()) {
        context->setFillColor(veilColor());
        path->fill();
        return;
    }
    // Gradients go through the context's shadow layer, so a shadowed
    // gradient casts the shadow of its shape.
    if (m_fillType == 0) {
        if (m_fillColor) {
            m_fillColor->set();
            path->fill();
        }
    } else if (m_fillType == 1) {
        QarUtils::drawLinerGradient(path.get(), m_fillGradient, m_fillAngle);
    } else if (m_fillType == 2) {
        QarUtils::drawRadialGradient(path.get(), m_fillGradient, QPointF(m_fillCenterX, m_fillCenterY));
    }
}

void BaseFrame::drawLine(float zoom)
{
    if (!GraphicsContext::currentContext() || m_line <= 0 || !m_framePath)
        return;
    const MyBezierPath::Ptr path = paintedOutline(*this);
    if (!path)
        return;
    // The copy carries no dash, so a pattern past the table strokes solid
    // rather than with a dash left over from an earlier stroke.
    path->setLineDash(nullptr, 0, 0);
    const MyColor color =
        isDrawLayer() ? MyColor::initWithTColor(veilColor()) : m_lineColor.value_or(MyColor::blackColor());
    QarUtils::drawStroke(path.get(), m_lineWidth, color, m_linePattern, zoom);
}

// ---- Image ---------------------------------------------------------------------------------------

void BaseFrame::drawImage(float)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_imageID == 0 || !m_framePath)
        return;
    ImageRenderer::setBackImage(nullptr);
    // A frame of another shape clips the context to its outline, unless a
    // shadow is cast: then the renderer clips, so the shadow keeps the shape.
    const bool clipped = !isFrameTypeIsRect() && getShadow1() <= 0;
    // Printing needs the finer raster, so the cache from the screen is not used.
    if (isImageInvalid() || m_imageRenderedForPrint != m_isPrinting)
        renderImage();
    if (!m_Image || !m_Image->isValid())
        return;
    const QRectF bounds = m_framePath->bounds();
    const QPainterPath clip = painterPath(m_framePath.get());
    // A copy carries the context's flip, so the picture the cache shares
    // with the image store keeps its own.
    MyImage shown = *m_Image;
    shown.setFlipped(context->isFlipped());
    context->drawWithShadow(
        [&](QPainter &painter) {
            painter.save();
            if (clipped)
                painter.setClipPath(clip, Qt::IntersectClip);
            shown.drawInRect(painter, bounds, getImageOpacity() / 100.0f);
            painter.restore();
        },
        bounds);
}

// Asks the design item for the picture rendered for the frame bounds:
// scaled, tiled and flipped as the frame says, coloured by the fill (or the
// veil, or a gradient fill as the back image) and masked by the mask image.
void BaseFrame::renderImage()
{
    m_Image.reset();
    m_isImageInvalid = false;
    m_imageRenderedForPrint = m_isPrinting;
    if (!m_parent || !m_framePath)
        return;
    const QRectF bounds = m_framePath->bounds();
    std::optional<MyColor> tint;
    const bool filled = getFill() > 0;
    if (isDrawLayer())
        tint = MyColor::colorWithDeviceWhite(1, 0.8f);
    else if (filled)
        tint = getFrameFillColor();
    const qint64 fillType = getFillType();
    if (filled && fillType > 0)
        ImageRenderer::setBackImage(ImageRenderer::createGradientImage(
            bounds, fillType, getFillGradient(), QPointF(getFillCenterX(), getFillCenterY()), getFillAngle()));
    const double maskId = getImageMaskID();
    const std::shared_ptr<MyImage> mask = maskId != 0 ? m_parent->pictureByID(maskId) : nullptr;
    const bool shapeClip = !isFrameTypeIsRect() && getShadow1() > 0;
    const qint32 flip = qint32(getImageFlip());
    const qint32 fit = qint32(getImageScaleMode());
    const float tile = getImageTile();
    const auto render = [&] {
        return m_parent->getTransformImage(m_imageID, m_isPrinting, bounds, QPointF(0, 0), 0, flip, fit, tint, tile,
                                           getImageOpacity(), shapeClip ? m_framePath.get() : nullptr, mask);
    };
    // Frames showing one picture the same way share one rendering; a
    // gradient fill or a clip to the outline makes it the frame's own.
    const std::shared_ptr<MyImage> picture = m_parent->pictureByID(m_imageID);
    if (picture && picture->isValid() && !shapeClip && !(filled && fillType > 0) && (!mask || mask->isValid()))
        m_Image = PictureCache::shared().picture(
            PictureRendering{picture, m_isPrinting, bounds.size(), flip, fit, tint, tile, mask}.key(), render);
    else
        m_Image = render();
    ImageRenderer::setBackImage(nullptr);
    ++m_imageRenderCount;
}

// ---- Highlights and guides -----------------------------------------------------------------------

void BaseFrame::drawDragBorder(float zoom)
{
    if (!m_isDragMode || !GraphicsContext::currentContext())
        return;
    if (const MyBezierPath::Ptr outline = copyOf(m_framePath.get()))
        QarUtils::drawPathLine(outline.get(), 3, MyColor::cyanColor(), zoom);
    m_isDragMode = false;
}

void BaseFrame::drawGuide(bool transform, float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || m_isPrinting || !m_drawGuide || !m_isVisible || !m_framePath
        || (m_parentFrame && m_parentFrame->m_frameType != Selection))
        return;
    if (transform)
        applyFrameTransformToGraph();
    const QRectF bounds = m_framePath->bounds();
    // A line frame is never filled, whatever fill mode it stores.
    const bool blank = (m_lineWidth == 0 || m_line == 0) && getFill1() == 0 && m_imageID == 0;
    const bool veiled = isDrawLayer();
    if ((m_frameType >= Rectangle && m_frameType <= FreePath) || m_frameType == Barcode) {
        const bool outlined = m_selected && !m_isEditingPath;
        if (outlined)
            strokeGuideRect(bounds, kSolidGuide, zoom);
        if (blank) {
            if (m_selected && (!outlined || m_frameType == FreePath))
                strokeGuide(m_framePath.get(), MyColor::knobColor(), kDashedGuide, zoom);
            else if (!m_selected && DocPref::getDocPref()->graphicsFrameDrawBorder())
                strokeGuide(m_framePath.get(), veiled ? MyColor::initWithTColor(veilColor()) : MyColor::knobColor(),
                            kDashedGuide, zoom);
        }
    } else if (isTextFrameType()) {
        if (blank) {
            if (m_selected) {
                strokeGuideRect(bounds, kSolidGuide, zoom);
            } else if (!veiled && (m_frameType == Text || m_frameType == OvalText)
                       && (DocPref::getDocPref()->textFrameDrawBorder() || getTextString().value_or(QString()).isEmpty())) {
                strokeGuide(m_framePath.get(), MyColor::knobColor(), kSolidGuide, zoom);
            }
        }
        // Text views stay editable, so a rectangular text frame always
        // marks text that does not fit.
        if (m_frameType == Text && m_textView && m_textView->isEditable())
            drawTextOverFillKnobs(zoom);
    }
    if (transform)
        restoreFrameTransformToGraph();
}

void BaseFrame::drawAroundGuide(bool subframes, float zoom)
{
    if (!GraphicsContext::currentContext())
        return;
    if (m_frameType == Selection) {
        if (subframes) {
            for (const Ptr &sub : std::as_const(m_sub_frames))
                sub->drawAroundGuide(subframes, zoom);
        }
        if (m_sub_frames.size() <= 1)
            return;
    }
    if (const MyBezierPath::Ptr outline = getFramePathTransformed(true))
        QarUtils::drawPathPatternLine(outline.get(), 0.5f, MyColor::knobColor(), kSolidGuide, zoom);
}

void BaseFrame::drawTask(float zoom, quint32 modifierFlags)
{
    m_recurseLevel = 0;
    const MyBezierPath::Ptr path = getFramePathTransformed(true);
    if (!GraphicsContext::currentContext() || !path || !path->path())
        return;
    if ((modifierFlags & ModifierFlags::Option) && !path->isClosed())
        path->closePath();
    if (getFill() > 0 && path->isClosed() && m_frameType == FreePath) {
        if (const std::optional<MyColor> fill = getFrameFillColor()) {
            fill->set();
            path->fill();
        }
    }
    if (getLine() > 0 && zoom > 0) {
        const std::optional<MyColor> line = getLineColor();
        line.value_or(MyColor::blackColor()).set();
        path->setLineDash(nullptr, 0, 0);
        path->setLineWidth(getLineWidth() / zoom);
        path->stroke();
    }
}

void BaseFrame::drawVerticalText(float) {}
