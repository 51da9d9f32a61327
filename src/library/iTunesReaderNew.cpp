/*
 * Wraps the export reader and reshapes its tracks into dictionaries with a fixed set of keys, so
 * later code need not handle missing entries. A library that could not be read is kept as a null
 * pointer, which both list methods test first. Copies of this reader share one library.
 */
#include "iTunesReaderNew.h"

#include <QDateTime>

iTunesReaderNew::iTunesReaderNew()
    : iTunesReaderNew(iTunesPlaylistReader())
{
}

iTunesReaderNew::iTunesReaderNew(iTunesPlaylistReader library)
{
    if (library.isValid())
        m_library = std::make_shared<const iTunesPlaylistReader>(std::move(library));
}

QStringList iTunesReaderNew::playlists() const
{
    return m_library ? m_library->playlists() : QStringList();
}

PlistArray iTunesReaderNew::tracksForPlaylist(const QString &name) const
{
    PlistArray tracks;
    if (!m_library)
        return tracks;
    for (const PlistValue &item : m_library->tracksForPlaylist(name))
        tracks.append(PlistValue(dictionaryForItem(item)));
    return tracks;
}

PlistDictionary iTunesReaderNew::dictionaryForItem(const PlistValue &item)
{
    PlistDictionary track;
    for (const char *key : {"Name", "Artist", "Album", "Genre"}) {
        const PlistValue value = item.value(QLatin1String(key));
        // A value of another type is not converted: a number under "Name" gives an empty text.
        track.insert(QLatin1String(key), PlistValue(value.isString() ? value.toString() : QString()));
    }
    for (const char *key : {"Size", "Total Time", "Track Number", "Year", "Bit Rate", "Sample Rate"})
        track.insert(QLatin1String(key), PlistValue::integer(item.value(QLatin1String(key)).toInteger()));
    for (const char *key : {"Date Modified", "Date Added"}) {
        const PlistValue value = item.value(QLatin1String(key));
        // The fallback is the moment of this call, so loading the same playlist twice can give
        // different dates.
        track.insert(QLatin1String(key), PlistValue(value.isDate() ? value.toDate() : QDateTime::currentDateTimeUtc()));
    }
    return track;
}
