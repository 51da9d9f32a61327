/*
 * Turns package metadata into a property list and back. Reading parses the bytes, insists on a
 * dictionary at the root and then fetches each key separately, so a list or map of the wrong kind
 * costs only its own field. Writing takes the same keys and leaves out the unset fields. An absent
 * list and an empty one therefore stay distinct through a write and a read.
 */
#include "PackageInfo.h"

#include "PackageFormat.h"
#include "PlistSerialization.h"

namespace {
// No array under the key gives nullopt, while an array without a single string gives an empty
// list.
std::optional<QStringList> stringList(const PlistDictionary &dict, const QString &key)
{
    const PlistArray *array = PlistRead::array(dict, key);
    if (!array)
        return std::nullopt;
    QStringList list;
    for (const PlistValue &value : *array) {
        // The limit counts the strings kept, not the values visited: 5 numbers followed by 1000
        // strings still give all 1000.
        if (list.size() == PackageInfo::kMostListed)
            break;
        if (value.isString())
            list.append(value.toString());
    }
    return list;
}

std::optional<QMap<QString, QString>> stringMap(const PlistDictionary &dict, const QString &key)
{
    const PlistDictionary *inner = PlistRead::dictionary(dict, key);
    if (!inner)
        return std::nullopt;
    QMap<QString, QString> map;
    // A value that is not a string is dropped together with its key, and the map has no limit on
    // its size.
    for (auto it = inner->cbegin(); it != inner->cend(); ++it)
        if (it.value().isString())
            map.insert(it.key(), it.value().toString());
    return map;
}

PlistValue arrayOf(const QStringList &list)
{
    PlistArray array;
    array.reserve(list.size());
    for (const QString &text : list)
        array.append(text);
    return array;
}
} // namespace

std::optional<PackageInfo> PackageInfo::fromData(const QByteArray &data)
{
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok || !root.isDictionary())
        return std::nullopt;
    const PlistDictionary &dict = root.toDictionary();
    PackageInfo info;
    info.categories = stringList(dict, PackageFormat::kCategories);
    info.subCategories = stringList(dict, PackageFormat::kSubCategories);
    info.de = stringList(dict, PackageFormat::kDE);
    info.titles = stringMap(dict, PackageFormat::kTitles);
    PlistRead::string(dict, PackageFormat::kFileName, info.fileName);
    PlistRead::string(dict, PackageFormat::kType, info.type);
    return info;
}

QByteArray PackageInfo::toData() const
{
    PlistDictionary dict;
    if (categories)
        dict.insert(PackageFormat::kCategories, arrayOf(*categories));
    if (subCategories)
        dict.insert(PackageFormat::kSubCategories, arrayOf(*subCategories));
    if (de)
        dict.insert(PackageFormat::kDE, arrayOf(*de));
    if (titles) {
        PlistDictionary map;
        for (auto it = titles->cbegin(); it != titles->cend(); ++it)
            map.insert(it.key(), it.value());
        dict.insert(PackageFormat::kTitles, map);
    }
    // The test is for null and not for empty, so a field set to an empty string is still written.
    if (!fileName.isNull())
        dict.insert(PackageFormat::kFileName, fileName);
    if (!type.isNull())
        dict.insert(PackageFormat::kType, type);
    return PlistSerialization::dataFromPropertyList(dict, PlistSerialization::Format::Xml);
}
