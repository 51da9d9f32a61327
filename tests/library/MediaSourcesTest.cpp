/*
 * Feeds artwork files, album files and picture folders made on the spot to the media readers, and
 * checks the images and paths they give. Helpers build the bytes, writeMediaFile() puts them into
 * a folder, and a WithSetting object points a reader at that folder for as long as it lives. The
 * larger tests go on to the grid views, which sit in a shown scroll area. A grid that decodes in
 * the background must be waited for until it is no longer busy before its cells are counted.
 */
#include "ApertureImageView.h"
#include "AlbumFile.h"
#include "ApertureReader.h"
#include "ArtworkDecoder.h"
#include "MediaLibrary.h"
#include "MyImage.h"
#include "PhotosImageView.h"
#include "PhotosReader.h"
#include "Photo_Item.h"
#include "PlistSerialization.h"
#include "TestSupport.h"
#include "UserDefaults.h"
#include "iPhotoReader.h"
#include "iTunesImageView.h"
#include "iTunesReader.h"
#include "listImageViewItem.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace media_sources_test {
// Writes four bytes, most significant first: 3 at offset 56 puts 00 00 00 03 into bytes 56 to 59.
// It serves both to fill in a header and to damage one afterwards.
void putWord(QByteArray &data, qsizetype offset, quint32 value)
{
    // Grows the data with zeros only when the word would reach past the end; bytes already there
    // are kept.
    if (data.size() < offset + 4)
        data.resize(offset + 4, '\0');
    qToBigEndian<quint32>(value, data.data() + offset);
}

// A raw artwork item: header of headerSize bytes, then the pixels (alpha,
// red, green, blue) of a width × height picture of one colour, the first
// pixel given apart.
QByteArray rawItem(quint32 width, quint32 height, QByteArray firstPixel, quint32 headerSize = 64)
{
    // The header must have at least 64 bytes. The height takes bytes 60 to 63, and with a shorter
    // header it would be written over the first pixels.
    QByteArray item(int(headerSize), '\0');
    item.replace(16, 4, "ARGb");
    QByteArray pixels;
    // The odd first pixel lets a test see that the picture starts where the header ends and that
    // its four channels are read in the right order.
    for (quint32 i = 0; i < width * height; ++i)
        pixels += i == 0 ? firstPixel : QByteArray("\xff\x01\x02\x03", 4);
    item += pixels;
    // Set after the pixels are added, because the word at offset 0 is the size of the whole item:
    // a 2 × 2 picture gives 64 + 16 = 80.
    putWord(item, 0, quint32(item.size()));
    putWord(item, 8, headerSize);
    putWord(item, 56, width);
    putWord(item, 60, height);
    return item;
}

QByteArray artworkFile(const QList<QByteArray> &items)
{
    // Zeros up to the offset where the first item is expected, then the items one after another.
    // An empty list gives the zeros alone, to which a test can append a PNG.
    QByteArray data(int(ArtworkDecoder::kFirstItemOffset), '\0');
    for (const QByteArray &item : items)
        data += item;
    return data;
}

QByteArray jpegBytes(QSize size)
{
    // A format without alpha, which JPEG could not store.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

// Makes missing folders on the way and returns the path it was given, so a call can stand where
// the path is needed.
QString writeMediaFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return path;
}

// The albums keep the order given, which matters to readers that choose between several. The
// master list is fixed at the keys 1 to 3, so an album that names another key, such as 9, refers
// to an image that does not exist.
QByteArray albumFile(const QList<std::pair<QString, QStringList>> &albums)
{
    PlistArray list;
    for (const auto &[name, keys] : albums) {
        PlistDictionary album;
        album.insert(QStringLiteral("AlbumName"), PlistValue(name));
        PlistArray keyList;
        for (const QString &key : keys)
            keyList.append(PlistValue(key));
        album.insert(QStringLiteral("KeyList"), PlistValue(keyList));
        list.append(PlistValue(album));
    }
    PlistDictionary masters;
    for (const char *key : {"1", "2", "3"}) {
        PlistDictionary image;
        image.insert(QStringLiteral("ImagePath"), PlistValue(QStringLiteral("/photos/%1.jpg").arg(key)));
        image.insert(QStringLiteral("ThumbPath"), PlistValue(QStringLiteral("/thumbs/%1.jpg").arg(key)));
        masters.insert(QLatin1String(key), PlistValue(image));
    }
    PlistDictionary root;
    root.insert(QStringLiteral("List of Albums"), PlistValue(list));
    root.insert(QStringLiteral("Master Image List"), PlistValue(masters));
    return PlistSerialization::dataFromPropertyList(PlistValue(root), PlistSerialization::Format::Xml);
}

