/*
 * Exercises template packages: folders that hold a document (doc, or docz when gzipped), a main
 * preview, design-element previews under DE and an info.xml. Tests either write such a folder and
 * open it with OneTemplate::initWithPath(), or drive an object that was only given a path.
 * Previews made for a package go to a cache under the data folder that mirrors its path; a package
 * already lying there is its own cache, so its files change in place. Since an object remembers
 * the preview paths it has recorded, what really reached the disk is checked by opening the path
 * again as a second object.
 */
#include "LibraryFiles.h"
#include "LibraryFixture.h"
#include "MyImage.h"
#include "OneTemplate.h"
#include "Compression.h"
#include "ImageCodec.h"
#include "Resources.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace LibraryFixture;

namespace {

const QByteArray kDocData("document data");

// The relative path has to begin with a slash, as it is appended without a separator. The folder
// is asked for on each call and not kept in a constant, so a test gets the one in force while it
// runs.
QString builtIn(const QString &relative)
{
    return Resources::folder() + relative;
}

// GoogleTest builds a new fixture for each test, so no test sees another's folders. SetUp() runs
// when the members exist, which means the data folder is made with the private resources already
// in place. Tests that write below builtIn() need this fixture and not a plain TEST.
class Package : public ::testing::Test {
protected:
    void SetUp() override { data = freshDataFolder(); }

    PrivateResources resources;
    QString folder = TestSupport::makeTempDir();
    QString data;
};

// One package and what must be read from it. The keys of entries are paths inside the package, and
// one that ends in a slash makes a folder. An empty optional in subCategories stands for "not
// given", which is different from an empty list.
struct PackageCase {
    const char *name;
    QMap<QString, QByteArray> entries;
    bool valid;
    QByteArray docData;
    std::optional<QStringList> subCategories;
    QString title;
};

TEST_F(Package, EntriesAndMetadataAreReadAsTheyAre)
{
    const QByteArray subsAsText = xmlPlist({{QStringLiteral("Categories"), PlistArray{QStringLiteral("Dance")}},
                                            {QStringLiteral("SubCategories"), QStringLiteral("Tints")}});
    const QByteArray full = xmlPlist(info({QStringLiteral("Dance")}, {QStringLiteral("Tints")}, {}, QStringLiteral("Sea")));
    // What makes a package valid is that it has a doc or docz entry, not that the entry can be
    // read: the damaged docz still counts as valid and gives empty data. A missing info.xml does
    // no harm either; it leaves the subcategories unset and the title empty. The third case makes
    // doc a folder, so that reading it fails and docz has to step in.
    const PackageCase cases[] = {
        {"doc and docz: doc is read",
         {{QStringLiteral("doc"), kDocData}, {QStringLiteral("docz"), Compression::gzipDeflate("other")},
          {QStringLiteral("info.xml"), full}},
         true, kDocData, QStringList{QStringLiteral("Tints")}, QStringLiteral("Sea")},
        {"only preview and info.xml: invalid",
         {{QStringLiteral("preview"), jp2Bytes({8, 8}, Qt::red)}, {QStringLiteral("info.xml"), full}},
         false, QByteArray(), QStringList{QStringLiteral("Tints")}, QStringLiteral("Sea")},
        {"doc that cannot be read: docz",
         {{QStringLiteral("doc/"), {}}, {QStringLiteral("docz"), Compression::gzipDeflate(kDocData)}},
         true, kDocData, std::nullopt, QString()},
        {"damaged docz: nothing",
         {{QStringLiteral("docz"), QByteArray("not gzip")}},
         true, QByteArray(), std::nullopt, QString()},
        {"SubCategories as a string, no Titles",
         {{QStringLiteral("docz"), Compression::gzipDeflate(kDocData)}, {QStringLiteral("info.xml"), subsAsText}},
         true, kDocData, std::nullopt, QString()},
    };
    for (const PackageCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the first eight letters of the case's name, so a slash among
        // them would put the package one level deeper. The folder is removed at the end of each
        // round.
        const QString path = folder + QStringLiteral("/%1.qvximg").arg(QString::fromLatin1(c.name).left(8));
        makePackage(path, c.entries);
        const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
        EXPECT_EQ(package->isCorrectTemplate(), c.valid);
        EXPECT_EQ(package->getDocData(), c.docData);
        EXPECT_EQ(package->subCategories(), c.subCategories);
        EXPECT_EQ(package->getTitle(), c.title);
        // Two of the cases have no info.xml, so the kind must be known without it; the ending
        // .qvximg stands for an image.
        EXPECT_EQ(package->getTemplateType(), QStringLiteral("image"));
        QDir(path).removeRecursively();
    }
}

TEST_F(Package, ADoczStopsWhereADocumentsDataStops)
{
    // Zeros that inflate to one megabyte past what a document may hold.
    const QString path = folder + QStringLiteral("/Bomb.qvximg");
    ASSERT_TRUE(QDir().mkpath(path));
    // A window value of 31 makes zlib write a gzip wrapper (16 + 15). The 257 chunks of 1 << 20
    // zeros are packed one at a time, so the script never holds the whole, and the file stays
    // small because zeros pack very well. One chunk fewer would be exactly 256 MiB.
    const QString script = QStringLiteral(
        "import sys, zlib\n"
        "packer = zlib.compressobj(9, zlib.DEFLATED, 31)\n"
        "chunk = bytes(1 << 20)\n"
        "with open(sys.argv[1], 'wb') as out:\n"
        "    for _ in range(257):\n"
        "        out.write(packer.compress(chunk))\n"
        "    out.write(packer.flush())\n");
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, path + QStringLiteral("/docz")}),
              0);
    const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
    ASSERT_TRUE(package);
    // Too much data gives nothing at all, not the first part of it, while the package itself still
    // opens.
    EXPECT_TRUE(package->getDocData().isEmpty());
}

