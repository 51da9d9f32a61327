/*
 * Draws two horizontal rules, picking their colour at each paint so that a changed appearance
 * shows at the next repaint.
 */
#include "PrintPropertiesView.h"

#include "QarUtils.h"

#include <QPainter>

PrintPropertiesView::PrintPropertiesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("printPropertiesView"));
}

void PrintPropertiesView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const bool dark = QarUtils::isDarkMode();
    painter.setPen(QPen(dark ? QColor(40, 40, 40) : QColor(Qt::lightGray), 1));
    const int right = width() - 20;
    // Both lines sit 2 pixels inside the widget, where its edge cannot clip them.
    for (const int y : {2, height() - 2})
        painter.drawLine(20, y, right, y);
}
