/*
 * Reads, merges and extends lists of names kept in two XML property lists. Reads go through
 * readLists, which turns a file's bytes into names by key, and getCategoriesDictionary, which
 * joins the installed file's lists with the user's. Both writing paths load the user's file,
 * change one key in it and hand the whole set to writeUserLists, which replaces that file. Nothing
 * is cached between calls, so a change shows at the next read.
 */
#include "XMLUtils.h"

#include <QRegularExpression>

#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "PlistSerialization.h"
#include "RegularFile.h"
#include "Resources.h"

#include <QFile>

namespace {
// Far more than any list of categories takes.
constexpr qint64 kMostListBytes = qint64(16) * 1024 * 1024;

std::optional<QByteArray> fileBytes(const QString &path)
{
    return RegularFile::read(path, kMostListBytes);
}

std::optional<XMLUtils::CategoryLists> readLists(const QString &path)
{
    const std::optional<QByteArray> bytes = fileBytes(path);
    return bytes ? XMLUtils::categoryListsFromData(*bytes) : std::nullopt;
}

bool writeUserLists(const XMLUtils::CategoryLists &lists)
{
    PlistDictionary dict;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        PlistArray names;
        for (const QString &name : it.value())
            names.append(name);
        dict.insert(it.key(), names);
    }
    const QByteArray data = PlistSerialization::dataFromPropertyList(dict, PlistSerialization::Format::Xml);
    // Empty data means the serialization gave nothing; the test then keeps the user's present file
    // from being overwritten with it.
    return !data.isEmpty() && LibraryFiles::writeAtomically(XMLUtils::getUserCategoriesDictionaryPath(), data);
}
} // namespace

QString XMLUtils::getCategoriesDictionaryPath()
{
    return Resources::pathForResource(LibraryNames::kCategoriesResource, LibraryNames::kXmlType);
}

QString XMLUtils::getUserCategoriesDictionaryPath()
{
    const QString data = LibraryFiles::appDataFolder();
    if (data.isEmpty())
        return QString();
    return data + QLatin1Char('/') + LibraryNames::kCategoriesResource + QLatin1Char('.') + LibraryNames::kXmlType;
}

std::optional<XMLUtils::CategoryLists> XMLUtils::categoryListsFromData(const QByteArray &data)
{
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok || !root.isDictionary())
        return std::nullopt;
    CategoryLists lists;
    const PlistDictionary &dict = root.toDictionary();
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        // An entry that is not an array leaves its key out, while an array without strings keeps
        // the key with an empty list; readList and addCategoryName tell the two apart.
        if (!it.value().isArray())
            continue;
        QStringList names;
        for (const PlistValue &value : it.value().toArray())
            if (value.isString())
                names.append(value.toString());
        lists.insert(it.key(), names);
    }
    return lists;
}

std::optional<XMLUtils::CategoryLists> XMLUtils::getCategoriesDictionary()
{
    std::optional<CategoryLists> lists = readLists(getCategoriesDictionaryPath());
    const std::optional<CategoryLists> added = readLists(getUserCategoriesDictionaryPath());
    if (!added)
        return lists;
    if (!lists)
        lists.emplace();
    // Joined by key: installed A: x with the user's A: y and B: z reads as A: x, y and B: z.
    for (auto it = added->cbegin(); it != added->cend(); ++it)
        (*lists)[it.key()] += it.value();
    return lists;
}

bool XMLUtils::addCategoryName(const QString &key, const QString &name)
{
    if (key.isNull() || name.isNull())
        return false;
    // The key is looked up in the merged lists, so one that only the user's file holds is accepted
    // too.
    const std::optional<CategoryLists> lists = getCategoriesDictionary();
    if (!lists || !lists->contains(key))
        return false;
    // Only the user's own lists are loaded for the change. Writing back the merged ones would
    // store the installed names too, and they would be listed twice at the next read.
    CategoryLists added = readLists(getUserCategoriesDictionaryPath()).value_or(CategoryLists());
    added[key].append(name);
    return writeUserLists(added);
}

bool XMLUtils::addImageCategoryName(const QString &name)
{
    return addCategoryName(LibraryNames::kImageCategories, name);
}

bool XMLUtils::addBundleCategoryName(const QString &name)
{
    return addCategoryName(LibraryNames::kBundleCategories, name);
}

std::optional<QStringList> XMLUtils::readList(const QString &key)
{
    const std::optional<CategoryLists> lists = getCategoriesDictionary();
    if (!lists || !lists->contains(key))
        return std::nullopt;
    return lists->value(key);
}

bool XMLUtils::writeList(const QString &key, const QStringList &list)
{
    if (key.isNull())
        return false;
    // With A and B installed and the list B, C, B, the first B uses up the installed one, so C and
    // the second B become additions; the next read gives A, B, C, B.
    QStringList installed = readLists(getCategoriesDictionaryPath()).value_or(CategoryLists()).value(key);
    QStringList additions;
    for (const QString &name : list) {
        // Each installed name is matched once, so a name the user repeats
        // stays repeated.
        if (!installed.removeOne(name))
            additions.append(name);
    }
    CategoryLists added = readLists(getUserCategoriesDictionaryPath()).value_or(CategoryLists());
    // Replaces the earlier additions of this key and leaves those of other keys as they are.
    added.insert(key, additions);
    return writeUserLists(added);
}

QString XMLUtils::get1TemplateCategory()
{
    const std::optional<QByteArray> bytes = fileBytes(
        Resources::pathForResource(LibraryNames::kFormatCategoriesResource, LibraryNames::kXmlType));
    if (!bytes)
        return QString();
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(*bytes, nullptr, &ok);
    const PlistArray entries = root.value(LibraryNames::kFormatCategories).toArray();
    if (!ok || entries.isEmpty())
        return QString();
    QString name = entries.first().value(LibraryNames::kCategory).toString();
    // The word "and" only: "Standard" keeps its letters.
    static const QRegularExpression word(QStringLiteral("\\band\\b"));
    // Replaces each match, not just the first: "Arts and Crafts and Toys" becomes "Arts & Crafts &
    // Toys".
    return name.isNull() ? name : name.replace(word, QStringLiteral("&"));
}
