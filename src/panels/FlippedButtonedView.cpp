/*
 * Lays out the direct child widgets as one evenly spaced column and repeats this after a resize.
 */
#include "FlippedButtonedView.h"

void FlippedButtonedView::rearrangeSubviews()
{
    const QList<QWidget *> entries = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (entries.isEmpty())
        return;
    const int n = int(entries.size());
    const int x = entries.first()->x();
    const float h1 = float(entries.first()->height());
    // Three entries of height 20 in a height of 100 give gaps of (100 - 60) / 4 = 10.
    const float gap = (float(height()) - float(n) * h1) / float(n + 1);
    float y = gap;
    for (QWidget *entry : entries) {
        entry->move(x, qRound(y));
        y += float(entry->height()) + gap;
    }
}

void FlippedButtonedView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rearrangeSubviews();
}
