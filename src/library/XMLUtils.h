#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The category lists: the resource "categories", a dictionary from a key
// ("TemplateCategories", "ImageCategories", ...) to a list of names, and
// the first of the format categories.
//
// The installed resources are read-only: names the user adds go to a copy
// of the user's own ("categories.xml" in the data folder) that holds only
// the added names by key, and every read lists the resource's names of a
// key followed by the user's.
class XMLUtils {
public:
    using CategoryLists = QMap<QString, QStringList>;

    XMLUtils() = delete;

    // The resource's path; null when the program has none.
    static QString getCategoriesDictionaryPath();
    // The path of the user's additions in the data folder; null without one.
    static QString getUserCategoriesDictionaryPath();
    // The lists of the resource with the user's additions; none when neither
    // file can be read.
    static std::optional<CategoryLists> getCategoriesDictionary();
    // The lists held in a property list's bytes: the root dictionary's
    // arrays, strings only; none when the bytes hold no dictionary.
    static std::optional<CategoryLists> categoryListsFromData(const QByteArray &data);

    // Appends the name to the list under the key (a name added twice is
    // listed twice); false, and nothing written, when no list has that key,
    // and false when the user's copy cannot be written.
    static bool addCategoryName(const QString &key, const QString &name);
    static bool addImageCategoryName(const QString &name);
    static bool addBundleCategoryName(const QString &name);

    // The list under the key; none when the lists cannot be read or hold no
    // such key.
    static std::optional<QStringList> readList(const QString &key);
    // Makes the list under the key read as the given one: the names the
    // resource does not list (in their order) become the user's additions
    // for the key. The resource's own names cannot be taken away. False
    // when the user's copy cannot be written.
    static bool writeList(const QString &key, const QStringList &list);

    // The first format category's name with the word "and" written "&"
    // (case-sensitive, never inside a word); null when the resource cannot
    // be read or lists none.
    static QString get1TemplateCategory();
};
