#include "CPicFunc.h"
#include "DiscPrintingFixture.h"
#include "PicStub.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

namespace {
// The stand-in library as the tests see it: configured and watched through
// a handle of their own, which keeps its state while the binding loads and
// unloads it.
class Stub {
public:
    Stub()
        : m_handle(::dlopen(PICSTUB_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle)
            return;
        configure = reinterpret_cast<void (*)(const PicStubConfig *)>(::dlsym(m_handle, "PicStub_Configure"));
        state = reinterpret_cast<const PicStubState *(*)()>(::dlsym(m_handle, "PicStub_State"));
        // All zero, so no answers set by an earlier test carry over should the library have stayed
        // in memory.
        PicStubConfig config{};
        configure(&config);
    }
    ~Stub()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    // False when the library or either function is missing. Tests assert it before going on, as
    // configure and state are called through bare pointers.
    bool loaded() const { return m_handle && configure && state; }
    // Sums every counter, so a result of 0 rules out a call to any counted function, not just to
    // one.
    int64_t calls() const
    {
        int64_t total = 0;
        for (const int64_t count : state()->calls)
            total += count;
        return total;
    }

    void (*configure)(const PicStubConfig *) = nullptr;
    const PicStubState *(*state)() = nullptr;

private:
    void *m_handle;
};

// Tells whether the file is in memory already, without loading it: RTLD_NOLOAD yields a handle
// only for a library that is resident. Such a handle adds a reference, so it is closed again;
// otherwise the question itself would keep the library loaded.
bool isLoaded(const QString &path)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

// Every operation of the binding once; the codes they answered.
QList<qint64> everyOperation(CPicFunc &binding)
{
    PicRecord record(PIC_PRESETDATA_SIZE);
    PicRecord type(PIC_PRINTERTYPE_SIZE);
    PicRecord info(PIC_PRINTINGINF_SIZE);
    // This and the values below are marks that an untouched output must still carry. accepted
    // starts as true so that a written false would show.
    qint64 count = -5;
    bool accepted = true;
    PIC_PRINTJOB job{};
    job.paperWidth = 42;
    char text[16] = "untouched";
    qint64 low = 0, high = 0;
    // A braced list is evaluated from left to right, so ensureReady runs first and its code is
    // codes.first(), which decides below whether the marks are checked.
    QList<qint64> codes{binding.ensureReady(),
                        binding.printerSpecifies(type, "printer"),
                        binding.selectPreset(&count),
                        binding.getPresetOfIndex(record, 0),
                        binding.setPresetOfIndex(0),
                        binding.setToDriver(),
                        binding.getPrintSessionData(&job),
                        binding.printDialog(&accepted),
                        binding.getPrintingInfo(info),
                        binding.getPresetOfPresetID(record, 1),
                        binding.setPresetOfPresetID(1),
                        binding.setPrintSessionData(job),
                        binding.getDisplayPrinterName(text, sizeof text),
                        binding.setData(1, text, 1),
                        binding.getData(1, text, 1),
                        binding.getRange(1, &low, &high),
                        binding.getString(1, text, sizeof text),
                        binding.getModelName(text, sizeof text)};
    // Nothing the library would fill is touched when it is not ready.
    if (codes.first() != CPicFunc::kNoError) {
        EXPECT_EQ(job.paperWidth, 42);
        EXPECT_EQ(count, -5);
        EXPECT_TRUE(accepted);
        EXPECT_STREQ(text, "untouched");
    }
    return codes;
}
} // namespace

