/*
 * Resolves an absolute path in user space, holding a descriptor for each folder on the way and
 * looking up every name relative to the last one. Names still to be visited wait in a queue; a
 * link puts its target's names at the front, and ".." steps back along the stack of folders. Each
 * folder is checked for its owner when entered and for its write bits when an entry is taken from
 * it. The walk ends with a descriptor of the file, or with -1 and a reason in refusal.
 */
#include "TrustedCodeFile.h"

#include <QFile>

#include <deque>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Bounds the links followed in one walk, so a link that leads back to itself ends in a refusal and
// not an endless loop.
constexpr int kMostLinks = 40;

// Plain data that does not close its descriptor when destroyed, so it can be copied into the
// vector; Walk does the closing.
struct Folder {
    int fd = -1;
    QByteArray path;
    struct stat status {};
};

bool ownedByUs(const struct stat &status)
{
    return status.st_uid == 0 || status.st_uid == ::getuid();
}

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

void splitInto(std::deque<QByteArray> &names, const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    // Going backwards while pushing to the front keeps the order: "a/./b" put before a waiting "c"
    // gives a, b, c. ".." is kept for the walk to handle.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if (!it->isEmpty() && *it != ".")
            names.push_front(*it);
    }
}

// Why an entry reached through folder could be replaced by someone else.
QString unsafeEntry(const Folder &folder, const struct stat &entry)
{
    if (!(folder.status.st_mode & (S_IWGRP | S_IWOTH)))
        return {};
    // In a sticky folder others cannot rename or delete entries they do not own, so mode 1777
    // passes for an entry of root or the user, while 0777 is refused.
    if ((folder.status.st_mode & S_ISVTX) && ownedByUs(entry))
        return {};
    return QStringLiteral("%1 is writable by group or others").arg(shown(folder.path));
}

// Owns the descriptors in m_folders, with the root at the bottom and the current folder on top;
// they are closed as folders are left or when the walk is destroyed.
class Walk {
public:
    ~Walk()
    {
        for (const Folder &folder : m_folders)
            ::close(folder.fd);
    }

