#include "FuzzInput.h"
#include "PowerTextInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The saved styles as the Power Text panel reads them; whatever decodes
    // must archive again.
    const QList<PowerTextInfo::Ptr> styles = PowerTextInfo::stylesWithData(fuzzInput(data, size));
    PowerTextInfo::archivedStyles(styles);
    return 0;
}
