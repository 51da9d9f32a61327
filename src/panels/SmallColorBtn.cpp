/*
 * Turns presses on a palette cell into either a click or a colour drag. A press sets the state to
 * 1; moving far enough starts dragColor(), while a release calls the virtual colorClicked(). Both
 * paths return the state to 0, so one press never gives both.
 */
#include "SmallColorBtn.h"

#include "DK_CPController.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

SmallColorBtn::SmallColorBtn(const QPoint &origin, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(QRect(origin, QSize(kSide, kSide)));
}

void SmallColorBtn::setMcolor(const std::optional<MyColor> &color)
{
    m_mcolor = color;
    update();
}

void SmallColorBtn::setState(int state)
{
    m_state = state;
    update();
}

void SmallColorBtn::paintEvent(QPaintEvent *)
{
    if (!m_mcolor)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_mcolor->color());
    const bool pressed = m_state == 1;
    const qreal pen = pressed ? 3 : 1;
    painter.setPen(QPen(pressed ? Qt::white : Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen so the frame stays inside the cell: a pen of 3 on a side of 15 runs
    // from 1.5 to 13.5 and covers the outer 3 units.
    painter.drawRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}

void SmallColorBtn::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position().toPoint();
    setState(1);
}

void SmallColorBtn::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mcolor || !dragsColor() || m_state != 1)
        return;
    const QPoint pointer = event->position().toPoint();
    if ((pointer - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        dragColor(pointer);
}

void SmallColorBtn::mouseReleaseEvent(QMouseEvent *)
{
    // A drag has already reset the state, so a release after it is no click.
    if (m_state != 1)
        return;
    setState(0);
    if (m_mcolor)
        colorClicked(*m_mcolor);
}

void SmallColorBtn::colorClicked(const MyColor &color)
{
    if (DK_CPController *picker = DK_CPController::cPickerController()) {
        picker->setColor(color);
        picker->sendColorChanges();
    }
}

void SmallColorBtn::dragColor(const QPoint &pointer)
{
    auto *data = new QMimeData;
    data->setColorData(m_mcolor->color());
    QPixmap picture(12, 12);
    picture.fill(m_mcolor->color());
    {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        // A one-pixel pen draws on the far edge too, so 11 fills the 12-pixel picture.
        painter.drawRect(0, 0, 11, 11);
    }
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data, and Qt deletes the drag object itself.
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(6, 6));
    Q_UNUSED(pointer);
    drag->exec(Qt::CopyAction);
    // The drag has ended the press.
    if (m_state == 1)
        setState(0);
}
