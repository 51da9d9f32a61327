/*
 * Checks DocPref along three routes: objects built from a property dictionary with
 * initWithProperties, the shared object from getDocPref, and objects constructed directly. The
 * fixture drops the shared object and its stored entry before and after a test, so the first
 * getDocPref call in a test decides what is read. Tests of persistence change the shared object,
 * save it or wait for it to be saved, and then fetch a fresh one through restart(). The tests that
 * change the palette or the resource folder alter state of the whole process and put it back as
 * their last step.
 */
#include "DocPref.h"

#include "AppVersion.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "MyImage.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <QImage>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

// User defaults entry that holds the whole preference dictionary. The fixture clears it and the
// last test polls it to see when a save has happened.
const QString kKey = QStringLiteral("DocPref");

// Keeps this thread's timers and queued calls running for the given time. A plain sleep would
// block them, and a save waiting for the event loop would not happen.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    // Set before exec(), which does not return until something quits the loop.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The Compression tag (259) of a TIFF's first image, read straight from the
// file's directory; -1 when the data is no TIFF or has no such tag.
int tiffCompression(const QByteArray &tiff)
{
    // Eight bytes hold the byte-order mark, the number 42 and the offset of the first directory.
    // In little-endian files 42 comes as "*" right after "II". In big-endian ones a zero byte
    // comes first, which would end a C string, so "MM" alone is compared.
    if (tiff.size() < 8 || !(tiff.startsWith("II*") || tiff.startsWith("MM")))
        return -1;
    const bool little = tiff.at(0) == 'I';
    // Reads an unsigned number in the file's byte order, or gives -1 when it would reach outside
    // the data. The result has 64 bits so that a full 32-bit value cannot be mistaken for -1.
    const auto read = [&](qsizetype at, int bytes) -> qint64 {
        if (at < 0 || at + bytes > tiff.size())
            return -1;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            // Takes the most significant byte first. For a little-endian pair 03 01, i = 0 picks
            // the second byte and i = 1 the first, giving 0x0103 = 259.
            const quint32 byte = quint8(tiff.at(at + (little ? bytes - 1 - i : i)));
            value = (value << 8) | byte;
        }
        return value;
    };
    // The directory begins with a two-byte entry count. If its offset points outside the data the
    // count is read as -1, the loop does not run and the result is -1.
    const qint64 directory = read(4, 4);
    const qint64 entries = read(directory, 2);
    for (qint64 i = 0; i < entries; ++i) {
        // Entries are 12 bytes long: tag 2, type 2, count 4, value 4. With the directory at 8,
        // entry 1 begins at 8 + 2 + 12 = 22.
        const qsizetype entry = directory + 2 + i * 12;
        if (read(entry, 2) == 259)
            return int(read(entry + 8, read(entry + 2, 2) == 3 ? 2 : 4));
    }
    return -1;
}

// Every test starts as a first run with no stored preferences.
class DocPrefTest : public ::testing::Test {
protected:
    // Also run by TearDown, so that neither the shared object nor its stored entry is left for
    // whatever runs next.
    void SetUp() override
    {
        DocPref::resetForTesting();
        UserDefaults::standardUserDefaults().removeObjectForKey(kKey);
    }
    void TearDown() override { SetUp(); }

    // What a new run of the program would read.
    static std::shared_ptr<DocPref> restart()
    {
        // The object in memory has to go first, or getDocPref would hand it out again and a change
        // that was not saved would look as if it had been.
        DocPref::resetForTesting();
        UserDefaults::standardUserDefaults().reloadForTesting();
        return DocPref::getDocPref();
    }

    static void store(const PlistDictionary &dict)
    {
        UserDefaults::standardUserDefaults().setObject(PlistValue(dict), kKey);
    }

    // Dictionary with the three preview flags set. A null version leaves the "00" key out
    // altogether, which is a case of its own and differs from storing 0.
    static PlistDictionary previewsDone(const PlistValue &version)
    {
        PlistDictionary dict{{"PT", true}, {"PS", true}, {"PI", true}};
        if (!version.isNull())
            dict.insert(QStringLiteral("00"), version);
        return dict;
    }
};

