/*
 * Answers the printer library's calls from a configuration the test supplies, and records what
 * some of those calls were given. PicStub_Configure comes before the calls under test, since it
 * replaces the configuration and clears the record. Each library function passes through answer(),
 * which counts the call under that function's fixed index and picks the code to return.
 * Configuration and record belong to the library as a whole, so all instances share them.
 */
#include "PicSdk.h"
#include "PicStub.h"

#include <stdio.h>
#include <string.h>

#define PICSTUB_EXPORT __attribute__((visibility("default")))

static PicStubConfig g_config;
static PicStubState g_state;
// Only the address is used, as a handle that is not null; each successful preset instance gets the
// same one.
static int g_instances;

// The configuration is copied, so the caller's may go away afterwards. Clearing the counts makes
// codeFromCall count from here again.
PICSTUB_EXPORT void PicStub_Configure(const PicStubConfig *config)
{
    g_config = *config;
    memset(&g_state, 0, sizeof g_state);
}

// Points at the live record: later calls change what it shows, so copy a value that must be
// compared across calls.
PICSTUB_EXPORT const PicStubState *PicStub_State(void)
{
    return &g_state;
}

// Counting comes before comparing, so the first call is number 1. With codeFromCall 2 and code -3,
// the first call gives 0 and the second -3; with codeFromCall 0, the first already gives the code.
static int64_t answer(int index)
{
    const int64_t call = ++g_state.calls[index];
    return call >= g_config.codeFromCall[index] ? g_config.codes[index] : 0;
}

// Writes the lowest byte first, one byte at a time, so the offset needs no alignment. 258 becomes
// 2, 1 and six zeros.
static void putInt64(uint8_t *record, int offset, int64_t value)
{
    for (int i = 0; i < 8; ++i)
        record[offset + i] = (uint8_t)((uint64_t)value >> (8 * i));
}

PICSTUB_EXPORT int64_t PIC_CreateInstance(PIC_INSTANCE *instance, int32_t version)
{
    (void)instance;
    (void)version;
    return answer(0);
}

PICSTUB_EXPORT int64_t PICPreset_CreateInstance(PIC_INSTANCE *instance, int32_t version)
{
    g_state.lastVersion = version;
    const int64_t code = answer(1);
    // A failed creation leaves the caller's handle as it was.
    if (code == 0)
        instance->handle = &g_instances;
    return code;
}

PICSTUB_EXPORT int64_t PIC_DisposeInstance(PIC_INSTANCE *instance)
{
    // The handle is cleared even when the answer is an error code.
    instance->handle = 0;
    return answer(2);
}

PICSTUB_EXPORT int64_t PIC_PrinterSpecifies(PIC_INSTANCE *instance, uint8_t *type, const char *id)
{
    (void)instance;
    (void)type;
    (void)id;
    return answer(3);
}

PICSTUB_EXPORT int64_t PICPreset_PrinterSpecifies(PIC_INSTANCE *instance, uint8_t *type, const char *id)
{
    (void)instance;
    // A null id is recorded as empty text, and one over 511 bytes is cut to fit.
    snprintf(g_state.lastPrinterId, sizeof g_state.lastPrinterId, "%s", id ? id : "");
    // The record is filled, whatever the answer.
    memset(type, 0, PIC_PRINTERTYPE_SIZE);
    // The count is read before answer() raises it, so the first call writes 1 and the second 2,
    // which lets records from different calls be told apart.
    putInt64(type, 8, (int64_t)g_state.calls[4] + 1);
    return answer(4);
}

PICSTUB_EXPORT int64_t PICPreset_SelectPreset(PIC_INSTANCE *instance, int64_t *count, uint8_t *block,
                                              const uint8_t *criteria)
{
    (void)instance;
    (void)block;
    // Undoes the layout of putInt64: starting at byte 7 and shifting left rebuilds each value from
    // its lowest-first bytes. The criteria must hold at least 40 bytes.
    for (int i = 0; i < 5; ++i) {
        uint64_t value = 0;
        for (int b = 7; b >= 0; --b)
            value = (value << 8) | criteria[i * 8 + b];
        g_state.criteria[i] = (int64_t)value;
    }
    *count = g_config.presetCount;
    return answer(5);
}

PICSTUB_EXPORT int64_t PICPreset_GetPresetOfIndex(PIC_INSTANCE *instance, uint8_t *preset, int64_t index)
{
    (void)instance;
    // An index out of range leaves the record untouched, yet the answer is still the configured
    // code, which may be 0.
    if (index >= 0 && index < PICSTUB_MAX_PRESETS) {
        // Names fill their field exactly as given: no zero is added.
        memcpy(preset + 8, g_config.presetNames[index], 256);
        // The second name field starts where the first ends (8 + 256 = 264), so the record needs
        // at least 520 bytes.
        memcpy(preset + 264, g_config.presetNames[index], 256);
    }
    return answer(6);
}

