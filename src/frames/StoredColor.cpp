/*
 * Reads a saved colour according to the version that wrote it, changing the field only when a
 * colour was decoded.
 */
#include "StoredColor.h"

#include "AppVersion.h"
#include "Log.h"

void StoredColor::read(const PlistDictionary &dict, const QString &key, qint64 version, const QString &owner,
                       std::optional<MyColor> &field)
{
    const PlistValue value = dict.value(key);
    if (value.isNull())
        return;
    if (version >= AppVersion::kColorDictionaryVersion) {
        // A value that does not decode leaves the field as it was, without a log entry.
        if (auto color = MyColor::initWithProperties(value))
            field = *color;
        return;
    }
    Log::write(QStringLiteral("%1: the colour \"%2\" saved by version %3 is in the old archive form and was not "
                              "read; the default is kept")
                   .arg(owner, key)
                   .arg(version));
}
