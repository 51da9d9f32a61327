/*
 * Exports a disc label through the document's export dialog and checks what comes out: picture
 * size, stated resolution, colours, PDF contents, and the state left behind after a cancel or a
 * failed write. The fixture lays a red square on layer 1; exportAs then installs an answer for the
 * dialog, runs saveAsPDF and hands back the format that was preselected. Files are read back with
 * Qt, python3, pdfinfo, pdfimages and opj_decompress, so the tests that use those programs fail
 * where they are not installed. Label sizes are in points, and bitmaps are expected at four pixels
 * a point.
 */
#include "DocumentFixture.h"

#include "ExportAccessoryView.h"
#include "ImageCache.h"
#include "LayerItem.h"
#include "MyColor.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The resolution a bitmap file states, read by Python from the file's own
// fields; 0 when it states none.
const char *const kResolutionScript = R"(import struct,sys
d=open(sys.argv[1],'rb').read()
def png():
    i=8
    while i<len(d):
        n,t=struct.unpack('>I4s',d[i:i+8])
        if t==b'pHYs':
            x,y,u=struct.unpack('>IIB',d[i+8:i+17]); return x*0.0254 if u==1 else 0
        i+=12+n
    return 0
def jpeg():
    i=2
    while i+4<=len(d):
        m,n=struct.unpack('>HH',d[i:i+4])
        if m==0xFFE0 and d[i+4:i+9]==b'JFIF\0':
            u,x=struct.unpack('>BH',d[i+11:i+14]); return x if u==1 else x*2.54 if u==2 else 0
        i+=2+n
    return 0
def bmp(): return struct.unpack('<i',d[38:42])[0]*0.0254
def tiff():
    e='<' if d[:2]==b'II' else '>'
    off=struct.unpack(e+'I',d[4:8])[0]; n=struct.unpack(e+'H',d[off:off+2])[0]
    for k in range(n):
        tag,typ,cnt,val=struct.unpack(e+'HHII',d[off+2+12*k:off+14+12*k])
        if tag==282:
            a,b=struct.unpack(e+'II',d[val:val+8]); return a/b
    return 0
def jp2():
    i=d.find(b'resc')
    if i<0: i=d.find(b'resd')
    if i<0: return 0
    vn,vd,hn,hd,ve,he=struct.unpack('>HHHHbb',d[i+4:i+14]); return hn/hd*10**he*0.0254
kinds={b'\x89PNG':png,b'\xff\xd8':jpeg,b'BM':bmp,b'II':tiff,b'MM':tiff,b'\0\0\0\x0cjP':jp2}
for magic,read in kinds.items():
    if d.startswith(magic): print(round(read())); break
else: print(0))";

// Runs the script with the file as its argument and parses the one number it prints. A run that
// fails gives -1, which keeps it apart from the 0 of a file that states no resolution.
int statedResolution(const QString &file)
{
    QByteArray output;
    if (TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kResolutionScript), file},
                                &output)
        != 0)
        return -1;
    return output.trimmed().toInt();
}

// The picture in the file, through Qt's readers, or opj_decompress for
// JPEG 2000.
QImage decoded(const QString &file, const QString &folder)
{
    // The choice goes by the file's ending alone, so a JPEG 2000 file must be named .jp2 to reach
    // the external decoder.
    if (!file.endsWith(QStringLiteral(".jp2")))
        return QImage(file);
    const QString decoder = QStandardPaths::findExecutable(QStringLiteral("opj_decompress"));
    const QString png = folder + QStringLiteral("/decoded.png");
    // A missing decoder and a failed run both end in a null picture, which the caller's assertion
    // reports.
    if (decoder.isEmpty()
        || TestSupport::runProgram(decoder, {QStringLiteral("-i"), file, QStringLiteral("-o"), png}) != 0)
        return QImage();
    return QImage(png);
}

