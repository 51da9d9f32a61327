#pragma once

#include <QStringList>

// The playlist names of the music library, read when the catalogue is made.
class ITunesCatalog {
public:
    ITunesCatalog();

    QStringList catalogArray() const { return m_catalogArray; }
    // Logs the export's path and takes the playlist names of the library.
    void readCatalog();
    void recalc() { readCatalog(); }
    int getCount() const { return int(m_catalogArray.size()); }
    // The name at the index; empty outside the list.
    QString objectAtIndex(int index) const { return m_catalogArray.value(index); }

private:
    QStringList m_catalogArray;
};
