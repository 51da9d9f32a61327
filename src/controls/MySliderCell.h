#pragma once

#include <QSlider>

// The panels' image-skinned slider: the bar image across the groove and the
// knob image as the handle, at the knob image's size (which is also the
// size the slider's hit test uses).
class MySliderCell : public QSlider {
    Q_OBJECT
public:
    explicit MySliderCell(QWidget *parent = nullptr);
    explicit MySliderCell(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The knob's rectangle: the style's, with the knob image's size.
    QRect knobRect() const;
    // The rectangle the bar image is drawn across.
    QRect barRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawKnob(QPainter &painter, const QRect &knob) const;
    void drawBarInside(QPainter &painter, const QRect &bar) const;
};
