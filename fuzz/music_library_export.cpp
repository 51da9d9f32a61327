// Feeds arbitrary bytes to the music-library export reader and lists every
// playlist's tracks as the track-list panel would.
#include "iTunesAnimationView.h"
#include "iTunesReaderNew.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const iTunesReaderNew reader(iTunesPlaylistReader::initWithData(bytes));
    for (const QString &name : reader.playlists()) {
        const PlistArray tracks = reader.tracksForPlaylist(name);
        iTunesAnimationView::linesForTracks(tracks, 15);
    }
    return 0;
}
