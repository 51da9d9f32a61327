/*
 * Locates resource files and the folder for the application's own data. folder() works out the
 * base on each call, from the environment first and then from the executable's place.
 * pathForResource() checks the parts of a name before joining them and the file found afterwards.
 * An empty string means failure in all of them.
 */
#include "Resources.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

namespace {
const char *const kFolderVariable = "TESSALY_RESOURCES";

// Stricter than isPlainFolder(): two dots are refused anywhere in a name, so "a..b" fails here but
// passes as a folder step.
bool isPlainName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

bool isPlainFolder(const QString &directory)
{
    if (directory.startsWith(QLatin1Char('/')) || directory.contains(QChar(0)))
        return false;
    const QStringList steps = directory.split(QLatin1Char('/'));
    return !steps.contains(QLatin1String(".."));
}

// Canonical paths have their links resolved, so a link within the folder that leads out of it is
// refused. The added slash keeps "/res" from matching "/resources/x".
bool isInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}
} // namespace

QString Resources::folder()
{
    const QString fromEnvironment = qEnvironmentVariable(kFolderVariable);
    // Taken without a look at whether it exists; a relative value counts from the current
    // directory.
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (!executableFolder.isEmpty()) {
        for (const char *relative : {"/resources", "/../share/tessaly-labels-pro/resources"}) {
            const QString candidate = QDir::cleanPath(executableFolder + QLatin1String(relative));
            if (QFileInfo(candidate).isDir())
                return candidate;
        }
    }
    // The exchange lets one caller through, so the message is logged once even with several
    // threads.
    static std::atomic<bool> logged = false;
    if (!logged.exchange(true))
        Log::write(QStringLiteral("Resources: no resource folder found next to %1").arg(executableFolder));
    return QString();
}

QString Resources::pathForResource(const QString &name, const QString &type)
{
    return pathForResource(name, type, QString());
}

QString Resources::pathForResource(const QString &name, const QString &type, const QString &directory)
{
    if (name.isEmpty() || !isPlainName(name) || !isPlainName(type) || !isPlainFolder(directory))
        return QString();
    const QString base = folder();
    if (base.isEmpty())
        return QString();
    QString path = base;
    if (!directory.isEmpty())
        path += QLatin1Char('/') + directory;
    path += QLatin1Char('/') + name;
    if (!type.isEmpty())
        path += QLatin1Char('.') + type;
    path = QDir::cleanPath(path);
    // Tested on the finished path, since the checks on the parts cannot see links.
    if (!QFileInfo(path).isFile() || !isInside(path, base))
        return QString();
    return path;
}

QString Resources::appDataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath() also succeeds when the folder is already there.
    if (path.isEmpty() || !QDir().mkpath(path)) {
        Log::write(QStringLiteral("Resources: cannot create the data folder \"%1\"").arg(path));
        return QString();
    }
    return path;
}
