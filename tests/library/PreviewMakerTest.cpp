/*
 * Builds small packages in a private resources folder, has DocElement::createPreview() make their
 * previews, and reads the result back from disk. Each design item is given one strong colour, so a
 * single pixel of the decoded picture tells which item was drawn. The packages are addressed
 * through OneTemplate, whose filter, preview paths and cache folder decide what is made and where
 * it goes. The fixture installs the preview maker before each test and removes it afterwards,
 * since that maker is shared by the whole process.
 */
#include "DesignItem.h"
#include "DesignElement.h"
#include "DocElement.h"
#include "GlobalFun.h"
#include "ImageCodec.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "LibraryPreviewMaker.h"
#include "MyImage.h"
#include "PackageContent.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// The colours lie far apart, so near() can allow for small coding differences and still not take
// one item for another.
const QColor kRed(220, 30, 30);
const QColor kGreen(30, 180, 60);
const QColor kBlue(30, 60, 220);
const QColor kWhite(255, 255, 255);

const QStringList kCatalogues = {QStringLiteral("DesignElements.xml"), QStringLiteral("LabelElements.xml"),
                                 QStringLiteral("PageFormats.xml")};

// The middle of a decoded preview.
QColor middleOf(const QImage &image)
{
    return colourAt(image, QPoint(image.width() / 2, image.height() / 2));
}

// A point on the ring of a decoded disc preview: a tenth down from the top.
QColor ringOf(const QImage &image)
{
    // The middle will not do for a disc, which has its hole there. In a 100 x 100 preview this is
    // the point (50, 10), 40 pixels above the centre and 10 below the upper edge.
    return colourAt(image, QPoint(image.width() / 2, image.height() / 10));
}

class PreviewMaker : public ::testing::Test {
protected:
    // Runs after the members are built, so the private resources are already in place when the
    // data folder is made and the maker is installed.
    void SetUp() override
    {
        data = freshDataFolder();
        PreviewMakerInterface::install(std::make_shared<LibraryPreviewMaker>());
    }
    // The installed maker outlives the fixture object, so it has to be taken out here or the next
    // test would still find it.
    void TearDown() override { PreviewMakerInterface::install(nullptr); }

    QString templatePath(const QString &name) const
    {
        return resources.folder() + QStringLiteral("/Data/Templates/G.fld/") + name + QStringLiteral(".qvxtmp");
    }
    // A template package of the items, with the entries given besides.
    OneTemplate::Ptr makeTemplate(const QString &name, const QList<std::pair<QString, QColor>> &items,
                                  QMap<QString, QByteArray> entries = {})
    {
        // The names go into info.xml in the order of the items, so the package lists the same
        // design elements its document holds.
        QStringList names;
        for (const auto &item : items)
            names.append(item.first);
        // insert() replaces an entry of the same key: a "doc" or "info.xml" passed in entries is
        // overwritten, while others, such as "preview", are kept.
        entries.insert(QStringLiteral("doc"), templateData(items));
        entries.insert(QStringLiteral("info.xml"), xmlPlist(info({QStringLiteral("Birthday")}, {}, names, name)));
        makePackage(templatePath(name), entries);
        return OneTemplate::initWithPath(templatePath(name));
    }
    // The design-element preview files the cache holds for the package.
    static QStringList cachedDePreviews(const OneTemplate &package)
    {
        // entryList() sorts by name, so expected lists are written alphabetically and not in item
        // order. A folder that does not exist gives an empty list.
        return QDir(package.getPathForPreviewWrapperFile() + QStringLiteral("/DE")).entryList(QDir::Files);
    }

    // Members are built in this order, so content is created when the private resources already
    // stand.
    PrivateResources resources{programResources(kCatalogues)};
    QString data;
    DocElement::Ptr content = DocElement::makeDocElementEmpty();
};