struct PathCase {
    const char *path;
    const char *packagePath; // path2TemplatePath, "" for none
    bool zipped;             // isTmplDocPathZipped
};

TEST(PackagePaths, TellPackagesAndTheirDocumentEntries)
{
    // The paths are judged by their text, as the test creates none of them. The ending counts in
    // any case of letters, seen in QVXIMG. Of the entries inside a package only doc and docz lead
    // back to it: preview gives no package, and docz in a folder that is not a package gives none
    // and does not count as zipped.
    const PathCase cases[] = {
        {"/lib/Y.QVXIMG", "/lib/Y.QVXIMG", false},
        {"/lib/Y.qvximg/docz", "/lib/Y.qvximg", true},
        {"/lib/Y.qvximg/doc", "/lib/Y.qvximg", false},
        {"/lib/Y.qvximg", "/lib/Y.qvximg", false},
        {"/lib/Y.qvxtmp/doc", "/lib/Y.qvxtmp", false},
        {"/lib/Y.pdf", "", false},
        {"/lib/Y.pdf/docz", "", false},
        {"/lib/Y.qvximg/preview", "", false},
        {"/lib/docz", "", false},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        // In Qt a null QString equals an empty one, so the "" in the table accepts either as the
        // answer for no package.
        EXPECT_EQ(OneTemplate::path2TemplatePath(path), QString::fromLatin1(c.packagePath));
        EXPECT_EQ(OneTemplate::isTmplDocPathZipped(path), c.zipped);
    }
    // The image variant also looks at the kind: the same docz entry is accepted in a .qvximg and
    // refused in a .qvxtmp.
    EXPECT_EQ(OneTemplate::path2ImageTemplatePath(QStringLiteral("/lib/Y.qvximg/docz")), QStringLiteral("/lib/Y.qvximg"));
    EXPECT_TRUE(OneTemplate::path2ImageTemplatePath(QStringLiteral("/lib/Y.qvxtmp/docz")).isEmpty());
    EXPECT_FALSE(OneTemplate::isTemplatePath(QStringLiteral("/lib/Y.pdf")));
    EXPECT_EQ(OneTemplate::isTemplatePath(QStringLiteral("/lib/Y.qvxshp"))->getType(), QStringLiteral("shape"));
}

