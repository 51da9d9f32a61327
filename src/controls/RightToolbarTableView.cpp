/*
 * Paints stripes and selected rows on the viewport, then lets the base class draw the cells over
 * them. For that the constructor makes the palette's highlight transparent, so it does not hide
 * the gradient beneath. Stripes are laid out from the top of the viewport by m_height alone, while
 * the selection follows the positions and heights of the real rows.
 */
#include "RightToolbarTableView.h"

#include "MyTextCell.h"
#include "QarUtils.h"
#include "RightToolbarLook.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

RightToolbarTableView::RightToolbarTableView(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setItemDelegate(new MyTextCell(this));
    // The table draws its selection itself, under the cells.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, Qt::transparent);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    setStripeHeight(m_height);
}

void RightToolbarTableView::setStripeHeight(float height)
{
    // Zero, negative and NaN heights become 20, which also keeps drawStripes from dividing by
    // zero.
    m_height = height > 0 ? height : 20;
    // Lowered first, so that the header's own minimum does not hold small rows above the height
    // asked for.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(int(std::lround(m_height)));
    viewport()->update();
}

void RightToolbarTableView::drawStripes(QPainter &painter) const
{
    // Dark greys in the dark appearance; the palette's light ones otherwise.
    const bool dark = QarUtils::isDarkMode();
    const QColor even = dark ? QColor(79, 79, 79) : palette().color(QPalette::Base);
    const QColor odd = dark ? QColor(88, 88, 88) : palette().color(QPalette::AlternateBase);
    // One more than the whole stripes that fit, so a partly visible last stripe is painted too:
    // 110 pixels at height 20 give 6, and the loop fills bands 0 to 6.
    const int count = int(viewport()->height() / m_height) + 1;
    for (int stripe = 0; stripe <= count; ++stripe) {
        const QRectF band(0, stripe * m_height, viewport()->width(), m_height);
        painter.fillRect(band, stripe % 2 ? odd : even);
    }
}

void RightToolbarTableView::drawSelection(QPainter &painter) const
{
    // A table can be painted before it has been given a model, and then has no selection to ask
    // for.
    if (!selectionModel() || !model())
        return;
    const bool active = hasFocus() && window()->isActiveWindow();
    const qreal alpha = active ? 1.0 : 0.5;
    QColor light = RightToolbarLook::selectionColor();
    QColor dark = RightToolbarLook::selectionDarkColor();
    light.setAlphaF(alpha);
    dark.setAlphaF(alpha);
    for (const QModelIndex &row : selectionModel()->selectedRows()) {
        const int y = rowViewportPosition(row.row());
        // Skips rows wholly above the viewport: at height 20, a row at -30 ends at -10 and is
        // skipped, one at -10 still shows 10 pixels.
        if (y < 0 && y + rowHeight(row.row()) < 0)
            continue;
        // Drawn in by 1 on each side, because the outline is 2 wide and centred on the band's
        // edge, so it ends at the row's edge.
        const QRectF band = QRectF(0, y, viewport()->width(), rowHeight(row.row())).adjusted(1, 1, -1, -1);
        QLinearGradient gradient(band.topLeft(), band.bottomLeft());
        gradient.setColorAt(0, light);
        gradient.setColorAt(1, dark);
        painter.fillRect(band, gradient);
        painter.setPen(QPen(dark, 2));
        painter.drawRect(band);
    }
}

void RightToolbarTableView::paintEvent(QPaintEvent *event)
{
    {
        // This painter must be gone before the base class opens its own, as a widget takes one
        // active painter at a time; hence the inner block.
        QPainter painter(viewport());
        drawStripes(painter);
        drawSelection(painter);
    }
    QTableView::paintEvent(event);
}
