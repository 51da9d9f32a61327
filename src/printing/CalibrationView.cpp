/*
 * Holds the label's place as two points, mOffset for now and mOffsetOriginal for where counting
 * starts; the print offset is their difference. setPreview() settles both through centerImage().
 * Drags and arrow keys end in moveBy(), which limits the offset and tells the panel, while
 * setOffsetX() and setOffsetY() limit it and only redraw, so the panel does not hear back a value
 * it sets.
 */
#include "CalibrationView.h"

#include "MyBezierPath.h"
#include "PrintingPanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CalibrationView::CalibrationView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("viewCalibration"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

QSize CalibrationView::sizeHint() const
{
    return QSize(440, 440);
}

void CalibrationView::setPreview(const QImage &image, const DesignElement::Ptr &position)
{
    // Cleared first, so that a null position or one without a path leaves no outline of the
    // earlier label.
    clear();
    mImage = image;
    const double margin = rulerMargin();
    mOffset = QPointF(margin, margin);
    mPosition = position;
    if (position) {
        const auto outline = position->getBezierPathWithBleeds(0);
        if (outline && outline->path())
            moutlinePath = outline->path()->toPainterPath();
    }
    // Both calls need what was set above: isCurved() reads mPosition, and centerImage() the
    // outline and the margin in mOffset.
    isCurved();
    centerImage();
    update();
}

void CalibrationView::clear()
{
    mImage = QImage();
    moutlinePath = QPainterPath();
    mPosition.reset();
    update();
}

void CalibrationView::isCurved()
{
    const bool round = mPosition && mPosition->getOuterDiameter() > 0;
    mCurvedH = round;
    mCurvedV = round;
}

void CalibrationView::centerImage()
{
    const QRectF outline = moutlinePath.boundingRect();
    // The offset only grows here, so the ruler margin from setPreview() is its least value. In a
    // view 440 wide, an outline of 400 would centre at 20, and the inch margin of 36 wins; one of
    // 200 goes to 120.
    mOffset.setX(std::max(mOffset.x(), (width() - outline.width()) / 2));
    mOffset.setY(std::max(mOffset.y(), (height() - outline.height()) / 2));
    mOffsetOriginal = mOffset;
}

namespace CalibrationViewInput {
double withinRange(double value)
{
    // A value that is not finite counts as no offset, which puts the label back at its start.
    return std::isfinite(value) ? std::clamp(value, -CalibrationView::kMaxOffset, CalibrationView::kMaxOffset) : 0.0;
}
} // namespace CalibrationViewInput

void CalibrationView::setOffsetX(double value)
{
    mOffset.setX(mOffsetOriginal.x() + CalibrationViewInput::withinRange(value));
    update();
}

void CalibrationView::setOffsetY(double value)
{
    mOffset.setY(mOffsetOriginal.y() + CalibrationViewInput::withinRange(value));
    update();
}

void CalibrationView::moveBy(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The whole offset is limited, not the step: at 72 a step of 1 gives 73 and stays at 72. The
    // panel is told even then.
    mOffset.setX(mOffsetOriginal.x() + CalibrationViewInput::withinRange(offsetX() + dx));
    mOffset.setY(mOffsetOriginal.y() + CalibrationViewInput::withinRange(offsetY() + dy));
    moved();
}

void CalibrationView::moved()
{
    if (mPanel)
        mPanel->setCalibrationOffset(offset());
    update();
}

void CalibrationView::moveRight()
{
    moveBy(mUnit, 0);
}

void CalibrationView::moveLeft()
{
    moveBy(-mUnit, 0);
}

// The offsets count down from the top, so the label goes up as y shrinks,
// the same way as when it is dragged up.
void CalibrationView::moveUp()
{
    moveBy(0, -mUnit);
}

void CalibrationView::moveDown()
{
    moveBy(0, mUnit);
}

void CalibrationView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    mPoint = event->position();
    event->accept();
}

void CalibrationView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = event->position();
    if (point == mPoint)
        return;
    // One step per event and axis, however far the pointer went.
    const auto step = [this](double delta) { return delta > 0 ? mUnit : delta < 0 ? -mUnit : 0.0; };
    // Only the direction counts: a pointer jump of 5 right and 3 up moves the label by one unit
    // right and one up.
    moveBy(step(point.x() - mPoint.x()), step(point.y() - mPoint.y()));
    mPoint = point;
    event->accept();
}

void CalibrationView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        moveRight();
        break;
    case Qt::Key_Left:
        moveLeft();
        break;
    case Qt::Key_Up:
        moveUp();
        break;
    case Qt::Key_Down:
        moveDown();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalibrationView::changeEvent(QEvent *event)
{
    // The colours are chosen while drawing, so a change of appearance needs no more than a
    // repaint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}

double CalibrationView::rulerMargin() const
{
    return mPanel && mPanel->measure() == PrintingPanel::kCentimetres ? kCentimetreMargin : kInchMargin;
}

QPainterPath CalibrationView::placedOutline() const
{
    // The stored outline stays unmoved and a shifted copy is made for each use, so repeated moves
    // do not add up in it.
    return moutlinePath.translated(mOffset);
}
