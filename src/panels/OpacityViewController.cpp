/*
 * Maps an opacity from 0 to 1 onto a whole-number slider and back; moves by the user go out as a
 * notification, values set by code stay silent.
 */
#include "OpacityViewController.h"

#include "NotificationCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>

OpacityViewController::OpacityViewController(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(new QLabel(tr("Opacity"), this));
    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setRange(0, kSteps);
    _slider->setMinimumWidth(160);
    layout->addWidget(_slider);
    // Every change the user makes posts the value it leaves.
    connect(_slider, &QSlider::valueChanged, this, &OpacityViewController::opacityPressAction);
}

float OpacityViewController::value() const
{
    return float(_slider->value()) / float(kSteps);
}

void OpacityViewController::setValue(float opacity)
{
    // Without the blocker, loading a value would be posted like a change by the user.
    const QSignalBlocker quiet(_slider);
    // Clamped, then rounded to a step: 0.5 becomes 500 and 1.7 becomes 1000.
    _slider->setValue(qRound(std::clamp(opacity, 0.0f, 1.0f) * kSteps));
}

void OpacityViewController::opacityPressAction()
{
    NotificationCenter::defaultCenter().postNotificationName(kOpacityNotification, value(), this);
}
