#pragma once

#include "PanelServices.h"

// Opens the shared Power Text panel for the canvas and frame editing.
class PowerTextPanelOpener : public PowerTextPanelServices {
public:
    void showPowerTextPanel(BaseFrame *frame, workView *canvas) override;

    // Installs the opener for the run.
    static void install();
};
