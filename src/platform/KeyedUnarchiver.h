#pragma once

#include "ArchiveObject.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class KeyedCoding;

// Reads keyed archives. It never trusts its input: only the basic classes and
// the registered ones are decoded, references may not form cycles, and depth
// and size are limited; anything else makes the whole decode fail (null).
class KeyedUnarchiver {
public:
    using Decoder = std::function<std::shared_ptr<const KeyedCoding>(const KeyedUnarchiver &coder)>;

    // Registers the decoder of a class name (the allow-list).
    static void registerClass(const QString &className, Decoder decoder);

    // The root object of an archive given as binary or XML property-list data;
    // ok (when given) tells a decoded null root from a failed decode.
    static ArchiveObject unarchiveObjectWithData(const QByteArray &data, bool *ok = nullptr);
    static ArchiveObject unarchiveObjectWithPlist(const PlistValue &archive, bool *ok = nullptr);

    // Used by decoders to read the fields of the object being decoded. A
    // missing key gives 0, false, empty or null.
    bool containsValueForKey(const QString &key) const;
    ArchiveObject decodeObject(const QString &key) const;
    qint64 decodeInt(const QString &key) const;
    float decodeFloat(const QString &key) const;
    double decodeDouble(const QString &key) const;
    bool decodeBool(const QString &key) const;
    QByteArray decodeBytes(const QString &key) const;
    // Bytes stored either way: inline, or as a data object the key refers to
    // (empty when it refers to something else).
    QByteArray decodeData(const QString &key) const;
    // The class name this object was archived under.
    QString className() const;

    KeyedUnarchiver(const KeyedUnarchiver &) = delete;
    KeyedUnarchiver &operator=(const KeyedUnarchiver &) = delete;
    ~KeyedUnarchiver();

private:
    class Private;
    KeyedUnarchiver(Private *shared, const PlistDictionary *current, QString className);
    Private *d;
    const PlistDictionary *m_current;
    QString m_className;
};

// Registers a decoder when the program starts.
class KeyedCodingRegistration {
public:
    KeyedCodingRegistration(const QString &className, KeyedUnarchiver::Decoder decoder)
    {
        KeyedUnarchiver::registerClass(className, std::move(decoder));
    }
};
