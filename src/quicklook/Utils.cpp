#include "Utils.h"

#include "FileNodeReader.h"

#include <QFileInfo>

QByteArray Utils::readDataFromWraperByKey(const QString &path, const QString &key)
{
    const QFileInfo package(path);
    if (package.isSymLink() || !package.isDir())
        return QByteArray();
    // The entry itself is opened without following links.
    return FileNodeReader::readEntry(path, key, kMaxEntryBytes);
}
