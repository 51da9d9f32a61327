#include "ArchiveObject.h"

namespace {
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
} // namespace

ArchiveObject::ArchiveObject(const PlistValue &value)
{
    switch (value.kind()) {
    case PlistValue::Kind::Null:
        break;
    case PlistValue::Kind::Array: {
        Array array;
        array.reserve(value.toArray().size());
        for (const PlistValue &item : value.toArray())
            array.append(ArchiveObject(item));
        m_object = std::make_shared<Array>(std::move(array));
        break;
    }
    case PlistValue::Kind::Dictionary: {
        Dictionary dictionary;
        const PlistDictionary &dict = value.toDictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it)
            dictionary.insert(it.key(), ArchiveObject(it.value()));
        m_object = std::make_shared<Dictionary>(std::move(dictionary));
        break;
    }
    default:
        m_object = value;
        break;
    }
}

ArchiveObject::ArchiveObject(const Array &array) : m_object(std::make_shared<Array>(array)) {}

ArchiveObject::ArchiveObject(const Dictionary &dictionary)
    : m_object(std::make_shared<Dictionary>(dictionary))
{
}

ArchiveObject::ArchiveObject(std::shared_ptr<const KeyedCoding> object)
{
    if (object)
        m_object = std::move(object);
}

ArchiveObject::Kind ArchiveObject::kind() const
{
    return static_cast<Kind>(m_object.index());
}

PlistValue ArchiveObject::value() const
{
    return kind() == Kind::Value ? std::get<PlistValue>(m_object) : PlistValue();
}

const ArchiveObject::Array &ArchiveObject::array() const
{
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

PlistValue ArchiveObject::toPlist() const
{
    switch (kind()) {
    case Kind::Value:
        return value();
    case Kind::Array: {
        PlistArray result;
        result.reserve(array().size());
        for (const ArchiveObject &item : array()) {
            PlistValue converted = item.toPlist();
            if (converted.isNull())
                return PlistValue();
            result.append(converted);
        }
        return PlistValue(result);
    }
    case Kind::Dictionary: {
        PlistDictionary result;
        const Dictionary &dict = dictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            PlistValue converted = it.value().toPlist();
            if (converted.isNull())
                return PlistValue();
            result.insert(it.key(), converted);
        }
        return PlistValue(result);
    }
    case Kind::Null:
    case Kind::Coded:
        break;
    }
    return PlistValue();
}
