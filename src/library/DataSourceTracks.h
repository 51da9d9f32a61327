#pragma once

#include "PlistValue.h"

#include <QAbstractTableModel>
#include <QStringList>

// The tracks outline's rows: the track dictionaries shown, flat and not
// editable. The columns are titled "Title", "Artist", "Album" and "Time";
// a column shows the entry its title names ("Time" as convertTime of
// "Total Time").
class DataSourceTracks : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSourceTracks(QObject *parent = nullptr);

    static QStringList columnTitles();

    PlistArray tracksArray() const { return m_tracksArray; }
    void setTracksArray(const PlistArray &tracks);

    // Sorts the tracks in place by the key ("Name", "Total Time", "Artist",
    // "Album"): numbers as numbers, anything else as text; equal entries keep
    // their order.
    void sortTracks(const QString &key, bool ascending);

    // Milliseconds as "m:ss", "h:mm:ss", or "0:ss" under a minute.
    static QString convertTime(const PlistValue &milliseconds);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PlistArray m_tracksArray;
};
