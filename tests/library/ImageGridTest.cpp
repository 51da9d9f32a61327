#include "CanvasDrop.h"
#include "Compression.h"
#include "LibraryFiles.h"
#include "LibraryFixture.h"
#include "LibraryImageTargetInterface.h"
#include "PackageInfo.h"
#include "Pasteboard.h"
#include "ScrollNSImageView.h"
#include "TestSupport.h"
#include "OneTemplate.h"
#include "listImageViewItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// A grid in its scroll area, as the image panel holds it.
struct GridHost {
    // The frame and the scroll bars are switched off so that the viewport is as wide as the area
    // and the expected positions hold exactly. The grid's height of 10 is a mere start; laying out
    // the cells sets the real one.
    explicit GridHost(int width, int viewportHeight = 100)
    {
        area.setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the grid here, so the bare pointer below needs no
        // delete and is valid as long as the area is.
        area.setWidget(grid);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(width, viewportHeight);
        area.show();
        grid->resize(width, 10);
    }
    QScrollArea area;
    ScrollNSImageView *grid = new ScrollNSImageView;
};

QString writeImage(const QString &folder, const QString &name, QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = QDir(folder).filePath(name);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// An image package with a gzip-compressed entry and no preview.
QString imagePackage(const QString &parent, const QString &fileName)
{
    // The folder has a fixed name and fileName goes into the package's info alone. Two calls with
    // the same parent therefore write to the same package.
    const QString package = QDir(parent).filePath(QStringLiteral("Sunset.qvximg"));
    EXPECT_TRUE(QDir().mkpath(package));
    const QByteArray png = TestSupport::pngBytes(QSize(300, 200), Qt::blue);
    QFile docz(QDir(package).filePath(QStringLiteral("docz")));
    EXPECT_TRUE(docz.open(QIODevice::WriteOnly));
    docz.write(Compression::gzipDeflate(png));
    // Closed by hand so that the bytes are on disk before anyone reads them; infoFile is closed
    // when it goes out of scope.
    docz.close();
    PackageInfo info;
    info.fileName = fileName;
    QFile infoFile(QDir(package).filePath(QStringLiteral("info.xml")));
    EXPECT_TRUE(infoFile.open(QIODevice::WriteOnly));
    infoFile.write(info.toData());
    // The path of the entry is returned and not that of the package. Callers that need the package
    // take its parent folder.
    return QDir(package).filePath(QStringLiteral("docz"));
}

class ImagePanelStandIn : public QWidget, public LibraryImageTargetInterface {
public:
    // Lets a test close the panel to images. setImage records whatever it is given and does not
    // look at this flag, so the check is up to the caller.
    bool takesLibraryImages() const override { return open; }
    void setImage(const QImage &image, const QString &path) override
    {
        received = image;
        receivedPath = path;
    }
    bool open = true;
    QImage received;
    QString receivedPath;
};
} // namespace

TEST(ImageGrid, CellsStandInRowsFromTheTopLeft)
{
    const struct {
        int width;
        int cells;
        int viewport;
        QList<QPoint> places;
        // Cells are 100 x 114, and their places step by 109 across and 123 down from a margin of
        // 9. Seven cells at width 327 take three rows, which gives 9 + 3 * 123 = 378, unless the
        // viewport is higher, as with 500. An empty grid keeps the height of one row, 9 + 123 =
        // 132.
        int height;
    } cases[] = {
        {327, 7, 100, {{9, 9}, {118, 9}, {227, 9}, {9, 132}, {118, 132}, {227, 132}, {9, 255}}, 378},
        {327, 7, 500, {{9, 9}, {118, 9}, {227, 9}, {9, 132}, {118, 132}, {227, 132}, {9, 255}}, 500},
        {60, 2, 100, {{9, 9}, {9, 132}}, 255}, // narrower than one cell: one a row
        {327, 0, 100, {}, 132},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        GridHost host(c.width, c.viewport);
        for (int i = 0; i < c.cells; ++i)
            host.grid->addImageView(QImage(10, 10, QImage::Format_RGB32), QStringLiteral("/x/%1.png").arg(i));
        // Positions and height are read only after this call, once all cells have been added.
        host.grid->update(true);
        ASSERT_EQ(host.grid->getCount(), c.cells);
        for (int i = 0; i < c.cells; ++i)
            EXPECT_EQ(host.grid->items().at(i)->geometry(), QRect(c.places.at(i), QSize(100, 114))) << i;
        EXPECT_EQ(host.grid->height(), c.height);
        EXPECT_EQ(host.grid->width(), c.width);
    }
}

