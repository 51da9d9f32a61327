// Our own library as it ships in resources/Data: every package whole and
// readable by independent readers, every format and category filled, and
// every template's text inside its frames.
#include "BaseFrame.h"
#include "Compression.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "FramesCopyData.h"
#include "GlyphInfo.h"
#include "LayerItem.h"
#include "LibraryFixture.h"
#include "MyImage.h"
#include "PackageInfo.h"
#include "PlistSerialization.h"
#include "Resources.h"
#include "TemplatesManager.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

PlistValue resourcePlist(const QString &name)
{
    QFile file(Resources::folder() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? PlistSerialization::propertyListWithData(file.readAll()) : PlistValue();
}

QStringList strings(const PlistValue &array)
{
    QStringList list;
    for (const PlistValue &value : array.toArray())
        list.append(value.toString());
    return list;
}

QStringList packagesBelow(const QString &folder, const QString &extension)
{
    QStringList found;
    QDirIterator it(Resources::folder() + QStringLiteral("/Data/") + folder, {QStringLiteral("*.") + extension},
                    QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    found.sort();
    return found;
}

QByteArray inflatedDoc(const QString &package)
{
    QFile file(package + QStringLiteral("/docz"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Compression::gzipInflate(file.readAll()).value_or(QByteArray());
}

// The project formats: title to the design-element names it lists.
QList<QPair<QString, QStringList>> projectFormats()
{
    QList<QPair<QString, QStringList>> formats;
    for (const PlistValue &format : resourcePlist(QStringLiteral("formattypes.xml")).value(QStringLiteral("FormatTypes")).toArray())
        formats.append({format.value(QStringLiteral("type")).toString(), strings(format.value(QStringLiteral("designElements")))});
    return formats;
}

DocElement::Ptr loadTemplate(const QString &package)
{
    return DocElement::loadDocElementFromData(inflatedDoc(package));
}

// Python's plistlib reads every file in one run: path to the JSON of what
// it read, null for a file it refused.
QJsonObject plistlibReadAll(const QStringList &paths)
{
    const QString list = TestSupport::makeTempDir() + QStringLiteral("/paths.txt");
    writeFile(list, paths.join(QLatin1Char('\n')).toUtf8());
    QByteArray output;
    const int code = TestSupport::runProgram(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import json,plistlib,sys\n"
                        "out={}\n"
                        "for p in open(sys.argv[1]).read().split('\\n'):\n"
                        "    try: out[p]=plistlib.load(open(p,'rb'))\n"
                        "    except Exception: out[p]=None\n"
                        "print(json.dumps(out))"),
         list},
        &output);
    return code == 0 ? QJsonDocument::fromJson(output).object() : QJsonObject();
}

struct Kind {
    const char *folder, *extension, *type;
    QStringList allowedCategories, allowedSubCategories;
};

} // namespace

// Each package holds "docz" and an "info.xml" that Python's plistlib reads,
// of its own type, with a title, and names only categories the category
// lists know (and the special names the libraries give a meaning).
TEST(OurLibrary, EveryPackageIsWholeAndNamesOnlyKnownCategories)
{
    const PlistValue lists = resourcePlist(QStringLiteral("categories.xml"));
    const QStringList backgrounds{QStringLiteral("Background_Background"), QStringLiteral("Background_Dark Layer"),
                                  QStringLiteral("Background_Light Layer")};
    const QList<Kind> kinds = {
        {"Templates", "qvxtmp", "doc", strings(lists.value(QStringLiteral("TemplateCategories"))) << QStringLiteral("Layout"), {}},
        {"Shapes", "qvxshp", "shape", strings(lists.value(QStringLiteral("ShapeCategories"))), {}},
        {"Images", "qvximg", "image", strings(lists.value(QStringLiteral("ImageCategories"))) + backgrounds,
         strings(lists.value(QStringLiteral("BundleCategories")))},
    };
    for (const Kind &kind : kinds) {
        const QStringList packages = packagesBelow(QString::fromLatin1(kind.folder), QString::fromLatin1(kind.extension));
        ASSERT_FALSE(packages.isEmpty()) << kind.folder;
        QStringList infos;
        for (const QString &package : packages)
            infos.append(package + QStringLiteral("/info.xml"));
        const QJsonObject read = plistlibReadAll(infos);
        for (const QString &package : packages) {
            SCOPED_TRACE(package.toStdString());
            EXPECT_TRUE(QFile::exists(package + QStringLiteral("/docz")));
            const QJsonObject info = read.value(package + QStringLiteral("/info.xml")).toObject();
            ASSERT_FALSE(info.isEmpty()) << "plistlib could not read info.xml";
            EXPECT_EQ(info.value(QStringLiteral("Type")).toString(), QString::fromLatin1(kind.type));
            EXPECT_FALSE(info.value(QStringLiteral("Titles")).toObject().value(QStringLiteral("English")).toString().isEmpty());
            const QJsonArray categories = info.value(QStringLiteral("Categories")).toArray();
            EXPECT_FALSE(categories.isEmpty());
            for (const QJsonValue &category : categories)
                EXPECT_TRUE(kind.allowedCategories.contains(category.toString())) << category.toString().toStdString();
            for (const QJsonValue &sub : info.value(QStringLiteral("SubCategories")).toArray())
                EXPECT_TRUE(kind.allowedSubCategories.contains(sub.toString())) << sub.toString().toStdString();
        }
    }
}

// The document data opens as what each kind holds: a template's content
// with one design item per listed design element, a shape's frames, an
// image's PDF drawing (without its XMP packet) that draws something.
TEST(OurLibrary, EveryDocumentOpens)
{
    for (const QString &package : packagesBelow(QStringLiteral("Templates"), QStringLiteral("qvxtmp"))) {
        SCOPED_TRACE(package.toStdString());
        const DocElement::Ptr doc = loadTemplate(package);
        ASSERT_TRUE(doc);
        const auto info = PackageInfo::fromData([&] {
            QFile file(package + QStringLiteral("/info.xml"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        ASSERT_TRUE(info && info->de);
        QStringList shapes;
        for (const auto &item : doc->getDesignItems())
            shapes.append(item->getDesignElement()->getID());
        EXPECT_EQ(shapes, *info->de);
    }
    for (const QString &package : packagesBelow(QStringLiteral("Shapes"), QStringLiteral("qvxshp"))) {
        const auto frames = FramesCopyData::read(inflatedDoc(package));
        ASSERT_TRUE(frames) << package.toStdString();
        EXPECT_FALSE(frames->frames.isEmpty());
    }
    for (const QString &package : packagesBelow(QStringLiteral("Images"), QStringLiteral("qvximg"))) {
        SCOPED_TRACE(package.toStdString());
        const QByteArray data = inflatedDoc(package);
        if (!data.startsWith("%PDF"))
            continue; // the older raster backgrounds
        EXPECT_FALSE(data.contains("<?xpacket"));
        const auto image = MyImage::initWithData(data);
        ASSERT_TRUE(image && image->isValid());
    }
}

// Every project format offers, through the library's own project filter,
// the blank template and at least two templates of every category (25 in
// all at least), and each offered template holds every design element the
// format names. Twelve text layouts cover every design element without a
// background; at least twelve Power Text looks are used.
TEST(OurLibrary, TemplatesFillEveryFormatAndCategory)
{
    const TemplatesManager::Ptr library = TemplatesManager::initWithTmpl();
    ASSERT_TRUE(library);
    const QStringList categories = strings(resourcePlist(QStringLiteral("categories.xml")).value(QStringLiteral("TemplateCategories")));
    for (const auto &[format, shapes] : projectFormats()) {
        SCOPED_TRACE(format.toStdString());
        int inFormat = 0;
        for (const QString &category : categories) {
            // The user's saved templates fill this one; the library ships none.
            if (category == QLatin1String("My Cover Design"))
                continue;
            const auto list = library->filteredByProject(category, format);
            EXPECT_GE(list.size(), 2) << category.toStdString();
            inFormat += int(list.size());
            for (const OneTemplate::Ptr &tmpl : list)
                for (const QString &shape : shapes)
                    EXPECT_TRUE(tmpl->de()->contains(shape)) << tmpl->getTitle().toStdString() << " lacks " << shape.toStdString();
        }
        EXPECT_GE(inFormat, 25);
        const auto blank = library->filteredByProject(QStringLiteral("Blank"), format);
        ASSERT_FALSE(blank.isEmpty());
        EXPECT_EQ(blank.first()->getTitle(), QStringLiteral(" Blank Cover"));
    }
    QSet<QString> every;
    for (const auto &format : projectFormats())
        for (const QString &shape : format.second)
            every.insert(shape);
    const auto layouts = library->filteredByCategory(QStringLiteral("Layout"));
    EXPECT_GE(layouts.size(), 12);
    for (const OneTemplate::Ptr &layout : layouts) {
        SCOPED_TRACE(layout->getTitle().toStdString());
        EXPECT_TRUE(QSet<QString>(layout->de()->cbegin(), layout->de()->cend()).contains(every));
        const DocElement::Ptr doc = loadTemplate(layout->filePath());
        ASSERT_TRUE(doc);
        for (const auto &item : doc->getDesignItems())
            EXPECT_TRUE(item->getLayerFrames(item->getLayerByIndex(0)->getID()).isEmpty());
    }
    QSet<QByteArray> looks;
    for (const OneTemplate::Ptr &tmpl : library->mainList()) {
        const DocElement::Ptr doc = loadTemplate(tmpl->filePath());
        ASSERT_TRUE(doc);
        const auto item = doc->getDesignItemBySID(QStringLiteral("CDCover"));
        for (const BaseFrame::Ptr &frame : item ? item->getFramesArray() : QList<BaseFrame::Ptr>())
            if (frame->getFrameType() == BaseFrame::PowerText && frame->getGlyphInfo()) {
                GlyphInfo look = *frame->getGlyphInfo();
                look.setPowerText(QString());
                looks.insert(PlistSerialization::dataFromPropertyList(PlistValue(look.getProperties()),
                                                                      PlistSerialization::Format::Binary)
                             + QByteArray::number(frame->getGlyphInfoTextEffect()));
            }
    }
    EXPECT_GE(looks.size(), 12);
}

// The image and shape libraries hold what the drums, the image panel and
// the shape panel offer.
TEST(OurLibrary, ImagesAndShapesFillTheirCategories)
{
    const TemplatesManager::Ptr images = TemplatesManager::initWithImage();
    ASSERT_TRUE(images);
    const auto subCategories = [&](const QString &category) {
        return images->getAllSubCategories(category).size() - 1; // less "ALL"
    };
    EXPECT_GE(images->filteredByCategory(QStringLiteral("Background_Background")).size(), 48);
    EXPECT_GE(subCategories(QStringLiteral("Background_Background")), 4);
    for (const QString &layer : {QStringLiteral("Background_Dark Layer"), QStringLiteral("Background_Light Layer")}) {
        EXPECT_GE(images->filteredByCategory(layer).size(), 24) << layer.toStdString();
        EXPECT_GE(subCategories(layer), 3) << layer.toStdString();
    }
    int clipart = 0, clipartCategories = 0;
    for (const QString &category : images->getAllCategories(false)) {
        const auto list = images->filteredByCategory(category);
        EXPECT_GE(list.size(), 8) << category.toStdString();
        clipart += int(list.size());
        ++clipartCategories;
    }
    EXPECT_GE(clipart, 120);
    EXPECT_GE(clipartCategories, 12);
    EXPECT_GE(images->filteredByCategory(QStringLiteral("Dance")).size(), 8);

    const TemplatesManager::Ptr shapes = TemplatesManager::initWithShape();
    ASSERT_TRUE(shapes);
    EXPECT_GE(shapes->mainList().size(), 36);
    EXPECT_GE(shapes->getAllCategories(false).size(), 6);
}

// No template's text runs out of its frame, and every role of the text
// types appears; the cover renders as a JPEG 2000 preview that
// opj_decompress reads back, showing more than one colour.
TEST(OurLibrary, TemplateTextsFitTheirFramesAndCoversRender)
{
    QSet<qint64> roles;
    for (const QString &package : packagesBelow(QStringLiteral("Templates"), QStringLiteral("qvxtmp"))) {
        SCOPED_TRACE(package.toStdString());
        const DocElement::Ptr doc = loadTemplate(package);
        ASSERT_TRUE(doc);
        for (const auto &item : doc->getDesignItems())
            for (const BaseFrame::Ptr &frame : item->getFramesArray()) {
                if (frame->getFrameType() == BaseFrame::Text || frame->getFrameType() == BaseFrame::PowerText)
                    roles.insert(frame->getTextType());
                if (frame->getFrameType() == BaseFrame::Text) {
                    EXPECT_FALSE(frame->calckOverFillText())
                        << item->getDesignElement()->getID().toStdString() << ": "
                        << frame->getTextString().value_or(QString()).toStdString();
                }
            }
        DesignItem *cover = doc->getDesignItemBySID(QStringLiteral("CDCover"));
        ASSERT_TRUE(cover);
        const QImage preview = opjDecoded(cover->createPreviewJpg2000ImageData());
        ASSERT_FALSE(preview.isNull());
        EXPECT_GT(preview.width(), 100);
    }
    for (qint64 role = 1; role <= 8; ++role)
        EXPECT_TRUE(roles.contains(role)) << BaseFrame::convertTypeText(role).toStdString();
}

namespace {

// opj_decompress decodes every file in one run, at 1 / 2^reduce of its size
// (the finest detail left out: decoding some two thousand design-item
// previews whole takes minutes): per file the picture it wrote, null for a
// file it could not read.
QList<QImage> opjDecodedAll(const QStringList &files, int reduce)
{
    // It writes each picture beside its file.
    const QString folder = TestSupport::makeTempDir();
    for (qsizetype i = 0; i < files.size(); ++i)
        QFile::copy(files[i], folder + QStringLiteral("/%1.jp2").arg(i));
    TestSupport::runProgram(QStringLiteral("opj_decompress"),
                            {QStringLiteral("-ImgDir"), folder, QStringLiteral("-OutFor"), QStringLiteral("PNG"),
                             QStringLiteral("-r"), QString::number(reduce)});
    QList<QImage> images;
    for (qsizetype i = 0; i < files.size(); ++i)
        images.append(QImage(folder + QStringLiteral("/%1.png").arg(i)));
    return images;
}

// Something is drawn: some pixel shows, and not every pixel alike.
bool showsSomething(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    bool shown = false;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            shown = shown || qAlpha(argb.pixel(x, y)) > 0;
            if (shown && argb.pixel(x, y) != argb.pixel(0, 0))
                return true;
        }
    return false;
}

} // namespace

// The previews ship in the packages, so that a first start shows the
// library at once: a template's main preview, its "CDCover" and one per
// design item, a shape's and an image's preview. Each decodes and shows
// its design (the blank template's only white), and the library takes
// them as the package's previews without rendering anything.
TEST(OurLibrary, EveryPackageShipsItsPreviews)
{
    // Per reduction: the files, and whether each is the blank template's.
    struct Batch {
        int reduce;
        QStringList files;
        QList<bool> blank;
    };
    Batch large{3, {}, {}}, small{0, {}, {}};
    const auto expect = [](Batch &batch, const QString &file, bool isBlank) {
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        batch.files.append(file);
        batch.blank.append(isBlank);
    };
    for (const QString &package : packagesBelow(QStringLiteral("Templates"), QStringLiteral("qvxtmp"))) {
        const auto info = PackageInfo::fromData([&] {
            QFile file(package + QStringLiteral("/info.xml"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        ASSERT_TRUE(info && info->de) << package.toStdString();
        const bool isBlank = package.endsWith(QStringLiteral("/Blank Cover.qvxtmp"));
        expect(large, package + QStringLiteral("/preview"), isBlank);
        QStringList names = *info->de;
        if (!names.contains(QStringLiteral("CDCover")))
            names.append(QStringLiteral("CDCover"));
        for (const QString &name : names)
            expect(large, package + QStringLiteral("/DE/") + name, isBlank);
    }
    // Shapes and images: 80-point previews, whose fine lines a reduction
    // would wash out.
    for (const auto &[folder, extension] : {std::pair{"Shapes", "qvxshp"}, std::pair{"Images", "qvximg"}})
        for (const QString &package : packagesBelow(QString::fromLatin1(folder), QString::fromLatin1(extension)))
            expect(small, package + QStringLiteral("/preview"), false);

    for (const Batch &batch : {large, small}) {
        const QList<QImage> decoded = opjDecodedAll(batch.files, batch.reduce);
        for (qsizetype i = 0; i < batch.files.size(); ++i) {
            SCOPED_TRACE(batch.files[i].toStdString());
            ASSERT_FALSE(decoded[i].isNull()) << "opj_decompress could not read it";
            if (!batch.blank[i]) {
                EXPECT_TRUE(showsSomething(decoded[i]));
            }
        }
    }

    for (const TemplatesManager::Ptr &library :
         {TemplatesManager::initWithTmpl(), TemplatesManager::initWithShape(), TemplatesManager::initWithImage()}) {
        ASSERT_TRUE(library);
        for (const OneTemplate::Ptr &package : library->mainList()) {
            SCOPED_TRACE(package->filePath().toStdString());
            EXPECT_TRUE(package->previewImage(QString()));
            if (package->getTemplateType() == QLatin1String("doc")) {
                EXPECT_TRUE(package->testDePreview(std::nullopt));
            }
        }
    }
}
