/*
 * Paints a list entry from its highlight, its choice state and the current appearance, all read
 * afresh at each repaint, with one path for dark and one for light.
 */
#include "BarabanCategoryMenuButton.h"

#include "QarUtils.h"

#include <QPainter>

namespace BarabanCategoryEntryLook {
constexpr qreal kDarkHilite = 0.3;
constexpr qreal kDarkPlain = 0.1;
constexpr int kDarkTitle = 218;
constexpr int kLightHiliteFill = 218;
constexpr int kLightPlainFill = 244;
constexpr int kLightTitle = 180;
constexpr int kLightChosenTitle = 100;
constexpr qreal kDarkTitleX = 10;
} // namespace BarabanCategoryEntryLook

void BarabanCategoryMenuButton::paintEvent(QPaintEvent *)
{
    using namespace BarabanCategoryEntryLook;
    QPainter painter(this);
    if (QarUtils::isDarkMode()) {
        const qreal face = hilite() ? kDarkHilite : kDarkPlain;
        painter.fillRect(rect(), QColor::fromRgbF(face, face, face));
        const QColor title = hilite() || isCurrentChoice() ? QColor(Qt::white) : QColor(kDarkTitle, kDarkTitle, kDarkTitle);
        painter.setFont(titleFont());
        painter.setPen(title);
        painter.drawText(QRectF(rect()).adjusted(kDarkTitleX, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        return;
    }
    // The plain grey fill is used only when drawEntryImage reports that it drew no picture.
    if (!drawEntryImage(painter)) {
        const int grey = hilite() ? kLightHiliteFill : kLightPlainFill;
        painter.fillRect(rect(), QColor(grey, grey, grey));
    }
    // The highlight outranks the choice: a highlighted entry has a black title either way, and
    // only without it does the chosen entry's darker 100 stand out against 180.
    const int grey = isCurrentChoice() ? kLightChosenTitle : kLightTitle;
    drawEntryTitle(painter, hilite() ? QColor(Qt::black) : QColor(grey, grey, grey));
}
