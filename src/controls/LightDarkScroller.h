#pragma once

#include "OrangeScroller.h"

// The thin scroller with an opaque grey knob and no slot, as OrangeScroller.
class LightDarkScroller : public OrangeScroller {
    Q_OBJECT
};
