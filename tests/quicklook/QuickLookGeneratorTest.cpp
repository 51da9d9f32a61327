/*
 * Checks thumbnails twice over: drawn in process by QuickLookGenerator, and written by the
 * thumbnailer program when it runs on packages built in a temporary folder. Source pictures are
 * one plain blue, so a pixel that is clearly not blue counts as part of the badge, and probes on
 * either side of its edges measure its size. The program tests share one output path, where a
 * file's absence, content or kind shows what a run did. The last test installs the program and
 * checks that its entry, the file type and the desktop entry agree.
 */
#include "ImageCodec.h"
#include "QuickLookGenerator.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QColor kBlue(20, 40, 220);

// Each channel may be off by up to 11, which leaves room for small changes from encoding and
// scaling: red passes from 9 to 31.
bool isBlue(const QImage &image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return std::abs(pixel.red() - kBlue.red()) < 12 && std::abs(pixel.green() - kBlue.green()) < 12
           && std::abs(pixel.blue() - kBlue.blue()) < 12;
}

QImage bluePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(kBlue);
    return picture;
}

// A failed assertion here ends only this helper, not the calling test, though the test is still
// marked as failed. The file is closed on return, so its bytes are written out before the program
// reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray jpeg2000Of(const QImage &picture)
{
    return ImageCodec::encode(picture, ImageCodec::Format::Jpeg2000, 72, 0.9);
}

// A 154-byte JPEG 2000 codestream whose header claims a 10000 x 10000
// picture of three components, with no picture data behind it.
QByteArray hugeClaimingCodestream()
{
    QByteArray data;
    // The format stores numbers with the high byte first: 0xff4f is appended as ff, 4f.
    const auto u16 = [&data](quint16 v) { data.append(char(v >> 8)).append(char(v & 0xff)); };
    // The comma keeps the high half first: 10000 becomes 00 00 27 10.
    const auto u32 = [&](quint32 v) { u16(quint16(v >> 16)), u16(quint16(v & 0xffff)); };
    u16(0xff4f);                    // start of codestream
    // A segment's length counts its own two bytes but not the marker: 2 + 2 + 32 + 2 + 3 * 3 = 47.
    // Changing the number of components changes it too.
    u16(0xff51), u16(47), u16(0);   // image and tile size
    u32(10000), u32(10000), u32(0), u32(0), u32(10000), u32(10000), u32(0), u32(0);
    u16(3);
    for (int c = 0; c < 3; ++c)
        data.append(char(7)).append(char(1)).append(char(1));
    u16(0xff52), u16(12);           // coding style: 5 levels, reversible
    data.append(QByteArray::fromHex("00000001010504040001"));
    u16(0xff5c), u16(19);           // quantisation: none
    data.append(char(0x40));
    // Five levels have 3 * 5 + 1 = 16 bands, one byte each; with the length and the style byte
    // this makes 19. The exponent 8 sits in the upper five bits.
    for (int band = 0; band < 16; ++band)
        data.append(char(8 << 3));
    // The zero tile-part length means that the part runs to the end of the codestream, so the
    // padding below needs no length of its own.
    u16(0xff90), u16(10), u16(0), u32(0), data.append(char(0)).append(char(1));
    u16(0xff93);
    // The segments so far take 100 bytes, so 52 zeros are added, leaving two bytes for the end
    // marker.
    data.append(QByteArray(154 - 2 - data.size(), '\0'));
    u16(0xffd9);
    return data;
}

// The badge covers the lower left corner, side pixels square: probes just
// inside and just outside its right and upper edges.
void expectBadge(const QImage &thumbnail, int side)
{
    // Rows count downwards, so the badge's upper edge is at h - side. For height 480 and side 144,
    // rows 338 and 333 are probed at column 72, and columns 141 and 146 at row 408. The gaps of a
    // few pixels allow for a soft or rounded edge.
    const int h = thumbnail.height();
    EXPECT_FALSE(isBlue(thumbnail, side - 3, h - side / 2)) << "right edge inside";
    EXPECT_TRUE(isBlue(thumbnail, side + 2, h - side / 2)) << "right edge outside";
    EXPECT_FALSE(isBlue(thumbnail, side / 2, h - side + 2)) << "upper edge inside";
    EXPECT_TRUE(isBlue(thumbnail, side / 2, h - side - 3)) << "upper edge outside";
    EXPECT_TRUE(isBlue(thumbnail, thumbnail.width() - 2, 1)) << "far corner";
}

