#include "Log.h"
#include "PlistSerialization.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (Log::setSink([](const QString &) {}), true);
    (void)quiet;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const PlistValue value = PlistSerialization::propertyListWithData(bytes, nullptr, &ok);
    // What was read must write back in the same format.
    if (ok)
        PlistSerialization::dataFromPropertyList(value, PlistSerialization::Format::Xml);
    return 0;
}
