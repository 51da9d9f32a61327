/*
 * Plain value types with no behaviour beyond comparison: an entry starts with the label Other and
 * empty strings until it is filled in.
 */
#pragma once

#include <QList>
#include <QString>

// One person of the address book: single-valued properties and labelled
// multi-valued ones (addresses, phones, e-mail and web addresses).
struct AddressCard {
    // Fax numbers have labels of their own, so a search for Home or Work does not match a HomeFax
    // or WorkFax entry.
    enum class Label { Other, Home, Work, Mobile, HomeFax, WorkFax };

    struct LabeledValue {
        Label label = Label::Other;
        QString value;
        bool operator==(const LabeledValue &) const = default;
    };
    struct Address {
        Label label = Label::Other;
        QString street;
        QString city;
        QString state;
        QString zip;
        QString country;
        bool operator==(const Address &) const = default;
    };

    QString title; // name prefix
    QString firstName;
    QString lastName;
    QString firstNamePhonetic;
    QString lastNamePhonetic;
    QString middleName;
    QString nickname;
    QString suffix;
    QString organization;
    QString jobTitle;
    QString department;
    QString note;
    QList<Address> addresses;
    QList<LabeledValue> phones;
    QList<LabeledValue> emails;
    QList<LabeledValue> urls;

    // Compares member by member, and the lists in order: the same two phones in another order make
    // a different card.
    bool operator==(const AddressCard &) const = default;
};