TEST(QuickLookGenerator, BadgeIsThreeTenthsOfTheShorterSideAtTheLowerLeft)
{
    // One wide and one tall picture, so that the shorter side is once the height (0.3 * 480 = 144)
    // and once the width (0.3 * 300 = 90).
    const struct {
        QSize size;
        int side;
    } cases[] = {{{640, 480}, 144}, {{300, 900}, 90}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.side);
        const QImage thumbnail = QuickLookGenerator::drawThumbnail(bluePicture(c.size.width(), c.size.height()));
        ASSERT_EQ(thumbnail.size(), c.size);
        expectBadge(thumbnail, c.side);
        TestSupport::keepPicture(thumbnail, QStringLiteral("thumbnail-%1.png").arg(c.side));
    }
}

class Thumbnailer : public ::testing::Test {
protected:
    void SetUp() override { folder = TestSupport::makeTempDir(); }

    QString path(const QString &name) const { return QDir(folder).filePath(name); }

    // Runs the program on the input, writing to out.png; its exit code.
    int run(const QString &input, const QString &size = QStringLiteral("256"))
    {
        // The size is passed on as text, so a test can also hand over something that is no number.
        return TestSupport::runProgram(QStringLiteral(TESSALY_THUMBNAILER),
                                       {QStringLiteral("-s"), size, input, output()});
    }
    QString output() const { return path(QStringLiteral("out.png")); }

    QString folder;
};

// The 640 x 480 preview is scaled down and up: at 256 the height is 480 * 256 / 640 = 192, at 1024
// it is 768.
TEST_F(Thumbnailer, ScalesTheLongerSideToTheSizeAskedFor)
{
    const QString package = path(QStringLiteral("Wide.qvxdvd"));
    writeFile(package + QStringLiteral("/preview"), jpeg2000Of(bluePicture(640, 480)));
    for (const auto &[size, expected] : {std::pair{QStringLiteral("256"), QSize(256, 192)},
                                         std::pair{QStringLiteral("1024"), QSize(1024, 768)}}) {
        SCOPED_TRACE(size.toStdString());
        ASSERT_EQ(run(package, size), 0);
        const QImage thumbnail(output());
        ASSERT_EQ(thumbnail.size(), expected);
        // The cast drops the fraction (57.6 becomes 57, 230.4 becomes 230), which the probes'
        // margins absorb.
        expectBadge(thumbnail, int(expected.height() * 0.3));
    }
    // A file address is taken as well as a path.
    QFile::remove(output());
    // The output of the runs above was removed first, so a file found now comes from this run.
    EXPECT_EQ(run(QStringLiteral("file://") + package), 0);
    EXPECT_TRUE(QFileInfo::exists(output()));
}

// The successful run has to stay last: any thumbnail written earlier would break the checks that
// no output exists. It also shows that the package used for the refused sizes is a good one, so
// the size alone was the reason.
TEST_F(Thumbnailer, FailuresExitNonZeroAndWriteNothing)
{
    const QByteArray goodPreview = jpeg2000Of(bluePicture(64, 48));
    writeFile(path(QStringLiteral("Outside/preview")), goodPreview);
    writeFile(path(QStringLiteral("Real.qvxdvd/preview")), goodPreview);

    writeFile(path(QStringLiteral("No preview.qvxdvd/docz")), "x");
    // Good picture data under a package's name, but as a file instead of a folder, so the content
    // cannot be what makes it fail.
    writeFile(path(QStringLiteral("Plain file.qvxdvd")), goodPreview);
    QDir().mkpath(path(QStringLiteral("Linked entry.qvxdvd")));
    // Both links lead to a good preview: one is the preview entry itself, the other the whole
    // package.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Outside/preview")), path(QStringLiteral("Linked entry.qvxdvd/preview"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Real.qvxdvd")), path(QStringLiteral("Linked package.qvxdvd"))));
    const QByteArray huge = hugeClaimingCodestream();
    ASSERT_EQ(huge.size(), 154);
    writeFile(path(QStringLiteral("Huge claim.qvxdvd/preview")), huge);
    writeFile(path(QStringLiteral("Garbage.qvxdvd/preview")), QByteArray(4096, 'g'));

    for (const QString name : {"Missing.qvxdvd", "No preview.qvxdvd", "Plain file.qvxdvd", "Linked entry.qvxdvd",
                               "Linked package.qvxdvd", "Huge claim.qvxdvd", "Garbage.qvxdvd"}) {
        SCOPED_TRACE(name.toStdString());
        const int code = run(path(name));
        // Above zero rather than just not zero, so a negative result does not pass as a refusal.
        EXPECT_GT(code, 0);
        EXPECT_FALSE(QFileInfo::exists(output()));
    }
    // Sizes the program does not take.
    for (const QString size : {"0", "-5", "big", "100000"}) {
        EXPECT_GT(run(path(QStringLiteral("Real.qvxdvd")), size), 0) << size.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output()));
    }
    // The same real package through no link draws.
    EXPECT_EQ(run(path(QStringLiteral("Real.qvxdvd"))), 0);
}

