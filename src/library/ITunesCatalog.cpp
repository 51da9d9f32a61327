/*
 * Reads the playlist names on construction and replaces the whole list at each later readCatalog,
 * logging the library path first.
 */
#include "ITunesCatalog.h"

#include "iTunesReaderNew.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcMusicLibrary, "tessaly.library.music")
}

ITunesCatalog::ITunesCatalog()
{
    readCatalog();
}

void ITunesCatalog::readCatalog()
{
    qCInfo(lcMusicLibrary, "%s", qPrintable(iTunesPlaylistReader::iTunesPath()));
    m_catalogArray = iTunesReaderNew().playlists();
}
