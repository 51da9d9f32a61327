/*
 * Turns property lists into archive objects and back while keeping shared containers shared. Both
 * directions recurse through the containers with a map from a container's address to its finished
 * result, so a container met again is reused instead of converted again. The map lives for one
 * conversion, as the addresses mean nothing once the source is gone. Copies of an object point to
 * the same array, dictionary or coded object.
 */
#include "ArchiveObject.h"

#include "PlistSerialization.h"

#include <QHash>

namespace {
// The accessors return references, so a call on an object of another kind needs an empty array
// that outlives the call.
const ArchiveObject::Array &emptyArray()
{
    static const ArchiveObject::Array empty;
    return empty;
}

const ArchiveObject::Dictionary &emptyDictionary()
{
    static const ArchiveObject::Dictionary empty;
    return empty;
}

// Converts shared containers once each, so that a value sharing its parts
// level after level stays as small as it is.
ArchiveObject fromPlist(const PlistValue &value, QHash<const void *, ArchiveObject> &done)
{
    // A value without a shared container is a leaf. The constructor used here then takes its plain
    // branch and does not come back to this function.
    const void *shared = value.sharedContainer();
    if (!shared)
        return ArchiveObject(value);
    // With a list holding one inner list twice, repeated over 20 levels, this lookup keeps the
    // work at about 20 conversions instead of a million.
    const auto found = done.constFind(shared);
    if (found != done.cend())
        return *found;
    ArchiveObject result;
    if (value.isArray()) {
        ArchiveObject::Array array;
        array.reserve(value.toArray().size());
        for (const PlistValue &item : value.toArray())
            array.append(fromPlist(item, done));
        result = ArchiveObject(array);
    } else {
        ArchiveObject::Dictionary dictionary;
        const PlistDictionary &dict = value.toDictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it)
            dictionary.insert(it.key(), fromPlist(it.value(), done));
        result = ArchiveObject(dictionary);
    }
    done.insert(shared, result);
    return result;
}

// The property list of a shared object with the number of values it stands
// for, children included.
struct Converted {
    PlistValue value;
    // Counts a shared child once for each place it appears. An array of three strings weighs 4,
    // and a dictionary holding that array twice weighs 1 + 4 + 4 = 9.
    qint64 weight = 0;
};

Converted toPlistShared(const ArchiveObject &object, QHash<const void *, Converted> &done)
{
    const void *shared = object.sharedObject();
    if (shared) {
        const auto found = done.constFind(shared);
        if (found != done.cend())
            return *found;
    }
    Converted result;
    switch (object.kind()) {
    case ArchiveObject::Kind::Value:
        return {object.value(), 1};
    case ArchiveObject::Kind::Array: {
        PlistArray array;
        array.reserve(object.array().size());
        result.weight = 1;
        for (const ArchiveObject &item : object.array()) {
            const Converted converted = toPlistShared(item, done);
            // The limit is tested after each child, so the sum cannot run away: a finished child
            // is itself within the limit.
            result.weight += converted.weight;
            // One child that cannot be converted makes its container null, and so on up to the
            // outermost object.
            if (converted.value.isNull() || result.weight > PlistSerialization::maximumObjects)
                return {};
            array.append(converted.value);
        }
        result.value = PlistValue(array);
        break;
    }
    case ArchiveObject::Kind::Dictionary: {
        PlistDictionary dictionary;
        result.weight = 1;
        const ArchiveObject::Dictionary &dict = object.dictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            const Converted converted = toPlistShared(it.value(), done);
            result.weight += converted.weight;
            if (converted.value.isNull() || result.weight > PlistSerialization::maximumObjects)
                return {};
            dictionary.insert(it.key(), converted.value);
        }
        result.value = PlistValue(dictionary);
        break;
    }
    case ArchiveObject::Kind::Null:
    case ArchiveObject::Kind::Coded:
        return {};
    }
    // Only arrays and dictionaries reach this point, so the key is a real address. Failures are
    // not recorded, since the first one ends the whole conversion.
    done.insert(shared, result);
    return result;
}
} // namespace

ArchiveObject::ArchiveObject(const PlistValue &value)
{
    // A null value falls through both branches and leaves the object of kind Null, not a Value
    // holding null.
    if (value.sharedContainer()) {
        QHash<const void *, ArchiveObject> done;
        *this = fromPlist(value, done);
    } else if (!value.isNull()) {
        m_object = value;
    }
}

ArchiveObject::ArchiveObject(const Array &array) : m_object(std::make_shared<Array>(array)) {}

ArchiveObject::ArchiveObject(const Dictionary &dictionary)
    : m_object(std::make_shared<Dictionary>(dictionary))
{
}

ArchiveObject::ArchiveObject(std::shared_ptr<const KeyedCoding> object)
{
    // An empty pointer leaves the kind at Null, so an object of kind Coded has something to point
    // to.
    if (object)
        m_object = std::move(object);
}

ArchiveObject::Kind ArchiveObject::kind() const
{
    // The variant's alternatives must stand in the same order as the enumerators of Kind; adding
    // or moving one means changing both.
    return static_cast<Kind>(m_object.index());
}

PlistValue ArchiveObject::value() const
{
    return kind() == Kind::Value ? std::get<PlistValue>(m_object) : PlistValue();
}

const ArchiveObject::Array &ArchiveObject::array() const
{
    // The reference points into the shared array and is good only while some copy of this object
    // exists.
    return kind() == Kind::Array ? *std::get<std::shared_ptr<Array>>(m_object) : emptyArray();
}

const ArchiveObject::Dictionary &ArchiveObject::dictionary() const
{
    return kind() == Kind::Dictionary ? *std::get<std::shared_ptr<Dictionary>>(m_object) : emptyDictionary();
}

std::shared_ptr<const KeyedCoding> ArchiveObject::coded() const
{
    return kind() == Kind::Coded ? std::get<std::shared_ptr<const KeyedCoding>>(m_object) : nullptr;
}

const void *ArchiveObject::sharedObject() const
{
    switch (kind()) {
    case Kind::Array:
        return std::get<std::shared_ptr<Array>>(m_object).get();
    case Kind::Dictionary:
        return std::get<std::shared_ptr<Dictionary>>(m_object).get();
    case Kind::Coded:
        return std::get<std::shared_ptr<const KeyedCoding>>(m_object).get();
    default:
        return nullptr;
    }
}

PlistValue ArchiveObject::toPlist() const
{
    QHash<const void *, Converted> done;
    return toPlistShared(*this, done).value;
}
