// Drawing of Power Text frames: the outline is stroked and filled into an
// offscreen picture and the picture is drawn into the frame. Printing and
// offscreen images get a picture at four times the frame's size; a screen
// gets one at its own resolution, which a view that draws again may have
// made on a worker thread meanwhile. An offscreen image that needs no more
// pixels than the screen's picture has (a preview) takes that one. Each
// picture is kept until what it was drawn from changes.

#include "BaseFrame.h"

#include "DrawnPictureCopy.h"
#include "FrameFillIn.h"
#include "GraphicsContext.h"
#include "PowerTextOutline.h"
#include "PowerTextPicture.h"
#include "PowerTextPictureKey.h"

#include <QPainter>

#include <cmath>

namespace {
// Screen pictures are made at the next quarter pixel per point, and at
// least this fine.
constexpr double kScreenScaleStep = 0.25;

// The pixels per point of the painter's device where the frame is drawn;
// not finite when the transform is not.
double devicePixelsPerPoint(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    return std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
}

// The scale a screen's picture is made at.
double screenScale(const QPainter &painter)
{
    const double pixels = devicePixelsPerPoint(painter);
    if (!std::isfinite(pixels))
        return PowerTextPicture::kPrintScale;
    return std::max(kScreenScaleStep, std::ceil(pixels / kScreenScaleStep) * kScreenScaleStep);
}
} // namespace

void BaseFrame::drawPowerLine(const MyBezierPath &path, float zoom) const
{
    if (m_gi)
        PowerTextPicture::stroke(path, *m_gi, isDrawLayer(), zoom);
}

void BaseFrame::drawPowerFill(const MyBezierPath &path) const
{
    if (m_gi)
        PowerTextPicture::fill(path, *m_gi, isDrawLayer());
}

void BaseFrame::drawPowerText(float)
{
    if (!hasPowerText() || m_gi->powerText().isEmpty() || !m_framePath)
        return;
    if (m_isPowerTextInvalid) {
        // Every picture is made again when next drawn; the screen's stands
        // in until then.
        m_powerTextKey.reset();
        if (m_powerTextShown)
            m_powerTextShown->invalidate();
        m_isPowerTextInvalid = false;
    }
    const QRectF frame = m_framePath->bounds();
    const std::shared_ptr<AttributedString> text = powerTextStorage();
    const bool veiled = isDrawLayer();
    GraphicsContext *context = GraphicsContext::currentContext();
    std::shared_ptr<MyImage> picture;
    if (context && context->painter() && context->isDrawingToScreen()) {
        picture = shownPowerTextPicture(*context, frame, *text, veiled);
    } else if (m_powerTextKey && m_powerTextKey->picture() == m_Image
               && m_powerTextKey->matches(*m_gi, *text, frame, veiled, PowerTextPicture::kPrintScale)) {
        picture = m_Image;
    } else if (!(picture = screenPictureServing(context, frame, *text, veiled))) {
        renderPowerText();
        picture = m_Image;
    }
    if (picture && picture->isValid() && context && context->painter()) {
        const float strokeWidth = m_gi->strokeWidth();
        const QRectF target = frame.adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
        // An image that shows the picture much smaller than it was made
        // copies it as drawn the last time, while nothing has changed.
        if (!m_powerTextCopy)
            m_powerTextCopy = std::make_unique<DrawnPictureCopy>();
        if (!m_powerTextCopy->draw(*context->painter(), *picture, target, m_imageOpacity / 100.0f))
            picture->drawInRect(*context->painter(), target, m_imageOpacity / 100.0f);
    }
}

std::shared_ptr<MyImage> BaseFrame::shownPowerTextPicture(const GraphicsContext &context, const QRectF &frame,
                                                          const AttributedString &text, bool veiled)
{
    // Made at the frame's size, wherever the frame lies.
    const QRectF size(QPointF(), frame.size());
    const double scale = screenScale(*context.painter());
    if (!m_powerTextShown || !m_powerTextShown->matches(*m_gi, text, size, veiled, scale)) {
        auto wanted = std::make_shared<PowerTextPictureKey>(*m_gi, text, size, veiled, scale);
        if (m_powerTextShown)
            wanted->setStandIn(m_powerTextShown->isMade() ? m_powerTextShown->picture() : m_powerTextShown->standIn());
        m_powerTextShown = wanted;
        ++m_powerTextRenderCount;
        if (context.mayFillInLater()) {
            // Made from copies of what it shows; handed over unless the
            // frame has wanted another picture since.
            FrameFillIn::shared().start([slot = std::weak_ptr<PowerTextPictureKey>(wanted), text = text,
                                         style = m_gi->copyWithZone(), size, veiled, scale]() -> std::function<void()> {
                if (slot.expired())
                    return {};
                const MyBezierPath::Ptr outline = PowerTextOutline::inFrame(text, style->powerTextEffect(), size);
                std::shared_ptr<MyImage> made =
                    outline ? PowerTextPicture::make(*outline, *style, veiled, scale) : nullptr;
                return [slot, made] {
                    if (const auto wanting = slot.lock())
                        wanting->setPicture(made);
                };
            });
        } else {
            const MyBezierPath::Ptr outline = PowerTextOutline::inFrame(text, m_gi->powerTextEffect(), size);
            wanted->setPicture(outline ? PowerTextPicture::make(*outline, *m_gi, veiled, scale) : nullptr);
        }
    }
    return m_powerTextShown->isMade() ? m_powerTextShown->picture() : m_powerTextShown->standIn();
}

std::shared_ptr<MyImage> BaseFrame::screenPictureServing(const GraphicsContext *context, const QRectF &frame,
                                                         const AttributedString &text, bool veiled) const
{
    if (!context || !context->painter() || !context->isDrawingToBitmap() || !m_powerTextShown
        || !m_powerTextShown->isMade())
        return nullptr;
    const std::shared_ptr<MyImage> &picture = m_powerTextShown->picture();
    const QRectF size(QPointF(), frame.size());
    if (!picture || !picture->isValid()
        || !m_powerTextShown->matches(*m_gi, text, size, veiled, m_powerTextShown->scale()))
        return nullptr;
    // The pixels the picture covers in the image, its stroke margin
    // included; a pixel less is rounding.
    const double pixels = devicePixelsPerPoint(*context->painter());
    const double margin = 2.0 * double(m_gi->strokeWidth());
    const QSize has = picture->pixelSize();
    if (!std::isfinite(pixels) || has.width() + 1 < (frame.width() + margin) * pixels
        || has.height() + 1 < (frame.height() + margin) * pixels)
        return nullptr;
    return picture;
}

void BaseFrame::renderPowerText()
{
    m_Image.reset();
    ++m_powerTextRenderCount;
    const bool veiled = isDrawLayer();
    if (const MyBezierPath::Ptr outline = powerTextFrameOutline())
        m_Image = PowerTextPicture::make(*outline, *m_gi, veiled, PowerTextPicture::kPrintScale);
    m_isPowerTextInvalid = false;
    auto key = std::make_shared<PowerTextPictureKey>(*m_gi, *powerTextStorage(), m_framePath->bounds(), veiled,
                                                     PowerTextPicture::kPrintScale);
    key->setPicture(m_Image);
    m_powerTextKey = key;
}