// pdfinfo's page size in points, or an empty size.
QSizeF pdfPageSize(const QString &file)
{
    QByteArray output;
    if (TestSupport::runProgram(QStringLiteral("pdfinfo"), {file}, &output) != 0)
        return QSizeF();
    // For a line such as "Page size: 340 x 341.5 pts" the two groups capture 340 and 341.5;
    // decimals are kept because the caller compares to half a point.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(QString::fromUtf8(output));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The pixel sizes of the pictures a PDF holds, as pdfimages lists them.
QList<QSize> pdfImageSizes(const QString &file)
{
    QByteArray output;
    if (TestSupport::runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}, &output) != 0)
        return {};
    QList<QSize> sizes;
    // The columns are page, number, type, width and height. Asking for the type "image" passes
    // over the heading lines and the soft masks, which pdfimages lists as rows of their own, so a
    // picture with transparency counts once.
    const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s"));
    for (const QByteArray &line : output.split('\n')) {
        const QRegularExpressionMatch match = row.match(QString::fromLatin1(line));
        if (match.hasMatch())
            sizes.append(QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    }
    return sizes;
}

// A point of an export at four times the size, 80 points right of the
// middle: inside the red square, outside the disc's hub.
QPoint besideTheHole(const QImage &picture)
{
    // The square reaches 120 points from the middle, 480 pixels at this scale, so 320 pixels
    // leaves 160 to spare before its edge. Bleeds widen both sides alike and do not move the
    // middle.
    return QPoint(picture.width() / 2 + 4 * 80, picture.height() / 2);
}

class DocumentExport : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The last format is remembered across documents, so without this an earlier test's choice
        // could decide what the dialog preselects here.
        UserDefaults::standardUserDefaults().removeObjectForKey(Document::kExportFormatKey);
        UserDefaults::standardUserDefaults().reloadForTesting();
        item = addDiscOnLayer1(document);
        ASSERT_TRUE(item);
        // A red square on layer 1 over the label's middle (and the hub, which
        // the label leaves out).
        const QPointF middle = item->getDesignElement()->getFrame().center();
        // The square is 240 points wide and centred on the label: the corner lies 120 points left
        // of and above the middle.
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(
            MyBezierPath::bezierPathWithRect(QRectF(middle - QPointF(120, 120), QSizeF(240, 240))).get(),
            BaseFrame::Rectangle, 0);
        frame->setFillColor1(MyColor::initWithTColor(QColor(220, 20, 20)));
        frame->setLine1(0);
        frame->setLayerID(item->getLayerByIndex(1)->getID());
        item->addFrame(frame);
        // Building the label must not count as something to undo.
        document.undoManager()->removeAllActions();
    }

    // Runs Export; the dialog is answered by choosing the format's title,
    // the background-only box and the name (in the test's folder). The
    // title the dialog preselected.
    QString exportAs(const QString &format, const QString &name, bool backgroundOnly = false,
                     const QString &inFolder = QString())
    {
        // Filled in by the handler while saveAsPDF runs, so the dialog has to be answered before
        // that call returns. It stays empty when the handler gives up early.
        QString preselected;
        DocumentPrompts::current().exportPanel = [&](QFileDialog *panel) {
            auto *accessory = panel->findChild<ExportAccessoryView *>();
            if (!accessory)
                return false;
            // Read before the popup is changed; afterwards it would only echo the format asked
            // for.
            preselected = accessory->formatPopup()->currentText();
            accessory->formatPopup()->setCurrentIndex(accessory->formatPopup()->findText(format));
            accessory->backgroundOnly()->setChecked(backgroundOnly);
            // As typed into the name field.
            auto *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!field)
                return false;
            // Set after the format, because choosing a format rewrites this field. The full path
            // goes in, so the folder the dialog happens to show does not matter.
            field->setText(QDir(inFolder.isEmpty() ? folder : inFolder).filePath(name));
            return true;
        };
        document.saveAsPDF(nullptr);
        return preselected;
    }

    Document document;
    // Set by SetUp from the document's content. When the disc is not found, the fatal assertion
    // there keeps the test body from running.
    DesignItem *item = nullptr;
};

