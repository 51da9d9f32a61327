#pragma once

#include "PlistSerialization.h"

// Encodes property lists, after checking that the value can be written
// faithfully in the chosen format: binary through PlistBinaryWriter, XML
// through PlistXmlWriter.
class PlistWriter {
public:
    // Empty and a logged reason when the value cannot be written.
    static QByteArray write(const PlistValue &plist, PlistSerialization::Format format);
    // Whether a date lies in the range the format's reader takes back: up to
    // PlistSerialization::maximumDateSeconds from the property-list epoch in
    // binary, the years 1 to 9999 in XML.
    static bool writableDate(const QDateTime &date, PlistSerialization::Format format);
    // The text with each unpaired UTF-16 surrogate replaced by U+FFFD: no
    // reader takes one back.
    static QString withoutLoneSurrogates(const QString &text);
};
