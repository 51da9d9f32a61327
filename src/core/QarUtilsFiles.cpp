/*
 * Looks up, lists, creates and deletes files and folders, builds and tests paths in the resource
 * folder, and hands out time-based identifiers. Most folder listings go through allEntries; the
 * image scan uses Qt's iterator instead. The resource path functions start from one cleaned folder
 * path, because several of them compare and cut paths as plain text. Extensions come from
 * getFileExtFromPath, without their dot. The only state kept between calls is the last identifier,
 * guarded by a mutex.
 */
#include "QarUtils.h"

#include "Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QStandardPaths>

#include <chrono>
#include <cmath>
#include <limits>

namespace {
// The program's own description, kept in one place.
const QString kAppName = QStringLiteral("Tessaly Labels Pro");
const QString kAppIdentifier = QStringLiteral("com.tessaly.labelspro");

QString resourcePath()
{
    // Cleaning drops a trailing slash and ".." steps, so callers can append "/" themselves and
    // compare prefixes.
    return QDir::cleanPath(Resources::folder());
}

// Everything in a folder, hidden entries included, without "." and "..".
QFileInfoList allEntries(const QString &folderPath)
{
    return QDir(folderPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}
} // namespace

QString QarUtils::getHomeFolder()
{
    return QDir::homePath();
}

// Per-program settings files live in the configuration folder on this system.
QString QarUtils::getHomePreferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Creates the folder when it is missing and gives a null string when that fails. Qt builds the
// path from the organization and application names set on QCoreApplication.
QString QarUtils::getAppSupportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

QString QarUtils::getAppName()
{
    return kAppName;
}

QString QarUtils::getAppIdentifier()
{
    return kAppIdentifier;
}

bool QarUtils::isFileExist(const QString &path)
{
    // A folder at the path counts as existing too; a link whose target is gone does not.
    return !path.isNull() && QFileInfo::exists(path);
}

bool QarUtils::isFolderExist(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool QarUtils::createFolder(const QString &folderPath, const QString &folderName)
{
    const QString path = QDir(folderPath).filePath(folderName);
    // mkpath also creates missing parents. Success is read from the disk afterwards, so a folder
    // that was already there counts as created.
    QDir().mkpath(path);
    return isFolderExist(path);
}

bool QarUtils::createFolderForFilePath(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).path();
    if (!isFolderExist(folder))
        QDir().mkpath(folder);
    return isFolderExist(folder);
}

QString QarUtils::getFileExtFromPath(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz". A name whose only dot comes first, such as ".profile", has no
    // extension. The case is kept as written.
    return dot <= 0 ? QString(QLatin1String("")) : name.mid(dot + 1);
}

// A free path comes back unchanged; when "art.png" is taken, "art(1).png" is tried, then
// "art(2).png" and so on. Nothing is created, so the name is free only at the moment of the check.
QString QarUtils::getNotExistFileName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QString ext = getFileExtFromPath(path);
    const QString stem = ext.isEmpty() ? path : path.left(path.size() - ext.size() - 1);
    for (int counter = 1;; ++counter) {
        // A name without an extension gets no trailing dot.
        QString candidate = QStringLiteral("%1(%2)").arg(stem).arg(counter);
        if (!ext.isEmpty())
            candidate += QLatin1Char('.') + ext;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void QarUtils::deleteFile(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder is removed as a link; removing it recursively would empty the folder it
    // points to.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Linux file systems keep no "extension hidden" attribute: nothing to mark.
void QarUtils::hideFileExtension(const QString &) {}

// Counts files through all levels, and a null ext counts each file. With first set, every level
// stops at its first hit, so the result is 0 or 1.
int QarUtils::existDirectoryFiles(const QString &folderPath, const QString &ext, bool first)
{
    const QFileInfoList entries = allEntries(folderPath);
    const QString wanted = ext.toLower();
    int count = 0;
    for (const QFileInfo &entry : entries) {
        // Hidden files and whole hidden folders are left out of the count, unlike in
        // scanDirectoryFilesExt.
        if (isHidden(entry.fileName()) || (entry.isDir() && entry.isSymLink()))
            continue;
        if (entry.isDir())
            count += existDirectoryFiles(entry.filePath(), ext, first);
        else if (ext.isNull() || getFileExtFromPath(entry.fileName()) == wanted)
            ++count;
        if (first && count > 0)
            break;
    }
    return count;
}

QStringList QarUtils::scanDirectoryFilesExt(const QString &folderPath, const QString &ext)
{
    QStringList files;
    const QFileInfoList entries = allEntries(folderPath);
    const QString wanted = ext.toLower();
    for (const QFileInfo &entry : entries) {
        // Linked folders are not followed: a link back up would never end.
        if (entry.isDir() && entry.isSymLink())
            continue;
        // Folders are searched but not listed themselves; hidden files are listed.
        if (entry.isDir())
            files += scanDirectoryFilesExt(entry.filePath(), ext);
        else if (ext.isNull() || getFileExtFromPath(entry.fileName()).toLower() == wanted)
            files.append(entry.filePath());
    }
    return files;
}

QStringList QarUtils::scanDirectoryFiles(const QString &folderPath)
{
    // The null string turns the extension filter off; an empty one that is not null would pick
    // only files without an extension.
    return scanDirectoryFilesExt(folderPath, QString());
}

QList<QUrl> QarUtils::scanURLIgnoringExtras(const QUrl &location, QList<QUrl> *urlList)
{
    if (location.isEmpty())
        return {};
    QList<QUrl> local;
    // With a caller's list the finds are appended to it, and the returned copy also holds what was
    // in it before.
    QList<QUrl> &result = urlList ? *urlList : local;
    const QString path = location.toLocalFile();
    // Anything but a local folder is taken as it is, without a check of its type; a URL that is
    // not local has an empty path and ends here too.
    if (!QFileInfo(path).isDir()) {
        result.append(location);
        return result;
    }
    QStringList imageTypes;
    // The accepted types follow the image plugins Qt finds at run time.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        imageTypes.append(QString::fromLatin1(format).toLower());
    // Without QDir::Hidden the walk neither lists hidden files nor enters hidden folders.
    QDirIterator it(path, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isDir() && imageTypes.contains(getFileExtFromPath(info.fileName()).toLower()))
            result.append(QUrl::fromLocalFile(info.filePath()));
    }
    return result;
}

QStringList QarUtils::scanFolderFilesByExt(const QString &folderPath)
{
    return scanFolderFilesByExt(folderPath, std::nullopt);
}

QStringList QarUtils::scanFolderFilesByExt(const QString &folderPath, const std::optional<QStringList> &aext)
{
    QStringList names;
    if (!isFolderExist(folderPath))
        return names;
    QStringList wanted;
    for (const QString &ext : aext.value_or(QStringList()))
        wanted.append(ext.toLower());
    const QFileInfoList entries = allEntries(folderPath);
    for (const QFileInfo &entry : entries) {
        const QString ext = getFileExtFromPath(entry.fileName());
        // Without a list the filter is skipped, so the empty wanted list has no effect then.
        if (aext && !wanted.contains(ext.toLower()))
            continue;
        const QString name = entry.fileName();
        // "a.b.png" gives "a.b", and "a.png" beside "a.jpg" gives "a" twice.
        names.append(ext.isEmpty() ? name : name.left(name.size() - ext.size() - 1));
    }
    return names;
}

QString QarUtils::getBandleResoursePath(const QString &folder, const QString &name, const QString &ext)
{
    QString path = resourcePath();
    // QDir::filePath returns an absolute path unchanged, so a leading slash would lose the
    // resource folder; it is cut off first. Null parts are skipped, and whether the result exists
    // is not checked.
    if (!folder.isNull())
        path = QDir(path).filePath(folder.startsWith(QLatin1Char('/')) ? folder.mid(1) : folder);
    if (!name.isNull())
        path = QDir(path).filePath(name);
    if (!ext.isNull())
        path += QLatin1Char('.') + ext;
    return path;
}

QString QarUtils::pathToBandleResoursePath(const QString &path)
{
    QString result = path;
    // The rest keeps its leading slash, as in "/fonts/a.ttf"; a path that does not contain the
    // resource folder comes back unchanged.
    return result.remove(resourcePath());
}

bool QarUtils::isPathIsBandleResoursePath(const QString &path)
{
    // Inside the folder only: neither a neighbour whose name begins with the
    // folder's name nor a ".." step back out of it.
    const QString inside = resourcePath() + QLatin1Char('/');
    return path.startsWith(inside) && QDir::cleanPath(path).startsWith(inside);
}

QString QarUtils::fullPathFromRelativePath(const QString &path, bool *isBundle)
{
    // For a null path isBundle is not written, so the caller must give it a value beforehand.
    if (path.isNull())
        return QString();
    bool flag = false;
    QString result;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The folder of a file at the root is the root itself.
    const QString folder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString bundle = resourcePath();

    // Stored paths are untrusted: a name that climbs out of the resources
    // is never looked up there.
    const auto insideResources = [&bundle](const QString &candidate) {
        return QDir::cleanPath(candidate).startsWith(bundle + QLatin1Char('/'));
    };

    // A bare file name can only mean a resource: the flag is true even when no such file exists,
    // and the result is then null.
    if (folder.isEmpty()) {
        flag = true;
        const QString candidate = bundle + QLatin1Char('/') + fileName;
        if (!fileName.isEmpty() && insideResources(candidate) && QFileInfo::exists(candidate))
            result = candidate;
    } else if (path.startsWith(bundle)) {
        flag = true;
        result = path;
    } else {
        QString relative = folder;
        relative.remove(bundle);
        // "img/a.png" is tried as img/a.png below the resource folder first. Only when nothing is
        // found there does the path come back as given, with the flag false.
        const QString candidate = QDir::cleanPath(bundle + QLatin1Char('/') + relative + QLatin1Char('/') + fileName);
        if (insideResources(candidate) && QFileInfo::exists(candidate)) {
            flag = true;
            result = candidate;
        } else {
            result = path;
        }
    }
    if (isBundle)
        *isBundle = flag;
    return result;
}

double QarUtils::tickCount()
{
    // The mutex and the last value are shared by all threads; the lock covers the comparison and
    // the update, so two callers cannot get the same number. The value starts at 0 in each run.
    static QMutex mutex;
    static double last = 0.0;
    QMutexLocker lock(&mutex);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const double now = std::chrono::duration<double>(since).count();
    // Identifiers never repeat and never go backwards, even when the clock
    // does: past the last one, the next representable double is taken.
    last = now > last ? now : std::nextafter(last, std::numeric_limits<double>::infinity());
    return last;
}
