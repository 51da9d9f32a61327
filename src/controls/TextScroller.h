#pragma once

#include "OrangeScroller.h"

// The thin scroller of text views: the opaque grey knob over a flat slot.
class TextScroller : public OrangeScroller {
    Q_OBJECT
public:
    void drawKnobSlot(QPainter *painter, const QRect &bounds) const override;
};