// The earlier content is not a picture, only known text, so comparing it shows whether a failed
// run emptied, replaced or added to the file.
TEST_F(Thumbnailer, FailedRunLeavesAnEarlierThumbnailWhole)
{
    writeFile(output(), "earlier");
    EXPECT_GT(run(path(QStringLiteral("Missing.qvxdvd"))), 0);
    QFile earlier(output());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// Opening the output path for writing would follow the link and overwrite its target. The link
// itself has to give way to a new file, with the target's text unchanged.
TEST_F(Thumbnailer, ALinkAtTheOutputIsReplacedNotWrittenThrough)
{
    const QString package = path(QStringLiteral("Real.qvxdvd"));
    writeFile(package + QStringLiteral("/preview"), jpeg2000Of(bluePicture(64, 48)));
    const QString elsewhere = path(QStringLiteral("elsewhere.txt"));
    writeFile(elsewhere, "someone else's file");
    ASSERT_TRUE(QFile::link(elsewhere, output()));

    ASSERT_EQ(run(package), 0);
    EXPECT_FALSE(QFileInfo(output()).isSymLink());
    EXPECT_FALSE(QImage(output()).isNull());
    QFile untouched(elsewhere);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("someone else's file"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// Installs just the thumbnailer component from the build folder into a prefix inside the test's
// folder, so cmake must be available to run and the build complete.
TEST_F(Thumbnailer, InstallPlacesTheProgramItsEntryAndTheFileType)
{
    const QString prefix = path(QStringLiteral("prefix"));
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("cmake"),
                                      {QStringLiteral("--install"), QStringLiteral(TESSALY_BINARY_DIR),
                                       QStringLiteral("--prefix"), prefix, QStringLiteral("--component"),
                                       QStringLiteral("thumbnailer")}),
              0);
    const QFileInfo program(prefix + QStringLiteral("/bin/tessaly-labels-thumbnailer"));
    EXPECT_TRUE(program.isExecutable());
    QFile entry(prefix + QStringLiteral("/share/thumbnailers/tessaly-labels-pro.thumbnailer"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray entryText = entry.readAll();
    // The desktop fills in %s with the size, %i with the input path and %o with the output path,
    // the same order of arguments that run() uses.
    EXPECT_TRUE(entryText.contains("Exec=tessaly-labels-thumbnailer -s %s %i %o"));
    EXPECT_TRUE(entryText.contains("MimeType=application/x-tessaly-labels-document;"));
    QFile mime(prefix + QStringLiteral("/share/mime/packages/tessaly-labels-pro.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray mimeText = mime.readAll();
    EXPECT_TRUE(mimeText.contains("type=\"application/x-tessaly-labels-document\""));
    // The pattern ties the file ending to the type, and the type name ties this file to the
    // thumbnailer's entry and the desktop entry. The name must be changed in all three together.
    EXPECT_TRUE(mimeText.contains("<glob pattern=\"*.qvxdvd\"/>"));
    // The program's desktop entry opens the same type.
    QFile desktop(TestSupport::sourceDir() + QStringLiteral("/dist/tessaly-labels-pro.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(desktop.readAll().contains("MimeType=application/x-tessaly-labels-document;"));
    // The installed program runs.
    writeFile(path(QStringLiteral("Doc.qvxdvd/preview")), jpeg2000Of(bluePicture(40, 30)));
    EXPECT_EQ(TestSupport::runProgram(program.filePath(), {QStringLiteral("-s"), QStringLiteral("32"),
                                                           path(QStringLiteral("Doc.qvxdvd")), output()}),
              0);
    // 40 x 30 scaled to a longer side of 32 gives a height of 30 * 32 / 40 = 24.
    EXPECT_EQ(QImage(output()).size(), QSize(32, 24));
}

} // namespace
