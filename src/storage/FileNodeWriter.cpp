#include "FileNodeWriter.h"

#include "FolderListing.h"
#include "Log.h"
#include "ScopedFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {
constexpr int kMaxDepth = 64;
// A write puts the new package together in a hidden folder beside the old
// one: "." + the package's name + this + six letters or digits (mkdtemp's).
constexpr char kNewFolderInfix[] = ".new-";
constexpr qsizetype kNewFolderRandomLength = 6;

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

int writeChildren(int dirFd, const FileNode &node, int depth);

// Writes one child under the bytes of its name into an open folder.
// Returns 0 or the errno of the failure.
int writeChild(int dirFd, const QByteArray &name, const FileNode &child, int depth)
{
    if (!FileNode::isValidRawName(name))
        return EINVAL;
    if (child.isDirectory()) {
        if (::mkdirat(dirFd, name.constData(), 0755) != 0)
            return errno;
        ScopedFd fd(::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.isValid())
            return errno;
        return writeChildren(fd.get(), child, depth + 1);
    }
    ScopedFd fd(::openat(dirFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.isValid())
        return errno;
    if (!writeAll(fd.get(), child.regularFileContents()) || ::fsync(fd.get()) != 0)
        return errno ? errno : EIO;
    return 0;
}

// Writes the children of a directory node, those without a name too, into
// an open, empty folder and flushes everything to the disk. Returns 0 or the
// errno of the failure.
int writeChildren(int dirFd, const FileNode &node, int depth)
{
    if (depth > kMaxDepth)
        return ELOOP;
    const FileNode::Children &children = node.fileWrappers();
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        if (!FileNode::isValidName(it.key()))
            return EINVAL;
        if (const int error = writeChild(dirFd, QFile::encodeName(it.key()), *it.value(), depth))
            return error;
    }
    const FileNode::UnnamedChildren &unnamed = node.unnamedChildren();
    for (auto it = unnamed.cbegin(); it != unnamed.cend(); ++it) {
        if (const int error = writeChild(dirFd, it.key(), *it.value(), depth))
            return error;
    }
    return ::fsync(dirFd) == 0 ? 0 : errno;
}

int removeOne(const char *path, const struct stat *, int type, struct FTW *)
{
    return (type == FTW_DP ? ::rmdir(path) : ::unlink(path)) == 0 ? 0 : -1;
}

void removeLeftover(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && !FileNodeWriter::removeTree(path))
        Log::write(QStringLiteral("Could not remove the old package copy %1").arg(QFile::decodeName(path)));
}

// What the names of the folders writes to the package whose name is base
// put together start with.
QByteArray newFolderPrefix(const QByteArray &base)
{
    return '.' + base + kNewFolderInfix;
}

