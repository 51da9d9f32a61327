#include "PowerTextContentView.h"

#include "QarUtils.h"
#include "RightToolbarTextField.h"

#include <QPainter>

PowerTextContentView::PowerTextContentView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void PowerTextContentView::changeSelection(bool keep)
{
    if (keep)
        return;
    for (RightToolbarTextField *field : findChildren<RightToolbarTextField *>())
        field->setSelectedRange(0, 0);
}

void PowerTextContentView::paintEvent(QPaintEvent *)
{
    // Dark grey in the dark appearance, the window's own colour in the light one.
    QPainter painter(this);
    painter.fillRect(rect(), QarUtils::isDarkMode() ? QColor::fromRgbF(0.16f, 0.16f, 0.16f) : palette().color(QPalette::Window));
}
