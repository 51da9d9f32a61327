// The drum's picture and the hit test of its cells.
#include "BarabanListView.h"

#include "BarabanArtwork.h"
#include "DocPref.h"
#include "QarUtils.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace BarabanListViewDraw {
// The sizes depend on each other: 70 less an inset of 5 on both sides leaves a centre cell of 60,
// against 50 for the other cells.
constexpr int kSelectedSide = 70;
constexpr int kCentreInset = 5;
constexpr int kGap = 10;
// How far beyond the bottom edge the downward run still draws.
constexpr int kBelowReach = 120;
} // namespace BarabanListViewDraw

QRectF BarabanListView::selectedViewRect() const
{
    using namespace BarabanListViewDraw;
    // These are whole-number divisions, so the frame starts on a whole pixel: a width of 101 gives
    // x 15.
    return QRectF((width() - kSelectedSide) / 2, (height() - kSelectedSide) / 2, kSelectedSide, kSelectedSide);
}

QRectF BarabanListView::centreCellRect() const
{
    using namespace BarabanListViewDraw;
    const QRectF selected = selectedViewRect();
    return QRectF(selected.x() + kCentreInset, selected.y() + kCentreInset, kSelectedSide - 2 * kCentreInset,
                  kSelectedSide - 2 * kCentreInset);
}

qreal BarabanListView::cellX() const
{
    // Dividing by 2.0 keeps the half pixel: a width of 101 gives 25.5.
    return (width() - kCellSide) / 2.0;
}

// Flips a rectangle between upward and Qt's downward coordinates; applying it twice gives the
// original back. At a height of 310, a cell 50 high at y 200 lands at 310 - 200 - 50 = 60.
QRectF BarabanListView::toQt(const QRectF &rect) const
{
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

void BarabanListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBaraban(painter);
}

// Painting also settles _selectedIdx, which the cell drawing and hitCell read, so these checks
// must come before any cell is drawn. With no list, an empty list, or a layer drum whose selected
// layer is not listed, just the background is painted, without the bands.
void BarabanListView::drawBaraban(QPainter &painter)
{
    painter.fillRect(rect(), QarUtils::isDarkMode() ? QColor::fromRgbF(0.22f, 0.22f, 0.22f) : QColor(Qt::white));
    if (!_itemsArray)
        return;
    if (_type == 3) {
        // The layer drum takes its centre from the design item at each paint, so an index set
        // elsewhere is overwritten here.
        _selectedIdx = getSelectedLayerIdx();
        if (_selectedIdx < 0)
            return;
    } else if (_selectedIdx < 0) {
        _selectedIdx = 0;
    }
    if (count() == 0)
        return;
    // The centre is always an item of the list.
    _selectedIdx = std::min(_selectedIdx, count() - 1);
    if (_pub_slot)
        drawPubSlot(painter);
    else
        drawRestingPicture(painter);
    // The controls' bands at the ends of the column.
    const QColor band = QarUtils::isDarkMode() ? QColor::fromRgbF(0.22f, 0.22f, 0.22f, 0.92f)
                                               : QColor::fromRgbF(1, 1, 1, 0.92f);
    // Painted after the column and in Qt's downward coordinates, so cells passing the ends show
    // only faintly through the bands.
    painter.fillRect(QRectF(0, 0, width(), BarabanListView::kTopBand), band);
    painter.fillRect(QRectF(0, height() - BarabanListView::kBottomBand, width(), BarabanListView::kBottomBand), band);
}

// The index must lie within the list. The rectangle is upward, and drawBadge gets it unturned
// because it calls toQt itself.
void BarabanListView::drawCell(QPainter &painter, qint32 index, const QRectF &rect, bool withPicture)
{
    const QRectF target = toQt(rect);
    painter.drawImage(target, BarabanArtwork::cellBackground(_type));
    const QImage &picture = _itemsArray->at(index).image;
    if (withPicture && !picture.isNull()) {
        // Library images are stretched to fill the square cell whatever their proportions; layer
        // previews get their target from scaleRectToRect.
        if (_type == 3)
            painter.drawImage(QarUtils::scaleRectToRect(QRectF(QPointF(), picture.size()), target), picture);
        else
            painter.drawImage(target, picture);
    }
    drawBadge(painter, index, rect);
}

