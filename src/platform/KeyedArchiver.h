#pragma once

#include "ArchiveObject.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Writes objects in the keyed-archive format ("$archiver" "NSKeyedArchiver",
// "$version" 100000, "$top" with "root", "$objects" with uids), so archives
// stay exchangeable with the stored documents.
class KeyedArchiver {
public:
    // The archive of one root object as a binary property list.
    static QByteArray archivedDataWithRootObject(const ArchiveObject &root);
    // The same archive as a property-list value (for callers that embed it).
    static PlistValue archivedPlistWithRootObject(const ArchiveObject &root);

    // Used by KeyedCoding::encodeWithCoder to write the fields of the object
    // being encoded.
    void encodeObject(const QString &key, const ArchiveObject &object);
    void encodeInt(const QString &key, qint64 value);
    void encodeFloat(const QString &key, float value);
    void encodeDouble(const QString &key, double value);
    void encodeBool(const QString &key, bool value);
    // Raw bytes under a key (NSCoder's encodeBytes:length:forKey:).
    void encodeBytes(const QString &key, const QByteArray &bytes);

    KeyedArchiver(const KeyedArchiver &) = delete;
    KeyedArchiver &operator=(const KeyedArchiver &) = delete;
    ~KeyedArchiver();

private:
    class Private;
    explicit KeyedArchiver(Private *shared, PlistDictionary *current);
    Private *d;
    PlistDictionary *m_current;
};