TEST_F(Package, TheCacheMirrorsTheWholePathUnderTheKindsFolder)
{
    struct CacheCase {
        QString package;
        QString cache;
    };
    const QString user = data + QStringLiteral("/Data/Templates/Custom.fld/Mine.qvxtmp");
    // The part from the kind's folder on is kept however deep it goes, so two packages called
    // Y.qvxtmp in different folders never share a cache. A package in the data folder maps to
    // itself. Without a kind's folder in the path only the name of the enclosing folder is kept:
    // /home/someone/Desktop/S.qvxshp becomes Shapes/Desktop/S.qvxshp. An ending that is no known
    // kind gives no cache path.
    const CacheCase cases[] = {
        {builtIn(QStringLiteral("/Data/Templates/Y.qvxtmp")), data + QStringLiteral("/Data/Templates/Y.qvxtmp")},
        {builtIn(QStringLiteral("/Data/Templates/X.fld/Y.qvxtmp")),
         data + QStringLiteral("/Data/Templates/X.fld/Y.qvxtmp")},
        {builtIn(QStringLiteral("/Data/Templates/A.fld/B.fld/Y.qvxtmp")),
         data + QStringLiteral("/Data/Templates/A.fld/B.fld/Y.qvxtmp")},
        {builtIn(QStringLiteral("/Data/Templates/C.fld/A.fld/B.fld/Y.qvxtmp")),
         data + QStringLiteral("/Data/Templates/C.fld/A.fld/B.fld/Y.qvxtmp")},
        {builtIn(QStringLiteral("/Data/Images/A.fld/B.fld/Y.qvximg")),
         data + QStringLiteral("/Data/Images/A.fld/B.fld/Y.qvximg")},
        {user, user},
        {QStringLiteral("/elsewhere/Data/Shapes/G.fld/S.qvxshp"), data + QStringLiteral("/Data/Shapes/G.fld/S.qvxshp")},
        {QStringLiteral("/home/someone/Desktop/S.qvxshp"), data + QStringLiteral("/Data/Shapes/Desktop/S.qvxshp")},
        {QStringLiteral("/lib/Plain.qvxdvd"), QString()},
    };
    for (const CacheCase &c : cases) {
        SCOPED_TRACE(c.package.toStdString());
        OneTemplate package;
        package.setFilePath(c.package);
        EXPECT_EQ(package.getPathForPreviewWrapperFile(), c.cache);
    }
}

TEST_F(Package, PreviewsAreWrittenIntoTheCacheAndFoundThereNextTime)
{
    const QString path = builtIn(QStringLiteral("/Data/Templates/Fixture.fld/Cached.qvxtmp"));
    const QString cache = data + QStringLiteral("/Data/Templates/Fixture.fld/Cached.qvxtmp");
    OneTemplate package;
    package.setFilePath(path);
    package.setDe(QStringList{QStringLiteral("CDDisc"), QStringLiteral("CDCover")});
    const QByteArray preview = jp2Bytes({20, 10}, Qt::blue);
    EXPECT_TRUE(package.addPreviewToTemplate(preview));
    EXPECT_TRUE(package.addDEPreviewToTemplate(preview, QStringLiteral("CDDisc")));
    // A name from data never leaves the DE folder, and two names that read
    // alike keep files of their own.
    EXPECT_TRUE(package.addDEPreviewToTemplate(jp2Bytes({4, 4}, Qt::red), QStringLiteral("../../evil")));
    EXPECT_TRUE(package.addDEPreviewToTemplate(jp2Bytes({6, 6}, Qt::red), QStringLiteral(".._.._evil")));
    EXPECT_EQ(package.previewPath(), cache + QStringLiteral("/preview"));
    EXPECT_EQ(package.getDEPreviewPath(QStringLiteral("CDDisc")), cache + QStringLiteral("/DE/CDDisc"));
    const QStringList written = QDir(cache + QStringLiteral("/DE")).entryList(QDir::Files);
    // Three files for three names: CDDisc and the two that look alike. Had the second overwritten
    // the first there would be two, and the sizes 4 and 6 below could not both come back.
    EXPECT_EQ(written.size(), 3) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_NE(package.getDEPreviewPath(QStringLiteral("../../evil")),
              package.getDEPreviewPath(QStringLiteral(".._.._evil")));
    EXPECT_EQ(package.previewImage(QStringLiteral("../../evil"))->size(), QSizeF(4, 4));
    EXPECT_EQ(package.previewImage(QStringLiteral(".._.._evil"))->size(), QSizeF(6, 6));
    // With no list given the answer is yes although CDCover has no preview: three are recorded and
    // two elements are listed. Naming CDCover outright gives no. In the completeness test further
    // down, one recorded against two listed gives no as well.
    EXPECT_TRUE(package.testDePreview(std::nullopt));
    EXPECT_FALSE(package.testDePreview(QStringList{QStringLiteral("CDCover")}));

    // What we wrote decodes with OpenJPEG's own decoder.
    EXPECT_EQ(opjDecoded(ImageCodec::readFileData(package.previewPath())).size(), QSize(20, 10));

    // Nothing is written into the library itself; a valid package made
    // there now finds its previews in the cache.
    EXPECT_FALSE(QFileInfo::exists(path));
    makePackage(path, {{QStringLiteral("docz"), Compression::gzipDeflate(kDocData)}});
    // A second object knows nothing of what the first recorded, so the main preview and the count
    // of three can only come from the files in the cache.
    const OneTemplate::Ptr reread = OneTemplate::initWithPath(path);
    EXPECT_EQ(reread->previewPath(), cache + QStringLiteral("/preview"));
    EXPECT_EQ(reread->getDEPreviewPathCount(), 3);
}

