/*
 * Works out where the asset libraries live, turns names from data into file names, and writes
 * files so that a failure leaves the old one in place. The folder functions only build paths and
 * give a null string when a part is missing. uniqueFileName builds on sanitizedName and adds a
 * digest when cleaning altered the name.
 */
#include "LibraryFiles.h"

#include "PackageFormat.h"
#include "Resources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr qsizetype kMaxNameBytes = 200;
}

QString LibraryFiles::appDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString LibraryFiles::userLibraryFolder(const QString &kindFolderName)
{
    const QString data = appDataFolder();
    if (data.isEmpty() || kindFolderName.isEmpty())
        return QString();
    return data + QStringLiteral("/Data/") + kindFolderName + QLatin1Char('/') + PackageFormat::kUserFolder;
}

QString LibraryFiles::builtInLibraryFolder(const QString &libraryPath)
{
    const QString resources = Resources::folder();
    if (resources.isEmpty())
        return QString();
    return QDir::cleanPath(resources + QLatin1Char('/') + libraryPath);
}

QString LibraryFiles::sanitizedName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    // For example, "../a" loses its second dot and becomes "._a" here; the trimming below then
    // leaves "_a".
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            safe += QLatin1Char('_');
        else if (c == QLatin1Char('.') && safe.endsWith(QLatin1Char('.')))
            continue;
        else
            safe += c;
    }
    const auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    while (!safe.isEmpty() && trimmable(safe.front()))
        safe.remove(0, 1);
    while (!safe.isEmpty() && trimmable(safe.back()))
        safe.chop(1);
    // The limit counts UTF-8 bytes, not characters: 100 letters of two bytes each just fit. A
    // character stored as a surrogate pair is removed with both halves, so no half is left behind.
    while (safe.toUtf8().size() > kMaxNameBytes)
        safe.chop(safe.back().isLowSurrogate() ? 2 : 1);
    return safe;
}

QString LibraryFiles::uniqueFileName(const QString &name)
{
    const QString safe = sanitizedName(name);
    if (safe == name)
        return safe;
    // The digest is taken from the original name: "a/b" and "a:b/" clean to different text, but
    // "a/b" and "a\b" both clean to "a_b" and are told apart by these eight hex digits.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return (safe.isEmpty() ? QStringLiteral("preview") : safe) + QLatin1Char('_') + QString::fromLatin1(digest);
}

bool LibraryFiles::writeAtomically(const QString &path, const QByteArray &data)
{
    // Null data is refused, while empty data that is not null writes an empty file.
    if (path.isEmpty() || data.isNull())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LibraryFiles::isInsideFolder(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // The added slash keeps "/a/bc" from counting as inside "/a/b".
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty()
        && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}