PICSTUB_EXPORT int64_t PICPreset_SetPresetOfIndex(PIC_INSTANCE *instance, int64_t index, int64_t current)
{
    (void)instance;
    (void)current;
    // After a reset this is 0 as well, so only the call count tells whether index 0 was really
    // set.
    g_state.lastPresetSet = index;
    return answer(7);
}

PICSTUB_EXPORT int64_t PICPreset_GetPresetOfPresetID(PIC_INSTANCE *instance, uint8_t *preset, int64_t id)
{
    (void)instance;
    (void)preset;
    (void)id;
    return answer(8);
}

PICSTUB_EXPORT int64_t PICPreset_SetPresetOfPresetID(PIC_INSTANCE *instance, int64_t id, int64_t current)
{
    (void)instance;
    (void)id;
    (void)current;
    return answer(9);
}

PICSTUB_EXPORT int64_t PIC_SetToDriver(PIC_INSTANCE *instance)
{
    (void)instance;
    return answer(10);
}

PICSTUB_EXPORT int64_t PIC_GetPrintSessionData(PIC_INSTANCE *instance, PIC_PRINTJOB *job)
{
    (void)instance;
    job->paperWidth = g_config.paperWidth;
    job->paperHeight = g_config.paperHeight;
    job->printableWidth = g_config.paperWidth;
    job->printableHeight = g_config.paperHeight;
    // The name is the id last given to PICPreset_PrinterSpecifies, cut to 255 bytes; it is empty
    // if there was none since the last reset.
    snprintf(job->printerName, sizeof job->printerName, "%.255s", g_state.lastPrinterId);
    return answer(11);
}

PICSTUB_EXPORT int64_t PIC_SetPrintSessionData(PIC_INSTANCE *instance, const PIC_PRINTJOB *job)
{
    (void)instance;
    (void)job;
    return answer(12);
}

PICSTUB_EXPORT int64_t PIC_GetDisplayPrinterName(PIC_INSTANCE *instance, char *name, int64_t size)
{
    (void)instance;
    if (size > 0)
        name[0] = 0;
    return answer(13);
}

PICSTUB_EXPORT int64_t PIC_PrintDialogOSX(PIC_INSTANCE *instance, void *result, int32_t *accepted)
{
    (void)instance;
    (void)result;
    *accepted = 1;
    return answer(14);
}

PICSTUB_EXPORT int64_t PIC_SetData(PIC_INSTANCE *instance, int64_t key, const void *data, int64_t size)
{
    (void)instance;
    (void)key;
    (void)data;
    (void)size;
    return answer(15);
}

PICSTUB_EXPORT int64_t PIC_GetData(PIC_INSTANCE *instance, int64_t key, void *data, int64_t size)
{
    (void)instance;
    (void)key;
    (void)data;
    (void)size;
    return answer(16);
}

PICSTUB_EXPORT int64_t PIC_GetRange(PIC_INSTANCE *instance, int64_t key, int64_t *minimum, int64_t *maximum)
{
    (void)instance;
    (void)key;
    *minimum = 0;
    *maximum = 0;
    return answer(17);
}

PICSTUB_EXPORT int64_t PIC_GetString(PIC_INSTANCE *instance, int64_t key, char *text, int64_t size)
{
    (void)instance;
    (void)key;
    if (size > 0)
        text[0] = 0;
    return answer(18);
}

PICSTUB_EXPORT int64_t PIC_GetPrintingInfo(PIC_INSTANCE *instance, uint8_t *info)
{
    (void)instance;
    // Height goes before width and Y before X. The last value ends at byte 896, which the caller's
    // record must reach; bytes between the four values keep what they held.
    putInt64(info, 8, g_config.printableHeight);
    putInt64(info, 16, g_config.printableWidth);
    putInt64(info, 880, g_config.discCentreY);
    putInt64(info, 888, g_config.discCentreX);
    return answer(19);
}

#ifndef PICSTUB_WITHOUT_MODEL_NAME
// Leaving this function out at build time gives a library without the symbol, for callers that
// must cope with its absence.
PICSTUB_EXPORT int64_t PIC_GetModelName(PIC_INSTANCE *instance, char *name, int64_t size)
{
    (void)instance;
    if (size > 0)
        name[0] = 0;
    return answer(20);
}
#endif
