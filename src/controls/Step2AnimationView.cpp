/*
 * Paints a panel's background and the shadow it casts. The back colour is chosen from the
 * appearance at construction and again whenever the palette changes. paintEvent draws the
 * background's shape into an off-screen layer, makes the shadow from that in a second image, and
 * lays the real background over it.
 */
#include "Step2AnimationView.h"

#include "GraphicsContextShadow.h"
#include "QarUtils.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr qreal kStep2PanelDarkGrey = 50 / 255.0;
// The background leaves room for the shadow: 3 at each side, 5 beneath.
constexpr qreal kStep2PanelSideInset = 3;
constexpr qreal kStep2PanelBottomInset = 5;
// The shadow, in the y-up sense of the offset: 3 below the background.
const GraphicsContextShadow kStep2PanelShadow(QPointF(0, -3), 4, QColor(Qt::gray));
} // namespace

Step2AnimationView::Step2AnimationView(QWidget *parent)
    : AnimationView(parent)
{
    // While the base constructor runs, virtual calls do not reach this class, so the override is
    // called here, by its full name.
    Step2AnimationView::setupView();
}

void Step2AnimationView::setupView()
{
    AnimationView::setupView();
    setBackColor(QarUtils::isDarkMode() ? QColor::fromRgbF(kStep2PanelDarkGrey, kStep2PanelDarkGrey, kStep2PanelDarkGrey) : QColor(Qt::white));
    setForeColor(QColor());
}

void Step2AnimationView::changeEvent(QEvent *event)
{
    // The background follows the appearance.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        setBackColor(QarUtils::isDarkMode() ? QColor::fromRgbF(kStep2PanelDarkGrey, kStep2PanelDarkGrey, kStep2PanelDarkGrey) : QColor(Qt::white));
        update();
    }
    AnimationView::changeEvent(event);
}

void Step2AnimationView::paintEvent(QPaintEvent *event)
{
    if (event->rect().height() <= 0)
        return;
    // A panel of 200 by 100 gets a background of 194 by 95, from x 3 to 197 and from y 0 to 95,
    // leaving the rest for the shadow.
    const QRectF background = QRectF(rect()).adjusted(kStep2PanelSideInset, 0, -kStep2PanelSideInset, -kStep2PanelBottomInset);
    QPainter painter(this);
    if (opened() && backColor().isValid()) {
        // The shadow the background casts, made from its shape in device
        // pixels.
        const qreal ratio = devicePixelRatioF();
        // At a ratio of 2, a 200 by 100 panel gets a 400 by 200 image; the scale below still
        // allows drawing in widget coordinates.
        QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter shape(&layer);
        shape.scale(ratio, ratio);
        shape.fillRect(background, Qt::black);
        // The shape must be finished before the layer is read as the shadow's source.
        shape.end();
        QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        QPainter shadowPainter(&shadow);
        kStep2PanelShadow.paint(shadowPainter, layer, QPoint(), false, ratio);
        shadowPainter.end();
        // Set only after painting, which worked in raw device pixels; now drawImage shows the
        // image at the panel's size instead of enlarged by the ratio.
        shadow.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(), shadow);
    }
    // Drawn last to cover the shadow's inner part, and drawn for a closed panel too.
    drawBackground(painter, background);
}
