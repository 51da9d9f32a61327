/*
 * Draws a one-unit line whose place lineRect() works out afresh at each paint from the widget's
 * size, position and offset.
 */
#include "SeparatorView.h"

#include <QPainter>

namespace SeparatorViewLook {
constexpr int kLineGrey = 40;
} // namespace SeparatorViewLook

SeparatorView::SeparatorView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF SeparatorView::lineRect() const
{
    const qreal h = height();
    // Top-down: the bottom of the bounds is the last row.
    qreal y = h - 1;
    if (m_position == kMiddle)
        y = h / 2;
    else if (m_position == kTop)
        y = 0;
    qreal x = 0;
    qreal w = width();
    // Cut at both ends: width 200 and offset 10 give x 10 and width 180. An offset of zero or less
    // leaves the full width.
    if (m_offset > 0) {
        x += m_offset;
        w -= 2 * qreal(m_offset);
    }
    // An offset over half the width gives an empty line, not a negative width.
    return QRectF(x, std::max<qreal>(0, y), std::max<qreal>(0, w), 1);
}

void SeparatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(lineRect(), QColor(SeparatorViewLook::kLineGrey, SeparatorViewLook::kLineGrey,
                                        SeparatorViewLook::kLineGrey));
}
