/*
 * Loads a package folder into a FileNode tree by walking it depth first through open descriptors,
 * or fetches a single file from it. TreeReader alternates between readFolder, which lists a
 * folder, and readEntry, which sorts each entry by type and recurses into subfolders. One budget
 * of bytes and entries is shared by the whole walk, so it shrinks across all levels. An error code
 * travels up through the int references, and the first failure discards the partly built tree.
 */
#include "FileNodeReader.h"

#include "Log.h"
#include "ScopedFd.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// What is left of the limits while one package is read.
struct Budget {
    qint64 bytes;
    qint64 entries;
};

// Reads an open regular file whole, failing when it outgrows the budget. A
// file whose size already exceeds the budget is refused without reading it.
bool readWhole(int fd, Budget &budget, QByteArray &out, int &error)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return false;
    }
    // Equality passes: with 100 bytes left, a file of 100 is read and one of 101 is refused.
    if (st.st_size > budget.bytes) {
        error = EFBIG;
        return false;
    }
    // Starts empty rather than null, so that callers can tell an empty file from a failed read.
    QByteArray contents("");
    contents.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0)
            break;
        // The file may grow after fstat, so the bytes really read are checked again and charged to
        // the budget chunk by chunk.
        if (n > budget.bytes) {
            error = EFBIG;
            return false;
        }
        budget.bytes -= n;
        contents.append(buffer, n);
    }
    out = contents;
    return true;
}

// Opens the entry of that name in an open folder as a regular file, never
// through a symbolic link and never blocking on a pipe.
ScopedFd openRegularFile(int dirFd, const QByteArray &name)
{
    // O_NONBLOCK keeps the open from waiting for a writer on a pipe. The type is then checked on
    // the descriptor itself, so the object checked is the one that gets read.
    ScopedFd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ScopedFd();
    return fd;
}

// Serves one read: the budget and the limit message are never reset.
class TreeReader {
public:
    TreeReader(const FileNodeReader::Limits &limits, const QString &root)
        : m_limits(limits), m_budget{limits.maxTotalBytes, limits.maxEntries}, m_root(root)
    {
    }

    // Which limit the package exceeds, in words; null when the read did not
    // fail on a limit.
    QString limitExceeded() const { return m_limitExceeded; }

    std::shared_ptr<FileNode> readFolder(int dirFd, int depth, int &error)
    {
        // The package folder itself has depth 0, so with a limit of 64 a folder at depth 64 is
        // still read and one at 65 fails.
        if (depth > m_limits.maxDepth) {
            error = ELOOP;
            m_limitExceeded = QStringLiteral("Its folders are nested more than %1 levels deep.").arg(m_limits.maxDepth);
            return nullptr;
        }
        // fdopendir takes ownership of its descriptor: hand it a copy.
        const int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
        DIR *dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            error = errno;
            // Once fdopendir succeeds, closedir closes this descriptor; before that it has to be
            // closed by hand.
            if (listFd >= 0)
                ::close(listFd);
            return nullptr;
        }
        auto node = FileNode::directory();
        bool ok = true;
        while (ok) {
            // readdir returns null both at the end and on an error, and only errno tells them
            // apart, so it is cleared before each call.
            errno = 0;
            const dirent *entry = ::readdir(dir);
            if (!entry) {
                if (errno != 0) {
                    error = errno;
                    ok = false;
                }
                break;
            }
            ok = readEntry(dirFd, QByteArray(entry->d_name), depth, *node, error);
        }
        ::closedir(dir);
        return ok ? node : nullptr;
    }

