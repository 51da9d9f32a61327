// Files named by outside data, or found in the user's folders, that are not
// regular files: every reader refuses them at once, without blocking on a
// FIFO or reading a device without end.
#include "AlbumFile.h"
#include "ArtworkDecoder.h"
#include "ColorSwatchFile.h"
#include "ImageCodec.h"
#include "OneTemplate.h"
#include "Resources.h"
#include "TestSupport.h"
#include "XMLUtils.h"
#include "iTunesPlaylistReader.h"
#include "listImageViewItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts something that is not a regular file at path.
using Maker = std::function<bool(const QString &path)>;

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkTo(const QString &target, const QString &path)
{
    return QFile::link(target, path);
}

struct Kind {
    const char *name;
    Maker make;
};

const Kind kKinds[] = {
    {"a FIFO", makeFifo},
    {"a link to /dev/zero", [](const QString &path) { return linkTo(QStringLiteral("/dev/zero"), path); }},
    {"a folder", [](const QString &path) { return QDir().mkpath(path); }},
    {"a link to a FIFO",
     [](const QString &path) { return makeFifo(path + QStringLiteral(".fifo")) && linkTo(path + QStringLiteral(".fifo"), path); }},
    {"a link to a folder",
     [](const QString &path) {
         return QDir().mkpath(path + QStringLiteral(".folder")) && linkTo(path + QStringLiteral(".folder"), path);
     }},
};

struct Reader {
    const char *name;
    // Where the file goes, relative to the private home.
    const char *relative;
    // Reads it; true when nothing was taken from it.
    std::function<bool(const QString &path)> readsNothing;
};

QString packageOf(const QString &entry)
{
    return QFileInfo(entry).path();
}

const Reader kReaders[] = {
    {"a picture", "pictures/photo.png", [](const QString &path) { return ImageCodec::readFileData(path).isEmpty(); }},
    {"a package's info.xml", "data/lib/One.qvxtmp/info.xml",
     [](const QString &path) {
         // Read as a package without metadata.
         OneTemplate::initWithPath(packageOf(path));
         return true;
     }},
    {"a package entry's label", "data/lib/Two.qvximg/info.xml",
     [](const QString &path) {
         return listImageViewItem::labelForPath(packageOf(path) + QStringLiteral("/docz")) == QStringLiteral("Two");
     }},
    {"the user's categories", "categories",
     [](const QString &) {
         // Whatever the user's list, the built-in categories are still read.
         return XMLUtils::getCategoriesDictionary().has_value();
     }},
    {"an album file", "albums/AlbumData.xml", [](const QString &path) { return AlbumFile::read(path).isNull(); }},
    {"a music-library export", "music/Library.xml",
     [](const QString &path) { return iTunesPlaylistReader::initWithPath(path).playlists().isEmpty(); }},
    {"an artwork file", "artwork/cover.itc",
     [](const QString &path) { return ArtworkDecoder::getiTunesImage(path, true).isNull(); }},
    {"a swatch file", "swatches/colours.aco", [](const QString &path) { return ColorSwatchFile::cached(path).isEmpty(); }},
};

} // namespace

TEST(OutsideFiles, WhatIsNotARegularFileIsRefusedAtOnce)
{
    for (const Reader &reader : kReaders) {
        for (const Kind &kind : kKinds) {
            SCOPED_TRACE(std::string(reader.name) + " as " + kind.name);
            // In a child with little memory to spare and a deadline, so that a
            // reader that blocks or reads without end fails only itself.
            const bool passed = TestSupport::passesWithinMemory(qint64(256) << 20, [&] {
                ::alarm(20);
                const QString home = TestSupport::makeTempDir();
                TestSupport::usePrivateHome(home);
                QString path = QDir(home).filePath(QString::fromLatin1(reader.relative));
                if (path.endsWith(QStringLiteral("/categories")))
                    path = XMLUtils::getUserCategoriesDictionaryPath();
                if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()) || !kind.make(path))
                    return false;
                return reader.readsNothing(path);
            });
            EXPECT_TRUE(passed);
        }
    }
}
