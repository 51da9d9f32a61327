#pragma once

#include "PanelServices.h"

class AnimationView;
class QWidget;

// The Step 2 edit panels, each made into the panel well by its own file:
// the panel view that slides in beside the button column and the object the
// document reloads. A panel that is not made leaves both null, and its
// button stays hidden.
struct Step2EditPanel {
    AnimationView *view = nullptr;
    Step2EditPanelInterface *panel = nullptr;
};

struct Step2EditPanels {
    // The text panel (mode 1).
    static Step2EditPanel makeTextPanel(QWidget *well);
    // The image panel (mode 3).
    static Step2EditPanel makeImagePanel(QWidget *well);
    // The barcode panel (mode 5).
    static Step2EditPanel makeBarcodePanel(QWidget *well);
};
