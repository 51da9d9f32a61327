#pragma once

#include "AddressCard.h"

#include <QString>

#include <optional>

// Builds the data text of QR symbols from a person of the address book: a
// contact card (vCard 3.0 or plain lines) or one of the content templates
// (web address, e-mail, SMS, MMS, phone call, contact card, video link).
class AddressBookController {
public:
    // Profile 2 picks work labels; any other profile home labels.
    enum { WorkProfile = 2 };

    // Starts with the user's own card (none when the settings name no card).
    AddressBookController();

    const std::optional<AddressCard> &person() const { return _person; }
    void setPerson(const std::optional<AddressCard> &person) { _person = person; }

    // The text of field 1 to 24 with the profile's label; empty when the
    // person, the field or a matching label is missing.
    QString contentsByType(int field, int profile) const;
    // Mode 1: a vCard 3.0 text with escaped values; any other mode: plain lines.
    QString vCardRepresentationOfMode(qint64 mode) const;
    // The content text of template 1 to 7; empty for another number.
    QString templateByType(qint64 templateType, qint64 cardMode) const;

private:
    static QString fieldOf(const AddressCard &card, int field, int profile);

    std::optional<AddressCard> _person;
};