TEST_F(Package, APreviewThatCannotBeWrittenAnswersNoAndStaysUnrecorded)
{
    OneTemplate package;
    package.setFilePath(data + QStringLiteral("/Data/Images/Custom.fld/Blocked.qvximg"));
    // A file where the package's DE folder should be.
    writeFile(data + QStringLiteral("/Data/Images/Custom.fld/Blocked.qvximg/DE"), "file");
    // The package lies in the data folder and is its own cache, so the plain file DE stands
    // exactly where the folder would have to be made. The path may be recorded only after the
    // write has worked, or later reads would look for a file that is not there.
    EXPECT_FALSE(package.addDEPreviewToTemplate(jp2Bytes({4, 4}, Qt::red), QStringLiteral("CDDisc")));
    EXPECT_TRUE(package.getDEPreviewPath(QStringLiteral("CDDisc")).isEmpty());
    EXPECT_FALSE(package.addPreviewToTemplate(QByteArray()));
}

TEST_F(Package, ADamagedDesignElementPreviewFallsBackToTheMainOneAndIsForgotten)
{
    const QString path = data + QStringLiteral("/Data/Templates/Custom.fld/Damaged.qvxtmp");
    makePackage(path, {{QStringLiteral("docz"), Compression::gzipDeflate(kDocData)},
                       {QStringLiteral("preview"), jp2Bytes({30, 20}, Qt::green)},
                       {QStringLiteral("DE/CDDisc"), QByteArray("damaged")},
                       {QStringLiteral("DE/CDCover"), jp2Bytes({12, 12}, Qt::red)}});
    const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
    // Opening a package records previews by their presence and does not decode them, so the
    // damaged one still counts here. It is found out only when its picture is asked for.
    ASSERT_EQ(package->getDEPreviewPathCount(), 2);
    EXPECT_EQ(package->previewImage(QStringLiteral("CDCover"))->size(), QSizeF(12, 12));
    EXPECT_EQ(package->previewImage(QStringLiteral("CDDisc"))->size(), QSizeF(30, 20));
    EXPECT_TRUE(package->getDEPreviewPath(QStringLiteral("CDDisc")).isEmpty());
    EXPECT_EQ(package->getDEPreviewPathCount(), 1);
    // A damaged main preview is forgotten too.
    writeFile(path + QStringLiteral("/preview"), "damaged");
    // The main preview was read a moment ago as the stand-by for CDDisc. That it now fails shows
    // that the picture is read from the file again and not kept.
    EXPECT_FALSE(package->previewImage(QString()));
    EXPECT_TRUE(package->previewPath().isEmpty());
}

TEST_F(Package, DesignElementPreviewsAreCompleteWhenEveryListedOneIsThere)
{
    OneTemplate package;
    package.setFilePath(data + QStringLiteral("/Data/Templates/Custom.fld/T.qvxtmp"));
    // An empty list asks whether there is any design-element preview at all: no before one is
    // recorded, yes after.
    EXPECT_FALSE(package.testDePreview(QStringList()));
    package.setDe(QStringList{QStringLiteral("CDDisc"), QStringLiteral("CDCover")});
    package.setDEPreviewPath(QStringLiteral("CDDisc"), QStringLiteral("/x/CDDisc"));
    EXPECT_TRUE(package.testDePreview(QStringList()));
    EXPECT_FALSE(package.testDePreview(std::nullopt));
    // Names outside the package's own list do not count against it, so Unlisted is passed over and
    // CDDisc alone decides.
    EXPECT_TRUE(package.testDePreview(QStringList{QStringLiteral("CDDisc"), QStringLiteral("Unlisted")}));
    // A name asked in other letters has no preview of its own, and is listed.
    EXPECT_FALSE(package.testDePreview(QStringList{QStringLiteral("cddisc")}));
    EXPECT_FALSE(package.testDePreview(QStringList{QStringLiteral("cdcover")}));
}

