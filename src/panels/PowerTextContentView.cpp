#include "PowerTextContentView.h"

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
    // The panel is dark in either appearance, like the toolbar it belongs to.
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.16f, 0.16f, 0.16f));
}
