/*
 * Shows one colour as a bordered well and trades it with the shared picker. A press hands the
 * picker the current colour and this button as target, and the picker's answers come back through
 * changeOneColor. Painting reads m_color alone, so both ways of setting it end in a repaint.
 */
#include "OneColorButton.h"

#include "DK_CPController.h"
#include "MainQueue.h"

#include <QPainter>
#include <QPointer>

OneColorButton::OneColorButton(QWidget *parent)
    : BaseColoredButton(parent)
{
}

void OneColorButton::setColor(const std::optional<MyColor> &color)
{
    // A colour object that holds no colour is stored as none, so the well gets the cross instead
    // of a fill.
    m_color = color && color->hasColor() ? color : std::nullopt;
    QWidget::update();
}

void OneColorButton::changeOneColor(const MyColor &color)
{
    m_color = color;
    // The redraw runs later from the queue; the guarded pointer reads null if the button is
    // deleted first.
    QPointer<OneColorButton> self(this);
    MainQueue::dispatchAsync([self] {
        if (self)
            self->QWidget::update();
    });
}

void OneColorButton::mousePressEvent(QMouseEvent *event)
{
    DK_CPController::showColorPicker();
    if (DK_CPController *picker = DK_CPController::cPickerController()) {
        picker->setColor(m_color ? *m_color : MyColor::initWithTColor(ColorExtra::colorFromHue(1, 1, 1, 1)));
        picker->setActionTarget(this, "changeOneColor");
    }
    BaseColoredButton::mousePressEvent(event);
}

void OneColorButton::paintEvent(QPaintEvent *event)
{
    BaseColoredButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF well = QRectF(rect()).adjusted(10, 4, -10, -4);
    const QPen pen(Qt::black, 1.2);
    if (m_color) {
        painter.fillRect(well, m_color->color());
    } else {
        painter.setPen(pen);
        painter.drawLine(well.topLeft(), well.bottomRight());
        painter.drawLine(well.bottomLeft(), well.topRight());
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(well);
}
