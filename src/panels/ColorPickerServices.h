#pragma once

#include "PanelServices.h"

// What the document window asks of the panels as a whole, answered for the
// run: hiding the shared colour picker when the document changes step.
class ColorPickerServices : public PanelsServices {
public:
    void hideColorPicker() override;

    // Installs one for the run (the program's start).
    static void install();
};
