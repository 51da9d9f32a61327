// Feeds arbitrary bytes to the colour swatch reader of the palettes.
#include "ColorSwatchFile.h"
#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    const ColorSwatchFile::Cells cells = ColorSwatchFile::parse(bytes);
    // Never more cells than whole records, nor more than the count claims.
    const qsizetype records = size < 4 ? 0 : qsizetype(size - 4) / 10;
    const int count = size < 4 ? 0 : (data[2] << 8) | data[3];
    if (cells.size() > records || cells.size() > count)
        __builtin_trap();
    for (const auto &cell : cells)
        if (cell && !cell->color().isValid())
            __builtin_trap();
    return 0;
}