// Each case goes through the same path: set the bleeds, export, find the file by its expected
// extension, then measure it. PNG appears twice, to compare a label with and without bleeds.
TEST_F(DocumentExport, EveryFormatWritesADecodableFileAtPrintResolution)
{
    const QSizeF label = item->getDesignElement()->getFrame().size();
    const struct {
        const char *format;
        const char *extension;
        float bleeds;
        bool statesResolution;
    } cases[] = {
        {"JPEG", "jpg", 9, true}, {"JPEG-2000", "jp2", 9, true}, {"TIFF", "tif", 9, true}, {"GIF", "gif", 9, false},
        {"PNG", "png", 9, true},  {"PNG", "png", 0, true},       {"BMP", "bmp", 9, true},  {"PDF", "pdf", 9, false},
    };
    for (const auto &c : cases) {
        const QString format = QString::fromLatin1(c.format);
        SCOPED_TRACE(format.toStdString() + " bleeds " + std::to_string(c.bleeds));
        item->setPrintBleeds(c.bleeds);
        // The bleeds are part of the name so that the two PNG cases write "Design PNG 9" and
        // "Design PNG 0" and the second cannot pass on the first one's file.
        const QString name = QStringLiteral("Design %1 %2").arg(format).arg(c.bleeds);
        exportAs(format, name);
        const QString file = path(name + QLatin1Char('.') + QString::fromLatin1(c.extension));
        ASSERT_TRUE(QFileInfo::exists(file)) << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
        if (format == QLatin1String("PDF")) {
            // The label shape without its bleeds.
            const QSizeF page = pdfPageSize(file);
            EXPECT_NEAR(page.width(), label.width(), 0.5);
            EXPECT_NEAR(page.height(), label.height(), 0.5);
            // What follows counts pixels, which a PDF page does not have.
            continue;
        }
        const QImage picture = decoded(file, folder);
        ASSERT_FALSE(picture.isNull());
        // Bleeds are added on both sides: 9 points make a side 18 points longer, which is 72
        // pixels more than the same export with 0.
        EXPECT_NEAR(picture.width(), (label.width() + 2 * c.bleeds) * 4, 1.0);
        EXPECT_NEAR(picture.height(), (label.height() + 2 * c.bleeds) * 4, 1.0);
        // The red square beside the disc's hole.
        const QColor middle = picture.pixelColor(besideTheHole(picture));
        // The square is painted 220, 20, 20. The bounds are loose because lossy compression and
        // GIF's palette may shift the colour.
        EXPECT_GT(middle.red(), 150);
        EXPECT_LT(middle.green(), 80);
        if (c.statesResolution) {
            // Four pixels a point times 72 points an inch is 288. PNG and BMP store whole pixels a
            // metre, 11339 here, which comes back as 288.01, hence the rounding in the script.
            EXPECT_EQ(statedResolution(file), 288);
        }
    }
    EXPECT_TRUE(prompts.alerts.isEmpty());
}

