#pragma once

#include <QString>
#include <QStringList>

// The names and limits of the keyed-archive format shared by the archiver and
// the unarchiver.
namespace KeyedArchiveFormat {
inline const QString archiverKey = QStringLiteral("$archiver");
inline const QString archiverName = QStringLiteral("NSKeyedArchiver");
inline const QString versionKey = QStringLiteral("$version");
inline constexpr qint64 version = 100000;
inline const QString topKey = QStringLiteral("$top");
inline const QString rootKey = QStringLiteral("root");
inline const QString objectsKey = QStringLiteral("$objects");
inline const QString nullObject = QStringLiteral("$null");
inline const QString classKey = QStringLiteral("$class");
inline const QString classNameKey = QStringLiteral("$classname");
inline const QString classesKey = QStringLiteral("$classes");

inline const QString objectsField = QStringLiteral("NS.objects");
inline const QString keysField = QStringLiteral("NS.keys");
inline const QString stringField = QStringLiteral("NS.string");
inline const QString dataField = QStringLiteral("NS.data");
inline const QString bytesField = QStringLiteral("NS.bytes");
inline const QString timeField = QStringLiteral("NS.time");

inline const QString arrayClass = QStringLiteral("NSArray");
inline const QString mutableArrayClass = QStringLiteral("NSMutableArray");
inline const QString dictionaryClass = QStringLiteral("NSDictionary");
inline const QString mutableDictionaryClass = QStringLiteral("NSMutableDictionary");
inline const QString stringClass = QStringLiteral("NSString");
inline const QString mutableStringClass = QStringLiteral("NSMutableString");
inline const QString dataClass = QStringLiteral("NSData");
inline const QString mutableDataClass = QStringLiteral("NSMutableData");
inline const QString dateClass = QStringLiteral("NSDate");
inline const QString rootClass = QStringLiteral("NSObject");

// Object nesting (an array in an array, a field of a coded object) and the
// number of entries in "$objects" an archive may have.
inline constexpr int maximumDepth = 256;
inline constexpr qsizetype maximumObjects = 1 << 20;

// Field keys starting with "$" would collide with the format's own keys, so
// they are written with one more "$" in front.
inline QString escapedKey(const QString &key)
{
    return key.startsWith(QLatin1Char('$')) ? QLatin1Char('$') + key : key;
}
} // namespace KeyedArchiveFormat