// Holds a setting for the length of a scope. The destructor removes the key and does not bring
// back an earlier value, so do not nest two objects with the same key.
class WithSetting {
public:
    WithSetting(const QString &key, const PlistValue &value)
        : m_key(key)
    {
        UserDefaults::standardUserDefaults().setObject(value, key);
    }
    ~WithSetting() { UserDefaults::standardUserDefaults().removeObjectForKey(m_key); }

private:
    QString m_key;
};

// Reduces items to their photo paths, in order, so that one comparison covers both content and
// sequence.
QStringList photoPaths(const QList<Photo_Item> &items)
{
    QStringList paths;
    for (const Photo_Item &item : items)
        paths.append(item.photoPath());
    return paths;
}
} // namespace media_sources_test

using namespace media_sources_test;

TEST(MediaSources, PhotoItemsAnswerEachOtherPath)
{
    // With no photo path the thumbnail answers for both; an item with neither path is not valid.
    Photo_Item thumbOnly(QString(), QStringLiteral("/t.jpg"));
    EXPECT_TRUE(thumbOnly.isValid());
    EXPECT_EQ(thumbOnly.photoPath(), QStringLiteral("/t.jpg"));
    EXPECT_EQ(thumbOnly.thumbPath(), QStringLiteral("/t.jpg"));
    thumbOnly.setPhotoPath(QString()); // null leaves it
    EXPECT_EQ(thumbOnly.photoPath(), QStringLiteral("/t.jpg"));
    EXPECT_FALSE(Photo_Item().isValid());
}

