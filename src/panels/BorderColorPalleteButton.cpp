/*
 * Splits one button into a colour zone in the middle and a border zone around it. A press in the
 * middle goes to the inherited colour picker; one outside it makes a new popover, moves the
 * lasting width content into it and shows it at the button's right edge.
 */
#include "BorderColorPalleteButton.h"

#include "BorderWidthViewController.h"
#include "QarUtils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BorderColorPalleteButton::BorderColorPalleteButton(QWidget *parent)
    : ColorPalleteButton(parent)
    , m_borderWidthViewController(new BorderWidthViewController)
{
}

BorderColorPalleteButton::~BorderColorPalleteButton()
{
    // The content lives in whichever popover showed it last, or nowhere.
    delete m_borderPopover.data();
    // Content that was still inside the popover went with it, which leaves this pointer null and
    // the delete without effect.
    delete m_borderWidthViewController.data();
}

void BorderColorPalleteButton::set_borderWidth(float width)
{
    m__borderWidth = width;
    update();
}

void BorderColorPalleteButton::setBorderWidthViewController(BorderWidthViewController *content)
{
    m_borderWidthViewController = content;
}

void BorderColorPalleteButton::createPopover()
{
    if (m_borderPopover) {
        // A widget deletes its children, so the content leaves the old popover before that one
        // goes.
        if (m_borderWidthViewController && m_borderWidthViewController->parent() == m_borderPopover)
            m_borderWidthViewController->setParent(nullptr);
        m_borderPopover->deleteLater();
    }
    auto *popover = new QWidget(this, Qt::Popup);
    // Closing only hides the popover; it lives until the next createPopover or the destructor.
    popover->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_borderWidthViewController)
        layout->addWidget(m_borderWidthViewController);
    m_borderPopover = popover;
}

void BorderColorPalleteButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // On a button of 60 by 60 the colour zone runs from 8 to 52 across and from 16 to 44 down.
    const QRectF colorZone = QRectF(rect()).adjusted(8, 16, -8, -16);
    if (colorZone.contains(event->position())) {
        colorButtonPress(event);
        return;
    }
    showWidthPopover();
}

void BorderColorPalleteButton::showWidthPopover()
{
    createPopover();
    if (!m_borderWidthViewController)
        return;
    float width = m__borderWidth;
    // Differing widths have no single value to show, so the slider starts at 0 while the stored
    // width stays mixed.
    if (width == kMixedWidth)
        width = 0;
    m_borderWidthViewController->setSliderValue(width);
    // The size must be settled before the move, which centres the popover by its height.
    m_borderPopover->adjustSize();
    const QPoint rightEdge = mapToGlobal(QPoint(this->width(), height() / 2));
    m_borderPopover->move(rightEdge.x(), rightEdge.y() - m_borderPopover->height() / 2);
    m_borderPopover->show();
}

void BorderColorPalleteButton::paintEvent(QPaintEvent *event)
{
    ColorPalleteButton::paintEvent(event);
    if (!isEnabled())
        return;
    QPainter painter(this);
    const QRectF border = QRectF(rect()).adjusted(4, 12, -4, -12);
    painter.setBrush(Qt::NoBrush);
    // The mixed width is above 0 as well, so it draws black.
    painter.setPen(QPen(m__borderWidth > 0 ? QColor(Qt::black) : QColor(Qt::lightGray), 3));
    painter.drawRect(border);
    const QColor inner = QarUtils::isDarkMode() ? palette().color(QPalette::Button) : QColor(Qt::white);
    // The 3-wide border reaches 1.5 inwards; these two lines cover 1.5 to 3.5, a gap between
    // border and colour.
    painter.setPen(QPen(inner, 1));
    painter.drawRect(border.adjusted(2, 2, -2, -2));
    painter.drawRect(border.adjusted(3, 3, -3, -3));
}
