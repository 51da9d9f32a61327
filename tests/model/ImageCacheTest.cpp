/*
 * Checks the image store from adding a picture to saving it and reading it back, including imports
 * between stores, save filters and adds from other threads. A picture is saved as a dictionary in
 * which "PH" is its path, "CI" its archived pixel data, and "BN" and "UP" mark library and web
 * paths. Whether "CI" is written depends on a preference shared by the whole process, so tests
 * that rely on it set it before saving and the fixture puts it back. The resource folder comes
 * from an environment variable, which is handled the same way.
 */
#include "ArchiveObject.h"
#include "BaseFrame.h"
#include "DocPref.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "ImageCodec.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
void writePicture(const QString &path, const QSize &size)
{
    // Saving an image does not create folders, so the folder has to be there first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A resource folder with one library picture, a picture in the user's home
// and one outside every folder images may come from.
class ImageStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = qgetenv("TESSALY_RESOURCES");
        // The resources are reached through a link, as an installed program's may be.
        const QString real = TestSupport::makeTempDir() + "/real";
        // The target is made before the link, so that writing through the link below lands in a
        // real folder.
        QDir().mkpath(real);
        m_resources = TestSupport::makeTempDir() + "/resources";
        QFile::link(real, m_resources);
        qputenv("TESSALY_RESOURCES", m_resources.toUtf8());
        writePicture(m_resources + "/images/star.png", QSize(4, 3));
        // The home folder is shared by the tests, so each gets a numbered folder of its own and
        // does not meet the pictures of another.
        m_home = QDir::homePath() + "/pictures/" + QString::number(++s_counter);
        m_homePicture = m_home + "/photo.png";
        writePicture(m_homePicture, QSize(5, 7));
        m_outside = TestSupport::makeTempDir() + "/secret.png";
        writePicture(m_outside, QSize(2, 2));
        // Kept for TearDown(), as the tests change the preference freely.
        m_pref = DocPref::getDocPref()->imageToDoc();
    }
    void TearDown() override
    {
        DocPref::getDocPref()->setImageToDoc(m_pref);
        qputenv("TESSALY_RESOURCES", m_previous);
    }
    // Goes through getProperties(), so each call is a full save under the preference and files of
    // that moment. Gives the first image only, or an empty dictionary when none was saved, so that
    // a test fails on its checks and not on first().
    static PlistDictionary imageDict(const ImageCache &store)
    {
        const PlistValue list = store.getProperties().value("Images");
        return list.toArray().isEmpty() ? PlistDictionary() : list.toArray().first().toDictionary();
    }

    static inline int s_counter = 0;
    QByteArray m_previous;
    QString m_resources, m_home, m_homePicture, m_outside;
    bool m_pref = false;
};

TEST_F(ImageStore, AddingOnePathTwiceGivesOneImage)
{
    ImageCache store;
    const double first = store.addPathImage("images/star.png");
    EXPECT_NE(first, 0);
    // Both ways of adding look the path up first: the second gives the identifier of the first and
    // the store still holds one image.
    EXPECT_EQ(store.addImage("images/star.png"), first);
    ASSERT_EQ(store.getImages().size(), 1);
    const auto image = store.getImageByID(first);
    EXPECT_TRUE(image->isBundlePath());
    EXPECT_EQ(image->getBounds().size(), QSizeF(4, 3));
    // 0 is the identifier that means no image, given here for a null path.
    EXPECT_EQ(store.addPathImage(QString()), 0);
    EXPECT_EQ(store.getImageID(QString("")), 0);

    // Even an image that carries 0 must not be found under it, or a frame without an image would
    // get this one.
    image->setID(0);
    EXPECT_EQ(store.getImageByID(0), nullptr);
}

TEST_F(ImageStore, ConcurrentAddersOfOnePathGetOneImage)
{
    ImageCache store;
    std::vector<std::thread> threads;
    // Sized before the threads start: each writes its own element, so the vector needs no lock.
    std::vector<double> ids(8);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] {
            ids[i] = store.addPathImage(m_homePicture);
            // Mixes lookups with the adds, so that reading and changing the list overlap.
            store.getImageByPath(m_homePicture);
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(store.getImages().size(), 1);
    for (double id : ids)
        EXPECT_EQ(id, ids.front());
}