TEST(ImageGrid, LabelsAreShortenedSafely)
{
    const QFontMetricsF metrics(listImageViewItem::labelFont());
    const QString forty(40, QLatin1Char('W'));
    // Forty wide letters cannot fit into 100, so the label has to be cut. The two dots count
    // towards the width that is measured.
    const QString fitted = listImageViewItem::fittedLabel(forty, metrics, 100);
    EXPECT_LE(metrics.horizontalAdvance(fitted), 100);
    EXPECT_TRUE(fitted.endsWith(QLatin1String("..")));
    // Short names, also in a cell narrower than them, stay whole.
    for (const QString &name : {QStringLiteral("W"), QStringLiteral("WW")}) {
        EXPECT_EQ(listImageViewItem::fittedLabel(name, metrics, 100), name);
        EXPECT_EQ(listImageViewItem::fittedLabel(name, metrics, 2), name);
    }
    // Three letters are the shortest name here that is cut. With room for nothing, the dots alone
    // remain, even though they may be wider than the 2 allowed.
    EXPECT_EQ(listImageViewItem::fittedLabel(QStringLiteral("WWW"), metrics, 2), QStringLiteral(".."));
}

TEST(ImageGrid, LoadsFromFoldersPathsAndPackages)
{
    const QString folder = TestSupport::makeTempDir();
    writeImage(folder, QStringLiteral("wide.png"), QSize(3000, 1000));
    writeImage(folder, QStringLiteral("small.jpg"), QSize(40, 30), "JPEG");
    QFile text(QDir(folder).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();

    GridHost host(327);
    host.grid->loadAllItemsListPath(folder);
    ASSERT_EQ(host.grid->getCount(), 2); // the text file makes no cell
    // Larger images are fitted into one cell; smaller ones keep their size.
    EXPECT_EQ(host.grid->items().at(0)->image().size(), QSize(40, 30));
    // 3000 x 1000 is scaled by 1/30 to the cell's width of 100, and the height of 33.3 becomes 33.
    EXPECT_EQ(host.grid->items().at(1)->image().size(), QSize(100, 33));
    EXPECT_EQ(host.grid->items().at(1)->label(), QStringLiteral("wide"));
    // An empty or missing folder leaves the grid as it was.
    host.grid->loadAllItemsListPath(TestSupport::makeTempDir());
    host.grid->loadAllItemsListPath(QStringLiteral("/nonexistent/folder"));
    EXPECT_EQ(host.grid->getCount(), 2);

    // The "docz" entry of an image package without a preview shows the
    // inflated image, captioned with its "FileName" without extension.
    const QString entry = imagePackage(TestSupport::makeTempDir(), QStringLiteral("Sunset Beach.png"));
    host.grid->loadAllItemsListArray({entry});
    // Loading from a list replaces the cells: the two from the folder are gone and one is left.
    ASSERT_EQ(host.grid->getCount(), 1);
    // The packed image is 300 x 200. At a width of 100 its height is 66.7, which is cut to 66 and
    // not rounded up.
    EXPECT_EQ(host.grid->items().first()->image().size(), QSize(100, 66));
    EXPECT_EQ(host.grid->items().first()->label(), QStringLiteral("Sunset Beach"));
    EXPECT_EQ(host.grid->items().first()->getPath(), entry);
}

// Library packages as the program ships and makes them: a JPEG 2000 preview
// beside a PDF picture, or the PDF alone. Listed as packages, by their entry
// paths or by folder, each shows its cell: the preview as stored, or the
// PDF's page drawn upright, fitted into the cell.
TEST(ImageGrid, PackagesShowTheirJpeg2000PreviewsAndPdfPictures)
{
    // The page is 200 x 100 and the red rectangle covers y from 50 to 100. PDF counts y from the
    // bottom, so this is the upper half of the page, and the lower half stays unpainted.
    const QByteArray pdf =
        Compression::gzipDeflate(TestSupport::onePagePdf("0 0 200 100", "1 0 0 rg 0 50 200 50 re f"));
    const QString library = TestSupport::makeTempDir();
    const QString withPreview = QDir(library).filePath(QStringLiteral("Drum.qvximg"));
    const QString pdfOnly = QDir(library).filePath(QStringLiteral("Guitar.qvximg"));
    LibraryFixture::makePackage(withPreview, {{QStringLiteral("docz"), pdf},
                                              {QStringLiteral("preview"), LibraryFixture::jp2Bytes({80, 40}, Qt::blue)}});
    LibraryFixture::makePackage(pdfOnly, {{QStringLiteral("docz"), pdf}});
    const QStringList entries = {withPreview + QStringLiteral("/docz"), pdfOnly + QStringLiteral("/docz")};

    const struct {
        const char *load;
        std::function<void(ScrollNSImageView &)> run;
    } loads[] = {
        {"packages",
         [&](ScrollNSImageView &grid) {
             grid.loadAllItemsTmplListArray({OneTemplate::initWithPath(withPreview), OneTemplate::initWithPath(pdfOnly)});
         }},
        {"paths", [&](ScrollNSImageView &grid) { grid.loadAllItemsListArray(entries); }},
        {"paths on the thread pool", [&](ScrollNSImageView &grid) { grid.loadAllItemsListArrayAsync(entries); }},
    };
    for (const auto &load : loads) {
        SCOPED_TRACE(load.load);
        GridHost host(327);
        load.run(*host.grid);
        // Needed for the load on the thread pool, whose cells are not there yet when the call
        // returns.
        QTRY_VERIFY(!host.grid->isBusy());
        ASSERT_EQ(host.grid->getCount(), 2);
        const QImage preview = host.grid->items().at(0)->image();
        // The preview already fits into a cell and keeps its size of 80 x 40, whereas the page is
        // halved from 200 x 100 to 100 x 50.
        EXPECT_EQ(preview.size(), QSize(80, 40));
        EXPECT_TRUE(LibraryFixture::near(LibraryFixture::colourAt(preview, {40, 20}), Qt::blue));
        const QImage page = host.grid->items().at(1)->image();
        EXPECT_EQ(page.size(), QSize(100, 50));
        // Upright: the page's upper half is red.
        EXPECT_TRUE(LibraryFixture::near(LibraryFixture::colourAt(page, {50, 12}), Qt::red));
        // Row 37 of 50 lies in the lower half, where nothing was drawn, so the pixel must be
        // transparent. A page drawn upside down would fail here as well as above.
        EXPECT_EQ(qAlpha(page.pixel(50, 37)), 0);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(host.grid->items().at(i)->getPath(), entries.at(i));
    }

    GridHost host(327);
    // The package itself is given as the folder, and it yields one cell, not one for each file
    // inside it.
    host.grid->loadAllItemsListPath(pdfOnly);
    ASSERT_EQ(host.grid->getCount(), 1);
    EXPECT_EQ(host.grid->items().first()->image().size(), QSize(100, 50));
}

TEST(ImageGrid, ALoadDuringALoadDoesNothing)
{
    const QString folder = TestSupport::makeTempDir();
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths.append(writeImage(folder, QStringLiteral("%1.png").arg(i), QSize(400, 300)));
    GridHost host(327);
    host.grid->loadAllItemsListArrayAsync(paths);
    EXPECT_TRUE(host.grid->isBusy());
    // All three calls arrive while the first load is running. Had one of them taken effect, the
    // grid would end with one cell or none in place of six.
    host.grid->loadAllItemsListArray({paths.first()});
    host.grid->loadAllItemsListArrayAsync({paths.first()});
    host.grid->clear();
    QTRY_VERIFY(!host.grid->isBusy());
    EXPECT_EQ(host.grid->getCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(host.grid->items().at(i)->getPath(), paths.at(i)); // in order
    // The sixth cell is the third of the second row: 9 + 2 * 109 = 227 across and 9 + 123 = 132
    // down.
    EXPECT_EQ(host.grid->items().at(5)->geometry().topLeft(), QPoint(227, 132));
}

TEST(ImageGrid, ClicksDragsAndDeletion)
{
    ImagePanelStandIn panel;
    auto *layout = new QVBoxLayout(&panel);
    // Declared after the panel on purpose of order: the layout makes host.area a child of the
    // panel, and a widget deletes its children. As host is destroyed first, the area leaves the
    // panel in time and is not deleted a second time.
    GridHost host(327);
    layout->addWidget(&host.area);
    panel.resize(400, 300);
    panel.show();
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::green);
    listImageViewItem *first = host.grid->addImageView(image, QStringLiteral("https://example.org/a.jpg"));
    listImageViewItem *second = host.grid->addImageView(image, QStringLiteral("/pictures/b.png"));
    host.grid->update(true);

    // A click hands the image on to the open panel, then deselects.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(panel.receivedPath, QStringLiteral("/pictures/b.png"));
    EXPECT_EQ(panel.received, image);
    // A closed panel gets nothing, so the path recorded by the click before must still be there
    // after a click on the other cell.
    panel.open = false;
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(panel.receivedPath, QStringLiteral("/pictures/b.png"));

    // The background deselects every cell.
    host.grid->setSelectedItem(first);
    EXPECT_TRUE(first->isSelected());
    // The first column begins at x = 9, so a point at x = 5 meets the grid itself and no cell.
    QTest::mouseClick(host.grid, Qt::LeftButton, {}, QPoint(5, 250));
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(host.grid->selectedItem(), nullptr);

    // A web address travels as it is.
    std::unique_ptr<QMimeData> data(listImageViewItem::dragData(first->getPath()));
    EXPECT_EQ(data->data(Pasteboard::mimeType(CanvasDrop::kLibraryType)), QByteArray("https://example.org/a.jpg"));

    // Only the user's own package can go, whole, to the trash.
    EXPECT_TRUE(second->deletablePath().isEmpty());
    const QString userImages = LibraryFiles::userLibraryFolder(QStringLiteral("Images"));
    const QString entry = imagePackage(userImages, QStringLiteral("Mine.png"));
    listImageViewItem *own = host.grid->addImageView(image, entry);
    // The path to delete is the package folder, although the cell was given the path of the "docz"
    // entry inside it.
    EXPECT_EQ(own->deletablePath(), QFileInfo(entry).absolutePath());
    EXPECT_TRUE(own->deleteUserImage());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(entry).absolutePath()));
    // The deleted package's cell leaves the grid too, so three cells become two.
    EXPECT_EQ(host.grid->getCount(), 2);
}

// Makes pictures for looking at and checks no values. The images cover a long caption, a wide, a
// tall and a square shape, and one smaller than a cell.
TEST(ImageGrid, GridPictures)
{
    const QPalette original = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : original);
        GridHost host(327, 260);
        const QString folder = TestSupport::makeTempDir();
        writeImage(folder, QStringLiteral("A wide picture of the sea.png"), QSize(300, 100));
        writeImage(folder, QStringLiteral("tall.png"), QSize(100, 300));
        writeImage(folder, QStringLiteral("square.png"), QSize(200, 200));
        writeImage(folder, QStringLiteral("x.png"), QSize(20, 20));
        host.grid->loadAllItemsListPath(folder);
        // One cell is marked as deletable so that the pictures show this state beside the ordinary
        // one.
        host.grid->items().last()->setCanDelete(true);
        host.area.show();
        const QImage picture = host.area.grab().toImage();
        TestSupport::keepPicture(picture, dark ? QStringLiteral("image-grid-dark.png") : QStringLiteral("image-grid-light.png"));
    }
    QApplication::setPalette(original);
}
