#include "HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace HeapSettings {
#if defined(__GLIBC__)
namespace {
constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;

// Grows the heap by at least bytes now, in one step, and asks for huge
// pages over what it spans then. The same free space is kept at the top from
// then on, so that the heap is never cut back below the pages advised here.
void growWithHugePages(int bytes)
{
    mallopt(M_TOP_PAD, bytes);
    void *probe = std::malloc(1024 * 1024);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto start = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
    if (probe && end != std::uintptr_t(-1) && end > start + kHugePage)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    std::free(probe);
}
} // namespace
#endif

void apply()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    growWithHugePages(kKeptAtTop);
#endif
}

void applyForPictures()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kPictureHeap);
    growWithHugePages(kPictureHeap);
#endif
}
} // namespace HeapSettings
