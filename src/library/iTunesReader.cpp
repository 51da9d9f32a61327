/*
 * Finds the artwork files of the configured folder and keeps their paths. imagesList scans on
 * first use and reuses the result as long as it holds a file; an empty result is scanned for again
 * on the next call.
 */
#include "iTunesReader.h"

#include "ArtworkDecoder.h"
#include "QarUtils.h"
#include "UserDefaults.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcArtwork, "tessaly.library.artwork")
}

QString iTunesReader::artworkFolder()
{
    return UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("MusicArtworkFolder"));
}

bool iTunesReader::loadiTunesData()
{
    const QString folder = artworkFolder();
    m_iTunesData = folder.isEmpty() ? QStringList() : QarUtils::scanDirectoryFilesExt(folder, QStringLiteral("itc"));
    // Set even when nothing was found: it records that a scan ran, not that it gave files.
    m_inited = true;
    qCDebug(lcArtwork, "itunes count: %lld", qlonglong(m_iTunesData.size()));
    return !m_iTunesData.isEmpty();
}

QStringList iTunesReader::imagesList()
{
    if (m_iTunesData.isEmpty())
        loadiTunesData();
    return m_iTunesData;
}

bool iTunesReader::isiTunesInstalled()
{
    const QString folder = artworkFolder();
    return !folder.isEmpty() && QarUtils::existDirectoryFiles(folder, QStringLiteral("itc"), true) > 0;
}

QImage iTunesReader::getiTunesImage(const QString &path, bool big, const QSize &bound)
{
    return ArtworkDecoder::getiTunesImage(path, big, bound);
}
