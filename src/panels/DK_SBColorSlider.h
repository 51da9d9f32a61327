#pragma once

#include "BaseColoredButton.h"

#include <QImage>
#include <QPointF>

// The picker's saturation/brightness square at the picker's hue: saturation
// grows to the right, brightness downward. Its image is made again only
// when the hue has changed. A drag sets both values and hands one change
// to the picker's target per step.
class DK_SBColorSlider : public BaseColoredButton {
    Q_OBJECT
public:
    explicit DK_SBColorSlider(QWidget *parent = nullptr);

    // The gradient image for the picker's current hue.
    const QImage &backImage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

private:
    void trackTo(const QPointF &point);

    QPointF _sbColorPT;
    QImage _backImage;
    float _hue = 0;
};