TEST_F(ImageStore, SaveMatrix)
{
    const QString missing = m_home + "/gone.png";
    struct Case {
        const char *name;
        QString path;
        bool bundle, web;
        // Whether "CI" is written with the embedding preference off and on.
        bool pixelsOff, pixelsOn;
    };
    // A library picture is never embedded, and a file still on disk only when the preference is
    // on. A missing file or a web picture is embedded either way, since the path alone may not
    // bring the pixels back.
    const QList<Case> cases = {
        {"bundle", "images/star.png", true, false, false, false},
        {"file present", m_homePicture, false, false, false, true},
        {"file missing", missing, false, false, true, true},
        {"web", "https://example.org/a.png", false, true, true, true},
    };
    for (const Case &c : cases) {
        for (const bool imageToDoc : {false, true}) {
            SCOPED_TRACE(QString("%1, preference %2").arg(c.name).arg(imageToDoc).toStdString());
            DocPref::getDocPref()->setImageToDoc(imageToDoc);
            ImageCache store;
            // Written anew on each pass, as the pass before removed the file.
            if (c.path == missing) {
                // The pixels were read while the file still existed.
                writePicture(missing, QSize(3, 3));
                store.addPathImage(missing);
                QFile::remove(missing);
            } else if (c.web) {
                // The pixels are left unset, as only the presence of "CI" is checked.
                auto pixels = std::make_shared<MyImage>(QImage(3, 3, QImage::Format_ARGB32));
                const double id = store.addMyImage(pixels, c.path);
                // The store is given plain pixels and a path, so the flags that make it a web
                // picture are set by hand.
                store.getImageByID(id)->setIsUrlPath(true);
                store.getImageByID(id)->setIsBundlePath(false);
            } else {
                store.addPathImage(c.path);
            }
            const PlistDictionary dict = imageDict(store);
            EXPECT_EQ(dict.value("BN").toBool(), c.bundle);
            EXPECT_EQ(dict.value("UP").toBool(), c.web);
            EXPECT_EQ(dict.contains("CI"), imageToDoc ? c.pixelsOn : c.pixelsOff);
            EXPECT_EQ(dict.value("PH").toString(), c.bundle ? QString("images/star.png") : c.path);
        }
    }
}

TEST_F(ImageStore, RoundTripKeepsIdentifiersAndPixels)
{
    DocPref::getDocPref()->setImageToDoc(true);
    ImageCache store;
    // Given as a full path, yet saved below as the part after the resource folder, so the document
    // does not depend on where the resources are.
    const double library = store.addPathImage(m_resources + "/images/star.png");
    const double photo = store.addPathImage(m_homePicture);
    auto preview = std::make_shared<MyImage>(QImage(2, 2, QImage::Format_ARGB32));
    // A temporary image is left out of the save: three are added and two are written.
    store.getImageByID(store.addMyImage(preview))->setTemp(true);
    // Set on the image and read back further down through the store, by identifier.
    store.getImageByID(photo)->setImageCategory(QString("Travel"));

    const PlistDictionary saved = store.getProperties();
    ASSERT_EQ(saved.value("Images").toArray().size(), 2);
    EXPECT_EQ(saved.value("Images").toArray().first().value("PH").toString(), "/images/star.png");

    // The photo's file is gone: its pixels come from "CI".
    QFile::remove(m_homePicture);
    const auto read = ImageCache::initWithProperties(saved, nullptr);
    ASSERT_EQ(read->getImages().size(), 2);
    // Saved a second time, to show that the shortened path stays as it is after reading.
    EXPECT_EQ(imageDict(*read).value("PH").toString(), "/images/star.png");
    EXPECT_EQ(read->getImageByID(library)->getBounds().size(), QSizeF(4, 3));
    EXPECT_EQ(read->getImageByID(photo)->getBounds().size(), QSizeF(5, 7));
    EXPECT_EQ(read->getImageCategory(photo), QString("Travel"));
    // The images refer back to the store that was read, not to the one that was saved.
    EXPECT_EQ(read->getImageByID(photo)->getParent(), read.get());
}

