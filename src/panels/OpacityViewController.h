#pragma once

#include <QWidget>

class QSlider;

// The opacity popover of a drum's centre cell: a slider of 0 to 1 whose
// every change posts "changeBackgroundDesignOpacityNotification" with the
// value (a float). It closes when the user clicks outside it.
class OpacityViewController : public QWidget {
    Q_OBJECT
public:
    static inline const QString kOpacityNotification = QStringLiteral("changeBackgroundDesignOpacityNotification");
    static constexpr int kSteps = 1000;

    explicit OpacityViewController(QWidget *parent = nullptr);

    QSlider *slider() const { return _slider; }
    // The slider's opacity from 0 to 1.
    float value() const;
    void setValue(float opacity);
    // Posts the slider's value.
    void opacityPressAction();

private:
    QSlider *_slider = nullptr;
};
