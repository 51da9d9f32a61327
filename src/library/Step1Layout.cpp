/*
 * Works out how many cards fit a page area, where the cards of a page stand and which dots and
 * arrows the page bar shows. compute() comes first: pageFrames() reads the columns, steps and
 * cards per page it leaves in the layout. The page bar is worked out apart from the cards, from
 * the page count and a window number that the caller keeps and buttons() corrects in place.
 */
#include "Step1Layout.h"

#include <algorithm>
#include <cmath>

Step1Layout Step1Layout::compute(const QSizeF &bounds, const QSizeF &card, int count)
{
    Step1Layout layout;
    if (card.width() <= 0 || card.height() <= 0)
        return layout;
    layout.columns = int(bounds.width() / card.width());
    layout.rows = int(bounds.height() / card.height());
    if (layout.isEmpty())
        return layout;
    // The gaps spread the spare room between the cards; kept in single
    // precision, as the cards' frames are.
    float across = 0;
    if (layout.columns >= 2)
        across = float((bounds.width() - layout.columns * card.width()) / (layout.columns - 1));
    float down = 0;
    if (layout.rows >= 2)
        down = float((bounds.height() - layout.rows * card.height()) / (layout.rows - 1));
    // Fewer cards than columns share the whole width. In a width of 500 with cards of 120, four
    // columns have gaps of 6.7, but two cards would get 260, which the limit below cuts to 10.
    if (count < layout.columns) {
        across = 0;
        if (count >= 2)
            across = float((bounds.width() - count * card.width()) / (count - 1));
    }
    layout.stepX = card.width() + std::min(10.0f, across);
    layout.stepY = card.height() + std::min(20.0f, down);
    layout.perPage = layout.columns * layout.rows;
    // perPage is at least 1 here, as an empty layout has returned above. 25 cards at 12 a page
    // give 2 full pages and a pageCount of 3.
    layout.totalPages = count / layout.perPage;
    layout.pageCount = layout.totalPages + (count % layout.perPage != 0 ? 1 : 0);
    return layout;
}

QList<QRectF> Step1Layout::pageFrames(const QSizeF &bounds, const QSizeF &card, int count, int page) const
{
    Q_UNUSED(bounds);
    QList<QRectF> frames;
    if (isEmpty())
        return frames;
    const int first = page * perPage;
    const int last = std::min(count, first + perPage);
    for (int index = first; index < last; ++index) {
        const int slot = index - first;
        // Slots fill row by row: with 4 columns, slot 5 is column 1 of row 1.
        frames.append(QRectF(QPointF((slot % columns) * stepX, (slot / columns) * stepY), card));
    }
    return frames;
}

QList<Step1PageButton> Step1PageDots::buttons(double barX, double barWidth, int pageCount, int &startWindow)
{
    QList<Step1PageButton> result;
    if (pageCount < 1)
        return result;
    if (kRoomPerButton * pageCount <= barWidth) {
        // Every dot fits: one row, centred.
        startWindow = 0;
        const double first = barX + barWidth / 2 - kButtonWidth * pageCount / 2;
        for (int page = 0; page < pageCount; ++page)
            result.append({Step1PageButton::Dot, page, first + kButtonWidth * page});
        return result;
    }
    // A window of m buttons: the first holds m - 1 dots and the right arrow,
    // a later one the left arrow, m - 2 dots and the right arrow while pages
    // remain beyond it, the last one the left arrow and the remaining dots.
    const int m = std::max(3, int(barWidth / kRoomPerButton));
    // With 12 pages in a bar 210 wide, m is 5 and the windows start at pages 0, 4, 7 and 10.
    const auto firstPageOf = [m](int window) { return window == 0 ? 0 : (m - 1) + (window - 1) * (m - 2); };
    startWindow = std::max(0, startWindow);
    while (startWindow > 0 && firstPageOf(startWindow) >= pageCount)
        --startWindow;
    const int firstPage = firstPageOf(startWindow);
    double x = barX;
    const auto add = [&](Step1PageButton::Kind kind, int page) {
        result.append({kind, page, x});
        x += kButtonWidth;
    };
    if (startWindow > 0)
        add(Step1PageButton::LeftArrow, -1);
    const int remaining = pageCount - firstPage;
    // The last window may put a dot where the right arrow would be: with 11 pages and m 5, window
    // 2 shows pages 7 to 10.
    if (startWindow > 0 && remaining <= m - 1) {
        for (int page = firstPage; page < pageCount; ++page)
            add(Step1PageButton::Dot, page);
        return result;
    }
    const int dots = std::min(remaining, startWindow > 0 ? m - 2 : m - 1);
    for (int page = firstPage; page < firstPage + dots; ++page)
        add(Step1PageButton::Dot, page);
    if (firstPage + dots < pageCount)
        add(Step1PageButton::RightArrow, -1);
    return result;
}
