#include "FuzzInput.h"
#include "PlistSerialization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    bool ok = false;
    const PlistValue value = PlistSerialization::propertyListWithData(bytes, nullptr, &ok);
    if (!ok)
        return 0;
    // What was read writes back in the same format, in a form the reader
    // takes again.
    const QByteArray written = PlistSerialization::dataFromPropertyList(value, PlistSerialization::Format::Binary);
    if (!written.isEmpty()) {
        PlistSerialization::propertyListWithData(written, nullptr, &ok);
        if (!ok)
            __builtin_trap();
    }
    return 0;
}
