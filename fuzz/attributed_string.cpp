// Feeds arbitrary bytes to the attributed-string decoder.
#include "Log.h"
#include "TextArchiving.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (Log::setSink([](const QString &) {}), true);
    (void)quiet;
    const auto text = TextArchiving::attributedStringWithData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text)
        return 0;
    // Whatever decodes and can be written again (lone surrogates cannot)
    // reads back the same.
    const QByteArray archive = TextArchiving::archivedData(*text);
    if (archive.isEmpty())
        return 0;
    const auto again = TextArchiving::attributedStringWithData(archive);
    if (!again || !(*again == *text))
        __builtin_trap();
    return 0;
}
