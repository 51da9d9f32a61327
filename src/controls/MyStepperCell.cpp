/*
 * Draws a stepper as two stacked images and maps a point to the image it hits. Painting and hit
 * testing share minusRect() and plusRect(), so the area that reacts is the area drawn. The
 * geometry is measured on the off images, and the on images are drawn into the same rectangles.
 */
#include "MyStepperCell.h"

#include "ControlImages.h"

#include <QPainter>

#include <cmath>

namespace {
const QString kMinusOff = QStringLiteral("MinusOff");
} // namespace

MyStepperCell::MyStepperCell(QWidget *parent)
    : Stepper(parent)
{
}

QSize MyStepperCell::sizeHint() const
{
    const QSizeF minus = ControlImages::sizeOf(kMinusOff);
    return minus.isEmpty() ? Stepper::sizeHint() : QSize(int(minus.width()), int(2 * minus.height()));
}

QRectF MyStepperCell::minusRect() const
{
    const QSizeF minus = ControlImages::sizeOf(kMinusOff);
    // Truncated to a whole point: a 15 wide image in a width of 20 starts at 2, not 2.5.
    const qreal x = std::trunc((width() - minus.width()) / 2);
    const qreal y = std::trunc((height() - 2 * minus.height()) / 2);
    return QRectF(x, y + minus.height(), minus.width(), minus.height());
}

QRectF MyStepperCell::plusRect() const
{
    const QRectF minus = minusRect();
    const QSizeF plus = ControlImages::sizeOf(QStringLiteral("PlusOff"));
    return QRectF(minus.x(), minus.y() - plus.height(), plus.width(), plus.height());
}

int MyStepperCell::pressedPartAt(const QPointF &point) const
{
    // QRectF::contains() includes the edges, so a point on the shared edge counts as minus.
    if (minusRect().contains(point))
        return -1;
    return plusRect().contains(point) ? 1 : 0;
}

void MyStepperCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    ControlImages::drawIn(painter, st() == -1 ? QStringLiteral("MinusOn") : kMinusOff, minusRect());
    ControlImages::drawIn(painter, st() == 1 ? QStringLiteral("PlusOn") : QStringLiteral("PlusOff"), plusRect());
}
