#pragma once

// A stand-in for the printer maker's disc-printing library, built by the
// tests: every function counts its calls and answers what the test chose.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PICSTUB_FUNCTIONS = 21, PICSTUB_MAX_PRESETS = 3 };

typedef struct PicStubConfig {
    // The code each function answers, by its place in the binding order
    // (0 for all: success).
    int64_t codes[PICSTUB_FUNCTIONS];
    // The call (from 1) from which a function answers its code; earlier
    // calls answer 0. 0: every call.
    int64_t codeFromCall[PICSTUB_FUNCTIONS];
    // Presets matching the CD/DVD criteria, and their names as raw bytes
    // (Shift-JIS); a name may fill its whole field without a terminating zero.
    int64_t presetCount;
    char presetNames[PICSTUB_MAX_PRESETS][256];
    // The printing information the library reports.
    int64_t printableHeight;
    int64_t printableWidth;
    int64_t discCentreY;
    int64_t discCentreX;
    // The print job it fills.
    double paperWidth;
    double paperHeight;
} PicStubConfig;

typedef struct PicStubState {
    int64_t calls[PICSTUB_FUNCTIONS];
    char lastPrinterId[512];
    int64_t lastVersion;
    int64_t lastPresetSet;
    int64_t criteria[5];
} PicStubState;

void PicStub_Configure(const PicStubConfig *config);
const PicStubState *PicStub_State(void);

#ifdef __cplusplus
}
#endif