TEST_F(DocPrefTest, NoStoredEntryGivesTheDefaults)
{
    const auto pref = DocPref::getDocPref();
    // Both calls give the same object, so a change made through one pointer is seen through the
    // other.
    EXPECT_EQ(pref, DocPref::getDocPref());
    EXPECT_EQ(pref->defaultLabelElement(), QStringLiteral("Avery 5824 CD/DVD Labels"));
    EXPECT_TRUE(pref->imageToDoc());
    // All four snap bits: 1 + 2 + 4 + 8.
    EXPECT_EQ(pref->snap(), 15);
    EXPECT_EQ(pref->units(), 2);
    EXPECT_EQ(pref->autoSaveTime(), 0.0);
    EXPECT_EQ(pref->backgroundImageIndex(), 0);
    EXPECT_EQ(pref->angleDiscrete(), 5.0f);
    EXPECT_EQ(pref->copyPasteOffset_X(), 5.0f);
    EXPECT_FALSE(pref->isProcessCreateImagesPreviewDone());
    EXPECT_TRUE(pref->showCDDirectPrintAlert());
    EXPECT_EQ(pref->fillFrameColor(), MyColor::colorWithDeviceRed(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(pref->marginColor(), MyColor::colorWithDeviceRed(1, 0, 0, 1));
    EXPECT_EQ(pref->foldlineColor(), MyColor::blackColor());

    // The stored form keeps each kind and leaves nothing out for being a default.
    const PlistDictionary dict = pref->getProperties();
    EXPECT_EQ(dict.value("00"), PlistValue::integer(AppVersion::number()));
    EXPECT_EQ(dict.value("ID"), PlistValue(true));
    EXPECT_EQ(dict.value("SN"), PlistValue::integer(15));
    EXPECT_EQ(dict.value("AD"), PlistValue::real(5.0));
    EXPECT_EQ(dict.value("AS"), PlistValue::real(0.0));
    EXPECT_TRUE(dict.value("MC").isDictionary());
    // The complete set of keys written for default preferences, so a key added to getProperties
    // has to be added here too. "BK" is missing because it holds the custom backdrop, and there is
    // none at index 0. Both lists are sorted before the comparison, so order does not matter.
    const QStringList keys = QStringLiteral("00 LE ID LF SN UN LI LS PT PS PI TC AS SD DF BI FB TB FC MC LC DC "
                                            "ZM AB BO AD SB CX CY SL ST AL ON FT PA")
                                 .split(QLatin1Char(' '));
    QStringList written = dict.keys();
    written.sort();
    QStringList expected = keys;
    expected.sort();
    EXPECT_EQ(written, expected);
}

// Flags stored by an earlier version are dropped, so the libraries count as unfinished and their
// previews are made again. A missing version or 0 keeps them, as does the running version.
TEST_F(DocPrefTest, VersionDecidesWhetherPreviewFlagsSurvive)
{
    const struct {
        PlistValue version;
        bool kept;
    } cases[] = {
        {PlistValue(), true},
        {PlistValue::integer(0), true},
        {PlistValue::integer(AppVersion::number()), true},
        {PlistValue::integer(AppVersion::number() - 1), false},
        {PlistValue("20400"), true}, // not a number: read as the running version
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version.debugString().toStdString());
        const auto pref = DocPref::initWithProperties(PlistValue(previewsDone(c.version)));
        // A fatal check, because the lines after it dereference the pointer.
        ASSERT_TRUE(pref);
        EXPECT_EQ(pref->isProcessCreateTemplatesPreviewDone(), c.kept);
        EXPECT_EQ(pref->isProcessCreateShapesPreviewDone(), c.kept);
        EXPECT_EQ(pref->isProcessCreateImagesPreviewDone(), c.kept);
    }
}

// A value of the wrong kind is passed over and the default stays, while a root value that is no
// dictionary gives no object at all. The label is the exception: without a string it becomes null
// and does not fall back to the default product.
TEST_F(DocPrefTest, ReadingTakesOnlyValuesOfTheRightKind)
{
    EXPECT_FALSE(DocPref::initWithProperties(PlistValue("DocPref")));
    EXPECT_FALSE(DocPref::initWithProperties(PlistValue(PlistArray{})));

    // The string "3" does not count as a number, so the units stay 2. Integers are accepted where
    // a switch or a real number is wanted: "ZM" 1 reads as true and "AS" 300 as 300.0.
    const auto pref = DocPref::initWithProperties(PlistValue(PlistDictionary{
        {"UN", "3"}, {"SN", PlistValue::integer(14)}, {"AD", PlistValue::real(7.5)}, {"ZM", PlistValue::integer(1)},
        {"LE", PlistValue::integer(5)}, {"AS", PlistValue::integer(300)}}));
    ASSERT_TRUE(pref);
    EXPECT_EQ(pref->units(), 2);
    EXPECT_EQ(pref->snap(), 14);
    EXPECT_EQ(pref->angleDiscrete(), 7.5f);
    EXPECT_TRUE(pref->trackBallOption());
    EXPECT_EQ(pref->autoSaveTime(), 300.0);
    // No "LE" string: no default label product, and none is written back.
    EXPECT_TRUE(pref->defaultLabelElement().isNull());
    EXPECT_FALSE(pref->getProperties().contains("LE"));

    // A stored entry that is no dictionary counts as absent.
    UserDefaults::standardUserDefaults().setObject(PlistValue("garbage"), kKey);
    // This is the first getDocPref call in the test, so the entry is read here. Had the shared
    // object existed already, the garbage would have gone unnoticed.
    EXPECT_EQ(DocPref::getDocPref()->defaultLabelElement(), QStringLiteral("Avery 5824 CD/DVD Labels"));
}

TEST_F(DocPrefTest, ColoursAreDictionariesFrom20200AndOldArchivesBefore)
{
    const MyColor green = MyColor::colorWithDeviceRed(0, 1, 0, 1);
    // Version 20200 is the first whose colours are read as dictionaries. Only "LC" is given, so
    // the other colours checked below show that a missing colour keeps its own default, black or
    // light blue.
    PlistDictionary dict{{"00", PlistValue::integer(20200)}, {"LC", PlistValue(green.getProperties())}};
    auto pref = DocPref::initWithProperties(PlistValue(dict));
    ASSERT_TRUE(pref);
    EXPECT_EQ(pref->foldlineColor(), green);
    EXPECT_EQ(pref->labelFrameColor(), MyColor::blackColor());
    EXPECT_EQ(pref->fillFrameColor(), MyColor::colorWithDeviceRed(0.5f, 0.5f, 1, 1));

    // Capture starts before the read that is expected to log.
    LogCapture log;
    // One version lower, the same key is expected to hold an archive. The explicit length 13
    // covers the two leading bytes and the eleven letters. The colour cannot be read from them, so
    // the default stays and the log names the key.
    dict = {{"00", PlistValue::integer(20199)}, {"LC", PlistValue(QByteArray("\x04\x0bstreamtyped", 13))}};
    pref = DocPref::initWithProperties(PlistValue(dict));
    ASSERT_TRUE(pref);
    EXPECT_EQ(pref->foldlineColor(), MyColor::blackColor());
    EXPECT_TRUE(log.contains(QStringLiteral("\"LC\"")));
}

// Index 9 is the custom backdrop, whose picture travels inside the preferences under "BK" instead
// of coming from the resource folder.
TEST_F(DocPrefTest, CustomBackdropImage)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // A single red pixel in the last corner gives away a picture that was mirrored or turned
    // upside down on the way, which a plain blue one would not.
    picture.setPixelColor(5, 3, Qt::red);
    const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(
        ArchiveObject(PlistValue(ImageFileData::getDataByImageType(picture, 2, 72))));

    // Written by 20400 or later: the keyed archive of TIFF data.
    auto pref = DocPref::initWithProperties(
        PlistValue(PlistDictionary{{"00", PlistValue::integer(20400)}, {"BI", 9}, {"BK", archive}}));
    ASSERT_TRUE(pref && pref->backgroundImage());
    EXPECT_EQ(pref->backgroundImageIndex(), 9);
    EXPECT_EQ(pref->backgroundImage()->image().size(), QSize(6, 4));

    // Written back the same way, and read again.
    const PlistDictionary written = pref->getProperties();
    // Undoes the archive by hand to reach the TIFF bytes, so that the compression and pixels are
    // checked without help from DocPref's own reading.
    const QByteArray tiff = KeyedUnarchiver::unarchiveObjectWithData(written.value("BK").toData()).value().toData();
    EXPECT_EQ(tiffCompression(tiff), 5); // LZW
    const QImage decoded = QImage::fromData(tiff, "TIFF");
    ASSERT_EQ(decoded.size(), QSize(6, 4));
    EXPECT_EQ(decoded.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(decoded.pixelColor(5, 3), QColor(Qt::red));
    pref = DocPref::initWithProperties(PlistValue(written));
    ASSERT_TRUE(pref && pref->backgroundImage());
    EXPECT_EQ(pref->backgroundImage()->image().pixelColor(2, 2), QColor(Qt::blue));

    // Without a readable image the index falls back to none.
    LogCapture log;
    // Three ways to have no picture: no "BK", a "BK" that is no archive, and a good archive under
    // version 20300. The last is below 20400, so the bytes are taken for the older format and not
    // decoded.
    const PlistDictionary noImage[] = {
        {{"BI", 9}},
        {{"BI", 9}, {"BK", QByteArray("not an archive")}},
        {{"00", PlistValue::integer(20300)}, {"BI", 9}, {"BK", archive}},
    };
    for (const auto &dict : noImage) {
        pref = DocPref::initWithProperties(PlistValue(dict));
        ASSERT_TRUE(pref);
        // The index must not stay at 9, or the preferences would name a custom backdrop that has
        // no picture.
        EXPECT_EQ(pref->backgroundImageIndex(), 0);
        EXPECT_FALSE(pref->backgroundImage());
    }
    EXPECT_TRUE(log.contains(QStringLiteral("old platform archive")));
}

// Despite its name, getBackgroundImageIndex returns the picture for the current index, or null
// when there is none.
TEST_F(DocPrefTest, StandardBackdropLoadsOnceFromTheResources)
{
    const QString folder = TestSupport::makeTempDir();
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Index 3 is looked up as BACK_03.png, with the number padded to two digits.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/BACK_03.png")));
    const QByteArray saved = qgetenv("TESSALY_RESOURCES");
    // Has to be set before the picture is first asked for, since the lookup goes to the folder
    // named here.
    qputenv("TESSALY_RESOURCES", QFile::encodeName(folder));

    DocPref pref;
    EXPECT_FALSE(pref.getBackgroundImageIndex());
    pref.setBackgroundImageIndex(3);
    const auto image = pref.getBackgroundImageIndex();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image().size(), QSize(3, 3));
    // The same pointer as before, so the loaded picture is kept in the object and not read a
    // second time.
    EXPECT_EQ(pref.backgroundImage(), image);
    // With a picture in place the grey is 0. The plain backdrop greys are covered by the next
    // test.
    EXPECT_FLOAT_EQ(pref.getBackgroundColorIndex(), 0.0f);

    DocPref custom;
    custom.setBackgroundImageIndex(9);
    // The custom index yields nothing until a picture has been supplied.
    EXPECT_FALSE(custom.getBackgroundImageIndex());
    qputenv("TESSALY_RESOURCES", saved);
}