// The resident memory now (with reset, after setting the peak to it), or
// its peak since the reset, in kilobytes.
qint64 residentKilobytes(bool reset)
{
    // Writing 5 to clear_refs makes Linux set the peak back to the present value, so a later
    // reading shows only what was needed since.
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    // Without /proc both readings are 0 and so is their difference, and the memory check then says
    // nothing.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // VmRSS is the memory held now, VmHWM its highest value so far.
    const QByteArray key = reset ? "VmRSS:" : "VmHWM:";
    // A line such as "VmRSS:   12345 kB" loses its key and the blanks, and the part before the
    // next space gives 12345.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Artwork far larger than it is shown: the grid decodes it at the cell's
// size, in a few megabytes where the whole picture takes 64; the design
// keeps an embedded stream to decode at the size it is drawn.
TEST(MediaSources, LargeArtworkIsDecodedAtTheSizeItIsShown)
{
    const QString folder = TestSupport::makeTempDir();
    // The three files take three ways through the decoder: a PNG after the leading zeros, a JPEG a
    // few bytes in, and raw pixels behind an item header.
    const QString png = writeMediaFile(QDir(folder).filePath(QStringLiteral("png.itc")),
                                       artworkFile({}) + TestSupport::pngBytes(QSize(4096, 4096), Qt::green));
    const QString jpeg = writeMediaFile(QDir(folder).filePath(QStringLiteral("jpeg.itc")),
                                        QByteArray(4, 'x') + jpegBytes(QSize(4096, 2048)));
    QByteArray rawPixels = artworkFile({rawItem(1200, 600, QByteArray("\xff\x0a\x14\x1e", 4))});
    const QString raw = writeMediaFile(QDir(folder).filePath(QStringLiteral("raw.itc")), rawPixels);
    const QSize cell(100, 114);
    // The view is a temporary and is gone before the decoder is first called, so the decoder must
    // not refer back to it.
    const ScrollNSImageView::Decoder decode = iTunesImageView().cellDecoder();
    // The sizes fit the 100 × 114 cell with the proportions kept. The width is the limit each
    // time: 4096 × 2048 shrinks to 100 × 50, and so does 1200 × 600 at a twelfth.
    const struct {
        QString path;
        QSize shown;
    } cases[] = {{png, QSize(100, 100)}, {jpeg, QSize(100, 50)}, {raw, QSize(100, 50)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // In this process: a child forked from it would wait for ever on
        // the thread pool's threads, which it does not have.
        const qint64 before = residentKilobytes(true);
        EXPECT_EQ(decode(c.path, cell).size(), c.shown);
        // The limit is 24 megabytes above the level just before decoding. A whole 4096 × 4096
        // picture at four bytes a pixel would go well past it.
        EXPECT_LE(residentKilobytes(false) - before, 24 * 1024);
    }
    const QImage corner = decode(raw, cell);
    ASSERT_FALSE(corner.isNull());
    // Each shown pixel stands for 12 × 12 in the file. The exact colour of the first one shows
    // that a pixel is picked and not averaged, for an average of those 144 would be close to (1,
    // 2, 3).
    EXPECT_EQ(corner.pixelColor(0, 0), QColor(10, 20, 30, 255));
    EXPECT_EQ(corner.pixelColor(99, 49), QColor(1, 2, 3, 255));

    const std::shared_ptr<MyImage> placed = MediaLibrary().getiTunesImage(png, true);
    ASSERT_TRUE(placed);
    // The full size is known although the pixels are not yet decoded, so the picture can be laid
    // out before it is drawn.
    EXPECT_EQ(placed->pixelSize(), QSize(4096, 4096));
    EXPECT_TRUE(placed->isDecodedWhenDrawn());
}

TEST(MediaSources, ArtworkFilesDecodeOrAreRefused)
{
    const QByteArray png = TestSupport::pngBytes(QSize(7, 5), Qt::green);
    QByteArray pngAtOddOffset = artworkFile({});
    // The PNG starts at byte 101, on no word boundary and not where an item would begin, so it has
    // to be found by searching the data.
    pngAtOddOffset.insert(101, png);
    QByteArray jfifAt10(4, 'x');
    jfifAt10 += jpegBytes(QSize(6, 4)); // a JPEG's "JFIF" stands 6 bytes in
    const QByteArray raw = artworkFile({rawItem(2, 2, QByteArray("\xff\x0a\x14\x1e", 4))});
    // Each item has a size of its own, so the size of the result tells which of them was chosen.
    const QByteArray threeItems = artworkFile({rawItem(2, 2, QByteArray("\xff\x0a\x14\x1e", 4)),
                                               rawItem(3, 3, QByteArray("\xff\x00\x00\x00", 4)),
                                               rawItem(4, 4, QByteArray("\xff\x00\x00\x00", 4))});
    QByteArray truncated = raw;
    // Leaves 11 of the 16 pixel bytes, while the header still announces all of them.
    truncated.chop(5);
    QByteArray heightZero = raw;
    putWord(heightZero, ArtworkDecoder::kFirstItemOffset + 60, 0);
    QByteArray narrowRows = raw; // rows shorter than 4 × width
    // The 16 pixel bytes over two rows make 8 a row, but a width of 3 needs 12; reading on would
    // run past the end.
    putWord(narrowRows, ArtworkDecoder::kFirstItemOffset + 56, 3);
    QByteArray hugeWidth = raw;
    // As a signed number this width is -1, and four bytes for each pixel no longer fit in 32 bits.
    // The check must not be misled by either.
    putWord(hugeWidth, ArtworkDecoder::kFirstItemOffset + 56, 0xffffffff);

    // Makes sure of the input first: if the JPEG writer put the mark elsewhere, the case below
    // would test something different.
    ASSERT_EQ(jfifAt10.indexOf("JFIF"), 10);
    EXPECT_EQ(ArtworkDecoder::imageFromData(pngAtOddOffset, false).size(), QSize(7, 5));
    EXPECT_EQ(ArtworkDecoder::imageFromData(jfifAt10, false).size(), QSize(6, 4));
    const QImage pixels = ArtworkDecoder::imageFromData(raw, false);
    ASSERT_EQ(pixels.size(), QSize(2, 2));
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(10, 20, 30, 255));
    EXPECT_EQ(pixels.pixelColor(1, 1), QColor(1, 2, 3, 255));
    // The large item: the third of three, the only one of one.
    EXPECT_EQ(ArtworkDecoder::imageFromData(threeItems, true).size(), QSize(4, 4));
    EXPECT_EQ(ArtworkDecoder::imageFromData(threeItems, false).size(), QSize(2, 2));
    EXPECT_EQ(ArtworkDecoder::imageFromData(raw, true).size(), QSize(2, 2));
    // The last two are the marker with no header around it and no data at all; both must give a
    // null image like the damaged files.
    for (const QByteArray &bad : {truncated, heightZero, narrowRows, hugeWidth, QByteArray("ARGb"), QByteArray()})
        EXPECT_TRUE(ArtworkDecoder::imageFromData(bad, false).isNull());

    // Files: only the exact extension decodes; the listing takes any case.
    const QString folder = TestSupport::makeTempDir();
    writeMediaFile(QDir(folder).filePath(QStringLiteral("a/one.itc")), raw);
    writeMediaFile(QDir(folder).filePath(QStringLiteral("b/TWO.ITC")), raw);
    writeMediaFile(QDir(folder).filePath(QStringLiteral("b/bad.itc")), truncated);
    writeMediaFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "x");
    EXPECT_TRUE(iTunesReader::getiTunesImage(QDir(folder).filePath(QStringLiteral("b/TWO.ITC")), false).isNull());
    // Asked before the setting exists, so the answer yes two lines on can only come from the
    // setting. It stays in force to the end of the test, because the reader and the grid need it
    // too.
    EXPECT_FALSE(iTunesReader::isiTunesInstalled());
    const WithSetting setting(QStringLiteral("MusicArtworkFolder"), PlistValue(folder));
    EXPECT_TRUE(iTunesReader::isiTunesInstalled());
    iTunesReader reader;
    // Counts one.itc, TWO.ITC and bad.itc, from both subfolders. The list goes by extension and
    // does not look inside, so the truncated file is in it.
    EXPECT_EQ(reader.imagesList().size(), 3);

    // The document's image store reads artwork through the media library.
    const std::shared_ptr<MyImage> image =
        MediaLibrary().getiTunesImage(QDir(folder).filePath(QStringLiteral("a/one.itc")), true);
    ASSERT_TRUE(image);

    // The grid shows the files that give a picture, decoded in the background.
    QScrollArea area;
    auto *grid = new iTunesImageView;
    // The scroll area takes ownership of the grid and deletes it at the end of the test.
    area.setWidget(grid);
    grid->resize(327, 10);
    area.show();
    EXPECT_TRUE(grid->loadPhotoImages());
    EXPECT_TRUE(grid->loadPhotoImages()); // busy: nothing more, and YES
    // Keeps the event loop running while it waits, which the background results need to reach the
    // grid.
    QTRY_VERIFY(!grid->isBusy());
    // Of the three files listed, one is refused for its extension in capitals and one for its
    // missing bytes, so a single cell is left.
    EXPECT_EQ(grid->getCount(), 1);
}

