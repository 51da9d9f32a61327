#pragma once

// What the Step 3 page asks of the print options panel: to show the print
// offsets again after the page changed them.
class PrintAnimationViewInterface {
public:
    virtual ~PrintAnimationViewInterface() = default;
    virtual void updateOffsets() = 0;
};
