/*
 * Loads a disc-printing library at run time and forwards calls to it through function pointers.
 * Each forwarding call first goes through ensureReady(), which loads the library, binds its 21
 * functions and creates one library instance when needed, and returns an error code if that fails.
 * The path comes from the system-wide settings, and the file is checked and loaded through the
 * same open descriptor. Unloading disposes of the instance, closes the library and resets the
 * pointers. Codes returned by the library reach the caller unchanged.
 */
#include "CPicFunc.h"

#include "TrustedCodeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcDiscPrinting, "tessaly.printing.disc")

const QString kLibraryPathKey = QStringLiteral("DiscPrintingLibraryPath");

} // namespace

// The order is shared with Symbols::slot(): the name at an index is bound to the pointer at that
// index. A name added or moved here must be added or moved there too, or a pointer would be called
// with the wrong signature. The count also stands in the loop of resolveSymbols().
const char *const CPicFunc::kSymbolNames[21] = {
    "PIC_CreateInstance",
    "PICPreset_CreateInstance",
    "PIC_DisposeInstance",
    "PIC_PrinterSpecifies",
    "PICPreset_PrinterSpecifies",
    "PICPreset_SelectPreset",
    "PICPreset_GetPresetOfIndex",
    "PICPreset_SetPresetOfIndex",
    "PICPreset_GetPresetOfPresetID",
    "PICPreset_SetPresetOfPresetID",
    "PIC_SetToDriver",
    "PIC_GetPrintSessionData",
    "PIC_SetPrintSessionData",
    "PIC_GetDisplayPrinterName",
    "PIC_PrintDialogOSX",
    "PIC_SetData",
    "PIC_GetData",
    "PIC_GetRange",
    "PIC_GetString",
    "PIC_GetPrintingInfo",
    "PIC_GetModelName",
};

// The bound functions, in the order of kSymbolNames.
struct CPicFunc::Symbols {
    PIC_CreateInstance_t createInstance = nullptr;
    PICPreset_CreateInstance_t presetCreateInstance = nullptr;
    PIC_DisposeInstance_t disposeInstance = nullptr;
    PIC_PrinterSpecifies_t printerSpecifies = nullptr;
    PICPreset_PrinterSpecifies_t presetPrinterSpecifies = nullptr;
    PICPreset_SelectPreset_t selectPreset = nullptr;
    PICPreset_GetPresetOfIndex_t getPresetOfIndex = nullptr;
    PICPreset_SetPresetOfIndex_t setPresetOfIndex = nullptr;
    PICPreset_GetPresetOfPresetID_t getPresetOfPresetID = nullptr;
    PICPreset_SetPresetOfPresetID_t setPresetOfPresetID = nullptr;
    PIC_SetToDriver_t setToDriver = nullptr;
    PIC_GetPrintSessionData_t getPrintSessionData = nullptr;
    PIC_SetPrintSessionData_t setPrintSessionData = nullptr;
    PIC_GetDisplayPrinterName_t getDisplayPrinterName = nullptr;
    PIC_PrintDialogOSX_t printDialog = nullptr;
    PIC_SetData_t setData = nullptr;
    PIC_GetData_t getData = nullptr;
    PIC_GetRange_t getRange = nullptr;
    PIC_GetString_t getString = nullptr;
    PIC_GetPrintingInfo_t getPrintingInfo = nullptr;
    PIC_GetModelName_t getModelName = nullptr;