private:
    bool readEntry(int dirFd, const QByteArray &rawName, int depth, FileNode &parent, int &error)
    {
        if (rawName == "." || rawName == "..")
            return true;
        // The name counts as text only if encoding it again gives the same bytes. Bytes that are
        // not valid UTF-8 do not survive the round trip, and the entry then goes to
        // keepUnnamedChild.
        const QString name = QFile::decodeName(rawName);
        // An entry whose name is no text is kept by the bytes of its name.
        const bool named = QFile::encodeName(name) == rawName && FileNode::isValidName(name);
        const auto attach = [&](std::shared_ptr<FileNode> child) {
            return named ? parent.setChild(name, std::move(child)) : parent.keepUnnamedChild(rawName, std::move(child));
        };
        // Charged before the type is known, so skipped links and pipes count as well. With a limit
        // of 2, the third entry fails the read.
        if (--m_budget.entries < 0) {
            error = EFBIG;
            m_limitExceeded = QStringLiteral("It holds more than %1 files and folders.").arg(m_limits.maxEntries);
            return false;
        }
        struct stat st;
        if (::fstatat(dirFd, rawName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            error = errno;
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            Log::write(QStringLiteral("Package entry skipped, symbolic links are not followed: %1 in %2")
                           .arg(name, m_root));
            return true;
        }
        if (S_ISDIR(st.st_mode)) {
            // The entry may have been replaced since fstatat; O_DIRECTORY and O_NOFOLLOW make the
            // open fail if it is now a file or a link.
            ScopedFd fd(::openat(dirFd, rawName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!fd.isValid()) {
                error = errno;
                return false;
            }
            auto child = readFolder(fd.get(), depth + 1, error);
            return child && attach(child);
        }
        if (S_ISREG(st.st_mode)) {
            ScopedFd fd = openRegularFile(dirFd, rawName);
            QByteArray contents;
            if (!fd.isValid()) {
                error = errno ? errno : EIO;
                return false;
            }
            if (!readWhole(fd.get(), m_budget, contents, error)) {
                // Other errors keep limitExceeded null, so the caller reports the system's text
                // for them.
                if (error == EFBIG)
                    m_limitExceeded =
                        QStringLiteral("Its files take more than %1 together.")
                            .arg(QLocale().formattedDataSize(m_limits.maxTotalBytes, 0,
                                                             QLocale::DataSizeTraditionalFormat));
                return false;
            }
            return attach(FileNode::regularFile(contents));
        }
        Log::write(QStringLiteral("Package entry skipped, not a file or folder: %1 in %2").arg(name, m_root));
        return true;
    }

    const FileNodeReader::Limits m_limits;
    Budget m_budget;
    QString m_root;
    QString m_limitExceeded;
};
} // namespace

std::shared_ptr<FileNode> FileNodeReader::read(const QString &path, FileError *error, const Limits &limits)
{
    int code = 0;
    std::shared_ptr<FileNode> root;
    // The package location itself is the caller's choice and may be a link;
    // nothing below it is followed.
    ScopedFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TreeReader reader(limits, path);
    if (!fd.isValid())
        code = errno;
    else
        root = reader.readFolder(fd.get(), 0, code);
    // A null tree must not come with code 0, which FileError takes as success.
    if (!root && code == 0)
        code = EIO;
    if (error) {
        *error = FileError::fromCode(root ? 0 : code);
        // Words naming the limit replace the general errno text; the code stays EFBIG or ELOOP.
        if (!root && !reader.limitExceeded().isNull())
            error->description = reader.limitExceeded();
    }
    return root;
}

QByteArray FileNodeReader::readEntry(const QString &path, const QString &name)
{
    return readEntry(path, name, Limits().maxTotalBytes);
}

QByteArray FileNodeReader::readEntry(const QString &path, const QString &name, qint64 maxBytes)
{
    if (!FileNode::isValidName(name))
        return QByteArray();
    ScopedFd dirFd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.isValid())
        return QByteArray();
    ScopedFd fd = openRegularFile(dirFd.get(), QFile::encodeName(name));
    // readWhole looks only at the bytes; the entry count plays no part here.
    Budget budget{maxBytes, 1};
    QByteArray contents;
    int error = 0;
    if (!fd.isValid() || !readWhole(fd.get(), budget, contents, error))
        return QByteArray();
    return contents;
}
