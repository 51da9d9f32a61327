#pragma once

#include <QImage>
#include <QStringList>

// The music library's album artwork: the "itc" files under the folder of
// the setting "MusicArtworkFolder".
class iTunesReader {
public:
    iTunesReader() = default;

    static QString artworkFolder();
    // Lists the artwork files (extension "itc" in any letter case); YES when
    // there is one.
    bool loadiTunesData();
    bool isInitedData() const { return m_inited; }
    // The files, listed first when the list is empty.
    QStringList imagesList();
    static bool isiTunesInstalled();
    // The artwork file's picture (see ArtworkDecoder), fitted within bound
    // when that is valid.
    static QImage getiTunesImage(const QString &path, bool big, const QSize &bound = QSize());

private:
    QStringList m_iTunesData;
    bool m_inited = false;
};