TEST_F(PreviewMaker, ATemplateWithoutACoverShowsItsFirstItemAndKeepsThatAsItsCoverPreview)
{
    // The tray insert comes first on purpose: the main preview must then be blue, and a red one
    // would mean the disc had been chosen.
    const OneTemplate::Ptr package =
        makeTemplate(QStringLiteral("NoCover"), {{QStringLiteral("CDTrayInsert"), kBlue}, {QStringLiteral("CDDisc"), kRed}});
    // Checked before the call as well, so that the true answer below can only come from this
    // createPreview().
    ASSERT_FALSE(content->wasCreateAnyPreviewInProcess());
    EXPECT_TRUE(content->createPreview(package.get()));
    EXPECT_TRUE(content->wasCreateAnyPreviewInProcess());

    const QString main = package->previewPath();
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(main.startsWith(data)) << "previews go to the cache, not into the installed package";
    // The bytes are compared, not the pictures: the cover preview holds the very data of the main
    // preview.
    EXPECT_EQ(ImageCodec::readFileData(package->getDEPreviewPath(QStringLiteral("CDCover"))), ImageCodec::readFileData(main));
    // Two items leave three files, because "CDCover" is stored although no item has that name.
    EXPECT_EQ(cachedDePreviews(*package),
              (QStringList{QStringLiteral("CDCover"), QStringLiteral("CDDisc"), QStringLiteral("CDTrayInsert")}));
    // The independent decoder sees each design.
    const QImage cover = opjDecoded(ImageCodec::readFileData(main));
    ASSERT_FALSE(cover.isNull());
    EXPECT_TRUE(near(middleOf(cover), kBlue)) << middleOf(cover).name().toStdString();
    const QImage disc = opjDecoded(ImageCodec::readFileData(package->getDEPreviewPath(QStringLiteral("CDDisc"))));
    ASSERT_FALSE(disc.isNull());
    EXPECT_TRUE(near(ringOf(disc), kRed)) << ringOf(disc).name().toStdString();

    // Complete previews cost a lookup: nothing is made again.
    const QDateTime written = QFileInfo(main).lastModified();
    // A new object on the same path knows nothing of the first run, so only the files on disk can
    // tell it that the previews are complete.
    const OneTemplate::Ptr again = OneTemplate::initWithPath(package->filePath());
    EXPECT_TRUE(content->createPreview(again.get()));
    EXPECT_EQ(QFileInfo(main).lastModified(), written);
}

TEST_F(PreviewMaker, AFilterOfOneNameStoresOnlyThatPreviewAndAnswersWhetherItWasStored)
{
    const QList<std::pair<QString, QColor>> items = {
        {QStringLiteral("CDCover"), kGreen}, {QStringLiteral("CDDisc"), kRed}, {QStringLiteral("CDTrayInsert"), kBlue}};
    // With a main preview already in the package, the filtered design element is the only thing
    // left to make.
    const QMap<QString, QByteArray> withMain = {{QStringLiteral("preview"), jp2Bytes({20, 20}, Qt::gray)}};
    const OneTemplate::Ptr package = makeTemplate(QStringLiteral("Filtered"), items, withMain);
    package->setDeFilter(QStringList{QStringLiteral("CDTrayInsert")});
    EXPECT_TRUE(content->createPreview(package.get()));
    // The cover and the disc are in the document too, but the filter names neither, so neither
    // reaches the cache.
    EXPECT_EQ(cachedDePreviews(*package), QStringList{QStringLiteral("CDTrayInsert")});
    const QImage tray = opjDecoded(ImageCodec::readFileData(package->getDEPreviewPath(QStringLiteral("CDTrayInsert"))));
    ASSERT_FALSE(tray.isNull());
    EXPECT_TRUE(near(middleOf(tray), kBlue));
    // The main preview is still answered from the package itself; no copy of it was made in the
    // cache.
    EXPECT_EQ(package->previewPath(), package->filePath() + QStringLiteral("/preview"));

    // When the cache cannot take the preview (a file stands where its
    // folder would go), the answer says so.
    const OneTemplate::Ptr second = makeTemplate(QStringLiteral("Refused"), items, withMain);
    // A plain file named DE keeps a folder of that name from being created, so storing fails while
    // drawing is still possible.
    writeFile(second->getPathForPreviewWrapperFile() + QStringLiteral("/DE"), QByteArray("in the way"));
    second->setDeFilter(QStringList{QStringLiteral("CDDisc")});
    EXPECT_FALSE(content->createPreview(second.get()));
    // An empty path is the answer for a preview that could not be stored, which agrees with the
    // false returned above.
    EXPECT_TRUE(second->getDEPreviewPath(QStringLiteral("CDDisc")).isEmpty());
}

