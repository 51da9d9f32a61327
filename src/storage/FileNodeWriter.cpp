#include "FileNodeWriter.h"

#include "Log.h"
#include "ScopedFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>

namespace {
constexpr int kMaxDepth = 64;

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
} // namespace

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
    QByteArray fresh = QFile::encodeName(parent + QStringLiteral("/.") + base + QStringLiteral(".new-XXXXXX"));
    if (!::mkdtemp(fresh.data()))
        return fail(errno);
    ::chmod(fresh.constData(), 0755);

    int code = 0;
    {
        ScopedFd fd(::open(fresh.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        code = fd.isValid() ? writeChildren(fd.get(), root, 0) : errno;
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
