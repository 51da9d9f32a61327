/*
 * Paints one disc page: the preview image or, in outline mode, the contour of the selected design
 * item, both placed by the same centre, shift and offsets. The setters store their value without
 * asking for a repaint, so a change shows at the next paint. paintEvent hands its painter to
 * drawRect, which picks one of the two drawings. The ruler methods are separate calls that take no
 * painter, so a graphics context has to be current before they are used.
 */
#include "EpsonPrintingView.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyAffineTransform.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include <QPaintEvent>
#include <QPainter>

std::unique_ptr<EpsonPrintingView> EpsonPrintingView::initWithFrame(const QRectF &frame)
{
    return std::unique_ptr<EpsonPrintingView>(new EpsonPrintingView(frame));
}

EpsonPrintingView::EpsonPrintingView(const QRectF &frame)
    : mFrameRect(frame)
{
    // The widget needs whole pixels, so it gets the smallest integer rectangle that holds the
    // frame; mFrameRect keeps the fractional one.
    setGeometry(frame.toAlignedRect());
}

void EpsonPrintingView::setPreview(const QImage &image)
{
    // Our views run y-down already: the copy needs no flipping.
    mImage = image.copy();
}

void EpsonPrintingView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawRect(painter, event->rect());
}

void EpsonPrintingView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    Q_UNUSED(dirtyRect);
    GraphicsContext context(&painter, isFlipped());
    // drawOutline receives no painter: its colour and stroke calls rely on the context made
    // current here, for as long as the scope lives.
    GraphicsContextScope scope(&context);
    if (mOutline) {
        drawOutline();
        return;
    }
    if (mImage.isNull())
        return;
    // The size is in logical units, pixels divided by the device pixel ratio: an image 1200 pixels
    // wide at ratio 2 counts as 600, so 300 comes off the centre.
    const QSizeF size = mImage.deviceIndependentSize();
    const QPointF origin(mCDCenterPoint.x() - size.width() / 2 + kShiftX + mOffsetXY.x(),
                         mCDCenterPoint.y() - size.height() / 2 + kShiftY + mOffsetXY.y());
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.drawImage(QRectF(origin, size), mImage);
    painter.restore();
}

void EpsonPrintingView::drawOutline()
{
    DesignItem *item = docElement_ ? docElement_->getSelectedDesignItem() : nullptr;
    DesignElement *element = item ? item->getDesignElement() : nullptr;
    const std::shared_ptr<MyBezierPath> shape = element ? element->getBezierPathWithBleeds(0) : nullptr;
    if (!shape)
        return;
    // The shape belongs to the element, so the two transforms work on a copy.
    const auto path = shape->copyWithZone();
    MyAffineTransform enlarge = MyAffineTransform::empty();
    enlarge.scale(5, 5);
    path->transformUsingAffineTransform(enlarge);
    // The bounds are read after the enlargement, because half of the enlarged size has to come off
    // the centre: a path 100 wide is 500 here and moves back by 250.
    const QRectF bounds = path->bounds();
    MyAffineTransform place = MyAffineTransform::empty();
    place.translate(float(mCDCenterPoint.x() - bounds.width() / 2 + kShiftX + mOffsetXY.x()),
                    float(mCDCenterPoint.y() - bounds.height() / 2 + kShiftY + mOffsetXY.y()));
    path->transformUsingAffineTransform(place);
    path->setLineWidth(0.5);
    MyColor::blackColor().set();
    path->stroke();
}

double EpsonPrintingView::rulerHalfLength() const
{
    return scale(mMeasure ? 38.1 : 36);
}

void EpsonPrintingView::drawCalibrationRulers(const QRectF &rect)
{
    drawHorizontalRuler(rect);
    drawVerticalRuler(rect);
}

void EpsonPrintingView::drawHorizontalRuler(const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPath();
    addRuler(*path, QPointF(rect.x(), rect.center().y()), true);
    path->setLineWidth(0.5);
    path->stroke();
}

void EpsonPrintingView::drawVerticalRuler(const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPath();
    addRuler(*path, QPointF(rect.center().x(), rect.y()), false);
    path->setLineWidth(0.5);
    path->stroke();
}

void EpsonPrintingView::addRuler(MyBezierPath &path, const QPointF &origin, bool horizontal) const
{
    // Along the ruler a is the position and b the distance across it; the
    // horizontal ruler's ticks point up, the vertical one's to the right.
    const auto point = [&](double a, double b) {
        return horizontal ? QPointF(origin.x() + a, origin.y() - b) : QPointF(origin.x() + b, origin.y() + a);
    };
    const auto tick = [&](double a, double length) {
        path.moveToPoint(point(a, 0));
        path.lineToPoint(point(a, length));
    };
    // Metric rulers reach 190.5 to each side, with big ticks at 0 and 127, medium ones each 63.5
    // and small ones each 12.7. The others reach 180, with big ticks at 0 and both ends and small
    // ones each 22.5.
    const double half = rulerHalfLength();
    path.moveToPoint(point(-half, 0));
    path.lineToPoint(point(half, 0));
    const double big = mMeasure ? half / 1.5 : half;
    for (int i = -1; i <= 1; ++i)
        tick(i * big, scale(9));
    if (mMeasure) {
        for (int i = -3; i <= 3; ++i)
            tick(i * half / 3, scale(6));
    }
    // The small ticks stop one short of the far end, which already has a longer tick: the medium
    // one for i = 3, or the big one when not metric.
    const int parts = mMeasure ? 15 : 8;
    for (int k = -parts; k < parts; ++k)
        tick(k * half / parts, scale(3));
}
