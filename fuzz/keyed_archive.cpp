/*
 * Unarchives arbitrary bytes and, if that succeeds, archives the root again; the new archive is
 * dropped, so the test is that neither step crashes.
 */
#include "FuzzInput.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    bool ok = false;
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithData(bytes, &ok);
    // Whatever decodes must archive again.
    if (ok)
        KeyedArchiver::archivedDataWithRootObject(root);
    return 0;
}
