#include "HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapSettings {
void apply()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
#endif
}
} // namespace HeapSettings
