#pragma once

#include "ITunesCatalog.h"

#include <QAbstractListModel>

// The playlists outline's rows: the catalogue's names, flat, not editable,
// in the small system font.
class DataSourceITunes : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DataSourceITunes(QObject *parent = nullptr);

    const ITunesCatalog &catalog() const { return m_catalog; }
    // Reads the catalogue again.
    void recalc();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ITunesCatalog m_catalog;
};
