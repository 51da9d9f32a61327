/*
 * Paints the window's backdrop from an image that is resolved on demand and cached. The setters
 * and palette changes only drop the cache and ask for a repaint; the next getBackgroundImage,
 * usually from paintEvent, picks the image again.
 */
#include "CarbonBackView.h"

#include "DocPref.h"
#include "MyImage.h"
#include "QarUtils.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The grey of the plain backdrop in the dark palette.
constexpr int kDarkGrey = 40;
} // namespace

CarbonBackView::CarbonBackView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("_backgroundImageView"));
    // Qt no longer clears the background before a paint, so paintEvent has to fill the exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CarbonBackView::~CarbonBackView() = default;

void CarbonBackView::dropCache()
{
    m_image = QImage();
    m_cached = false;
}

void CarbonBackView::setImageIndex(qint64 index, const std::shared_ptr<MyImage> &)
{
    // Any other index keeps the view's own image, which getBackgroundImage still prefers while it
    // is valid.
    if (index == 0)
        m_ownImage.reset();
    m_imageIndex = index;
    // The preferences' image of the same index (the user's own) may have
    // changed too.
    dropCache();
    update();
}

void CarbonBackView::setImage(const std::shared_ptr<MyImage> &image)
{
    m_ownImage = image;
    m_imageIndex = -1;
    dropCache();
    update();
}

QImage CarbonBackView::getBackgroundImage()
{
    if (m_cached)
        return m_image;
    // A separate flag is needed because a null image is a valid result: it stands for the plain
    // grey and is cached too.
    m_cached = true;
    if (m_ownImage && m_ownImage->isValid()) {
        m_image = m_ownImage->image();
    } else if (m_imageIndex == 0 && QarUtils::isDarkMode()) {
        // A single pixel is enough, since paintEvent scales the image to the view.
        m_image = QImage(1, 1, QImage::Format_RGB32);
        m_image.fill(QColor(kDarkGrey, kDarkGrey, kDarkGrey));
    } else if (m_imageIndex != 0) {
        // Index -1, left by setImage, also comes here when the view's own image is null or
        // invalid.
        const std::shared_ptr<MyImage> image = DocPref::getDocPref()->getBackgroundImageIndex();
        m_image = image && image->isValid() ? image->image() : QImage();
    } else {
        m_image = QImage();
    }
    return m_image;
}

void CarbonBackView::onAppearanceChanged()
{
    dropCache();
    update();
}

void CarbonBackView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        onAppearanceChanged();
    QWidget::changeEvent(event);
}

void CarbonBackView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage image = getBackgroundImage();
    if (!image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target = QarUtils::centerRectInRectProportion(QRectF(QPointF(), image.size()), rect());
        painter.drawImage(target, image);
        return;
    }
    // The preference is a fraction from black to white: 0.5 gives 127.5, rounded to 128. QColor
    // takes 0 to 255, so the value has to stay within 0 to 1.
    const int grey = qRound(DocPref::getDocPref()->getBackgroundColorIndex() * 255);
    painter.fillRect(event->rect(), QColor(grey, grey, grey));
}