void BarabanListView::drawBadge(QPainter &painter, qint32 index, const QRectF &rect)
{
    if (_type != 3 || !DocPref::getDocPref()->showLayoutOrderNumber())
        return;
    const bool big = index == _selectedIdx;
    const QImage badge = BarabanArtwork::badge(big);
    const QRectF cell = toQt(rect);
    const QRectF circle(cell.center() - QPointF(badge.width() / 2.0, badge.height() / 2.0), badge.size());
    painter.drawImage(circle.topLeft(), badge);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(big ? 20 : 13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Numbers count from 1, so item 0 reads 1. Taking 3 or 1 pixels off the bottom lifts the
    // centred text by half as much.
    painter.drawText(circle.adjusted(0, 0, 0, big ? -3 : -1), Qt::AlignCenter, QString::number(index + 1));
}

// The centre cell and both runs share _selected_offset, so the column slides as one. At a height
// of 310 with no offset the frame spans 120 to 190, the cells above start at 200 and 260, and
// those below at 60 and 0.
void BarabanListView::drawRestingPicture(QPainter &painter)
{
    using namespace BarabanListViewDraw;
    const qreal off = _selected_offset;
    const QRectF selected = selectedViewRect();
    // A library drum that is switched off keeps its cell backgrounds and loses its pictures.
    const bool pictures = _type == 3 || isON();
    const bool ring = count() >= kRingMinimum;
    drawCell(painter, _selectedIdx, centreCellRect().translated(0, off), pictures);
    drawRuns(painter, selected.y() + selected.height() + kGap + off, selected.y() + off, ring, ring, pictures);
}

void BarabanListView::drawPubSlot(QPainter &painter)
{
    using namespace BarabanListViewDraw;
    const QRectF selected = selectedViewRect();
    // Puts a cell of the ordinary size in the middle of the frame, 10 above its lower edge, so the
    // turning reel has cells of one size.
    const qreal y0 = selected.y() + selected.height() / 2 - kCellSide / 2.0 + _selected_offset;
    drawCell(painter, _selectedIdx, QRectF(cellX(), y0, kCellSide, kCellSide), true);
    // While spinning the ring shows whatever the length.
    drawRuns(painter, y0 + kCellStep, y0 - kGap, true, count() > 1, true);
}

// upStart is the place of the first upper cell itself, while downStart is one step above the first
// lower cell, because the downward loops step before they draw.
void BarabanListView::drawRuns(QPainter &painter, qreal upStart, qreal downStart, bool ringUp, bool ringDown,
                               bool pictures)
{
    using namespace BarabanListViewDraw;
    const qreal top = height();
    const qint32 n = count();
    const auto cellAt = [this](qreal y) { return QRectF(cellX(), y, kCellSide, kCellSide); };

    // Upwards: the earlier items, then around the ring.
    qreal y = upStart;
    bool stopped = false;
    for (qint32 i = _selectedIdx - 1; i >= 0; --i) {
        drawCell(painter, i, cellAt(y), pictures);
        y += kCellStep;
        if (y > top + kCellStep) {
            // Set only when earlier items are left over, because the ring must not follow a run
            // that was cut short.
            stopped = i > 0;
            break;
        }
    }
    if (!stopped && y <= top && ringUp) {
        // With 9 items and item 2 in the centre, the order upwards is 1, 0, 8, 7, 6. In a tall
        // drum the earlier items can appear a second time.
        for (qint32 i = n - 1; i >= 0 && y <= top + kCellStep; --i) {
            if (i == _selectedIdx)
                continue;
            drawCell(painter, i, cellAt(y), pictures);
            y += kCellStep;
        }
    }

    // Downwards: the later items, then around the ring.
    y = downStart;
    stopped = false;
    for (qint32 i = _selectedIdx + 1; i < n && !stopped; ++i) {
        y -= kCellStep;
        // Tests the cell's upper edge, so drawing ends once y falls below -170.
        stopped = y + kCellSide < -kBelowReach;
        if (!stopped)
            drawCell(painter, i, cellAt(y), pictures);
    }
    // If the last place is already wholly below the bottom edge, the ring would not be seen.
    if (stopped || y + kCellSide < 0 || !ringDown)
        return;
    // The last item is left out because it is either the centre or the cell drawn just before this
    // loop.
    for (qint32 i = 0; i < n - 1; ++i) {
        if (i == _selectedIdx)
            continue;
        y -= kCellStep;
        if (y + kCellSide < -kBelowReach)
            break;
        drawCell(painter, i, cellAt(y), pictures);
    }
}

// Walks the same places as drawRuns for a column at rest, without _selected_offset and only within
// the visible height, so a change to the spacing there must be made here too. The centre cell and
// the gaps give -1. At a height of 310, a point in the column at y 225 hits the item before the
// centre, and one at 255 hits nothing.
qint32 BarabanListView::hitCell(QPointF point) const
{
    using namespace BarabanListViewDraw;
    const qint32 n = count();
    if (n == 0 || _selectedIdx < 0)
        return -1;
    const qreal top = height();
    const QRectF selected = selectedViewRect();
    const auto hit = [&](qreal y) { return QRectF(cellX(), y, kCellSide, kCellSide).contains(point); };
    // Clicks follow what is drawn: the ring only where it is drawn.
    const bool ring = n >= kRingMinimum;

    qreal y = selected.y() + selected.height() + kGap;
    bool stopped = false;
    for (qint32 i = _selectedIdx - 1; i >= 0; --i) {
        if (hit(y))
            return i;
        y += kCellStep;
        if (y > top) {
            stopped = true;
            break;
        }
    }
    if (!stopped && ring) {
        for (qint32 i = n - 1; i >= 0 && y <= top; --i) {
            if (i == _selectedIdx)
                continue;
            if (hit(y))
                return i;
            y += kCellStep;
        }
    }
    y = selected.y();
    stopped = false;
    for (qint32 i = _selectedIdx + 1; i < n; ++i) {
        // Steps before testing, unlike the upward loop, because the start is the frame's edge
        // without the gap.
        y -= kCellStep;
        if (y + kCellSide < 0) {
            stopped = true;
            break;
        }
        if (hit(y))
            return i;
    }
    if (!stopped && ring) {
        for (qint32 i = 0; i < n - 1; ++i) {
            if (i == _selectedIdx)
                continue;
            y -= kCellStep;
            if (y + kCellSide < 0)
                break;
            if (hit(y))
                return i;
        }
    }
    return -1;
}
