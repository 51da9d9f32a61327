#pragma once

#include <QPixmap>

class QDrag;

// The cursors of a design dragged over the Step 3 page, drawn here: the
// forbidden sign where a drop is refused, and the puff of smoke where
// letting go takes the design off its position.
class PageDragCursors {
public:
    static QPixmap forbidden();
    static QPixmap poof();
    // Gives the drag both cursors: the puff for a move, the sign for no drop.
    static void apply(QDrag &drag);
};
