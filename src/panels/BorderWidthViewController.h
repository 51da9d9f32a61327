#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
#include <QSlider>

// The content of the border-width popover: a slider over 0 to 20 points in
// half points. Moving it posts "changeBorderWithNotification" with the
// width (a float) as the object and itself as the sender.
class BorderWidthViewController : public QWidget {
    Q_OBJECT
public:
    static const QString kBorderWidthNotification;
    static constexpr float kMaximumWidth = 20.0f;

    explicit BorderWidthViewController(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    // The slider's width in points.
    float sliderValue() const;
    // Shows the width without posting it.
    void setSliderValue(float width);
    // The slider's action: posts its width.
    void borderWidthPressAction();

private:
    void showValue();

    QPointer<QSlider> m_slider;
    QLabel *m_value = nullptr;
};