    // Where each name's address goes.
    void **slot(int index)
    {
        // Built from this object's own members at each call. The casts let one loop store the
        // untyped addresses from dlsym() in pointers of different function types. Index 2, for
        // example, leads to disposeInstance, matching the third name, PIC_DisposeInstance. The
        // index must lie between 0 and 20.
        void **places[21] = {
            reinterpret_cast<void **>(&createInstance),      reinterpret_cast<void **>(&presetCreateInstance),
            reinterpret_cast<void **>(&disposeInstance),     reinterpret_cast<void **>(&printerSpecifies),
            reinterpret_cast<void **>(&presetPrinterSpecifies), reinterpret_cast<void **>(&selectPreset),
            reinterpret_cast<void **>(&getPresetOfIndex),    reinterpret_cast<void **>(&setPresetOfIndex),
            reinterpret_cast<void **>(&getPresetOfPresetID), reinterpret_cast<void **>(&setPresetOfPresetID),
            reinterpret_cast<void **>(&setToDriver),         reinterpret_cast<void **>(&getPrintSessionData),
            reinterpret_cast<void **>(&setPrintSessionData), reinterpret_cast<void **>(&getDisplayPrinterName),
            reinterpret_cast<void **>(&printDialog),         reinterpret_cast<void **>(&setData),
            reinterpret_cast<void **>(&getData),             reinterpret_cast<void **>(&getRange),
            reinterpret_cast<void **>(&getString),           reinterpret_cast<void **>(&getPrintingInfo),
            reinterpret_cast<void **>(&getModelName),
        };
        return places[index];
    }
};

CPicFunc::CPicFunc()
    : m_printerType(PIC_PRINTERTYPE_SIZE)
    , m_symbols(std::make_unique<Symbols>())
{
}

CPicFunc::~CPicFunc()
{
    unloadFramework();
}

QString CPicFunc::libraryPath()
{
    // The system scope only: never the user's own settings.
    const QSettings system(QSettings::NativeFormat, QSettings::SystemScope, QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
    // A missing setting gives an empty string, which openLibrary() reports as kNoLibraryPath.
    return system.value(kLibraryPathKey).toString();
}

QString CPicFunc::refusalOfLibraryPath(const QString &path, qint64 *code)
{
    // Makes the same checks as a load but loads nothing: the descriptor is closed at once and only
    // the reason is returned, empty when the file is accepted. The answer holds for this moment
    // only, so loadFramework() checks again.
    QString refusal;
    const int fd = openLibrary(path, code, &refusal);
    if (fd >= 0)
        ::close(fd);
    return refusal;
}

// Sets *code ahead of each stage, so that an early return already carries the right one:
// kNoLibraryPath for an empty or relative path, kNoLibrary for a file that is missing or refused.
// On success the caller owns the returned descriptor and must close it. Neither pointer may be
// null.
int CPicFunc::openLibrary(const QString &path, qint64 *code, QString *refusal)
{
    *code = kNoLibraryPath;
    if (path.isEmpty()) {
        *refusal = QStringLiteral("no disc-printing library is configured");
        return -1;
    }
    // A relative path would depend on the working directory, so one setting could name different
    // files.
    if (!QDir::isAbsolutePath(path)) {
        *refusal = QStringLiteral("the disc-printing library path %1 is not absolute").arg(path);
        return -1;
    }
    *code = kNoLibrary;
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile()) {
        *refusal = QStringLiteral("no disc-printing library at %1").arg(path);
        return -1;
    }
    QString unsafe;
    const int fd = TrustedCodeFile::open(path, &unsafe);
    if (fd < 0) {
        *refusal = QStringLiteral("the disc-printing library is not used: %1").arg(unsafe);
        return -1;
    }
    *code = kNoError;
    refusal->clear();
    return fd;
}

qint64 CPicFunc::ensureReady()
{
    // Loading and creating the instance are separate steps: a library that is loaded but has no
    // instance only gets the instance made.
    if (isNotLoaded()) {
        const qint64 code = loadFramework();
        if (code != kNoError) {
            unloadFramework();
            return code;
        }
    }
    // The handle tells whether an instance exists. If creation fails and leaves it null, the
    // caller gets the library's code and the next call tries again.
    if (!m_instance.handle)
        return m_symbols->presetCreateInstance(&m_instance, PIC_INTERFACE_VERSION);
    return kNoError;
}

