/*
 * Checks where images get their pixels from (library packages, plain files, artwork files, the
 * clipboard and keyed archives) and what is passed on, saved or exported afterwards. The fixture
 * points TESSALY_RESOURCES at a temporary folder and installs a fake media library. addPackage
 * fills both together, so a path relative to the resources leads to a real file and to its
 * package. Pictures are told apart by their sizes, so each source in a test has its own. The
 * installed library and the environment variable are process-wide and are reset after each test.
 */
#include "Compression.h"
#include "DocPref.h"
#include "ImageCache.h"
#include "ImageCacheOwner.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "MediaLibraryInterface.h"
#include "MyImage.h"
#include "OneTemplateInterface.h"
#include "OnlyImage.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <map>

namespace {
// One colour is enough, since the tests compare sizes and not pixels.
QByteArray png(const QSize &size)
{
    return TestSupport::pngBytes(size, Qt::green);
}

// Creates missing parent folders first, because QFile::open does not. A failed ASSERT leaves just
// this helper: the test is marked as failed, but its caller carries on.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The album-artwork files of the tests: a header of their own before PNG data.
const QByteArray kArtworkHeader = "ARTWORK:";

// Hands back whatever a test put into its fields; an empty optional means that the name is not
// set. The document data is always empty, so a picture has to come from the file at docPath.
class SourcePackage : public OneTemplateInterface {
public:
    QString docPath, original;
    std::optional<QString> category, subCategory, firstCategory, firstSubCategory;

    QString getDocPath() const override { return docPath; }
    QByteArray getDocData() const override { return QByteArray(); }
    std::optional<QString> sel_category() const override { return category; }
    std::optional<QString> sel_subCategory() const override { return subCategory; }
    std::optional<QString> getFirstCategoryName() const override { return firstCategory; }
    std::optional<QString> getFirstSubCategoryName() const override { return firstSubCategory; }
    QString originalFileName() const override { return original; }
};

// A media library that knows its packages by path and by file name.
class SourceLibrary : public MediaLibraryInterface {
public:
    // addPackage enters the same package in both maps: under its full folder path and under the
    // folder's name, such as "cat.qvximg".
    std::map<QString, std::shared_ptr<SourcePackage>> byPath, byName;

