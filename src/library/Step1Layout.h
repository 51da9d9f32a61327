#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// The geometry of the template page, apart from any view: how many cards
// fit, the steps between them, how many pages the templates fill and where
// the cards of one page stand (y grows downwards, the first row at the top),
// and which page dots and arrows the bar under the cards shows.
struct Step1Layout {
    int columns = 0;
    int rows = 0;
    double stepX = 0; // card width plus the gap across
    double stepY = 0; // card height plus the gap down
    int perPage = 0;
    int totalPages = 0; // full pages: template count / cards per page
    int pageCount = 0;  // pages shown, the last one perhaps not full

    // Nothing fits (no columns or no rows): no cards and no dots.
    bool isEmpty() const { return columns < 1 || rows < 1; }

    static Step1Layout compute(const QSizeF &bounds, const QSizeF &card, int count);
    // The page of the card index.
    int pageOf(int index) const { return perPage > 0 ? index / perPage : 0; }
    // The frames of the cards of the page, in order.
    QList<QRectF> pageFrames(const QSizeF &bounds, const QSizeF &card, int count, int page) const;
};

// One button of the page-dot bar.
struct Step1PageButton {
    enum Kind { Dot, LeftArrow, RightArrow };
    Kind kind = Dot;
    int page = -1; // the page a dot stands for
    double x = 0;
};

struct Step1PageDots {
    static constexpr double kButtonWidth = 32;
    static constexpr double kRoomPerButton = 41;

    // The buttons of the bar of that width for the page count, showing the
    // window that starts at startWindow (corrected into range: it is set to
    // 0 when every dot fits, and never shows a window past the last page).
    static QList<Step1PageButton> buttons(double barX, double barWidth, int pageCount, int &startWindow);
};