// Stored pixels are compressed TIFF, so that a large picture of few colours
// makes a small document; uncompressed TIFF, as older versions stored it,
// still opens.
TEST_F(ImageStore, StoredPixelsAreCompressedAndOlderUncompressedOnesStillOpen)
{
    QImage picture(1600, 1200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 100, 900, 500), QColor(20, 90, 200));
        // Half transparent, so that the exact comparison below covers alpha as well as colour.
        painter.setBrush(QColor(250, 200, 0, 128));
        painter.drawEllipse(QRect(600, 300, 800, 800));
    }
    ImageCache store;
    // Added without a path, so there is no file to fall back on and the pixels must be in the
    // save.
    store.addMyImage(MyImage::initWithTImage(picture));
    PlistDictionary dict = imageDict(store);
    bool ok = false;
    // "CI" is not the bare picture but a keyed archive around its bytes, so it is unpacked before
    // looking at the format.
    const QByteArray stored = KeyedUnarchiver::unarchiveObjectWithData(dict.value("CI").toData(), &ok).value().toData();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(stored.startsWith("II*") || stored.startsWith("MM")) << "TIFF";
    // The raw pixels take 1600 x 1200 x 4 = 7,680,000 bytes, so the stored data must be under
    // 384,000.
    EXPECT_LT(stored.size(), picture.sizeInBytes() / 20);

    const struct {
        const char *name;
        QByteArray tiff;
    } cases[] = {
        {"as stored now", stored},
        {"uncompressed", ImageCodec::encode(picture, ImageCodec::Format::Tiff, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dict.insert("CI", KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(c.tiff))));
        const auto image = OnlyImage::initWithProperties(dict, nullptr);
        ASSERT_NE(image, nullptr);
        // Images of different formats do not compare equal, so the decoded one is brought to the
        // format of the original first.
        EXPECT_EQ(image->getCGImage().convertToFormat(QImage::Format_ARGB32), picture);
    }
}

// A picture read from file data is stored as that data, byte for byte,
// whether it was decoded whole or only at the size it was drawn: a picture
// decoded small for the screen never takes the place of the original.
TEST_F(ImageStore, PicturesReadFromDataAreStoredAsTheirOwnBytes)
{
    // Without it the JPEG, whose file is still on disk, would be saved by its path alone.
    DocPref::getDocPref()->setImageToDoc(true);
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(QColor(200, 40, 40));
    // The temporary painter ends with the statement, so the image is complete when it is saved.
    QPainter(&large).fillRect(0, 900, 2400, 900, QColor(30, 60, 200));
    const QString file = m_home + "/large.jpg";
    ASSERT_TRUE(large.save(file, "JPEG", 80));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray fileBytes = read.readAll();
    const struct {
        const char *what;
        QByteArray data;
        bool fromFile;
    } cases[] = {
        {"small PNG, decoded whole", ImageCodec::encode(large.scaled(40, 30), ImageCodec::Format::Png, 72), false},
        {"large PNG, decoded when drawn", ImageCodec::encode(large, ImageCodec::Format::Png, 300), false},
        {"large JPEG file, decoded when drawn", fileBytes, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ImageCache store;
        if (c.fromFile) {
            store.addPathImage(file);
        } else {
            // Built by hand without "PH", so the pixels can come from "CI" alone.
            PlistDictionary stored;
            stored.insert("00", PlistValue::integer(30000));
            stored.insert("ID", PlistValue::real(7));
            stored.insert("BN", false);
            stored.insert("UP", false);
            stored.insert("CI", KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(c.data))));
            store.addOnlyImage(OnlyImage::initWithProperties(stored, nullptr));
        }
        ASSERT_EQ(store.getImages().size(), 1);
        const auto image = store.getImages().first();
        // Drawn small first, as a screen shows it.
        QImage view(60, 45, QImage::Format_ARGB32);
        // Declared before the context and scope that use it; ended by hand below, while those two
        // live on to the end of the pass.
        QPainter painter(&view);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        image->drawSimpleRect(QRectF(0, 0, 60, 45));
        painter.end();
        // Drawn 60 wide, the 2400 wide pictures must have been decoded to less than 1200; the 40
        // wide one passes even when decoded whole.
        EXPECT_LT(image->image()->decodedPixelSize().width(), 2400 / 2);

        bool ok = false;
        const QByteArray saved =
            KeyedUnarchiver::unarchiveObjectWithData(imageDict(store).value("CI").toData(), &ok).value().toData();
        ASSERT_TRUE(ok);
        EXPECT_TRUE(saved == c.data) << "stored " << saved.size() << " bytes for " << c.data.size();
        // With the file gone, the reopened picture can take its bounds only from the embedded
        // bytes.
        if (c.fromFile)
            QFile::remove(file);
        const auto reopened = ImageCache::initWithProperties(store.getProperties(), nullptr);
        EXPECT_EQ(reopened->getImages().first()->getBounds(), image->getBounds());
    }
}

