#include "FuzzInput.h"
#include "PlistSerialization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    bool ok = false;
    const PlistValue value = PlistSerialization::propertyListWithData(bytes, nullptr, &ok);
    // What was read must write back in the same format.
    if (ok)
        PlistSerialization::dataFromPropertyList(value, PlistSerialization::Format::Xml);
    return 0;
}