qint64 CPicFunc::loadFramework()
{
    const QString path = libraryPath();
    qint64 code = kNoError;
    QString refusal;
    const int fd = openLibrary(path, &code, &refusal);
    if (fd < 0) {
        qCWarning(lcDiscPrinting, "%s", qPrintable(refusal));
        return code;
    }
    // The file checked is the file loaded: it is loaded through its open
    // descriptor, never by its path again.
    m_bundle = ::dlopen(TrustedCodeFile::descriptorPath(fd).constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps the
    // library's symbols from serving libraries loaded afterwards. The descriptor is no longer
    // needed once dlopen() has returned.
    if (!m_bundle) {
        qCWarning(lcDiscPrinting, "the disc-printing library cannot be loaded: %s", ::dlerror());
        return kNoLibrary;
    }
    // One missing function is enough to give up the whole library. That is why the forwarding
    // methods can call their pointers without testing them for null.
    if (resolveSymbols() != kNoError) {
        unloadFramework();
        return kNoLibrary;
    }
    return kNoError;
}

qint64 CPicFunc::resolveSymbols()
{
    for (int index = 0; index < 21; ++index) {
        void *address = ::dlsym(m_bundle, kSymbolNames[index]);
        // Pointers bound before the missing one stay set here; unloadFramework(), called by
        // loadFramework(), resets them.
        if (!address) {
            qCWarning(lcDiscPrinting, "the disc-printing library lacks %s", kSymbolNames[index]);
            return kNoLibrary;
        }
        *m_symbols->slot(index) = address;
    }
    return kNoError;
}

void CPicFunc::unloadFramework()
{
    // The dispose function is code inside the library, so it has to run before dlclose().
    // Afterwards the pointers would lead to code that may be gone, hence the reset of the whole
    // table. A second call finds m_bundle null and only resets the pointers again, as happens when
    // loadFramework() fails and ensureReady() unloads too.
    if (m_bundle) {
        // The pointer is still null when binding stopped before reaching it.
        if (m_symbols->disposeInstance && m_instance.handle)
            m_symbols->disposeInstance(&m_instance);
        ::dlclose(m_bundle);
        m_bundle = nullptr;
        m_instance.handle = nullptr;
    }
    *m_symbols = Symbols();
}

void *CPicFunc::functionNamed(const char *name) const
{
    // Does not load the library: the answer is null until a forwarding call has loaded it, and
    // also for a name it lacks. A pointer obtained here must not be used after unloadFramework().
    return m_bundle ? ::dlsym(m_bundle, name) : nullptr;
}

qint64 CPicFunc::printerSpecifies(PicRecord &printerType, const QByteArray &printerId)
{
    const qint64 ready = ensureReady();
    if (ready != kNoError)
        return ready;
    const QByteArray id = printerId; // zero-terminated by QByteArray
    const qint64 code = m_symbols->presetPrinterSpecifies(&m_instance, printerType.data(), id.constData());
    // Copied after the call, so m_printerType also receives what the library wrote into the
    // record. The smaller size limits the copy: with a record of 100 bytes and a member of 260,
    // the first 100 are replaced and the rest keep their content.
    std::memcpy(m_printerType.data(), printerType.data(),
                size_t(std::min(printerType.size(), m_printerType.size())));
    return code;
}

qint64 CPicFunc::selectPreset(qint64 *count)
{
    const qint64 ready = ensureReady();
    if (ready != kNoError)
        return ready;
    PicRecord criteria(PIC_CRITERIA_SIZE);
    // Five 64-bit values side by side, at byte offsets 0, 8, 16, 24 and 32.
    for (int i = 0; i < 5; ++i)
        criteria.setInt64At(i * 8, kPresetCriteria[i]);
    PicRecord block(PIC_SELECT_BLOCK_SIZE);
    int64_t found = 0;
    const qint64 code = m_symbols->selectPreset(&m_instance, &found, block.data(), criteria.data());
    // Written whatever the code is; the count is 0 unless the library set it. The select block is
    // dropped on return.
    if (count)
        *count = found;
    return code;
}

qint64 CPicFunc::getPresetOfIndex(PicRecord &preset, qint64 index)
{
    const qint64 ready = ensureReady();
    // The library gets the bare buffer without a size, so the record must be large enough for what
    // it writes.
    return ready != kNoError ? ready : m_symbols->getPresetOfIndex(&m_instance, preset.data(), index);
}

qint64 CPicFunc::setPresetOfIndex(qint64 index)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->setPresetOfIndex(&m_instance, index, 1);
}