TEST(MediaSources, AlbumFilesAndLibraryFolders)
{
    // One folder for each form of library: an album file of the first reader, one of the second,
    // and a folder with pictures but no album file.
    const QString iPhotoFolder = TestSupport::makeTempDir();
    const QString apertureFolder = TestSupport::makeTempDir();
    const QString mastersOnly = TestSupport::makeTempDir();
    writeMediaFile(QDir(iPhotoFolder).filePath(QStringLiteral("AlbumData.xml")),
              albumFile({{QStringLiteral("Trips"), {QStringLiteral("1")}},
                         {QStringLiteral("Photos"), {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("3")}}}));
    // The album "Aperture Library" comes last and holds key 2, which neither "Photos" album has,
    // so the path in the result shows which album was taken.
    writeMediaFile(QDir(apertureFolder).filePath(QStringLiteral("ApertureData.xml")),
              albumFile({{QStringLiteral("Photos"), {QStringLiteral("1")}},
                         {QStringLiteral("Photos"), {QStringLiteral("3")}},
                         {QStringLiteral("Aperture Library"), {QStringLiteral("2")}}}));
    // One picture lies a folder deeper than the other; both have to be found.
    writeMediaFile(QDir(mastersOnly).filePath(QStringLiteral("Masters/2026/a.jpg")), jpegBytes(QSize(8, 8)));
    writeMediaFile(QDir(mastersOnly).filePath(QStringLiteral("Masters/b.jpg")), jpegBytes(QSize(8, 8)));

    EXPECT_FALSE(iPhotoReader::isiPhotoInstalled());
    EXPECT_FALSE(ApertureReader::isApertureInstalled());
    {
        // Here the setting is a list of folders, in the next block a single string; the readers
        // take both. Each block ends its setting before the next one begins.
        const WithSetting setting(QStringLiteral("PhotoAlbumPaths"), PlistValue(PlistArray{PlistValue(iPhotoFolder)}));
        EXPECT_TRUE(iPhotoReader::isiPhotoInstalled());
        const iPhotoReader reader;
        // The "Photos" album, keys without an image skipped.
        EXPECT_EQ(photoPaths(reader.imagesList()), QStringList({"/photos/2.jpg", "/photos/3.jpg"}));
        EXPECT_EQ(reader.imagesList().first().thumbPath(), QStringLiteral("/thumbs/2.jpg"));
    }
    // Without a "Photos" album: nothing.
    EXPECT_TRUE(iPhotoReader::imagesOf(AlbumFile::fromData(albumFile({{QStringLiteral("Trips"), {QStringLiteral("1")}}})))
                    .isEmpty());
    {
        // The album "Aperture Library" wins over the "Photos" before it.
        const WithSetting setting(QStringLiteral("PhotoAlbumPaths"), PlistValue(apertureFolder));
        EXPECT_TRUE(ApertureReader::isApertureInstalled());
        EXPECT_EQ(photoPaths(ApertureReader().imagesList()), QStringList({"/photos/2.jpg"}));
    }
    {
        // A library with only "Masters": each file is its own thumbnail.
        const WithSetting setting(QStringLiteral("PhotoAlbumPaths"),
                                  PlistValue(PlistArray{PlistValue(QStringLiteral("/nonexistent")), PlistValue(mastersOnly)}));
        // The first folder in the setting does not exist and is passed over for the second.
        const ApertureReader reader;
        EXPECT_FALSE(reader.isInitedData());
        EXPECT_EQ(reader.libraryPath(), mastersOnly);
        const QList<Photo_Item> items = reader.imagesList();
        ASSERT_EQ(items.size(), 2);
        for (const Photo_Item &item : items)
            EXPECT_EQ(item.photoPath(), item.thumbPath());
        QScrollArea area;
        auto *grid = new ApertureImageView;
        area.setWidget(grid);
        grid->resize(327, 10);
        area.show();
        // The result tells whether there was album data, not whether there are pictures: it is
        // false here although the grid gets both.
        EXPECT_FALSE(grid->loadPhotoImages()); // no album file
        EXPECT_EQ(grid->getCount(), 2);
    }
    // Damaged or oversized album files read as none.
    EXPECT_FALSE(AlbumFile::fromData("<plist><dict><key>List of Albums</key>").isDictionary());
    EXPECT_FALSE(AlbumFile::fromData(QByteArray()).isDictionary());
}

