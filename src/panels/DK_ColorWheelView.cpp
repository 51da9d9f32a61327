/*
 * Draws the hue ring and turns a drag on it into a hue for the picker. A press decides whether the
 * marker is held; move and release go through trackTo, which works out the angle, passes the hue
 * on and asks for a repaint. Painting then reads the hue back from the picker, so the marker also
 * follows hues set elsewhere. Ring, marker and pointer share one angle convention and must be
 * changed together.
 */
#include "DK_ColorWheelView.h"

#include "ColorPickerView.h"
#include "DK_CPController.h"
#include "MainQueue.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {
constexpr double kColorWheelViewDegree = M_PI / 180.0;

// A circle of the diameter about the point, stroked with width 1.
void colorWheelViewCircle(QPainter &painter, const QPointF &centre, qreal diameter, const QColor &color)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}
} // namespace

DK_ColorWheelView::DK_ColorWheelView(QWidget *parent)
    : BaseColoredButton(parent)
{
    setTag(DK_CPController::kWheelTag);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kImageSide, kImageSide);
}

const QImage &DK_ColorWheelView::wheelImage()
{
    if (!m_wheelImage.isNull())
        return m_wheelImage;
    QImage image(kImageSide, kImageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const float centre = kOuterRadius;
    for (int radius = kOuterRadius; radius >= kInnerRadius; --radius) {
        // At the outer radius a step of 0.2 degrees is about 0.42 of a pixel, so a circle is drawn
        // without gaps along it.
        for (float angle = 0; angle < 360.0f; angle += 0.2f) {
            // The point straight below the centre, turned clockwise by the angle.
            const double turn = angle * kColorWheelViewDegree;
            // At 0 degrees the outer circle gives (121, 242), at the bottom; at 90 degrees it
            // gives (0, 121), at the left.
            const int x = int(std::floor(centre - radius * std::sin(turn)));
            const int y = int(std::floor(centre + radius * std::cos(turn)));
            if (x >= 0 && y >= 0 && x < kImageSide && y < kImageSide)
                image.setPixelColor(x, y, ColorExtra::colorFromHue(angle / 360.0f, 1, 1, 1));
        }
    }
    m_wheelImage = image;
    return m_wheelImage;
}

void DK_ColorWheelView::update()
{
    QPointer<DK_ColorWheelView> self(this);
    MainQueue::dispatchAsync([self] {
        if (!self)
            return;
        // Qualified, since this class's own update would post itself again and again.
        self->QWidget::update();
        if (DK_CPController *picker = DK_CPController::cPickerController())
            if (QWidget *square = picker->viewWithTag(DK_CPController::kSquareTag))
                square->update();
        if (ColorPickerView *swatch = ColorPickerView::shared())
            swatch->update();
    });
}

MyColor DK_ColorWheelView::getColor() const
{
    return MyColor::initWithTColor(
        ColorExtra::colorFromHue(mHue / 360.0f, mColorSaturation / 100.0f, mBrigtness / 100.0f, 1));
}

void DK_ColorWheelView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), wheelImage());
    if (mDraggedColor)
        return;
    const DK_CPController *picker = DK_CPController::cPickerController();
    mMarkerAngle = (picker ? picker->hue() : mHue / 360.0f) * 360.0f;
    const double turn = mMarkerAngle * kColorWheelViewDegree;
    const QPointF centre = QRectF(rect()).center();
    const QPointF marker = centre + kMarkerRadius * QPointF(-std::sin(turn), std::cos(turn));
    painter.setRenderHint(QPainter::Antialiasing);
    // A black circle around a white one shows up on light and dark hues alike.
    colorWheelViewCircle(painter, marker, 16, Qt::black);
    colorWheelViewCircle(painter, marker, 14, Qt::white);
}

void DK_ColorWheelView::mousePressEvent(QMouseEvent *event)
{
    _startPT = _currPT = event->position();
    const QPointF offset = _startPT - QRectF(rect()).center();
    // The reach of 122 takes in the ring and its hole but not the widget's corners.
    mDraggedMarker = float(std::hypot(offset.x(), offset.y())) <= kHitRadius;
    mDraggedColor = false;
}

void DK_ColorWheelView::mouseMoveEvent(QMouseEvent *event)
{
    trackTo(event->position());
}

void DK_ColorWheelView::mouseReleaseEvent(QMouseEvent *event)
{
    trackTo(event->position());
    mDraggedMarker = false;
    mDraggedColor = false;
    unsetCursor();
}

void DK_ColorWheelView::trackTo(const QPointF &point)
{
    _currPT = point;
    if (mDraggedMarker) {
        const QPointF offset = _currPT - QRectF(rect()).center();
        // atan2 measures from the right with y downward, so 90 is taken off to start below the
        // centre. A pointer to the right gives 0 - 90 = -90, wrapped to 270; one to the left gives
        // 180 - 90 = 90, hue 0.25.
        float degrees = float(std::atan2(offset.y(), offset.x()) / kColorWheelViewDegree) - 90.0f;
        if (degrees < 0)
            degrees += 360.0f;
        mHue = mMarkerAngle = degrees;
    }
    if (DK_CPController *picker = DK_CPController::cPickerController()) {
        // Black has no hue to show: the first turn of the ring gives the
        // full colour before the hue.
        if (!picker->sbChanged() && picker->saturation() == 0 && picker->brightness() == 0) {
            // Skipped once the square has set sbChanged, so a black chosen there stays.
            picker->setSaturation(1);
            picker->setBrightness(1);
        }
        picker->setHue(mHue / 360.0f);
    }
    update();
}