qint64 CPicFunc::setToDriver()
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->setToDriver(&m_instance);
}

qint64 CPicFunc::getPrintSessionData(PIC_PRINTJOB *job)
{
    const qint64 ready = ensureReady();
    // An error from ensureReady() goes first; a null job is answered with kNoLibrary without
    // calling the library.
    if (ready != kNoError || !job)
        return ready != kNoError ? ready : kNoLibrary;
    PIC_PRINTJOB filled{};
    const qint64 code = m_symbols->getPrintSessionData(&m_instance, &filled);
    // The library fills a local record whose name is cut at its last byte, so the caller gets a
    // terminated string even if the library filled the whole field. The caller's job changes only
    // on success.
    filled.printerName[sizeof filled.printerName - 1] = '\0';
    if (code == kNoError)
        *job = filled;
    return code;
}

qint64 CPicFunc::printDialog(bool *accepted)
{
    const qint64 ready = ensureReady();
    if (ready != kNoError)
        return ready;
    PicRecord result(PIC_PRINTINGINF_SIZE);
    int32_t flag = 0;
    const qint64 code = m_symbols->printDialog(&m_instance, result.data(), &flag);
    // True only when the call succeeded and the flag is exactly 1. The printing information
    // returned with it is dropped; getPrintingInfo() asks for it separately.
    if (accepted)
        *accepted = code == kNoError && flag == 1;
    return code;
}

qint64 CPicFunc::getPrintingInfo(PicRecord &printingInfo)
{
    const qint64 ready = ensureReady();
    if (ready != kNoError)
        return ready;
    // Cleared first, so that nothing from an earlier use remains where the library writes nothing.
    printingInfo.clear();
    return m_symbols->getPrintingInfo(&m_instance, printingInfo.data());
}

qint64 CPicFunc::getPresetOfPresetID(PicRecord &preset, qint64 presetId)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->getPresetOfPresetID(&m_instance, preset.data(), presetId);
}

qint64 CPicFunc::setPresetOfPresetID(qint64 presetId)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->setPresetOfPresetID(&m_instance, presetId, 1);
}

qint64 CPicFunc::setPrintSessionData(const PIC_PRINTJOB &job)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->setPrintSessionData(&m_instance, &job);
}

// The buffer and its size go to the library as they come. If the library is not ready the buffer
// stays untouched, so the code has to be tested before the text is read. getData(), getString()
// and getModelName() work the same way.
qint64 CPicFunc::getDisplayPrinterName(char *name, qint64 size)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->getDisplayPrinterName(&m_instance, name, size);
}

qint64 CPicFunc::setData(qint64 key, const void *data, qint64 size)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->setData(&m_instance, key, data, size);
}

qint64 CPicFunc::getData(qint64 key, void *data, qint64 size)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->getData(&m_instance, key, data, size);
}

qint64 CPicFunc::getRange(qint64 key, qint64 *minimum, qint64 *maximum)
{
    const qint64 ready = ensureReady();
    if (ready != kNoError)
        return ready;
    // The library writes int64_t, which can be a different type from qint64 though equally wide,
    // so locals stand between. They also let the caller pass null for a bound it does not need.
    // After a failed library call the bounds are still written, as 0 unless the library set them.
    int64_t low = 0, high = 0;
    const qint64 code = m_symbols->getRange(&m_instance, key, &low, &high);
    if (minimum)
        *minimum = low;
    if (maximum)
        *maximum = high;
    return code;
}

qint64 CPicFunc::getString(qint64 key, char *text, qint64 size)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->getString(&m_instance, key, text, size);
}

qint64 CPicFunc::getModelName(char *name, qint64 size)
{
    const qint64 ready = ensureReady();
    return ready != kNoError ? ready : m_symbols->getModelName(&m_instance, name, size);
}