TEST_F(DocPrefTest, PlainBackdropGreyFollowsTheAppearance)
{
    // Dark means a window colour darker than its text, whatever its own lightness.
    const struct {
        // The first two rows carry the rule. Window 150 is lighter than middle grey but has white
        // text, so it counts as dark and gives 40/255. Window 100 is darker than middle grey but
        // its text is darker still, so it counts as light and gives 220/255.
        QColor window, text;
        float grey;
    } cases[] = {
        {QColor(150, 150, 150), Qt::white, 40.0f / 255.0f},
        {QColor(100, 100, 100), QColor(20, 20, 20), 220.0f / 255.0f},
        {QColor(30, 30, 30), QColor(230, 230, 230), 40.0f / 255.0f},
        {QColor(240, 240, 240), Qt::black, 220.0f / 255.0f},
    };
    const QPalette saved = QGuiApplication::palette();
    DocPref pref;
    for (const auto &c : cases) {
        // Starts from the saved palette, so the two colours set here are the only difference
        // between the cases.
        QPalette palette = saved;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        QGuiApplication::setPalette(palette);
        EXPECT_FLOAT_EQ(pref.getBackgroundColorIndex(), c.grey) << c.window.name().toStdString();
    }
    // The palette belongs to the application and would otherwise carry over into later tests.
    QGuiApplication::setPalette(saved);
}

