/*
 * Shows the names of an ITunesCatalog to Qt views as a flat list with one heading. The model keeps
 * no copy of the rows, so data() asks the catalogue each time.
 */
#include "DataSourceITunes.h"

#include "TrackListFonts.h"

DataSourceITunes::DataSourceITunes(QObject *parent)
    : QAbstractListModel(parent)
{
}

void DataSourceITunes::recalc()
{
    // The reload must stay between these calls, so that views drop their old indexes.
    beginResetModel();
    m_catalog.recalc();
    endResetModel();
}

int DataSourceITunes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_catalog.getCount();
}

QVariant DataSourceITunes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_catalog.getCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_catalog.objectAtIndex(index.row());
    if (role == Qt::FontRole)
        return TrackListFonts::smallSystemFont();
    return {};
}

QVariant DataSourceITunes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Playlists");
    return {};
}