TEST(MediaSources, ThePicturesFolderWithItsCachedThumbnails)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
    QStringList made;
    // The picture in the subfolder must be found as well, while the text file written next is not
    // a picture and must not be counted.
    for (const char *name : {"one.jpg", "two.jpg", "sub/three.jpg"})
        made.append(writeMediaFile(QDir(pictures).filePath(QLatin1String(name)), jpegBytes(QSize(300, 200))));
    writeMediaFile(QDir(pictures).filePath(QStringLiteral("readme.txt")), "not a picture");
    // A thumbnail in the desktop's cache for the first.
    const QString thumbnail = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                  .filePath(QStringLiteral("thumbnails/normal/x.png"));
    // Asked before the thumbnail is written: a picture without one gives an empty path.
    EXPECT_TRUE(PhotosReader::cachedThumbnail(made.first()).isEmpty());
    // Desktop thumbnails are named by the MD5 of the picture's file URL, in hexadecimal, with .png
    // added. The URL has to be encoded exactly as the reader does it, or the name will not match.
    // Of the path above only its folder is used.
    writeMediaFile(QDir(QFileInfo(thumbnail).absolutePath()).filePath(QString::fromLatin1(
                  QCryptographicHash::hash(QUrl::fromLocalFile(made.first()).toEncoded(), QCryptographicHash::Md5).toHex() +
                  ".png")),
              TestSupport::pngBytes(QSize(20, 10), Qt::red));

    PhotosReader reader;
    const QList<Photo_Item> items = reader.imagesList();
    ASSERT_EQ(items.size(), 3);
    QStringList thumbs;
    for (const Photo_Item &item : items) {
        if (item.photoPath() == made.first()) {
            EXPECT_TRUE(item.thumbPath().endsWith(QLatin1String(".png")));
        } else {
            // With nothing in the cache the picture serves as its own thumbnail.
            EXPECT_EQ(item.thumbPath(), item.photoPath());
        }
    }
    QScrollArea area;
    auto *grid = new PhotosImageView;
    area.setWidget(grid);
    grid->resize(327, 10);
    area.show();
    EXPECT_TRUE(grid->loadPhotoImages());
    // The cells are examined only after the background decoding has ended; before that their
    // number and images are not settled.
    QTRY_VERIFY(!grid->isBusy());
    ASSERT_EQ(grid->getCount(), 3);
    // The cell keeps the picture's own path; the cached thumbnail is shown.
    for (listImageViewItem *cell : grid->items()) {
        EXPECT_TRUE(made.contains(cell->getPath()));
        if (cell->getPath() == made.first()) {
            // 20 × 10 is the size of the cached PNG. The picture itself is 300 × 200, with other
            // proportions, so it cannot be what is shown.
            EXPECT_EQ(cell->image().size(), QSize(20, 10));
        }
    }
}