TEST(DiscPrintingLibrary, UnusablePathsAreRefusedBeforeAnythingIsLoaded)
{
    Stub stub;
    ASSERT_TRUE(stub.loaded());
    const QString folder = TestSupport::makeTempDir();
    // A copy of the stand-in that others may change.
    const QString writable = QDir(folder).filePath(QStringLiteral("writable.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PICSTUB_PATH), writable));
    // An explicit chmod is not cut down by the umask, so the write bit for others is really set,
    // here and on the folder below.
    ASSERT_EQ(::chmod(QFile::encodeName(writable).constData(), 0666), 0);
    // A safe copy in a folder others may change.
    const QString openFolder = QDir(folder).filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(openFolder));
    ASSERT_EQ(::chmod(QFile::encodeName(openFolder).constData(), 0777), 0);
    const QString inOpenFolder = QDir(openFolder).filePath(QStringLiteral("lib.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PICSTUB_PATH), inOpenFolder));
    // A link to the real library that others could replace, and a safe
    // folder that others could replace with one of theirs.
    const QString safeCopy = QDir(folder).filePath(QStringLiteral("safe.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PICSTUB_PATH), safeCopy));
    const QString linkInOpenFolder = QDir(openFolder).filePath(QStringLiteral("link.so"));
    ASSERT_TRUE(QFile::link(safeCopy, linkInOpenFolder));
    // The library's own folder gets 0755 and only the folder above it is open to all, so a check
    // of the direct parent alone would let this path through.
    const QString belowOpenFolder = QDir(openFolder).filePath(QStringLiteral("safe/lib.so"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(belowOpenFolder).path()));
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(belowOpenFolder).path()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::copy(QStringLiteral(PICSTUB_PATH), belowOpenFolder));

    // An empty or relative path answers kNoLibraryPath; an absolute path that cannot be used
    // answers kNoLibrary.
    const struct {
        const char *what;
        QString path;
        qint64 code;
    } cases[] = {
        {"unset", QString(), CPicFunc::kNoLibraryPath},
        {"relative", QStringLiteral("picstub.so"), CPicFunc::kNoLibraryPath},
        {"missing", QDir(folder).filePath(QStringLiteral("none.so")), CPicFunc::kNoLibrary},
        {"a folder", folder, CPicFunc::kNoLibrary},
        {"writable by others", writable, CPicFunc::kNoLibrary},
        {"in a folder writable by others", inOpenFolder, CPicFunc::kNoLibrary},
        {"a link in a folder writable by others", linkInOpenFolder, CPicFunc::kNoLibrary},
        {"below a folder writable by others", belowOpenFolder, CPicFunc::kNoLibrary},
        {"not a library", TestSupport::fixturePath("music-library-export.xml"), CPicFunc::kNoLibrary},
        {"without its last function", QStringLiteral(PICSTUB_WITHOUT_MODEL_NAME_PATH), CPicFunc::kNoLibrary},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DiscLibrarySetting setting(c.path);
        CPicFunc binding;
        // Each operation must repeat the refusal by itself, whatever was called before it.
        for (const qint64 code : everyOperation(binding))
            EXPECT_EQ(code, c.code);
        EXPECT_TRUE(binding.isNotLoaded());
        EXPECT_FALSE(binding.hasInstance());
        // The unset case has no file to look up, and dlopen may take an empty name for the main
        // program.
        if (!c.path.isEmpty()) {
            // Asked while the binding still exists, so a refused library must be let go at once
            // and not only by the destructor.
            EXPECT_FALSE(isLoaded(c.path));
        }
    }
    EXPECT_EQ(stub.calls(), 0);
}

TEST(DiscPrintingLibrary, ALinkInAFolderOfTheUsersLeadsToTheLibrary)
{
    Stub stub;
    ASSERT_TRUE(stub.loaded());
    // A relative link through "..", as library links usually are.
    const QString folder = TestSupport::makeTempDir();
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("lib"))));
    const QString copy = QDir(folder).filePath(QStringLiteral("lib/picstub.so.1"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PICSTUB_PATH), copy));
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin"))));
    const QString link = QDir(folder).filePath(QStringLiteral("bin/picstub.so"));
    // The link text is resolved from the link's folder, not the working directory:
    // bin/../lib/picstub.so.1 leads to lib/picstub.so.1.
    ASSERT_EQ(::symlink("../lib/picstub.so.1", QFile::encodeName(link).constData()), 0);

    const DiscLibrarySetting setting(link);
    // Starts at a value other than kNoError, so success must have been written by the call.
    qint64 code = -1;
    EXPECT_EQ(CPicFunc::refusalOfLibraryPath(link, &code), QString());
    EXPECT_EQ(code, CPicFunc::kNoError);
    CPicFunc binding;
    EXPECT_EQ(binding.ensureReady(), CPicFunc::kNoError);
    EXPECT_FALSE(binding.isNotLoaded());
}

