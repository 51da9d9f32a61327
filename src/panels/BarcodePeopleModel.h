#pragma once

#include "AddressCard.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// The people of the address-card file as one column of names: the first
// name, a blank and the last name, or the organisation when both are
// missing. The cards come from the file the settings name under
// "AddressCardPath", read once per file for the whole run.
class BarcodePeopleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The cards of the file; none when it is not set or cannot be read.
    static QList<AddressCard> peopleOfFile(const QString &path);
    // The name shown for a card.
    static QString displayName(const AddressCard &card);

    // Takes the people of the file (an empty list without one).
    void load(const QString &path);
    const QList<AddressCard> &people() const { return m_people; }
    std::optional<AddressCard> personAt(int row) const;
    // The row of the user's own card (the file's first), -1 without one.
    int ownCardRow() const { return m_people.isEmpty() ? -1 : 0; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<AddressCard> m_people;
};
