/*
 * Draws a push button from pixmaps held per state, and hands over to the platform style when the
 * state has no pixmap. The setters store a value and schedule a repaint; paintEvent then derives
 * everything from the stored state, with isSelected choosing between the plain and the alternate
 * image. Images set by name are loaded again when the palette changes. The protected drawing
 * helpers report a missing image or leave that check to the caller, so subclasses can build their
 * own paintEvent from them and share the same fallback.
 */
#include "BaseColoredButton.h"

#include "ButtonImages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr qreal kVeilAlpha = 0.3;
} // namespace

BaseColoredButton::BaseColoredButton(QWidget *parent)
    : QPushButton(parent)
{
    // Makes Qt repaint the button when the mouse enters or leaves; drawHoverBorder reads
    // underMouse only while painting and would otherwise show a stale border.
    setAttribute(Qt::WA_Hover);
}

void BaseColoredButton::setImageNamed(const QString &name)
{
    m_image = ButtonImages::named(name);
    m_imageName = name;
    update();
}

void BaseColoredButton::setAlternateImageNamed(const QString &name)
{
    m_alternateImage = ButtonImages::named(name);
    m_alternateImageName = name;
    update();
}

void BaseColoredButton::setImage(const QPixmap &image)
{
    m_image = image;
    // With the name forgotten, changeEvent leaves this pixmap alone instead of replacing it with
    // the named one at the next palette change.
    m_imageName.clear();
    update();
}

void BaseColoredButton::setAlternateImage(const QPixmap &image)
{
    m_alternateImage = image;
    m_alternateImageName.clear();
    update();
}

void BaseColoredButton::changeEvent(QEvent *event)
{
    // Images by name follow the appearance.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        if (!m_imageName.isEmpty())
            m_image = ButtonImages::named(m_imageName);
        if (!m_alternateImageName.isEmpty())
            m_alternateImage = ButtonImages::named(m_alternateImageName);
        update();
    }
    QPushButton::changeEvent(event);
}

void BaseColoredButton::setImageSize(const QSizeF &size)
{
    m_imageSize = size;
    update();
}

void BaseColoredButton::setImageScaling(ImageScaling scaling)
{
    m_imageScaling = scaling;
    update();
}

void BaseColoredButton::setImagePosition(ImagePosition position)
{
    m_imagePosition = position;
    update();
}

void BaseColoredButton::setState(int state)
{
    // A button that does not allow the mixed state takes it as on, so a request for -1 is stored
    // as 1.
    if (state == kStateMixed && !m_allowsMixedState)
        state = kStateOn;
    if (m_state == state)
        return;
    m_state = state;
    update();
}

void BaseColoredButton::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

bool BaseColoredButton::isSelected() const
{
    // Where a mixed state is allowed, being on does not select the button; only a press or the
    // highlight does.
    return isDown() || m_highlighted || (!m_allowsMixedState && m_state == kStateOn);
}

void BaseColoredButton::setFitToFrame(bool fit)
{
    m_fitToFrame = fit;
    update();
}

void BaseColoredButton::setAlternateTitle(const QString &title)
{
    m_alternateTitle = title;
    update();
}

void BaseColoredButton::setShowsBorderOnlyWhileMouseInside(bool on)
{
    m_borderOnHover = on;
    update();
}

QSize BaseColoredButton::sizeHint() const
{
    if (m_image.isNull())
        return QPushButton::sizeHint();
    return drawnSize(m_image).toSize().expandedTo(QSize(1, 1));
}

QPixmap BaseColoredButton::currentImage() const
{
    return isSelected() ? m_alternateImage : m_image;
}

QSizeF BaseColoredButton::drawnSize(const QPixmap &image) const
{
    // In logical units: a 40 by 40 pixmap with a device pixel ratio of 2 counts as 20 by 20.
    return m_imageSize.isEmpty() ? image.deviceIndependentSize() : m_imageSize;
}

