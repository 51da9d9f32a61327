#include "HeapSettings.h"

#include <QStringList>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

#include <iterator>

namespace HeapSettings {
namespace {
// The settings the program applies: all of them. They work together: the
// huge pages pay only with the large blocks coming from the heap as well
// (alone, they left the large document's start as slow as no settings), and
// with all of them the start, the large document's canvas, reading, saving
// and printing were as fast as with any other choice or faster; the start
// held 1 to 2 MB more.
constexpr Settings kProgramSettings = kAllSettings;

constexpr std::pair<Setting, const char *> kNames[] = {{NoFastBins, "no-fast-bins"},
                                                       {LargeBlocksInHeap, "large-blocks-in-heap"},
                                                       {KeptAtTop, "kept-at-top"},
                                                       {HugePages, "huge-pages"}};

#if defined(__GLIBC__)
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
#endif
} // namespace

Settings fromEnvironment(Settings fallback)
{
    if (qEnvironmentVariableIsEmpty("TESSALY_HEAP_SETTINGS"))
        return fallback;
    Settings settings = 0;
    const QStringList named = qEnvironmentVariable("TESSALY_HEAP_SETTINGS").split(u',', Qt::SkipEmptyParts);
    for (const QString &name : named) {
        for (const auto &[setting, known] : kNames) {
            if (name.trimmed() == QLatin1String(known))
                settings |= setting;
        }
    }
    return settings;
}

QString names(Settings settings)
{
    QStringList named;
    for (const auto &[setting, name] : kNames) {
        if (settings & setting)
            named.append(QLatin1String(name));
    }
    return named.isEmpty() ? QStringLiteral("none") : named.join(u',');
}

void apply()
{
    apply(fromEnvironment(kProgramSettings));
}

void apply(Settings settings)
{
#if defined(__GLIBC__)
    if (settings & NoFastBins)
        mallopt(M_MXFAST, 0);
    if (settings & LargeBlocksInHeap)
        mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    if (settings & KeptAtTop)
        mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    if (settings & HugePages)
        growWithHugePages(kKeptAtTop);
#else
    Q_UNUSED(settings);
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
