#pragma once

#include "NewCustomScroller.h"

// The thin scroller with an opaque grey knob and no slot.
class OrangeScroller : public NewCustomScroller {
    Q_OBJECT
public:
    QColor knobColor() const override;
};
