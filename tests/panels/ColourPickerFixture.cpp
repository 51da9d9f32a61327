// The recorder and fixture of the colour picker tests (ColourPickerFixture.h).
#include "ColourPickerFixture.h"
