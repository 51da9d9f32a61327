#include "HeapSettings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {
using namespace HeapSettings;

// The benchmarks measure the settings against each other by naming them in
// the environment; a name misread would measure other settings than the
// table says.
TEST(HeapSettings, EnvironmentNamesTheSettingsToApply)
{
    constexpr Settings kFallback = LargeBlocksInHeap;
    const struct {
        const char *value;
        Settings settings;
    } cases[] = {
        {"", kFallback},
        {"none", 0},
        {"no-fast-bins", NoFastBins},
        {"huge-pages,no-fast-bins", NoFastBins | HugePages},
        {" kept-at-top , unknown ,", KeptAtTop},
        {"no-fast-bins,large-blocks-in-heap,kept-at-top,huge-pages", kAllSettings},
    };
    for (const auto &entry : cases) {
        qputenv("TESSALY_HEAP_SETTINGS", entry.value);
        EXPECT_EQ(fromEnvironment(kFallback), entry.settings) << entry.value;
    }
    qunsetenv("TESSALY_HEAP_SETTINGS");
    EXPECT_EQ(fromEnvironment(kFallback), kFallback);
    // The names written for a child process read back as the same settings.
    for (const Settings settings : {Settings(0), Settings(KeptAtTop), Settings(NoFastBins | HugePages), kAllSettings}) {
        qputenv("TESSALY_HEAP_SETTINGS", names(settings).toLatin1());
        EXPECT_EQ(fromEnvironment(kFallback), settings) << qPrintable(names(settings));
    }
    qunsetenv("TESSALY_HEAP_SETTINGS");
}
} // namespace
