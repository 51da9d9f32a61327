#pragma once

#include "PlistSerialization.h"

// Encodes property lists, after checking that the value can be written
// faithfully in the chosen format: binary through PlistBinaryWriter, XML
// through libplist.
class PlistWriter {
public:
    // Empty and a logged reason when the value cannot be written.
    static QByteArray write(const PlistValue &plist, PlistSerialization::Format format);
    // Whether a date lies in the range both formats write: whole seconds from
    // the property-list epoch that fit 32 bits signed (about 1933 to 2069).
    static bool writableDate(const QDateTime &date);
};
