#pragma once

#include "PicRecord.h"
#include "PicSdk.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The binding of the printer maker's disc-printing library. The library is
// not linked: the first operation loads it from the absolute path of the
// system setting "DiscPrintingLibraryPath", binds its 21 functions by name
// and creates one library instance; every operation answers 0, 9003 (no
// usable path), 9100 (no usable library, or a name missing from it) or the
// library's own code, passed on unchanged. Main thread only.
class CPicFunc {
public:
    enum : qint64 {
        kNoError = 0,
        kNoLibraryPath = 9003,
        kNoLibrary = 9100,
    };

    // The criteria of the CD/DVD preset selection.
    static constexpr qint64 kPresetCriteria[5] = {-1, -1, -1, 4, -1};
    // Byte offsets of what the program reads from the records.
    static constexpr qsizetype kPresetEntryOffset = 8;
    static constexpr qsizetype kPresetNameOffset = 264;
    static constexpr qsizetype kPresetStringLength = 256;
    static constexpr qsizetype kPrintableHeightOffset = 8;
    static constexpr qsizetype kPrintableWidthOffset = 16;
    static constexpr qsizetype kDiscCentreYOffset = 880;
    static constexpr qsizetype kDiscCentreXOffset = 888;

    CPicFunc();
    virtual ~CPicFunc();
    CPicFunc(const CPicFunc &) = delete;
    CPicFunc &operator=(const CPicFunc &) = delete;

    // The configured library path: the system setting only (empty when unset).
    static QString libraryPath();
    // Why the path is not used, or empty when it may be loaded.
    static QString refusalOfLibraryPath(const QString &path, qint64 *code);
    // The library at path opened for loading (a descriptor), or -1 with the
    // code and the reason it is not used.
    static int openLibrary(const QString &path, qint64 *code, QString *refusal);

    // Loads, binds and creates the instance as needed.
    qint64 ensureReady();
    qint64 loadFramework();
    void unloadFramework();

    // Fills the printer-type record for the printer identifier; a copy is
    // kept whatever the code.
    qint64 printerSpecifies(PicRecord &printerType, const QByteArray &printerId);
    // The number of presets matching the CD/DVD criteria.
    qint64 selectPreset(qint64 *count);
    qint64 getPresetOfIndex(PicRecord &preset, qint64 index);
    qint64 setPresetOfIndex(qint64 index);
    qint64 setToDriver();
    // Fills the print job; the library is not called when it is not ready.
    qint64 getPrintSessionData(PIC_PRINTJOB *job);
    // The library's own print dialog; *accepted tells whether the user
    // accepted it.
    qint64 printDialog(bool *accepted);
    // Fills the printing information (cleared first).
    qint64 getPrintingInfo(PicRecord &printingInfo);

    // The functions no part of the program calls, passed on as they are.
    qint64 getPresetOfPresetID(PicRecord &preset, qint64 presetId);
    qint64 setPresetOfPresetID(qint64 presetId);
    qint64 setPrintSessionData(const PIC_PRINTJOB &job);
    qint64 getDisplayPrinterName(char *name, qint64 size);
    qint64 setData(qint64 key, const void *data, qint64 size);
    qint64 getData(qint64 key, void *data, qint64 size);
    qint64 getRange(qint64 key, qint64 *minimum, qint64 *maximum);
    qint64 getString(qint64 key, char *text, qint64 size);
    qint64 getModelName(char *name, qint64 size);

    bool isNotLoaded() const { return m_bundle == nullptr; }
    bool hasInstance() const { return m_instance.handle != nullptr; }
    const PicRecord &printerTypeCopy() const { return m_printerType; }
    // A function of the loaded library by name; null when not loaded.
    void *functionNamed(const char *name) const;
    void forgetBundle() { m_bundle = nullptr; }

    // The names of the 21 functions, in the order they are bound.
    static const char *const kSymbolNames[21];

private:
    struct Symbols;

    qint64 resolveSymbols();

    PIC_INSTANCE m_instance{};
    std::unique_ptr<PicRecord> m_presetData;
    PicRecord m_printerType;
    void *m_bundle = nullptr;
    std::unique_ptr<Symbols> m_symbols;
};