// An empty "DE" folder holds no design-element previews: the package has
// recorded none, and those of the preview cache are found beside its own
// main preview.
TEST_F(Package, AnEmptyDesignElementFolderIsNoDictionary)
{
    const QString path = builtIn(QStringLiteral("/Data/Templates/Fixture.fld/Own.qvxtmp"));
    makePackage(path, {{QStringLiteral("docz"), Compression::gzipDeflate(kDocData)},
                       {QStringLiteral("preview"), jp2Bytes({30, 20}, Qt::green)},
                       {QStringLiteral("DE/"), {}}});
    const OneTemplate::Ptr fresh = OneTemplate::initWithPath(path);
    EXPECT_FALSE(fresh->previewDePath());
    EXPECT_FALSE(fresh->testDePreview(QStringList()));

    ASSERT_TRUE(fresh->addDEPreviewToTemplate(jp2Bytes({12, 12}, Qt::red), QStringLiteral("CDDisc")));
    const QString cached = data + QStringLiteral("/Data/Templates/Fixture.fld/Own.qvxtmp/DE/CDDisc");
    const OneTemplate::Ptr reread = OneTemplate::initWithPath(path);
    // The two kinds of preview are looked up separately: the main one stays the package's own,
    // while the design element's comes from the cache. A single choice of folder for both would
    // lose one of them.
    EXPECT_EQ(reread->previewPath(), path + QStringLiteral("/preview"));
    EXPECT_EQ(reread->getDEPreviewPath(QStringLiteral("CDDisc")), cached);
    EXPECT_TRUE(reread->testDePreview(QStringList()));
    EXPECT_TRUE(reread->testDePreview(QStringList{QStringLiteral("CDDisc")}));

    // Deleting the previews leaves no empty folder in the cache.
    reread->deleteDePreviewImages();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cached).path()));
    EXPECT_FALSE(OneTemplate::initWithPath(path)->previewDePath());
}

TEST(PreviewEncoding, FitsInto80PointsAndEncodesJpeg2000)
{
    // The longer side is brought down to 80 and the other follows: 160 x 40 is halved to 80 x 20,
    // and 30 x 300 is scaled by 80 / 300 to 8 x 80. A picture that already fits keeps its size.
    const auto fitted = [](const QSize &size) {
        return OneTemplate::image2Preview(MyImage::initWithTImage(picture(size, Qt::red)))->size().toSize();
    };
    EXPECT_EQ(fitted({80, 80}), QSize(80, 80));
    EXPECT_EQ(fitted({160, 40}), QSize(80, 20));
    EXPECT_EQ(fitted({30, 300}), QSize(8, 80));
    EXPECT_FALSE(OneTemplate::image2Preview(nullptr));

    EXPECT_TRUE(OneTemplate::imageData2PreviewData(QByteArray("no image")).isNull());
    const QByteArray preview = OneTemplate::imageData2PreviewData(pngBytes({200, 100}, QColor(0, 0, 255)));
    const QImage decoded = opjDecoded(preview);
    ASSERT_EQ(decoded.size(), QSize(80, 40));
    const QColor middle = decoded.pixelColor(40, 20);
    // The bounds are wide because only the hue matters here, not the exact value after scaling and
    // coding.
    EXPECT_TRUE(middle.blue() > 200 && middle.red() < 50) << middle.name().toStdString();
}

