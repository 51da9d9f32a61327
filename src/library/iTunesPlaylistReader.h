#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the music library's XML export: a property list whose "Playlists"
// array names each playlist and lists its "Playlist Items" by "Track ID",
// and whose "Tracks" dictionary holds each track under its ID's decimal
// text. The export is the user's file, so it is read with the property-list
// reader's limits and a size cap; anything unreadable is an empty library.
class iTunesPlaylistReader {
public:
    // The largest export read (the reader refuses bigger files).
    static constexpr qint64 kMaximumExportBytes = qint64(128) * 1024 * 1024;

    // Reads the export at iTunesPath.
    iTunesPlaylistReader();
    // Reads an export from its bytes (for a given file or the tests).
    static iTunesPlaylistReader initWithData(const QByteArray &data);
    static iTunesPlaylistReader initWithPath(const QString &path);

    // The export's path: the setting "MusicLibraryExportPath" (empty when
    // unset).
    static QString iTunesPath();

    // YES when the export was read as a dictionary.
    bool isValid() const { return m_iTunesData.isDictionary(); }

    // The "Name" of each playlist, in order, except "Podcasts" and
    // "Purchased Music".
    QStringList playlists() const;
    // The tracks of every playlist of that name, in order: each item's
    // "Track ID" looked up in "Tracks"; IDs without a track are skipped.
    PlistArray tracksForPlaylist(const QString &name) const;

private:
    explicit iTunesPlaylistReader(PlistValue data)
        : m_iTunesData(std::move(data))
    {
    }

    PlistValue m_iTunesData;
};