    QString path2ImageTemplatePath(const QString &path) override
    {
        // Climbs from the path to the nearest folder ending in ".qvximg", so ".../cat.qvximg/docz"
        // gives ".../cat.qvximg" and a package path gives itself. QFileInfo::path ends at "/" or
        // ".", both one character long, which stops the loop.
        for (QString candidate = path; candidate.size() > 1; candidate = QFileInfo(candidate).path()) {
            if (candidate.endsWith(".qvximg"))
                return candidate;
        }
        return QString();
    }
    std::shared_ptr<OneTemplateInterface> templateAt(const QString &packagePath) override
    {
        // An unknown path gives an empty package, not null. The moved package takes this way:
        // "/Library/Old/dog.qvximg" is not in the map, so it has to be found by its name.
        const auto it = byPath.find(packagePath);
        return it == byPath.end() ? std::make_shared<SourcePackage>() : it->second;
    }
    std::shared_ptr<OneTemplateInterface> findByFileName(const QString &fileName, bool filtered) override
    {
        // The lookup is expected to search without the filter. Unlike templateAt, an unknown name
        // gives null.
        EXPECT_FALSE(filtered);
        const auto it = byName.find(fileName);
        return it == byName.end() ? nullptr : it->second;
    }
    bool isTmplDocPathZipped(const QString &path) override
    {
        // Decides by the path alone, without opening the file, so addPackage has to name
        // compressed entries "docz" and plain ones "doc".
        return path.contains(".qvximg/") && path.endsWith("/docz");
    }
    // Gives null for a file that can't be opened or lacks the artwork header, so ordinary pictures
    // are not taken for artwork. The header's 8 bytes are cut off and the PNG data behind them is
    // decoded.
    std::shared_ptr<MyImage> getiTunesImage(const QString &path, bool isBig) override
    {
        EXPECT_TRUE(isBig);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray data = file.readAll();
        return data.startsWith(kArtworkHeader) ? MyImage::initWithData(data.mid(kArtworkHeader.size())) : nullptr;
    }
};

// Records reported ids in order, repeats included.
class SourceOwner : public ImageCacheOwner {
public:
    QList<double> invalid;
    void setInvalidImageID(double imageId) override { invalid.append(imageId); }
};

class ImageSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before it is overwritten, for TearDown to put back.
        m_previous = qgetenv("TESSALY_RESOURCES");
        m_resources = TestSupport::makeTempDir() + "/resources";
        qputenv("TESSALY_RESOURCES", m_resources.toUtf8());
        // The fixture keeps its own pointer to the installed library so that addPackage can still
        // fill it.
        m_library = std::make_shared<SourceLibrary>();
        MediaLibraryInterface::install(m_library);
    }
    void TearDown() override
    {
        MediaLibraryInterface::install(nullptr);
        qputenv("TESSALY_RESOURCES", m_previous);
    }
    // A package of the image library whose document entry is the picture's
    // data, gzip-compressed as "docz" or plain as "doc".
    std::shared_ptr<SourcePackage> addPackage(const QString &relative, const QByteArray &data, bool zipped)
    {
        // The caller gets the same object that the maps hold, so categories or a docPath set
        // afterwards are seen by the library.
        auto package = std::make_shared<SourcePackage>();
        const QString folder = m_resources + relative;
        package->docPath = folder + (zipped ? "/docz" : "/doc");
        // The content has to match the file name, since the name alone tells the library whether
        // to call the entry zipped.
        writeFile(package->docPath, zipped ? Compression::gzipDeflate(data) : data);
        package->original = "picture.png";
        m_library->byPath[folder] = package;
        m_library->byName[QFileInfo(folder).fileName()] = package;
        return package;
    }

    QByteArray m_previous;
    QString m_resources;
    std::shared_ptr<SourceLibrary> m_library;
};