TEST(PackageContentLoad, AFilteredLoadBuildsTheNamedItemsAndTheCoverWithTheirFirstTwoLayers)
{
    // With the extra colour each item carries two frames, so a load that leaves layers out can be
    // told by its frame count.
    const QByteArray document = templateData(
        {{QStringLiteral("CDCover"), kGreen}, {QStringLiteral("CDDisc"), kRed}, {QStringLiteral("CDTrayInsert"), kBlue}},
        kWhite);
    const DocElement::Ptr stored = DocElement::loadDocElementFromData(document);
    ASSERT_TRUE(stored);
    const PlistValue dictionary(stored->getProperties());
    // Writes each item as name:frames, joined by blanks, so one comparison covers which items were
    // built, their order and how much of each was loaded.
    const auto summary = [](const DocElement &loaded) {
        QStringList items;
        for (const DocElement::DesignItemPtr &item : loaded.getDesignItems())
            items.append(QStringLiteral("%1:%2").arg(item->getPreviewImageName()).arg(item->getFramesArrayCount()));
        return items.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(summary(*PackageContent::load(dictionary)),
              "CDCover:2 CDDisc:2 CDTrayInsert:2");
    // The cover is built although the filter does not name it, the disc is dropped, and each item
    // left has one frame where the full load gave two.
    EXPECT_EQ(summary(*PackageContent::load(dictionary, QStringList{QStringLiteral("CDTrayInsert")})),
              "CDCover:1 CDTrayInsert:1");
}

TEST_F(PreviewMaker, ShapesAndLibraryImagesGetTheirMainPreviewAndOtherPackagesNothing)
{
    const QString shape = resources.folder() + QStringLiteral("/Data/Shapes/S.fld/Square.qvxshp");
    makePackage(shape, {{QStringLiteral("doc"), shapeData(QRectF(0, 0, 60, 60), kRed)}});
    const QString image = resources.folder() + QStringLiteral("/Data/Images/I.fld/Band.qvximg");
    makePackage(image, {{QStringLiteral("doc"), pngBytes({200, 100}, kGreen)}});
    const QString document = resources.folder() + QStringLiteral("/Data/Templates/G.fld/Letter.qvxdvd");
    // The document inside is a proper template, so it is the package's extension and not its
    // content that leaves it without a preview.
    makePackage(document, {{QStringLiteral("doc"), templateData({{QStringLiteral("CDCover"), kRed}})}});

    struct Case {
        const char *name;
        QString path;
        // What createPreview() must answer; when false, size and colour are not looked at.
        bool made;
        QSize size; // of the decoded main preview
        QColor colour;
    };
    // The image is 200 x 100: the longer side sets the scale, 80 / 200 = 0.4, which gives 80 x 40
    // and keeps the proportions.
    const Case cases[] = {
        {"shape: pasted onto the disc", shape, true, QSize(50, 50), kRed},
        {"library image: fitted into 80 x 80", image, true, QSize(80, 40), kGreen},
        {"package without a type", document, false, QSize(), QColor()},
    };
    for (const Case &c : cases) {
        const OneTemplate::Ptr package = OneTemplate::initWithPath(c.path);
        EXPECT_EQ(content->createPreview(package.get()), c.made) << c.name;
        if (!c.made) {
            EXPECT_TRUE(package->previewPath().isEmpty()) << c.name;
            // There is no picture to decode here, and the checks below would fail on an empty
            // path.
            continue;
        }
        const QImage preview = opjDecoded(ImageCodec::readFileData(package->previewPath()));
        ASSERT_FALSE(preview.isNull()) << c.name;
        EXPECT_EQ(preview.size(), c.size) << c.name;
        EXPECT_TRUE(near(middleOf(preview), c.colour)) << c.name << " " << middleOf(preview).name().toStdString();
    }
    // A null package is answered with false.
    EXPECT_FALSE(content->createPreview(nullptr));
    // The cache repeats the package's path below the data folder, so this shows that the refused
    // package left nothing behind there.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Data/Templates/G.fld/Letter.qvxdvd")));
}

TEST_F(PreviewMaker, TheSharedLibrariesMakeTheAskedPreviewsOnDemand)
{
    // The package is written before the libraries are installed, so it is on disk when the
    // template library lists its packages.
    makeTemplate(QStringLiteral("Shared"),
                 {{QStringLiteral("CDCover"), kGreen}, {QStringLiteral("CDDisc"), kRed}, {QStringLiteral("CDTrayInsert"), kBlue}},
                 {{QStringLiteral("preview"), jp2Bytes({20, 20}, Qt::gray)}});
    LibraryFactory::install();
    const auto library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
    ASSERT_TRUE(library);
    // From here on the test uses the library's own object, not the one makeTemplate() returned,
    // because the filter set for a job belongs to the listed package.
    const OneTemplate::Ptr package = library->findByFileName(QStringLiteral("Shared.qvxtmp"), false);
    ASSERT_TRUE(package);
    // The library's job reaches the maker by the package's path alone; the
    // maker works on the listed package, with the names asked for.
    const OneTemplate::Images images = package->dePreviewImagesCreate(QStringList{QStringLiteral("CDDisc")}, false);
    // One name was asked for, so one image comes back, though the package holds three items.
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(near(ringOf(images.first()->image()), kRed));
    EXPECT_EQ(cachedDePreviews(*package), QStringList{QStringLiteral("CDDisc")});
    // The previews were made through the shared document, so the flag is read there and not on the
    // fixture's content.
    EXPECT_TRUE(GlobalFun::tmplDocElement()->wasCreateAnyPreviewInProcess());
    LibraryFactory::uninstall();
}

} // namespace
