/*
 * Fills the knob's slot with one flat colour, translucent grey in dark mode and opaque light grey
 * otherwise.
 */
#include "TextScroller.h"

#include "QarUtils.h"

#include <QPainter>

void TextScroller::drawKnobSlot(QPainter *painter, const QRect &bounds) const
{
    const QColor slot = QarUtils::isDarkMode() ? QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.4f) : QColor(244, 244, 244);
    painter->fillRect(bounds, slot);
}
