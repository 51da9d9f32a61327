/*
 * Gives the knob one opaque grey, whatever the appearance.
 */
#include "OrangeScroller.h"

QColor OrangeScroller::knobColor() const
{
    return QColor(160, 160, 160);
}