bool isRandomPart(QByteArrayView part)
{
    return part.size() == kNewFolderRandomLength && std::all_of(part.cbegin(), part.cend(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Whether a name is that of a folder some write to a package puts together:
// the prefix that package's folders start with, then the random letters.
bool isNewFolderName(QByteArrayView name, QByteArrayView prefix)
{
    return name.startsWith(prefix) && isRandomPart(name.sliced(prefix.size()));
}

// The package a name of such a folder was put together for, whatever its
// name: "." + the package's name + the infix + the random letters. Empty
// when the name is no such folder's.
QByteArrayView packageOfNewFolder(QByteArrayView name)
{
    const qsizetype infix = qsizetype(sizeof(kNewFolderInfix)) - 1;
    if (name.size() <= 1 + infix + kNewFolderRandomLength || !name.startsWith('.'))
        return {};
    const QByteArrayView tail = name.last(infix + kNewFolderRandomLength);
    if (!tail.startsWith(kNewFolderInfix) || !isRandomPart(tail.sliced(infix)))
        return {};
    return name.sliced(1, name.size() - 1 - tail.size());
}

// The names in an open folder that are those of folders writes to the
// package whose name is base put together.
QList<QByteArray> newFolderNames(int dirFd, const QByteArray &base)
{
    QList<QByteArray> names = FolderListing::names(dirFd);
    const QByteArray prefix = newFolderPrefix(base);
    names.removeIf([&prefix](const QByteArray &name) { return !isNewFolderName(name, prefix); });
    return names;
}

// Removes the folder of that name in the open folder at parent when it is a
// leftover: a real folder (no link), ours, and held by no write under way
// (a write holds its folder locked while it runs).
void removeIfLeftover(int parentFd, const QByteArray &parent, const QByteArray &name)
{
    ScopedFd fd(::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid())
        return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    const QByteArray path = parent + '/' + name;
    if (FileNodeWriter::removeTree(path))
        Log::write(QStringLiteral("Removed what an interrupted save left: %1").arg(QFile::decodeName(path)));
    else
        Log::write(QStringLiteral("Could not remove what an interrupted save left: %1").arg(QFile::decodeName(path)));
}

// Puts the folder at fresh in place of what stands at target. Afterwards
// fresh names what stood at target before (when something did). Returns 0
// or the errno of the failure, in which case target is unchanged.
int swapIntoPlace(const QByteArray &fresh, const QByteArray &target, const QByteArray &aside, bool *oldAtFresh)
{
    *oldAtFresh = false;
    struct stat st;
    if (::lstat(target.constData(), &st) != 0) {
        if (errno != ENOENT)
            return errno;
        return ::rename(fresh.constData(), target.constData()) == 0 ? 0 : errno;
    }
    if (::renameat2(AT_FDCWD, fresh.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
        *oldAtFresh = true;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // The file system cannot exchange: move the old one aside, put the new
    // one in, and bring the old one back if that fails.
    if (::rename(target.constData(), aside.constData()) != 0)
        return errno;
    if (::rename(fresh.constData(), target.constData()) != 0) {
        const int error = errno;
        if (::rename(aside.constData(), target.constData()) != 0)
            Log::write(QStringLiteral("Could not put the old package back from %1").arg(QFile::decodeName(aside)));
        return error;
    }
    return 0;
}

// Where a write to path lands: a symbolic link standing there (or a chain of
// them) is followed to what it names, so that the link itself stays. Null
// when the links run in a circle.
QString followLinks(const QString &path)
{
    QString at = QDir::cleanPath(path);
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(at);
        if (!info.isSymLink())
            return at;
        at = QDir::cleanPath(info.symLinkTarget());
    }
    return QString();
}

void syncFolder(const QString &path)
{
    ScopedFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isValid())
        ::fsync(fd.get());
}

// Removes the folders that writes to the package named base in the folder
// parent left behind when they were cut short.
void removeLeftoversBeside(const QString &parent, const QString &base)
{
    const QByteArray parentBytes = QFile::encodeName(parent);
    ScopedFd parentFd(::open(parentBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.isValid())
        return;
    for (const QByteArray &name : newFolderNames(parentFd.get(), QFile::encodeName(base)))
        removeIfLeftover(parentFd.get(), parentBytes, name);
}
} // namespace

void FileNodeWriter::removeLeftoversIn(const QString &folder, const QList<QByteArray> &extensions)
{
    const QByteArray folderBytes = QFile::encodeName(folder);
    ScopedFd folderFd(::open(folderBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isValid())
        return;
    for (const QByteArray &name : FolderListing::names(folderFd.get())) {
        const QByteArrayView package = packageOfNewFolder(name);
        const bool ours = std::any_of(extensions.cbegin(), extensions.cend(), [package](const QByteArray &extension) {
            return package.size() > extension.size() + 1 && package.endsWith(extension)
                && package[package.size() - extension.size() - 1] == '.';
        });
        if (ours)
            removeIfLeftover(folderFd.get(), folderBytes, name);
    }
}

void FileNodeWriter::removeLeftovers(const QString &path)
{
    const QString location = path.isEmpty() ? QString() : followLinks(path);
    if (location.isEmpty())
        return;
    const QFileInfo target(location);
    removeLeftoversBeside(target.absolutePath(), target.fileName());
}

bool FileNodeWriter::writeAtomically(const FileNode &root, const QString &path, FileError *error)
{
    auto fail = [error](int code) {
        if (error)
            *error = FileError::fromCode(code ? code : EIO);
        return false;
    };
    if (!root.isDirectory() || path.isEmpty())
        return fail(EINVAL);

    const QString location = followLinks(path);
    if (location.isEmpty())
        return fail(ELOOP);
    const QFileInfo target(location);
    const QString parent = target.absolutePath();
    const QString base = target.fileName();
    removeLeftoversBeside(parent, base);
    QByteArray fresh = QFile::encodeName(parent) + '/' + newFolderPrefix(QFile::encodeName(base))
        + QByteArray(kNewFolderRandomLength, 'X');
    if (!::mkdtemp(fresh.data()))
        return fail(errno);
    ::chmod(fresh.constData(), 0755);

    // Locked until this write is over, so that no one takes the new folder
    // for a leftover while it is written (where the file system has no
    // locks, it stays unlocked).
    ScopedFd freshFd(::open(fresh.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    int code = freshFd.isValid() ? 0 : errno;
    if (code == 0) {
        ::flock(freshFd.get(), LOCK_EX | LOCK_NB);
        code = writeChildren(freshFd.get(), root, 0);
    }
    if (code != 0) {
        removeLeftover(fresh);
        return fail(code);
    }

    // Only used when the file system cannot exchange two names at once.
    const QByteArray aside = fresh + ".old";
    bool oldAtFresh = false;
    code = swapIntoPlace(fresh, QFile::encodeName(target.absoluteFilePath()), aside, &oldAtFresh);
    if (code != 0) {
        removeLeftover(fresh);
        return fail(code);
    }
    syncFolder(parent);
    if (oldAtFresh)
        removeLeftover(fresh);
    removeLeftover(aside);
    if (error)
        *error = FileError();
    return true;
}

bool FileNodeWriter::removeTree(const QByteArray &path)
{
    // Children first, never crossing a symbolic link or into another file system.
    return ::nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}
