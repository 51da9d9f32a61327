/*
 * Paints saturation against brightness at the picker's hue and turns drags into both values. The
 * picker holds the colour: painting reads the hue and the marker's place from it, and trackTo
 * writes back and leaves the repaint to a later main-queue turn. A press alone hides the cursor
 * and notes the point; the colour changes on move or release.
 */
#include "DK_SBColorSlider.h"

#include "ColorPickerView.h"
#include "DK_CPController.h"
#include "MainQueue.h"
#include "MyColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

DK_SBColorSlider::DK_SBColorSlider(QWidget *parent)
    : BaseColoredButton(parent)
{
    setTag(DK_CPController::kSquareTag);
    setFocusPolicy(Qt::NoFocus);
}

const QImage &DK_SBColorSlider::backImage()
{
    const DK_CPController *picker = DK_CPController::cPickerController();
    const float hue = picker ? picker->hue() : _hue;
    // _hue is the hue the cached image was made for; a new width also calls for a new image.
    if (!_backImage.isNull() && hue == _hue && _backImage.width() == width())
        return _backImage;
    _hue = hue;
    const int side = qMax(1, width());
    const int rows = qMax(1, height());
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    int column = 0;
    // Both limits are needed, as rounding in the running sum could let one column too many
    // through. With a side of 104 the last column has saturation 103/104.
    for (float saturation = 0; saturation <= 1.0f && column < side; saturation += 1.0f / side, ++column) {
        int row = 0;
        for (float brightness = 0; brightness <= 1.0f && row < side; brightness += 1.0f / rows, ++row)
            image.setPixelColor(column, row, ColorExtra::colorFromHue(hue, saturation, brightness, 1));
    }
    _backImage = image;
    return _backImage;
}

void DK_SBColorSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), backImage());
    const DK_CPController *picker = DK_CPController::cPickerController();
    // Full brightness is at the bottom: saturation 0.5 and brightness 1 on a side of 104 put the
    // marker at (52, 104).
    const QPointF marker = picker ? QPointF(picker->saturation() * width(), picker->brightness() * height())
                                  : QPointF(width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(marker, 8, 8);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(marker, 7, 7);
}

void DK_SBColorSlider::mousePressEvent(QMouseEvent *event)
{
    _sbColorPT = event->position();
    setCursor(Qt::BlankCursor);
}

void DK_SBColorSlider::mouseMoveEvent(QMouseEvent *event)
{
    trackTo(event->position());
}

void DK_SBColorSlider::mouseReleaseEvent(QMouseEvent *event)
{
    unsetCursor();
    trackTo(event->position());
}

void DK_SBColorSlider::trackTo(const QPointF &point)
{
    // A drag beyond the edge counts as the edge, so both fractions stay within 0 to 1.
    _sbColorPT = QPointF(qBound<qreal>(0, point.x(), width()), qBound<qreal>(0, point.y(), height()));
    DK_CPController *picker = DK_CPController::cPickerController();
    if (!picker)
        return;
    // Both values change, the target hears of it once.
    picker->setSendAction(false);
    // Sending is turned back on before brightness goes in, so the target sees both new values.
    picker->setSaturation(float(_sbColorPT.x() / width()));
    picker->setSendAction(true);
    picker->setBrightness(float(_sbColorPT.y() / height()));
    picker->setSbChanged(true);
    QPointer<DK_SBColorSlider> self(this);
    MainQueue::dispatchAsync([self] {
        if (!self)
            return;
        if (QWidget *window = self->window())
            window->update();
        self->QWidget::update();
        if (ColorPickerView *swatch = ColorPickerView::shared())
            swatch->update();
    });
}
