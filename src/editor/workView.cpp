#include "workView.h"

#include "DesignItem.h"
#include "DocElement.h"

workView::workView(QWidget *parent)
    : QWidget(parent)
{
}

workView::~workView() = default;

DesignItem *workView::curDesignItem() const
{
    return m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
}
