#pragma once

#include <QByteArray>
#include <QString>

// Reading a saved document package from outside the program: the file
// manager hands the thumbnailer whatever path it likes, so the package is
// treated as untrusted.
class Utils {
public:
    // An entry larger than this is refused before any of it is read.
    static constexpr qint64 kMaxEntryBytes = 32LL * 1024 * 1024;

    // The bytes of the entry of that name in the package folder at path;
    // null when the package is missing, is no folder, is a symbolic link,
    // or when the entry is missing, a symbolic link, not a regular file or
    // larger than kMaxEntryBytes.
    static QByteArray readDataFromWraperByKey(const QString &path, const QString &key);
};
