/*
 * Paints the picker's current colour, read from DK_CPController at each paint; the view keeps no
 * copy, so a change shows only once it is repainted. Without a picker just the split field and the
 * frame appear.
 */
#include "ColorPickerView.h"

#include "DK_CPController.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
QPointer<ColorPickerView> &colorPickerViewShared()
{
    static QPointer<ColorPickerView> shared;
    return shared;
}
} // namespace

ColorPickerView::ColorPickerView(QWidget *parent)
    : QWidget(parent)
{
    // A newer view replaces the older one here; when it is destroyed the pointer turns null and
    // does not fall back.
    colorPickerViewShared() = this;
}

ColorPickerView::~ColorPickerView() = default;

ColorPickerView *ColorPickerView::shared()
{
    return colorPickerViewShared();
}

void ColorPickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.fillRect(bounds, Qt::white);
    QPainterPath black;
    black.moveTo(bounds.topLeft());
    black.lineTo(bounds.bottomRight());
    black.lineTo(bounds.bottomLeft());
    black.closeSubpath();
    painter.fillPath(black, Qt::black);
    if (const DK_CPController *picker = DK_CPController::cPickerController())
        painter.fillRect(bounds.adjusted(1, 1, -1, -1), picker->color().color());
    painter.setPen(QPen(Qt::lightGray, 1));
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the frame is not
    // cut off.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}
