/*
 * Sets up a flat, read-only list and paints its grey ground before the rows.
 */
#include "TracksScrollView.h"

#include "QarUtils.h"

#include <QPainter>
#include <QScrollBar>

TracksScrollView::TracksScrollView(QWidget *parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QColor TracksScrollView::backgroundGrey()
{
    const int grey = QarUtils::isDarkMode() ? 36 : 244;
    return QColor(grey, grey, grey);
}

void TracksScrollView::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before the base class opens its own on the same viewport, hence
        // the inner block.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), backgroundGrey());
    }
    QTreeView::paintEvent(event);
}
