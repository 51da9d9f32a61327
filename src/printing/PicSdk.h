#pragma once

// The C interface of the printer maker's disc-printing library as this
// program calls it: the instance record, the sizes of the records the
// library fills, and the 21 functions, looked up by name. Every function
// answers a 64-bit code, 0 for success. Records are byte buffers; all
// integers in them are little-endian.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The library instance: the library writes its handle into `handle`.
typedef struct PIC_INSTANCE {
    int32_t reserved;
    void *handle;
} PIC_INSTANCE;

enum {
    PIC_INTERFACE_VERSION = 2400,
    PIC_PRINTERTYPE_SIZE = 400,
    PIC_PRESETDATA_SIZE = 1352,
    PIC_PRINTINGINF_SIZE = 1176,
    PIC_CRITERIA_SIZE = 312,
    PIC_SELECT_BLOCK_SIZE = 70,
};

// What a print job needs from the library, in place of the print session,
// page format and print settings: filled by PIC_GetPrintSessionData.
// Lengths are in points; the printer name is zero-terminated.
typedef struct PIC_PRINTJOB {
    double paperWidth;
    double paperHeight;
    double printableLeft;
    double printableTop;
    double printableWidth;
    double printableHeight;
    double marginLeft;
    double marginTop;
    double marginRight;
    double marginBottom;
    char printerName[256];
} PIC_PRINTJOB;

typedef int64_t (*PIC_CreateInstance_t)(PIC_INSTANCE *instance, int32_t version);
typedef int64_t (*PICPreset_CreateInstance_t)(PIC_INSTANCE *instance, int32_t version);
typedef int64_t (*PIC_DisposeInstance_t)(PIC_INSTANCE *instance);
typedef int64_t (*PIC_PrinterSpecifies_t)(PIC_INSTANCE *instance, uint8_t *printerType, const char *printerId);
typedef int64_t (*PICPreset_PrinterSpecifies_t)(PIC_INSTANCE *instance, uint8_t *printerType, const char *printerId);
typedef int64_t (*PICPreset_SelectPreset_t)(PIC_INSTANCE *instance, int64_t *count, uint8_t *block,
                                             const uint8_t *criteria);
typedef int64_t (*PICPreset_GetPresetOfIndex_t)(PIC_INSTANCE *instance, uint8_t *preset, int64_t index);
typedef int64_t (*PICPreset_SetPresetOfIndex_t)(PIC_INSTANCE *instance, int64_t index, int64_t current);
typedef int64_t (*PICPreset_GetPresetOfPresetID_t)(PIC_INSTANCE *instance, uint8_t *preset, int64_t presetId);
typedef int64_t (*PICPreset_SetPresetOfPresetID_t)(PIC_INSTANCE *instance, int64_t presetId, int64_t current);
typedef int64_t (*PIC_SetToDriver_t)(PIC_INSTANCE *instance);
typedef int64_t (*PIC_GetPrintSessionData_t)(PIC_INSTANCE *instance, PIC_PRINTJOB *job);
typedef int64_t (*PIC_SetPrintSessionData_t)(PIC_INSTANCE *instance, const PIC_PRINTJOB *job);
typedef int64_t (*PIC_GetDisplayPrinterName_t)(PIC_INSTANCE *instance, char *name, int64_t size);
typedef int64_t (*PIC_PrintDialogOSX_t)(PIC_INSTANCE *instance, void *result, int32_t *accepted);
typedef int64_t (*PIC_SetData_t)(PIC_INSTANCE *instance, int64_t key, const void *data, int64_t size);
typedef int64_t (*PIC_GetData_t)(PIC_INSTANCE *instance, int64_t key, void *data, int64_t size);
typedef int64_t (*PIC_GetRange_t)(PIC_INSTANCE *instance, int64_t key, int64_t *minimum, int64_t *maximum);
typedef int64_t (*PIC_GetString_t)(PIC_INSTANCE *instance, int64_t key, char *text, int64_t size);
typedef int64_t (*PIC_GetPrintingInfo_t)(PIC_INSTANCE *instance, uint8_t *printingInfo);
typedef int64_t (*PIC_GetModelName_t)(PIC_INSTANCE *instance, char *name, int64_t size);

#ifdef __cplusplus
}
#endif
