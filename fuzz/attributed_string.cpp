// Feeds arbitrary bytes to the attributed-string decoder.
#include "FuzzInput.h"
#include "PlistWriter.h"
#include "TextArchiving.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto text = TextArchiving::attributedStringWithData(fuzzInput(data, size));
    if (!text)
        return 0;
    // Whatever decodes and can be written again reads back the same, but for
    // unpaired surrogates, which are written as U+FFFD.
    const QByteArray archive = TextArchiving::archivedData(*text);
    if (archive.isEmpty())
        return 0;
    const auto again = TextArchiving::attributedStringWithData(archive);
    if (!again)
        __builtin_trap();
    if (PlistWriter::withoutLoneSurrogates(text->string()) == text->string() && !(*again == *text))
        __builtin_trap();
    return 0;
}
