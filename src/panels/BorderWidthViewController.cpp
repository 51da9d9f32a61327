/*
 * Pairs a slider with a label and announces the chosen border width. A change by the user updates
 * the label and then posts the width, while setSliderValue changes both silently, so showing a
 * stored width does not count as an edit.
 */
#include "BorderWidthViewController.h"

#include "NotificationCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

const QString BorderWidthViewController::kBorderWidthNotification = QStringLiteral("changeBorderWithNotification");

namespace {
// The slider counts half points: its range is 0 to 40, and position 13 means 6.5 points.
constexpr int kBorderWidthStepsPerPoint = 2;
} // namespace

BorderWidthViewController::BorderWidthViewController(QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_value(new QLabel(this))
{
    m_slider->setRange(0, int(kMaximumWidth) * kBorderWidthStepsPerPoint);
    m_slider->setMinimumWidth(140);
    // Room for a long text is reserved, so the slider keeps its length as the digits change.
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("20.5 pt")));
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_slider);
    layout->addWidget(m_value);
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        showValue();
        borderWidthPressAction();
    });
    // No valueChanged has come yet, so the label needs its first text here.
    showValue();
}

float BorderWidthViewController::sliderValue() const
{
    return float(m_slider->value()) / kBorderWidthStepsPerPoint;
}

void BorderWidthViewController::setSliderValue(float width)
{
    const QSignalBlocker quiet(m_slider);
    // Clamped first, then rounded to the nearest half point: 7.3 becomes step 15, or 7.5 points,
    // and 25 becomes step 40.
    m_slider->setValue(qRound(qBound(0.0f, width, kMaximumWidth) * kBorderWidthStepsPerPoint));
    showValue();
}

void BorderWidthViewController::borderWidthPressAction()
{
    NotificationCenter::defaultCenter().postNotificationName(kBorderWidthNotification, sliderValue(), this);
}

void BorderWidthViewController::showValue()
{
    m_value->setText(tr("%1 pt").arg(double(sliderValue()), 0, 'f', 1));
}