// Clip art, which is PDF, is drawn into an exported PDF at the resolution
// of a print: a page of 100 points shown in a frame of 50 points is drawn at
// 600 pixels an inch of the page's own, 1,200 on the label.
TEST_F(DocumentExport, ClipArtIsDrawnAtTheResolutionOfAPrint)
{
    QByteArray clipArt;
    {
        // The inner block ends the painter first, then the writer and the buffer, so the PDF is
        // complete before clipArt is read below.
        QBuffer buffer(&clipArt);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 units an inch one painter unit is one point, so the shapes below are given in
        // points of the 100-point page.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setBrush(QColor(150, 80, 20));
        painter.drawEllipse(QRectF(10, 40, 50, 50));
        painter.fillRect(QRectF(50, 10, 8, 50), Qt::black);
    }
    const double picture = document.curDocElement()->getImageCache()->addMyImage(MyImage::initWithData(clipArt));
    ASSERT_NE(picture, 0);
    const QPointF middle = item->getDesignElement()->getFrame().center();
    // The frame runs from 60 to 110 points right of the middle, within the red square and clear of
    // the middle. At 50 points it shows the page at half size.
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(
        MyBezierPath::bezierPathWithRect(QRectF(middle + QPointF(60, -25), QSizeF(50, 50))).get(), BaseFrame::Rectangle,
        0);
    frame->setImageID1(picture);
    frame->setFill1(0);
    frame->setLine1(0);
    frame->setLayerID(item->getLayerByIndex(1)->getID());
    item->addFrame(frame);

    exportAs(QStringLiteral("PDF"), QStringLiteral("Clip art"));
    const QList<QSize> sizes = pdfImageSizes(path(QStringLiteral("Clip art.pdf")));
    // The clip art has to be the sole picture in the PDF; a red square turned into pixels would
    // add a second row.
    ASSERT_EQ(sizes.size(), 1);
    // 100 points at 600 an inch is 833.3 pixels. Spread over the 50-point frame, 0.694 of an inch,
    // that makes 1,200 an inch on the label.
    EXPECT_NEAR(sizes.first().width(), 100 * 600 / 72.0, 2);
    EXPECT_NEAR(sizes.first().height(), 100 * 600 / 72.0, 2);
}

TEST_F(DocumentExport, BackgroundOnlyLeavesTheLayersAsTheyWereWithNothingToUndo)
{
    // Layer 2 shown but not selected.
    item->setLayerVisibleByIndex(2, true);
    item->setSelectedLayerByIndex(1);
    // The layer changes above may have been recorded; clearing them means the last check sees only
    // what the exports add.
    document.undoManager()->removeAllActions();
    const double selected = item->getSelectedLayerID();
    // Visibility is noted in layer order, before and after, so the lists differ if a single layer
    // comes back changed.
    QList<bool> shown;
    for (const LayerItem::Ptr &layer : item->getLayersArray())
        shown.append(layer->isVisible());

    exportAs(QStringLiteral("PNG"), QStringLiteral("Background"), true);
    // The order matters: a whole export after the background-only one also shows that layer 1 is
    // drawn again.
    exportAs(QStringLiteral("PNG"), QStringLiteral("Whole"), false);

    // Without layer 1 the square is gone.
    const QImage background(path(QStringLiteral("Background.png")));
    const QImage whole(path(QStringLiteral("Whole.png")));
    ASSERT_FALSE(background.isNull());
    TestSupport::keepPicture(whole.scaledToWidth(400, Qt::SmoothTransformation), QStringLiteral("export-whole.png"));
    // Nothing lies behind the square at this point, so the PNG must be fully transparent there.
    EXPECT_EQ(background.pixelColor(besideTheHole(background)).alpha(), 0);
    EXPECT_GT(whole.pixelColor(besideTheHole(whole)).red(), 150);

    EXPECT_EQ(item->getSelectedLayerID(), selected);
    QList<bool> after;
    for (const LayerItem::Ptr &layer : item->getLayersArray())
        after.append(layer->isVisible());
    EXPECT_EQ(after, shown);
    EXPECT_FALSE(document.undoManager()->canUndo());
}