// Loads images by stored path and compares size and categories, then repeats it through a store
// and without a library.
TEST_F(ImageSources, LibraryImagesAreReadFromTheirPackages)
{
    // The package has a category of its own and a first one, and "Animals" is expected to win over
    // "Pets". It has no subcategory of its own, so the first one, "Cats", is used.
    const auto cat = addPackage("/Data/Images/Animals/cat.qvximg", png(QSize(6, 4)), true);
    cat->category = "Animals";
    cat->firstCategory = "Pets";
    cat->firstSubCategory = "Cats";
    const auto dog = addPackage("/Data/Images/Animals/dog.qvximg", png(QSize(3, 9)), false);
    // With no category of its own, the dog takes "Pets", and its subcategory stays empty.
    dog->firstCategory = "Pets";
    const auto away = addPackage("/Data/Images/Animals/away.qvximg", png(QSize(2, 2)), false);
    // The package stays registered but its entry now lies outside the resources. A readable
    // picture is written there, so the expected empty size shows a refusal and not a missing file.
    away->docPath = TestSupport::makeTempDir() + "/outside/doc";
    writeFile(away->docPath, png(QSize(2, 2)));
    writeFile(m_resources + "/Data/Images/plain.png", png(QSize(5, 5)));
    writeFile(m_resources + "/Data/cover.itc", kArtworkHeader + png(QSize(8, 8)));

    struct Case {
        const char *name;
        QString path;
        QSizeF size;
        std::optional<QString> category, subCategory;
    };
    const QList<Case> cases = {
        {"gzip entry of a package", "/Data/Images/Animals/cat.qvximg", QSizeF(6, 4), "Animals", "Cats"},
        {"entry path inside the package", "/Data/Images/Animals/cat.qvximg/docz", QSizeF(6, 4), "Animals", "Cats"},
        {"package moved: found by its name", "/Library/Old/dog.qvximg/docz", QSizeF(3, 9), "Pets", std::nullopt},
        {"entry outside the allowed folders", "/Data/Images/Animals/away.qvximg", QSizeF(0, 0), std::nullopt,
         std::nullopt},
        {"a plain file", "/Data/Images/plain.png", QSizeF(5, 5), std::nullopt, std::nullopt},
        {"album artwork", "/Data/cover.itc", QSizeF(8, 8), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // As a document stores a library image: relative to the resources.
        const PlistDictionary dict{{"00", PlistValue::integer(30000)}, {"ID", 7.0}, {"PH", c.path}, {"BN", true}};
        LogCapture log;
        const auto image = OnlyImage::initWithProperties(dict, nullptr);
        // An image object is expected even where the entry is refused; it then has the size 0 × 0
        // and no categories.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getBounds().size(), c.size);
        EXPECT_EQ(image->getImageCategory(), c.category);
        EXPECT_EQ(image->getImageSubCategory(), c.subCategory);
    }

    // Added by path, the library image is a bundle image whose pixels stay out of the document.
    DocPref::getDocPref()->setImageToDoc(true);
    // The preference to keep images in the document is on, yet "CI" must be missing from the saved
    // dictionary: "BN" marks the picture as one to be read from the resources again.
    ImageCache store;
    const double id = store.addPathImage("/Data/Images/Animals/cat.qvximg");
    EXPECT_EQ(store.getImageByID(id)->getBounds().size(), QSizeF(6, 4));
    EXPECT_EQ(store.getImageCategory(id), QString("Animals"));
    const PlistDictionary saved = store.getProperties().value("Images").toArray().first().toDictionary();
    EXPECT_TRUE(saved.value("BN").toBool());
    EXPECT_FALSE(saved.contains("CI"));

    // Without a media library the path is read as the file it names.
    MediaLibraryInterface::install(nullptr);
    // The cat's path names a folder, which can't be read as a picture. The dog's "doc" entry is a
    // plain PNG file, so it loads without help from a library.
    EXPECT_FALSE(OnlyImage().loadFromFile(m_resources + "/Data/Images/Animals/cat.qvximg"));
    EXPECT_TRUE(OnlyImage().loadFromFile(m_resources + "/Data/Images/Animals/dog.qvximg/doc"));
}

// Follows the message from an image through its store to the owner.
TEST_F(ImageSources, ChangedPixelsAreToldToTheDocument)
{
    SourceOwner owner;
    ImageCache store;
    store.setParent(&owner);
    const auto pixels = std::make_shared<MyImage>(QImage(2, 2, QImage::Format_ARGB32));
    const double id = store.addMyImage(pixels);
    store.getImageByID(id)->setInvalid(true);
    // The owner receives the id that the store gave out, once for one call, while the image keeps
    // its own flag.
    EXPECT_EQ(owner.invalid, QList<double>{id});
    EXPECT_TRUE(store.getImageByID(id)->getInvalid());

    // An image of no store, or of a store without a document, tells nobody.
    store.setParent(nullptr);
    // With the parent removed the call must neither fail nor reach the old owner, whose list still
    // has one entry.
    store.getImageByID(id)->setInvalid(true);
    OnlyImage().setInvalid(true);
    EXPECT_EQ(owner.invalid.size(), 1);
}

// Pastes a picture object, then encoded PNG data, then text.
TEST_F(ImageSources, PastedPicturesJoinTheStore)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage picture(4, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);

    // Even with this preference off, the pasted pixels are expected under "CI", as there is no
    // path to load them from again.
    DocPref::getDocPref()->setImageToDoc(false);
    ImageCache store;
    const auto ids = store.addFromClipboard();
    // The optional and the count are checked with ASSERT, because first() on an empty list is not
    // allowed.
    ASSERT_TRUE(ids.has_value());
    ASSERT_EQ(ids->size(), 1);
    const auto image = store.getImageByID(ids->first());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getBounds().size(), QSizeF(4, 6));
    EXPECT_EQ(image->path(), QString(""));
    EXPECT_FALSE(image->isBundlePath());
    EXPECT_FALSE(image->isUrlPath());
    // The store makes itself the parent, which the image needs to report changes.
    EXPECT_EQ(image->getParent(), &store);
    // Pixels from nowhere are kept with the document.
    EXPECT_TRUE(store.getProperties().value("Images").toArray().first().toDictionary().contains("CI"));

    // Another program's picture arrives as encoded data.
    auto *encoded = new QMimeData;
    encoded->setData("image/png", png(QSize(3, 3)));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    clipboard->setMimeData(encoded);
    const auto more = store.addFromClipboard();
    ASSERT_TRUE(more.has_value() && more->size() == 1);
    EXPECT_EQ(store.getImageByID(more->first())->getBounds().size(), QSizeF(3, 3));

    clipboard->setText("no picture");
    // Text gives an empty list, which differs from an optional without a value.
    EXPECT_EQ(store.addFromClipboard(), QList<double>());
}

