#pragma once

#include "iTunesPlaylistReader.h"

#include <QStringList>

#include <memory>

// The music library as the track-list panel sees it: its playlists and the
// tracks of a playlist as track dictionaries of twelve entries ("Name",
// "Artist", "Album", "Genre", "Size", "Total Time", "Track Number", "Year",
// "Date Modified", "Date Added", "Bit Rate", "Sample Rate"). On Linux the
// library is its XML export, read when the reader is made.
class iTunesReaderNew {
public:
    // Opens the library at the export's path; without one, or when it cannot
    // be read, the library is null and every list empty.
    iTunesReaderNew();
    // Opens an already read library (tests, other paths).
    explicit iTunesReaderNew(iTunesPlaylistReader library);

    const iTunesPlaylistReader *library() const { return m_library.get(); }

    QStringList playlists() const;
    // The track dictionaries of the playlist, in playlist order.
    PlistArray tracksForPlaylist(const QString &name) const;
    // The track dictionary of one track of the export: missing texts are
    // empty, missing numbers 0, missing dates the current date.
    static PlistDictionary dictionaryForItem(const PlistValue &item);

private:
    std::shared_ptr<const iTunesPlaylistReader> m_library;
};