TEST(DiscPrintingLibrary, OneInstanceForManyCallsAndCodesPassedOnWhole)
{
    Stub stub;
    ASSERT_TRUE(stub.loaded());
    const DiscLibrarySetting setting(QStringLiteral(PICSTUB_PATH));
    PicStubConfig config{};
    config.codes[1] = 7; // the instance cannot be made
    stub.configure(&config);
    {
        CPicFunc binding;
        qint64 count = 0;
        // The 7 comes from making the instance, not from selecting a preset: the first failure is
        // passed on as the operation's own code.
        EXPECT_EQ(binding.selectPreset(&count), 7);
        EXPECT_EQ(binding.setToDriver(), 7);
        EXPECT_EQ(stub.state()->calls[1], 2); // tried again after the failure
        // Without an instance neither operation reaches its library function.
        EXPECT_EQ(stub.state()->calls[5] + stub.state()->calls[10], 0);
    }
    config.codes[1] = 0;
    config.codes[4] = 5;                        // an unknown printer
    // 4294967301, which would shrink to 5 if it passed through a 32-bit integer. The cast comes
    // before the shift because shifting a plain int by 32 is undefined.
    config.codes[10] = (qint64(1) << 32) + 5;   // a code above 32 bits
    config.presetCount = 3;
    std::memset(config.presetNames[2], 'A', sizeof config.presetNames[2]); // no terminating zero
    config.printableHeight = 5600;
    config.printableWidth = 4000;
    config.discCentreY = 1500;
    config.discCentreX = 2000;
    // Configuring again also has to restart the counters: calls[1] stood at 2 above, and 1 is
    // expected at the end of the next block.
    stub.configure(&config);
    {
        CPicFunc binding;
        EXPECT_EQ(binding.ensureReady(), 0);
        EXPECT_EQ(stub.state()->lastVersion, 2400);
        PicRecord type(PIC_PRINTERTYPE_SIZE);
        // The copy of the printer type is refreshed also when the query fails.
        EXPECT_EQ(binding.printerSpecifies(type, "EPSON XP-970"), 5);
        // The value at offset 8 goes from 1 to 2 over two failing queries, which shows that the
        // second one refreshed the copy too.
        EXPECT_EQ(binding.printerTypeCopy().int64At(8), 1);
        EXPECT_EQ(binding.printerSpecifies(type, "EPSON XP-970"), 5);
        EXPECT_EQ(binding.printerTypeCopy().int64At(8), 2);
        EXPECT_STREQ(stub.state()->lastPrinterId, "EPSON XP-970");

        qint64 count = 0;
        EXPECT_EQ(binding.selectPreset(&count), 0);
        EXPECT_EQ(count, 3);
        const qint64 criteria[5] = {-1, -1, -1, 4, -1};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stub.state()->criteria[i], criteria[i]);
        PicRecord preset(PIC_PRESETDATA_SIZE);
        // Index 2 is the last of the three presets and the one with the unterminated name.
        EXPECT_EQ(binding.getPresetOfIndex(preset, 2), 0);
        // A name that fills its field is read up to the field's end only.
        EXPECT_EQ(preset.stringAt(CPicFunc::kPresetNameOffset, CPicFunc::kPresetStringLength), QByteArray(256, 'A'));
        EXPECT_EQ(binding.setPresetOfIndex(2), 0);
        EXPECT_EQ(stub.state()->lastPresetSet, 2);
        EXPECT_EQ(binding.setToDriver(), (qint64(1) << 32) + 5);

        PicRecord info(PIC_PRINTINGINF_SIZE);
        info.setInt64At(8, 99);
        EXPECT_EQ(binding.getPrintingInfo(info), 0);
        EXPECT_EQ(info.int64At(CPicFunc::kPrintableHeightOffset), 5600);
        EXPECT_EQ(info.int64At(CPicFunc::kPrintableWidthOffset), 4000);
        EXPECT_EQ(info.int64At(CPicFunc::kDiscCentreYOffset), 1500);
        EXPECT_EQ(info.int64At(CPicFunc::kDiscCentreXOffset), 2000);
        bool accepted = false;
        EXPECT_EQ(binding.printDialog(&accepted), 0);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(stub.state()->calls[1], 1); // one instance for all of it
        // Not disposed of while the binding lives; the count becomes 1 only after the block
        // closes.
        EXPECT_EQ(stub.state()->calls[2], 0);
    }
    // The instance is disposed of when the binding goes.
    EXPECT_EQ(stub.state()->calls[2], 1);
}

TEST(DiscPrintingLibrary, RecordsAreReadWithinTheirBounds)
{
    // With 16 bytes, offset 8 is the last where an eight-byte number fits (bytes 8 to 15). Offset
    // 9 would need byte 16, so it reads as 0, as a negative offset does.
    PicRecord record(16);
    record.setInt64At(8, -2);
    EXPECT_EQ(record.int64At(8), -2);
    EXPECT_EQ(record.int64At(9), 0);    // would pass the end
    EXPECT_EQ(record.int64At(-1), 0);
    // No zero byte is left, so only the record's end can stop stringAt: from offset 4, 100 bytes
    // are asked for and 12 come back. An offset equal to the size gives an empty result.
    std::memset(record.data(), 'x', 16);
    EXPECT_EQ(record.stringAt(4, 100), QByteArray(12, 'x'));
    EXPECT_EQ(record.stringAt(16, 4), QByteArray());
}
