/*
 * Turns mouse positions into angles and draws the knob where the angle puts it. A press or move
 * goes through getAngle(), which measures the offset from the centre, steps it, stores it and
 * tells the receiver. A press also opens an undo group, and endDrag() closes it on release, on
 * disabling, on a change of undo manager, on a new press or on destruction. The drag flag and the
 * remembered manager keep each opened group paired with one close.
 */
#include "MyCircleSliderView.h"

#include "ControlImages.h"
#include "UndoManager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
const QString kDialFaceImage = QStringLiteral("Rotate_circle");
const QString kDialKnobImage = QStringLiteral("Rotate_Arrow");
constexpr float kDialPi = 3.14159265358979f;
} // namespace

MyCircleSliderView::MyCircleSliderView(QWidget *parent)
    : QWidget(parent)
{
}

MyCircleSliderView::~MyCircleSliderView()
{
    // A drag cut short still closes its undo group.
    endDrag();
}

void MyCircleSliderView::setActionTarget(QObject *target, const char *operation)
{
    m_action.set(target, operation);
}

void MyCircleSliderView::sendAngleChanges()
{
    m_action.send(this);
}

void MyCircleSliderView::setRotate(float degrees)
{
    rotate = degrees;
    update();
}

void MyCircleSliderView::changeRotate(float degrees)
{
    // Stored before the receiver is called, so that getRotate() already gives it the new angle.
    rotate = degrees;
    sendAngleChanges();
    update();
}

void MyCircleSliderView::setUndoManager(UndoManager *undo)
{
    // Setting the same manager again leaves a drag under way untouched.
    if (undo == m_undoManager)
        return;
    // Closes the group while its manager is still there. Later moves of the same drag are ignored,
    // as the drag flag is now off.
    endDrag();
    m_undoManager = undo;
}

void MyCircleSliderView::setMinValue(float value)
{
    minValue = value;
    update();
}

void MyCircleSliderView::setMaxValue(float value)
{
    maxValue = value;
    update();
}

float MyCircleSliderView::angleForOffset(float dx, float dy)
{
    // The y axis points down, so phi grows clockwise from the right; adding 90 moves zero to the
    // top. Offset (10, 0) gives phi 0 and angle 90; (10, -10) gives phi 315 degrees, then 405,
    // which wraps to 45. The centre itself, (0, 0), gives 180.
    float phi;
    if (dx > 0) {
        phi = std::atan(dy / dx);
        if (dy < 0)
            phi += 2 * kDialPi;
    } else if (dx < 0) {
        // atan() covers only the right half, so points on the left get half a turn added.
        phi = std::atan(dy / dx) + kDialPi;
    } else {
        phi = dy >= 0 ? kDialPi / 2 : 3 * kDialPi / 2;
    }
    float angle = phi * 180 / kDialPi + 90;
    if (angle < 0)
        angle += 360;
    if (angle >= 360)
        angle -= 360;
    return angle;
}

float MyCircleSliderView::stepped(float angle, float step)
{
    if (step == 0 || step == kNoValue || !std::isfinite(step))
        return angle;
    // With a step of 15, 52 becomes 45 and 53 becomes 60. An angle of 359 becomes 360, not 0, as
    // nothing wraps after the rounding.
    return std::round(angle / step) * step;
}

float MyCircleSliderView::getAngle(const QPointF &location)
{
    // The centre is taken in floating point: for a dial 40 wide it is 20, where the integer
    // rectangle would give 19.
    const QPointF centre = QRectF(rect()).center();
    const float dx = float(location.x() - centre.x());
    const float dy = float(location.y() - centre.y());
    const float angle = stepped(angleForOffset(dx, dy), discrete);
    changeRotate(angle);
    return angle;
}

QSize MyCircleSliderView::sizeHint() const
{
    const QSizeF dial = ControlImages::sizeOf(kDialFaceImage);
    // Without a dial image the hint falls back to a square of 40.
    return dial.isEmpty() ? QSize(40, 40) : dial.toSize();
}

bool MyCircleSliderView::knobPivot(const QRectF &frame, QPointF *pivot) const
{
    if (rotate == kNoValue || !std::isfinite(rotate))
        return false;
    const int w = int(ControlImages::sizeOf(kDialKnobImage).width());
    // The knob's path lies one knob width inside the dial's edge: a height of 40 and a knob 8 wide
    // give a radius of 12.
    const float radius = float(frame.height() / 2 - w);
    // A range of no width puts the knob at its start rather than nowhere.
    const float range = maxValue - minValue;
    const float fraction = range != 0 && std::isfinite(range) ? (rotate - minValue) / range : 0;
    // The quarter turn taken off puts the start of the range at the top. In the range 0 to 360, an
    // angle of 90 is a fraction of 0.25 and a theta of 0, so the knob sits right of the centre.
    const float theta = fraction * 2 * kDialPi - kDialPi / 2;
    if (!std::isfinite(theta))
        return false;
    *pivot = frame.center() + QPointF(radius * std::cos(theta), radius * std::sin(theta));
    return true;
}

void MyCircleSliderView::drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    ControlImages::drawIn(painter, kDialFaceImage, frame);
    QPointF pivot;
    if (knobPivot(frame, &pivot)) {
        const int k = int(ControlImages::sizeOf(kDialKnobImage).width()) / 2;
        // Moving to the pivot, turning and moving back turns the image about the pivot instead of
        // the widget's corner.
        painter.translate(pivot);
        painter.rotate(rotate);
        painter.translate(-pivot);
        ControlImages::drawAt(painter, kDialKnobImage, pivot - QPointF(k, k));
    }
    painter.restore();
}

void MyCircleSliderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawInteriorWithFrame(painter, rect());
}

void MyCircleSliderView::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // A press may come while an earlier drag is still marked as under way; its group is closed
    // before a new one opens.
    endDrag();
    if (m_undoManager) {
        m_undoManager->beginUndoGrouping();
        // The manager is remembered because a drag begun without one must not close a group later.
        m_dragUndo = m_undoManager;
    }
    m_isDragged = true;
    // The group is already open here, so the change made by the press itself belongs to it.
    getAngle(event->position());
}

void MyCircleSliderView::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_isDragged) {
        event->ignore();
        return;
    }
    event->accept();
    getAngle(event->position());
}

void MyCircleSliderView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    endDrag();
}

void MyCircleSliderView::endDrag()
{
    // Makes repeated calls harmless: a release without a drag closes nothing.
    if (!m_isDragged)
        return;
    m_isDragged = false;
    if (m_dragUndo)
        m_dragUndo->endUndoGrouping();
    m_dragUndo = nullptr;
}

void MyCircleSliderView::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so the drag has to end here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endDrag();
    QWidget::changeEvent(event);
}