TEST_F(ImageStore, OldArchivesFallBackToThePath)
{
    DocPref::getDocPref()->setImageToDoc(true);
    ImageCache store;
    store.addPathImage(m_homePicture);
    PlistDictionary dict = imageDict(store);
    // With this number in "00" the reader logs a message and the picture still opens, by its path.
    dict.insert("00", PlistValue::integer(20300));
    LogCapture log;
    const auto image = OnlyImage::initWithProperties(dict, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getBounds().size(), QSizeF(5, 7));
    EXPECT_FALSE(log.messages().isEmpty());

    // Data that cannot be unpacked is no reason to lose the picture: the path is tried next and
    // gives the same 5 by 7.
    dict.insert("CI", QByteArray("not an archive"));
    dict.insert("00", PlistValue::integer(30000));
    EXPECT_EQ(OnlyImage::initWithProperties(dict, nullptr)->getBounds().size(), QSizeF(5, 7));
    // Something other than a dictionary gives no image at all, unlike a dictionary whose pixels
    // cannot be read.
    EXPECT_EQ(OnlyImage::initWithProperties(PlistValue("text"), nullptr), nullptr);
}

TEST_F(ImageStore, DocumentPathsStayInsideAllowedFolders)
{
    const QString link = m_home + "/link.png";
    // The link itself is in the home folder and only its target is outside, so comparing the
    // written path is not enough; the link has to be followed.
    ASSERT_TRUE(QFile::link(m_outside, link));
    struct Case {
        const char *name;
        QString path;
        bool bundle;
    };
    // Paths marked as bundle are taken relative to the resource folder, the others as they stand,
    // so both ways of climbing out are tried.
    const QList<Case> cases = {
        {"absolute path outside", m_outside, false},
        {"link out of the home", link, false},
        {"climbing out of the home", m_home + "/../../../.." + m_outside, false},
        {"climbing out of the resources", "/../" + QFileInfo(m_outside).fileName(), true},
        {"resources path climbing out", "/images/../../../../../../" + m_outside, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // There is no "CI", so pixels could come only from the path.
        PlistDictionary dict{{"00", PlistValue::integer(30000)}, {"ID", 5.0}, {"PH", c.path}, {"BN", c.bundle}};
        LogCapture log;
        const auto image = OnlyImage::initWithProperties(dict, nullptr);
        // A refused path costs the pixels but not the image: the entry stays in the document
        // without a picture.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->image(), nullptr);
        // Nothing read means nothing embedded on the next save.
        DocPref::getDocPref()->setImageToDoc(true);
        EXPECT_FALSE(image->getProperties().contains("CI"));
    }
}

TEST_F(ImageStore, ImportingKeepsBothIdentifiersOfOnePicture)
{
    ImageCache document;
    const double mine = document.addPathImage(m_homePicture);
    ImageCache clipboard;
    const double pasted = clipboard.addPathImage(m_homePicture);
    const QString other = m_home + "/other.png";
    writePicture(other, QSize(9, 9));
    // Made by hand to carry an identifier the document already uses, but for another picture, 9 by
    // 9 instead of 5 by 7.
    const auto colliding = std::make_shared<OnlyImage>();
    colliding->loadFromFile(other);
    colliding->setPath(other);
    colliding->setID(mine);

    // The document holds this picture under its own identifier already; the pasted one must work
    // too, because pasted frames refer to it.
    document.addOnlyImage(clipboard, pasted);
    // The answer is the identifier in use, and the checks below show that it still stands for the
    // document's own picture.
    EXPECT_EQ(document.addOnlyImage(colliding), mine);

    EXPECT_EQ(document.getImageByID(mine)->getBounds().size(), QSizeF(5, 7));
    EXPECT_EQ(document.getImagePathByID(mine), m_homePicture);
    ASSERT_NE(document.getImageByID(pasted), nullptr);
    EXPECT_EQ(document.getImageByID(pasted)->getBounds().size(), QSizeF(5, 7));
    EXPECT_TRUE(document.hasImage(pasted));
}
TEST_F(ImageStore, SaveFilterKeepsOnlyTheFramesImages)
{
    ImageCache store;
    const QString second = m_home + "/second.png";
    writePicture(second, QSize(2, 2));
    const double library = store.addPathImage("images/star.png");
    const double photo = store.addPathImage(m_homePicture);
    const double mask = store.addPathImage(second);

    // The group has no image of its own; the photo and mask are on the frame inside it, so the
    // filter has to look into sub-frames.
    const auto group = BaseFrame::init();
    const auto inner = BaseFrame::init();
    inner->setImageID1(photo);
    inner->setImageMaskID1(mask);
    group->addSubFrame(inner);

    // Saves anew on each call, so it shows the filter in force at that moment; the identifiers
    // come in the order of the store.
    const auto savedIds = [&store] {
        QList<double> ids;
        const PlistValue list = store.getProperties().value("Images");
        for (const PlistValue &dict : list.toArray())
            ids.append(dict.value("ID").toReal());
        return ids;
    };
    store.setSaveImageFilter(*group);
    EXPECT_EQ(savedIds(), (QList<double>{photo, mask}));
    // The filter affects saving only: the library picture was never removed and is written again.
    store.resetSaveImageFilter();
    EXPECT_EQ(savedIds(), (QList<double>{library, photo, mask}));
}
TEST_F(ImageStore, BackgroundAddsAnswerOnTheMainThread)
{
    const auto store = std::make_shared<ImageCache>();
    QList<double> answers;
    // Changes the list without a lock, which holds because the answers come on the main thread,
    // where the list is also read.
    const auto done = [&answers](double imageId) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        answers.append(imageId);
    };
    store->addImageAsync(m_homePicture, done);
    // Asked again without waiting for the first answer; both must end with the same identifier and
    // one stored image.
    store->addImageAsync(m_homePicture, done);
    QElapsedTimer timer;
    timer.start();
    // Answers on the main thread need its event loop, so it is run in turns of 10 ms, for 10
    // seconds at most; the check after the loop reports a missing answer.
    while (answers.size() < 2 && timer.elapsed() < 10'000) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers.first(), answers.last());
    EXPECT_EQ(store->getImages().size(), 1);
    EXPECT_EQ(store->getImageByID(answers.first())->getBounds().size(), QSizeF(5, 7));
}
TEST_F(ImageStore, PdfImagesKeepTheirVectorData)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One point of the page is one unit of the bounds, hence the 72 by 36 expected at the end.
        writer.setPageSize(QPageSize(QSizeF(72, 36), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::green);
    }
    const auto pixels = MyImage::initWithData(pdf);
    ASSERT_TRUE(pixels->isPdfImage());
    ImageCache store;
    const double id = store.addMyImage(pixels);
    const PlistDictionary dict = imageDict(store);
    ASSERT_TRUE(dict.contains("CI"));
    // For a PDF the same data is saved under both keys.
    EXPECT_EQ(dict.value("VC"), dict.value("CI"));

    PlistDictionary onlyVector = dict;
    // "VC" alone gives no picture: reading starts from "CI".
    onlyVector.remove("CI");
    EXPECT_EQ(OnlyImage::initWithProperties(onlyVector, nullptr)->image(), nullptr);
    // Read from the full save, the picture is still a PDF and not just pixels made from one.
    const auto read = ImageCache::initWithProperties(store.getProperties(), nullptr);
    ASSERT_TRUE(read->getImageByID(id)->image()->isPdfImage());
    EXPECT_EQ(read->getImageByID(id)->getBounds().size(), QSizeF(72, 36));
}
} // namespace