// Bit 1 switches snapping on, 2 is centre, 4 is create and 8 is curve. 14 = 2 + 4 + 8 has all the
// options but not the switch, so each query answers false, while 5 = 1 + 4 answers for create
// alone.
TEST_F(DocPrefTest, SnapBitsNeedSnappingOn)
{
    const struct {
        qint64 snap;
        bool on, center, create, curve;
    } cases[] = {
        {15, true, true, true, true},
        {14, false, false, false, false},
        {5, true, false, true, false},
        {9, true, false, false, true},
    };
    // One object goes through all the masks, so leftovers would show: setting 5 after 14 has to
    // clear the bits 2 and 8.
    DocPref pref;
    for (const auto &c : cases) {
        pref.setSnap(c.snap);
        EXPECT_EQ(pref.isSnap(), c.on) << c.snap;
        EXPECT_EQ(pref.isSnapCenter(), c.center) << c.snap;
        EXPECT_EQ(pref.isSnapCreate(), c.create) << c.snap;
        EXPECT_EQ(pref.isSnapCurve(), c.curve) << c.snap;
    }
}

// The two resets differ in the label: emptyParam leaves it null and defaultParam puts the default
// product in. Both leave the trackball option as the user set it, while units go back to 2.
TEST_F(DocPrefTest, ResetKeepsTheTrackballOption)
{
    DocPref pref;
    pref.setTrackBallOption(true);
    pref.setUnits(4);
    pref.setDefaultLabelElement(QStringLiteral("Other"));
    pref.emptyParam();
    EXPECT_TRUE(pref.defaultLabelElement().isNull());
    EXPECT_EQ(pref.units(), 2);
    EXPECT_TRUE(pref.trackBallOption());
    pref.defaultParam();
    EXPECT_EQ(pref.defaultLabelElement(), QStringLiteral("Avery 5824 CD/DVD Labels"));
    EXPECT_TRUE(pref.trackBallOption());
}

