#include "MyTextCell.h"

MyTextCell::MyTextCell(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void MyTextCell::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A selected cell keeps its selected text colour over no highlight.
    option->palette.setColor(QPalette::Highlight, Qt::transparent);
    option->state &= ~QStyle::State_HasFocus;
}
