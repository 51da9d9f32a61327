#pragma once

#include "ArchiveObject.h"
#include "AttributedString.h"

#include <QByteArray>

#include <memory>

// Attributed strings to and from keyed archives, with their fonts, colours
// and paragraph styles under the class names and keys of the format, so
// archives stay exchangeable. Decoding through these operations also makes
// sure the text classes are registered with KeyedUnarchiver.
class TextArchiving {
public:
    static ArchiveObject archiveObject(const AttributedString &text);
    // The text of an object decoded from an archive; null when it is not one.
    static std::shared_ptr<AttributedString> attributedString(const ArchiveObject &object);

    // The archive of a text as a binary property list.
    static QByteArray archivedData(const AttributedString &text);
    // The text of an archive; null when the archive is damaged or holds something else.
    static std::shared_ptr<AttributedString> attributedStringWithData(const QByteArray &data);
};
