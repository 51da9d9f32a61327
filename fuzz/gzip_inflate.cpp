// Decompresses arbitrary bytes as gzip or zlib data; compresses them and
// checks that they come back unchanged.
#include "Compression.h"
#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzInput(data, size);
    constexpr qint64 kMaxOutput = qint64(16) << 20;
    if (const auto inflated = Compression::gzipInflate(input, kMaxOutput)) {
        if (inflated->size() > kMaxOutput)
            std::abort();
    }
    const auto roundTrip = Compression::gzipInflate(Compression::gzipDeflate(input));
    if (!roundTrip || *roundTrip != input)
        std::abort();
    return 0;
}
