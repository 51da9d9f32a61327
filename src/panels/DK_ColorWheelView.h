#pragma once

#include "BaseColoredButton.h"
#include "MyColor.h"

#include <QImage>
#include <QPointF>

// The picker's hue ring: a cached ring of fully saturated hues (hue 0
// straight below the centre, hues running clockwise) with a marker at the
// picker's hue. A press within the ring's reach drags the marker; each drag
// step hands the hue under the pointer to the picker.
class DK_ColorWheelView : public BaseColoredButton {
    Q_OBJECT
public:
    // The ring image's side, its outer and inner radius, the marker's
    // distance from the centre and the reach of a press, in points.
    static constexpr int kImageSide = 243;
    static constexpr int kOuterRadius = 121;
    static constexpr int kInnerRadius = 79;
    static constexpr qreal kMarkerRadius = 100;
    static constexpr float kHitRadius = 122;

    explicit DK_ColorWheelView(QWidget *parent = nullptr);

    // The ring, made on first use and kept.
    const QImage &wheelImage();
    // Redraws the wheel, the square beside it and the picker's swatch on the
    // next main-queue turn.
    void update();

    MyColor getColor() const;
    float getHue() const { return mHue / 360.0f; }
    float getSaturation() const { return mColorSaturation / 100.0f; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

private:
    void trackTo(const QPointF &point);

    QImage m_wheelImage;
    bool mDraggedMarker = false;
    bool mDraggedColor = false;
    float mBrigtness = 100;
    float mMarkerAngle = 0;
    float mHue = 0;
    float mColorSaturation = 121;
    QPointF _startPT;
    QPointF _currPT;
};
