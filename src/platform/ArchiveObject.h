#pragma once

#include "PlistValue.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <variant>

class KeyedCoding;

// One object of a keyed archive: nothing ($null), a plain value (string,
// data, number: NSString, NSData, NSNumber), an array or a dictionary of
// objects (NSArray, NSDictionary), or an object of a class that codes itself
// (KeyedCoding).
class ArchiveObject {
public:
    enum class Kind { Null, Value, Array, Dictionary, Coded };
    using Array = QList<ArchiveObject>;
    using Dictionary = QMap<QString, ArchiveObject>;

    ArchiveObject() = default;
    // Strings, data and numbers become plain values; plist arrays and
    // dictionaries become arrays and dictionaries of objects, one object for
    // each container the value shares.
    ArchiveObject(const PlistValue &value);
    ArchiveObject(const Array &array);
    ArchiveObject(const Dictionary &dictionary);
    ArchiveObject(std::shared_ptr<const KeyedCoding> object);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    // The plain value (null for other kinds).
    PlistValue value() const;
    const Array &array() const;
    const Dictionary &dictionary() const;
    std::shared_ptr<const KeyedCoding> coded() const;

    // The coded object as a class of the caller's, or null.
    template <class T>
    std::shared_ptr<const T> as() const
    {
        return std::dynamic_pointer_cast<const T>(coded());
    }

    // The object back as a property-list value when it holds only plain
    // values, arrays and dictionaries, and stands for no more values than a
    // property list may hold (PlistSerialization::maximumObjects, shared ones
    // counted each time); null otherwise. Shared objects stay shared.
    PlistValue toPlist() const;

    // What an array, dictionary or coded object shares with its copies (null
    // for other kinds): equal pointers are one object.
    const void *sharedObject() const;

private:
    std::variant<std::monostate, PlistValue, std::shared_ptr<Array>, std::shared_ptr<Dictionary>,
                 std::shared_ptr<const KeyedCoding>>
        m_object;
};