TEST_F(Package, ProportionalPreviewsSitInTheLowerRightOfA320Square)
{
    const QString path = data + QStringLiteral("/Data/Templates/Custom.fld/Prop.qvxtmp");
    makePackage(path, {{QStringLiteral("docz"), Compression::gzipDeflate(kDocData)},
                       {QStringLiteral("DE/A"), jp2Bytes({100, 100}, Qt::red)},
                       {QStringLiteral("DE/B"), jp2Bytes({100, 400}, Qt::red)},
                       {QStringLiteral("DE/C"), jp2Bytes({400, 400}, Qt::red)},
                       {QStringLiteral("DE/D"), jp2Bytes({100, 100}, Qt::red)}});
    const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
    // The names are asked for out of order on purpose: the result must follow the request, so
    // index 0 is B and index 1 is A.
    const OneTemplate::Images images = package->dePreviewImagesCreate(
        QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}, true);
    ASSERT_EQ(images.size(), 4);
    EXPECT_EQ(images[0]->size(), QSizeF(100, 400));
    EXPECT_EQ(images[2]->size(), QSizeF(400, 400));
    // A and D, 100 x 100, are set into the 320 square, where they cover 220 to 319 both ways;
    // hence the probes at 270 and 50. B and C came back at their own size. B shows that one side
    // above 320 is enough for that, as it is only 100 wide.
    for (const int i : {1, 3}) {
        ASSERT_EQ(images[i]->size(), QSizeF(320, 320));
        const QImage pixels = images[i]->image();
        EXPECT_EQ(qAlpha(pixels.pixel(270, 270)), 255) << i; // lower right: the preview
        EXPECT_EQ(qAlpha(pixels.pixel(270, 50)), 0) << i;    // above it: transparent
        EXPECT_EQ(qAlpha(pixels.pixel(50, 270)), 0) << i;    // left of it: transparent
    }
    // With no names given, all the recorded previews are returned.
    EXPECT_EQ(package->dePreviewImagesCreate(std::nullopt, false).size(), 4);
}

TEST_F(Package, MetadataWeWriteReadsBackInPython)
{
    OneTemplate package;
    package.addType(QStringLiteral("image"));
    package.addCategoryName(QStringLiteral("Background_Background"));
    package.addSubCategoryName(QStringLiteral("CUSTOM"));
    package.addDesignElementName(QStringLiteral("CDDisc"));
    package.addTitle(QStringLiteral("Sea & <Sky>"));
    package.addOriginalFileName(QStringLiteral("sea.png"));
    const QString file = folder + QStringLiteral("/info.xml");
    ASSERT_TRUE(package.writeXMLToFile(file));
    // Python's own reader is the judge, so a mistake made alike in writing and reading cannot
    // hide. The title holds & and < because both have to be escaped in XML, and it is stored under
    // its language, not as a bare string.
    EXPECT_EQ(plistlibJson(file),
              QByteArray(R"({"Categories": ["Background_Background"], "DE": ["CDDisc"], "FileName": "sea.png", )"
                         R"("SubCategories": ["CUSTOM"], "Titles": {"English": "Sea & <Sky>"}, "Type": "image"})"));
    OneTemplate reread;
    ASSERT_TRUE(reread.parseXMLFromFile(file));
    // Comparing the two written forms covers all the fields at once, including those that have no
    // check of their own here.
    EXPECT_EQ(reread.infoXmlData(), package.infoXmlData());
    EXPECT_FALSE(reread.parseXMLFromFile(folder + QStringLiteral("/missing.xml")));
    EXPECT_FALSE(package.writeXMLToFile(QString()));
}

TEST_F(Package, DeletingPreviewsRemovesTheRecordedFilesOnly)
{
    const QString path = data + QStringLiteral("/Data/Images/Custom.fld/Del.qvximg");
    // The doc entry is a real PNG because the last step needs a picture to make the preview from.
    makePackage(path, {{QStringLiteral("doc"), pngBytes({10, 10}, Qt::red)},
                       {QStringLiteral("preview"), jp2Bytes({10, 10}, Qt::red)},
                       {QStringLiteral("DE/CDDisc"), jp2Bytes({10, 10}, Qt::red)}});
    const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
    // An assertion and not an expectation: if the package were not marked as busy, the deletion
    // below would go ahead and the checks after it would mean nothing.
    ASSERT_TRUE(package->tryStartProcessing());
    package->deletePreviewImage(); // skipped while a job works on it
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/preview")));
    package->endProcessing();
    package->deletePreviewImage();
    package->deleteDePreviewImages();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/preview")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/DE/CDDisc")));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/doc")));
    EXPECT_TRUE(package->previewPath().isEmpty());
    EXPECT_EQ(package->getDEPreviewPathCount(), 0);

    // Without a library a library image makes its own main preview.
    EXPECT_EQ(package->previewImageCreate(QString())->size(), QSizeF(10, 10));
    // The new preview is also written and recorded, not just returned. By now doc is the only
    // entry left, so the 10 x 10 picture came from it, and it was not enlarged to 80.
    EXPECT_EQ(package->previewPath(), path + QStringLiteral("/preview"));
}

} // namespace
