/*
 * Draws a two-arrow stepper from named images and tells which half of it a point falls in. The
 * button image's size gives both the size hint and the pressable area, so they change together
 * with the image. Painting reads st() and lights the upper arrow at -1 and the lower at 1, the
 * same values pressedPartAt returns.
 */
#include "RightToolbarStepperCell.h"

#include "ControlImages.h"

#include <QPainter>

namespace {
const QString kStepperButton = QStringLiteral("Color_choose_button");
constexpr qreal kStepperArrowShift = 4;

// The image's rectangle centred in the bounds, moved by dy.
QRectF centredImageRect(const QString &name, const QRectF &bounds, qreal dy)
{
    QRectF area(QPointF(), ControlImages::sizeOf(name));
    area.moveCenter(bounds.center() + QPointF(0, dy));
    return area;
}
} // namespace

RightToolbarStepperCell::RightToolbarStepperCell(QWidget *parent)
    : Stepper(parent)
{
}

QSize RightToolbarStepperCell::sizeHint() const
{
    const QSizeF button = ControlImages::sizeOf(kStepperButton);
    // With no image size to go by, the base class decides; otherwise the image gets a margin of 2
    // pixels on each side.
    return button.isEmpty() ? Stepper::sizeHint() : QSize(int(button.width()) + 4, int(button.height()) + 4);
}

QRectF RightToolbarStepperCell::trackingRect() const
{
    const QSizeF button = ControlImages::sizeOf(kStepperButton);
    // A button image 20 high gives an area 40 high, reaching 10 beyond the image at the top and at
    // the bottom.
    QRectF area(0, 0, button.width(), 2 * button.height());
    area.moveCenter(QRectF(rect()).center());
    return area;
}

int RightToolbarStepperCell::pressedPartAt(const QPointF &point) const
{
    const QRectF area = trackingRect();
    if (!area.contains(point))
        return 0;
    // A point exactly on the middle line counts as the lower half, since only a smaller y is the
    // upper one.
    return point.y() < area.center().y() ? -1 : 1;
}

void RightToolbarStepperCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const qreal dimmed = isEnabled() ? 1.0 : 0.5;
    painter.setOpacity(dimmed);
    // The button goes first because the arrows are drawn over it, 4 above and 4 below its centre.
    ControlImages::drawIn(painter, kStepperButton, centredImageRect(kStepperButton, bounds, 0));
    const QString up = st() == -1 ? QStringLiteral("Color_choose_button_arrow_on")
                                  : QStringLiteral("Color_choose_button_arrow_off");
    // Both arrows dim with the button while disabled.
    ControlImages::drawIn(painter, up, centredImageRect(up, bounds, -kStepperArrowShift));
    const QString down = st() == 1 ? QStringLiteral("Color_choose_button_arrow_on_down")
                                   : QStringLiteral("Color_choose_button_arrow_off_down");
    ControlImages::drawIn(painter, down, centredImageRect(down, bounds, kStepperArrowShift));
}