// Archives a store holding one image with a path and one with pixels alone, then checks that both
// come back.
TEST_F(ImageSources, KeyedArchiveOfTheStore)
{
    writeFile(m_resources + "/images/star.png", png(QSize(4, 3)));
    const auto store = std::make_shared<ImageCache>();
    const double library = store->addPathImage("images/star.png");
    // The bitmap is never filled, so its pixels are undefined; its size is what the test compares.
    const double pasted = store->addMyImage(std::make_shared<MyImage>(QImage(2, 5, QImage::Format_ARGB32)));

    const QByteArray archive =
        KeyedArchiver::archivedDataWithRootObject(ArchiveObject(std::shared_ptr<const KeyedCoding>(store)));
    bool ok = false;
    // ok reports whether the archive could be read, and the null check below covers a root object
    // of another class.
    const auto read = KeyedUnarchiver::unarchiveObjectWithData(archive, &ok).as<ImageCache>();
    ASSERT_TRUE(ok);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->getImages().size(), 2);
    // Looking up the old ids shows that they survive the archive and are not given out anew.
    EXPECT_EQ(read->getImageByID(library)->getBounds().size(), QSizeF(4, 3));
    EXPECT_EQ(read->getImageByID(pasted)->getBounds().size(), QSizeF(2, 5));
    // The parent has to be the store just read, not the one that was archived.
    EXPECT_EQ(read->getImageByID(pasted)->getParent(), read.get());
}

// Compares three JPEG exports of one picture by data size, then reads the resolution stored in two
// of them.
TEST_F(ImageSources, ExportsKeepTheirQualityAndResolution)
{
    // A noisy picture, so that the JPEG quality shows in the data's size.
    QImage noise(64, 64, QImage::Format_RGB32);
    // A plain area would compress to nearly the same size at any quality. The remainder by 256
    // keeps each channel in range: x = 10, y = 20 gives red 590 % 256 = 78, green 200 and blue
    // 1870 % 256 = 78.
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x * 5 + y * 91) % 256));
    }
    const auto image = OnlyImage::initWithImage(noise);
    const QByteArray screen = image->getJpgImageData();
    const QByteArray print = image->getJpgImageData300();
    const QByteArray draft = MyImage(noise).getJpgImageData();
    // Quality 0.8 above the picture's own 0.6 export, 1.0 above both.
    EXPECT_GT(screen.size(), draft.size());
    EXPECT_GT(print.size(), screen.size());
    const QImage read = QImage::fromData(print);
    // The resolution is a note in the file: the print export still has 64 × 64 pixels.
    EXPECT_EQ(read.size(), noise.size());
    // Qt gives dots per metre as a whole number, so 300 dpi reads as about 11811. Times 0.0254
    // that is not exactly 300, hence the tolerance.
    EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, 300, 1);
    EXPECT_NEAR(QImage::fromData(screen).dotsPerMeterX() * 0.0254, 72, 1);
    EXPECT_FALSE(image->getJpg2000ImageData().isEmpty());
}
} // namespace
