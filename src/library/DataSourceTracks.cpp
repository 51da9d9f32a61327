/*
 * Serves an array of track dictionaries to Qt views as a table. The order of columnTitles decides
 * the columns, and data() picks the dictionary entry by the title found there, so reordering
 * titles moves the columns with their contents. Setting and sorting both reset the model, which
 * makes views discard their indexes and selection.
 */
#include "DataSourceTracks.h"

#include "TrackListFonts.h"

#include <QCollator>

#include <algorithm>

DataSourceTracks::DataSourceTracks(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QStringList DataSourceTracks::columnTitles()
{
    return {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Time")};
}

void DataSourceTracks::setTracksArray(const PlistArray &tracks)
{
    beginResetModel();
    m_tracksArray = tracks;
    endResetModel();
}

void DataSourceTracks::sortTracks(const QString &key, bool ascending)
{
    QCollator collator;
    // Digits inside text compare as numbers: "Track 2" comes before "Track 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    beginResetModel();
    std::stable_sort(m_tracksArray.begin(), m_tracksArray.end(), [&](const PlistValue &a, const PlistValue &b) {
        // Descending order swaps the operands instead of negating the result. Equal entries then
        // still compare as "not less" both ways, as stable_sort requires.
        const PlistValue left = (ascending ? a : b).value(key);
        const PlistValue right = (ascending ? b : a).value(key);
        if (left.isNumber() && right.isNumber())
            return left.toReal() < right.toReal();
        return collator.compare(left.toString(), right.toString()) < 0;
    });
    endResetModel();
}

QString DataSourceTracks::convertTime(const PlistValue &milliseconds)
{
    const qint64 ms = milliseconds.isString() ? milliseconds.toString().toLongLong() : milliseconds.toInteger();
    // Whole seconds, rounded down and never below zero: 59999 ms gives "0:59", 3725000 ms is 3725
    // s and gives "1:02:05".
    const qint64 s = std::max<qint64>(0, ms / 1000);
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (s < 60)
        return QStringLiteral("0:") + twoDigits(s);
    if (s < 3600)
        return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
    return QString::number(s / 3600) + QLatin1Char(':') + twoDigits(s / 60 % 60) + QLatin1Char(':') + twoDigits(s % 60);
}

int DataSourceTracks::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tracksArray.size());
}

int DataSourceTracks::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnTitles().size());
}

QVariant DataSourceTracks::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tracksArray.size())
        return {};
    if (role == Qt::FontRole)
        return TrackListFonts::smallSystemFont();
    if (role != Qt::DisplayRole)
        return {};
    const PlistValue &track = m_tracksArray.at(index.row());
    const QString title = columnTitles().value(index.column());
    // The one column whose title differs from its text entry: it reads "Name".
    if (title == QLatin1String("Title"))
        return track.value(QStringLiteral("Name")).toString();
    if (title == QLatin1String("Artist") || title == QLatin1String("Album"))
        return track.value(title).toString();
    if (title == QLatin1String("Time"))
        return convertTime(track.value(QStringLiteral("Total Time")));
    return {};
}

QVariant DataSourceTracks::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnTitles().value(section);
    return {};
}
