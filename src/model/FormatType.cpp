/*
 * Looks up project formats in a property-list resource. The dictionary getter parses the resource
 * into a static cache and both lookups start from it, so a repeated lookup costs a path query and
 * a file date check instead of a parse. Entries are tried in file order and the first match wins.
 * A missing file, a value of the wrong kind or an unknown name ends in empty fields, not in an
 * error.
 */
#include "FormatType.h"

#include "PlistSerialization.h"
#include "Resources.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {
const QString kListKey = QStringLiteral("FormatTypes");
const QString kTypeKey = QStringLiteral("type");

// The resource read last, kept until the resource file changes.
struct Cache {
    // Guards the fields below; the path and date of the current resource are worked out before it
    // is taken.
    std::mutex mutex;
    QString path;
    QDateTime modified;
    PlistValue dictionary;
};

QString entryText(const PlistDictionary &entry, const char *key)
{
    QString text;
    PlistRead::string(entry, QString::fromLatin1(key), text);
    return text;
}
} // namespace

PlistValue FormatType::getFormatTypeDictionary()
{
    static Cache cache;
    const QString path = Resources::pathForResource(QStringLiteral("formattypes"), QStringLiteral("xml"));
    const QDateTime modified = QFileInfo(path).lastModified();
    std::lock_guard lock(cache.mutex);
    if (path != cache.path || modified != cache.modified) {
        cache.path = path;
        cache.modified = modified;
        // Path and date are stored and the old value dropped before the file is opened, so a
        // failed read gives null, never the previous file's data, and is not retried until the
        // path or date changes.
        cache.dictionary = PlistValue();
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
            const PlistValue value = PlistSerialization::propertyListWithData(file.readAll());
            if (value.isDictionary())
                cache.dictionary = value;
        }
    }
    return cache.dictionary;
}

FormatType FormatType::getFormatType(const QString &name)
{
    FormatType format;
    const PlistValue root = getFormatTypeDictionary();
    if (!root.isDictionary())
        return format;
    const PlistArray *entries = PlistRead::array(root.toDictionary(), kListKey);
    if (!entries)
        return format;
    for (const PlistValue &value : *entries) {
        if (!value.isDictionary())
            continue;
        const PlistDictionary &entry = value.toDictionary();
        // A null name takes the first dictionary entry; an empty name that is not null is still
        // compared.
        if (!name.isNull() && entryText(entry, "type") != name)
            continue;
        format._title = entryText(entry, "type");
        format._imagePath = entryText(entry, "image");
        format._imgBackPath = entryText(entry, "templateback");
        format._imgForePath = entryText(entry, "templatefore");
        format._previewType = entryText(entry, "templatepreview");
        format._previewParam = entryText(entry, "previewparam");
        if (const PlistArray *names = PlistRead::array(entry, QStringLiteral("designElements"))) {
            for (const PlistValue &item : *names) {
                if (item.isString())
                    format._de.append(item.toString());
            }
        }
        break;
    }
    return format;
}

QString FormatType::get1FormatType()
{
    const PlistValue root = getFormatTypeDictionary();
    if (!root.isDictionary())
        return QString();
    const PlistArray *entries = PlistRead::array(root.toDictionary(), kListKey);
    // Looks at the very first entry only, where getFormatType() skips entries that are not
    // dictionaries: with a string first and a dictionary second, this gives null and
    // getFormatType() gives the second.
    if (!entries || entries->isEmpty() || !entries->first().isDictionary())
        return QString();
    QString type;
    PlistRead::string(entries->first().toDictionary(), kTypeKey, type);
    return type;
}