TEST_F(DocumentExport, TheLastFormatIsPreselectedUntilTheProgramStartsAgain)
{
    // The name field follows the format chosen.
    QStringList names;
    // Picks BMP, notes the name before and after, then returns false to cancel the dialog.
    DocumentPrompts::current().exportPanel = [&](QFileDialog *panel) {
        auto *accessory = panel->findChild<ExportAccessoryView *>();
        const auto *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!accessory || !field)
            return false;
        names.append(field->text());
        accessory->formatPopup()->setCurrentIndex(accessory->formatPopup()->findText(QStringLiteral("BMP")));
        names.append(field->text());
        return false;
    };
    document.saveAsPDF(nullptr);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Untitled.pdf"), QStringLiteral("Untitled.bmp")}));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // PDF is still preselected here, so the BMP picked in the cancelled dialog was not remembered.
    // From here on each export returns the format of the one before.
    EXPECT_EQ(exportAs(QStringLiteral("PNG"), QStringLiteral("First")), QStringLiteral("PDF"));
    EXPECT_EQ(exportAs(QStringLiteral("BMP"), QStringLiteral("Second")), QStringLiteral("PNG"));
    EXPECT_EQ(exportAs(QStringLiteral("PNG"), QStringLiteral("Third")), QStringLiteral("BMP"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Second.bmp"))));
    // A new run starts from "PDF": the choice was never stored.
    UserDefaults::standardUserDefaults().reloadForTesting();
    EXPECT_EQ(exportAs(QStringLiteral("PNG"), QStringLiteral("Fourth")), QStringLiteral("PDF"));
}

TEST_F(DocumentExport, AFailedWriteShowsAnAlertAndLeavesNoFileAndTheOldOneWhole)
{
    // A folder that is not there.
    exportAs(QStringLiteral("PNG"), QStringLiteral("Lost"), false, path(QStringLiteral("missing")));
    EXPECT_EQ(prompts.alerts.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Lost.png"))));

    // Writes that stop after a few bytes (a full disk), over an existing
    // file, for the bitmap and the PDF writer.
    for (const QString format : {"PNG", "PDF"}) {
        SCOPED_TRACE(format.toStdString());
        const QString name = QStringLiteral("Existing.") + format.toLower();
        writeFile(path(name), "the old export");
        prompts.alerts.clear();
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error the exporter can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered; the hard limit stays, so an ordinary user may raise it
        // again afterwards.
        rlimit tight = previous;
        // 200 bytes is enough for the 14 bytes of the old file but not for an export.
        tight.rlim_cur = 200;
        ::setrlimit(RLIMIT_FSIZE, &tight);
        exportAs(format, name);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // The limit is lifted first, so the default action of the signal is not back in force
        // while files are still held to 200 bytes.
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(prompts.alerts.size(), 1);
        EXPECT_EQ(readFile(path(name)), QByteArray("the old export"));
        // Hidden files are listed too, so a temporary file left beside the old one and named after
        // it would fail the test.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Existing.") + format.toLower()),
                  QStringList{name});
    }

    // Root may write to a folder whatever its permission bits say, so the read-only case proves
    // nothing there.
    if (::geteuid() != 0) {
        prompts.alerts.clear();
        const QString locked = path(QStringLiteral("locked"));
        QDir().mkpath(locked);
        ::chmod(QFile::encodeName(locked).constData(), 0555);
        exportAs(QStringLiteral("PNG"), QStringLiteral("Design"), false, locked);
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        // Write permission is back by now, so the folder can be removed later even if a check
        // fails.
        EXPECT_EQ(prompts.alerts.size(), 1);
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(DocumentExport, TheDialogInTheLightAndTheDarkPalette)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette light = QApplication::palette();
    for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", TestSupport::darkPalette()}}) {
        QApplication::setPalette(palette);
        // The name is copied into the capture under its own initialiser, since a structured
        // binding cannot be captured directly before C++20.
        DocumentPrompts::current().exportPanel = [name = QLatin1String(name)](QFileDialog *panel) {
            // At least 760 by 480, more if the dialog asks for it; the checks below then hold it
            // to a 1366 by 768 screen.
            panel->resize(panel->sizeHint().expandedTo(QSize(760, 480)));
            const QImage picture = panel->grab().toImage();
            EXPECT_LE(picture.width(), 1366);
            EXPECT_LE(picture.height(), 768);
            // The added controls sit inside the dialog.
            const auto *accessory = panel->findChild<ExportAccessoryView *>();
            // isVisibleTo asks whether the view would show once the dialog does, so the answer
            // does not depend on the dialog being on screen yet.
            EXPECT_TRUE(accessory && accessory->isVisibleTo(panel));
            TestSupport::keepPicture(picture, QStringLiteral("export-dialog-%1.png").arg(name));
            // Cancels, so no file is written.
            return false;
        };
        document.saveAsPDF(nullptr);
    }
    QApplication::setPalette(light);
}

} // namespace
