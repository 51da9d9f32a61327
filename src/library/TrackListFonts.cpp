#include "TrackListFonts.h"

#include <QFontDatabase>

QFont TrackListFonts::smallSystemFont()
{
    // The small system size is 11 points against the regular 13.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11 / 13);
    return font;
}

QFont TrackListFonts::headerFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // 11 points of a 72-per-inch screen, as the panel's other sizes.
    font.setPointSizeF(11 * 72.0 / 96.0);
    return font;
}