QRectF BaseColoredButton::imageRect(const QPixmap &image, const QRectF &bounds) const
{
    if (m_fitToFrame)
        return bounds;
    const QSizeF size = scaledSize(image, bounds.size());
    const qreal W = bounds.width(), H = bounds.height(), w = size.width(), h = size.height();
    QPointF origin;
    // For a 20 by 20 image in 100 by 40 bounds, ImageOnly gives the origin (40, 10), ImageRight
    // (80, 10) and ImageBelow (40, 20). With any scaling but None the size equals the bounds, so
    // each origin is (0, 0).
    switch (m_imagePosition) {
    case ImagePosition::ImageOnly:
    case ImagePosition::ImageOverlaps:
        origin = {(W - w) / 2, (H - h) / 2};
        break;
    case ImagePosition::ImageLeft:
        origin = {0, (H - h) / 2};
        break;
    case ImagePosition::ImageRight:
        origin = {W - w, (H - h) / 2};
        break;
    case ImagePosition::ImageBelow:
        origin = {(W - w) / 2, H - h};
        break;
    case ImagePosition::ImageAbove:
        origin = {(W - w) / 2, 0};
        break;
    case ImagePosition::NoImage:
        break;
    }
    return QRectF(bounds.topLeft() + origin, size);
}

bool BaseColoredButton::drawImage(QPainter &painter)
{
    const QPixmap image = currentImage();
    // A selected button looks only at its alternate image, so without one it returns false here
    // even when it has a plain image.
    if (image.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    painter.drawPixmap(imageRect(image, rect()), image, image.rect());
    painter.restore();
    return true;
}

QPixmap BaseColoredButton::imageOrDisabledImage() const
{
    if (isSelected())
        return m_alternateImage;
    return isEnabled() ? m_image : ButtonImages::named(m_alternateTitle);
}

QSizeF BaseColoredButton::scaledSize(const QPixmap &image, const QSizeF &bounds) const
{
    return m_imageScaling == ImageScaling::None ? drawnSize(image) : bounds;
}

void BaseColoredButton::drawImageAtOrigin(QPainter &painter, const QPixmap &image, bool veiled, qreal veilGrey)
{
    const QRectF bounds = rect();
    const QRectF target = m_fitToFrame ? bounds : QRectF(bounds.topLeft(), scaledSize(image, bounds.size()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!veiled) {
        painter.drawPixmap(target, image, image.rect());
        painter.restore();
        return;
    }
    // The veil lies on the image only: drawn source-atop in a layer of its own.
    QPixmap layer(bounds.size().toSize() * devicePixelRatioF());
    // Lets the layer be painted in the widget's logical coordinates: a 20 by 20 button at ratio 2
    // gets 40 by 40 pixels that still draw as 20 by 20.
    layer.setDevicePixelRatio(devicePixelRatioF());
    // A new pixmap has undefined content. Source-atop paints only where the layer is already
    // opaque, so the surroundings of the image must start transparent.
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    layerPainter.drawPixmap(target, image, image.rect());
    layerPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // At alpha 0.3 a black veil turns an opaque white pixel into 0.7 grey.
    layerPainter.fillRect(bounds, QColor::fromRgbF(veilGrey, veilGrey, veilGrey, kVeilAlpha));
    layerPainter.end();
    painter.drawPixmap(bounds.topLeft(), layer);
    painter.restore();
}

bool BaseColoredButton::drawPlainImageWithVeil(QPainter &painter, qreal veilGrey, bool alternateWhileSelected)
{
    const bool selected = isSelected();
    const QPixmap image = selected && alternateWhileSelected && !m_alternateImage.isNull() ? m_alternateImage : m_image;
    if (image.isNull())
        return false;
    painter.save();
    // Set here because drawImageAtOrigin never touches the opacity; it fades the image and its
    // veil together, as the layer is drawn through this painter too.
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    drawImageAtOrigin(painter, image, selected, veilGrey);
    painter.restore();
    return true;
}

void BaseColoredButton::drawHoverBorder(QPainter &painter)
{
    if (!m_borderOnHover || !underMouse() || !isEnabled())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-point line, which is centred on its path, inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

// Opens its own painter on the widget, and a widget takes one painter at a time, so a caller must
// end its painter first.
void BaseColoredButton::drawPlatformButton(bool withTitle)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!withTitle)
        option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
}

void BaseColoredButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!drawImage(painter)) {
        painter.end();
        drawPlatformButton(true);
        return;
    }
    drawHoverBorder(painter);
}
