#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (Log::setSink([](const QString &) {}), true);
    (void)quiet;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithData(bytes, &ok);
    // Whatever decodes must archive again.
    if (ok)
        KeyedArchiver::archivedDataWithRootObject(root);
    return 0;
}
