/*
 * Turns the library export into playlist names and track lists. Construction runs as a chain from
 * the setting's path to the file's bytes to a parsed value, and a failure along it ends in a null
 * value, for which isValid is false and both lists are empty. The queries walk the parsed value
 * afresh on each call.
 */
#include "iTunesPlaylistReader.h"

#include "PlistSerialization.h"
#include "RegularFile.h"
#include "UserDefaults.h"

#include <QFile>

namespace {
const QString kMusicLibraryExportPathKey = QStringLiteral("MusicLibraryExportPath");

// Playlists the library makes for itself and the reader leaves out.
bool isLeftOutPlaylist(const QString &name)
{
    return name == QLatin1String("Podcasts") || name == QLatin1String("Purchased Music");
}
} // namespace

iTunesPlaylistReader::iTunesPlaylistReader()
    : iTunesPlaylistReader(initWithPath(iTunesPath()))
{
}

iTunesPlaylistReader iTunesPlaylistReader::initWithData(const QByteArray &data)
{
    bool ok = false;
    PlistValue value = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    // A property list may also have an array or a plain text as its root. Those parse well but are
    // refused, so a valid reader holds a dictionary.
    if (!ok || !value.isDictionary())
        return iTunesPlaylistReader(PlistValue());
    return iTunesPlaylistReader(std::move(value));
}

iTunesPlaylistReader iTunesPlaylistReader::initWithPath(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMaximumExportBytes);
    return bytes ? initWithData(*bytes) : iTunesPlaylistReader(PlistValue());
}

QString iTunesPlaylistReader::iTunesPath()
{
    return UserDefaults::standardUserDefaults().stringForKey(kMusicLibraryExportPathKey);
}

QStringList iTunesPlaylistReader::playlists() const
{
    QStringList names;
    for (const PlistValue &playlist : m_iTunesData.value(QStringLiteral("Playlists")).toArray()) {
        const QString name = playlist.value(QStringLiteral("Name")).toString();
        if (!isLeftOutPlaylist(name))
            names.append(name);
    }
    return names;
}

// Collects the IDs first, then looks each one up. Repeats are kept: a track listed twice is
// returned twice.
PlistArray iTunesPlaylistReader::tracksForPlaylist(const QString &name) const
{
    QList<qint64> ids;
    for (const PlistValue &playlist : m_iTunesData.value(QStringLiteral("Playlists")).toArray()) {
        if (!playlist.isDictionary() || playlist.value(QStringLiteral("Name")).toString() != name)
            continue;
        for (const PlistValue &item : playlist.value(QStringLiteral("Playlist Items")).toArray()) {
            const PlistValue id = item.value(QStringLiteral("Track ID"));
            if (id.isNumber())
                ids.append(id.toInteger());
        }
    }
    const PlistValue tracks = m_iTunesData.value(QStringLiteral("Tracks"));
    PlistArray found;
    for (const qint64 id : ids) {
        // The dictionary's keys are text, so the number 1234 is looked up as "1234".
        const PlistValue track = tracks.value(QString::number(id));
        if (track.isDictionary())
            found.append(track);
    }
    return found;
}
