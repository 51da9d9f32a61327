/*
 * Forwards the document window's request to hide the picker to DK_CPController, which ignores it
 * while none is visible.
 */
#include "ColorPickerServices.h"

#include "DK_CPController.h"

void ColorPickerServices::hideColorPicker()
{
    DK_CPController::hideColorPicker();
}

void ColorPickerServices::install()
{
    PanelsServices::install(std::make_shared<ColorPickerServices>());
}