TEST_F(DocPrefTest, BindingByName)
{
    DocPref pref;
    EXPECT_TRUE(pref.setValueForKey(PlistValue::real(15), QStringLiteral("angleDiscrete")));
    EXPECT_EQ(pref.angleDiscrete(), 15.0f);
    // Null is accepted but changes nothing, so true does not mean that a new value was stored.
    EXPECT_TRUE(pref.setValueForKey(PlistValue(), QStringLiteral("angleDiscrete")));
    EXPECT_EQ(pref.angleDiscrete(), 15.0f);
    // A value of the wrong kind is refused with false and the old one stays. Strings are not
    // converted to numbers here either.
    EXPECT_FALSE(pref.setValueForKey(PlistValue("3"), QStringLiteral("units")));
    EXPECT_EQ(pref.units(), 2);
    EXPECT_TRUE(pref.setValueForKey(PlistValue(true), QStringLiteral("isNameEditing")));
    EXPECT_EQ(pref.valueForKey(QStringLiteral("isNameEditing")), PlistValue(true));
    // An unknown name is reported by false when setting and by a null value when reading.
    EXPECT_FALSE(pref.setValueForKey(PlistValue(1), QStringLiteral("noSuchPreference")));
    EXPECT_TRUE(pref.valueForKey(QStringLiteral("noSuchPreference")).isNull());
}

TEST_F(DocPrefTest, ChangeSurvivesARestart)
{
    auto pref = DocPref::getDocPref();
    pref->setUnits(0);
    pref->setMarginColor(MyColor::greenColor());
    // A cleared label is stored by leaving "LE" out. It has to come back as null, because the
    // default product belongs to the case where no dictionary is stored at all.
    pref->setDefaultLabelElement(QString());
    // Writes at once. Without a successful save the restart below would read old data and the
    // later failures would mislead.
    ASSERT_TRUE(DocPref::saveNow());

    pref = restart();
    EXPECT_EQ(pref->units(), 0);
    EXPECT_EQ(pref->marginColor(), MyColor::greenColor());
    EXPECT_TRUE(pref->defaultLabelElement().isNull());
}

TEST_F(DocPrefTest, SaveReportsAFailedWrite)
{
    // A folder where the settings file belongs: the file cannot be replaced.
    const QString file = QSettings().fileName();
    // A folder cannot be made where a file of the same name exists, so the file has to go first.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    DocPref::getDocPref()->setUnits(4);
    EXPECT_FALSE(DocPref::saveNow());

    // With the folder gone and the defaults reread, saving has to work again. The new value 3
    // differs from the 4 of the failed save, so the last check cannot pass on that one.
    ASSERT_TRUE(QDir(file).removeRecursively());
    UserDefaults::standardUserDefaults().reloadForTesting();
    DocPref::getDocPref()->setUnits(3);
    EXPECT_TRUE(DocPref::saveNow());
    EXPECT_EQ(restart()->units(), 3);
}

TEST_F(DocPrefTest, ChangesAreSavedWithoutAnExplicitSave)
{
    auto pref = DocPref::getDocPref();
    pref->setAutoSaveTime(120);
    // The end of a library preview run sets its flag from a worker thread.
    std::thread worker([pref] { pref->setIsProcessCreateShapesPreviewDone(true); });
    worker.join();

    QElapsedTimer clock;
    clock.start();
    // Waits in steps of 50 ms for up to five seconds and ends as soon as the flag is stored. It
    // was set last, so a dictionary that has it also has the save time set before it. If time runs
    // out, the checks after the restart fail.
    while (clock.elapsed() < 5000
           && UserDefaults::standardUserDefaults().dictionaryForKey(kKey).value("PS") != PlistValue(true))
        runEventLoop(50);

    pref = restart();
    EXPECT_EQ(pref->autoSaveTime(), 120.0);
    EXPECT_TRUE(pref->isProcessCreateShapesPreviewDone());
}

} // namespace
