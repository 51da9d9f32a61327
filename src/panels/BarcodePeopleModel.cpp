/*
 * Feeds views a one-column list of names taken from an address-card file. load replaces the rows
 * with what peopleOfFile returns, and data builds a row's text through displayName each time a
 * view asks, so only the cards are stored.
 */
#include "BarcodePeopleModel.h"

#include "VCardReader.h"

#include <QFile>
#include <QHash>

QList<AddressCard> BarcodePeopleModel::peopleOfFile(const QString &path)
{
    // The file is read once for the run; another path is read afresh.
    static QHash<QString, QList<AddressCard>> cache;
    if (path.isEmpty())
        return {};
    if (const auto found = cache.constFind(path); found != cache.constEnd())
        return *found;
    QList<AddressCard> people;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // At most one byte past the limit is read, so a huge file is not loaded whole.
        if (const auto cards = VCardReader::readCards(file.read(VCardReader::MaxFileBytes + 1)))
            people = *cards;
    }
    // A failed read is stored too, as an empty list, so that path is not tried again during the
    // run.
    cache.insert(path, people);
    return people;
}

QString BarcodePeopleModel::displayName(const AddressCard &card)
{
    QString name = card.firstName;
    if (!card.firstName.isEmpty())
        name += u' ';
    name += card.lastName;
    if (name.trimmed().isEmpty())
        return card.organization;
    return name;
}

void BarcodePeopleModel::load(const QString &path)
{
    beginResetModel();
    m_people = peopleOfFile(path);
    endResetModel();
}

std::optional<AddressCard> BarcodePeopleModel::personAt(int row) const
{
    if (row < 0 || row >= m_people.size())
        return std::nullopt;
    return m_people.at(row);
}

int BarcodePeopleModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_people.size());
}

int BarcodePeopleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant BarcodePeopleModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_people.size())
        return {};
    return displayName(m_people.at(index.row()));
}
