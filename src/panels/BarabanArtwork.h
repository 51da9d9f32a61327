#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

class BarabanListView;

// The drums' own pictures, drawn here for the light and the dark
// appearance: the cell backgrounds ("Trans-back", "Trans-back-dark",
// "Trans-back-light"), the order badges of the layer drum, the frame around
// the centre cell, its highlight and the icons of the drum's controls.
class BarabanArtwork {
public:
    BarabanArtwork() = delete;

    // The cell background of the drum type, 50 x 50.
    static const QImage &cellBackground(qint32 type);
    // The order badge: the big one of the centre item or the little one.
    static const QImage &badge(bool big);
    // The frame around the centre cell (its middle left clear).
    static QImage drumFrame(const QSize &size, bool dark);
    // The centre cell's highlight.
    static QImage highlight(const QSize &size);
    // The random-spin button's icon.
    static QIcon randomIcon(bool dark);
    // The arrow beside a drum's list button in the light appearance (the
    // dark button draws its own).
    static QPixmap listArrow(const QSize &size);
    // Gives the drum's arrows, switch, lock and category button their icons
    // and the frame around its centre cell its picture, for the palette.
    static void dressDrumControls(BarabanListView &drum);
};
