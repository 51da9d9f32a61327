// Feeds arbitrary bytes to the album-artwork decoder, small and large item.
#include "ArtworkDecoder.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ArtworkDecoder::imageFromData(bytes, false);
    ArtworkDecoder::imageFromData(bytes, true);
    return 0;
}
