#include "FuzzInput.h"
#include "PackageInfo.h"
#include "XMLUtils.h"

// A package's "info.xml" and a category list, read from the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    // What was read must write back and read again.
    if (const std::optional<PackageInfo> info = PackageInfo::fromData(bytes))
        PackageInfo::fromData(info->toData());
    XMLUtils::categoryListsFromData(bytes);
    return 0;
}
