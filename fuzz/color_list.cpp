#include "FuzzInput.h"
#include "RightToolbarColorView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The user's colour list as every colour control reads it.
    const QList<QColor> colors = RightToolbarColorView::colorsWithData(fuzzInput(data, size));
    RightToolbarColorView::archivedColors(colors);
    return 0;
}
