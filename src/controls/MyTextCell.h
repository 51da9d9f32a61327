#pragma once

#include <QStyledItemDelegate>

// Draws a cell's text as usual (a selected one in the selected text colour)
// but never highlights a selected cell: the table draws the selection itself.
class MyTextCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MyTextCell(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