    int open(const QByteArray &path, QString *refusal)
    {
        if (!path.startsWith('/')) {
            *refusal = QStringLiteral("%1 is not absolute").arg(shown(path));
            return -1;
        }
        if (!enterRoot(refusal))
            return -1;
        std::deque<QByteArray> names;
        splitInto(names, path);
        int links = 0;
        while (!names.empty()) {
            const QByteArray name = names.front();
            names.pop_front();
            if (name == "..") {
                // The root is never popped, so ".." at the top stays there, as it does in the file
                // system.
                if (m_folders.size() > 1) {
                    ::close(m_folders.back().fd);
                    m_folders.pop_back();
                }
                continue;
            }
            // This reference points into m_folders and is valid only until enterRoot or
            // enterFolder changes the vector; entryPath is a copy for that reason.
            const Folder &folder = m_folders.back();
            const QByteArray entryPath = joined(folder.path, name);
            struct stat entry {};
            // Not following the link here lets it be seen as a link, so that its target is walked
            // name by name under the same checks.
            if (::fstatat(folder.fd, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
                *refusal = QStringLiteral("%1 cannot be read").arg(shown(entryPath));
                return -1;
            }
            if (const QString unsafe = unsafeEntry(folder, entry); !unsafe.isEmpty()) {
                *refusal = unsafe;
                return -1;
            }
            if (S_ISLNK(entry.st_mode)) {
                if (++links > kMostLinks) {
                    *refusal = QStringLiteral("%1 leads through too many links").arg(shown(path));
                    return -1;
                }
                QByteArray target(PATH_MAX, '\0');
                const ssize_t length = ::readlinkat(folder.fd, name.constData(), target.data(), target.size());
                // readlinkat adds no terminator and cuts long targets silently, so a completely
                // filled buffer is treated as a failure.
                if (length <= 0 || length >= target.size()) {
                    *refusal = QStringLiteral("%1 cannot be read").arg(shown(entryPath));
                    return -1;
                }
                target.truncate(length);
                // An absolute target starts again from the root; a relative one continues from the
                // folder holding the link, which is still on top of the stack.
                if (target.startsWith('/') && !enterRoot(refusal))
                    return -1;
                splitInto(names, target);
            } else if (S_ISDIR(entry.st_mode) && !names.empty()) {
                // A folder is entered only when more names follow and a file is opened only as the
                // last name; other combinations, such as a path ending in a folder, are refused.
                if (!enterFolder(name, entry, entryPath, refusal))
                    return -1;
            } else if (S_ISREG(entry.st_mode) && names.empty()) {
                return openFile(name, entry, entryPath, refusal);
            } else {
                *refusal = QStringLiteral("%1 is not a regular file").arg(shown(entryPath));
                return -1;
            }
        }
        *refusal = QStringLiteral("%1 is not a regular file").arg(shown(path));
        return -1;
    }

private:
    bool enterRoot(QString *refusal)
    {
        for (const Folder &folder : m_folders)
            ::close(folder.fd);
        m_folders.clear();
        Folder root;
        root.fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        root.path = "/";
        if (root.fd < 0 || ::fstat(root.fd, &root.status) != 0) {
            if (root.fd >= 0)
                ::close(root.fd);
            *refusal = QStringLiteral("/ cannot be read");
            return false;
        }
        // Pushed before the owner check, so that the destructor closes the descriptor even when
        // the folder is refused.
        m_folders.push_back(root);
        return checkedFolder(refusal);
    }

    bool enterFolder(const QByteArray &name, const struct stat &entry, const QByteArray &path, QString *refusal)
    {
        Folder folder;
        folder.fd = ::openat(m_folders.back().fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        folder.path = path;
        // The name is looked up a second time by openat, so device and inode must match the
        // earlier fstatat; otherwise the entry was exchanged in between.
        if (folder.fd < 0 || ::fstat(folder.fd, &folder.status) != 0 || !sameFile(folder.status, entry)) {
            if (folder.fd >= 0)
                ::close(folder.fd);
            *refusal = QStringLiteral("%1 cannot be read").arg(shown(path));
            return false;
        }
        m_folders.push_back(folder);
        return checkedFolder(refusal);
    }

    bool checkedFolder(QString *refusal) const
    {
        const Folder &folder = m_folders.back();
        if (ownedByUs(folder.status))
            return true;
        *refusal = QStringLiteral("%1 belongs to another user").arg(shown(folder.path));
        return false;
    }

    int openFile(const QByteArray &name, const struct stat &entry, const QByteArray &path, QString *refusal) const
    {
        // O_NONBLOCK keeps the open from hanging if the name has meanwhile become a FIFO; the type
        // is then checked again on the descriptor itself.
        const int fd = ::openat(m_folders.back().fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0 || !sameFile(status, entry) || !S_ISREG(status.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            *refusal = QStringLiteral("%1 cannot be read").arg(shown(path));
            return -1;
        }
        QString unsafe;
        // Owner and mode are read from the open descriptor, not the name. A file with mode 0644 or
        // 0755 passes, one with 0664 is refused.
        if (!ownedByUs(status))
            unsafe = QStringLiteral("%1 belongs to another user").arg(shown(path));
        else if (status.st_mode & (S_IWGRP | S_IWOTH))
            unsafe = QStringLiteral("%1 is writable by group or others").arg(shown(path));
        if (!unsafe.isEmpty()) {
            ::close(fd);
            *refusal = unsafe;
            return -1;
        }
        return fd;
    }

    static bool sameFile(const struct stat &a, const struct stat &b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    std::vector<Folder> m_folders;
};
} // namespace

int TrustedCodeFile::open(const QString &path, QString *refusal)
{
    refusal->clear();
    Walk walk;
    // The folder descriptors close when walk goes out of scope; the returned one stays open and is
    // the caller's to close.
    return walk.open(QFile::encodeName(path), refusal);
}

QByteArray TrustedCodeFile::descriptorPath(int fd)
{
    // Resolves through the calling process's own descriptor table, so the name works only while fd
    // is open there.
    return "/proc/self/fd/" + QByteArray::number(fd);
}
