// Builds a small package folder from the input and reads it back with the
// package reader, entry by entry.
//
// The input is a list of records: a kind byte (0 file, 1 folder, 2 symbolic
// link), a name length byte, the name ("/" separates folders), a content
// length byte and the content (for a link, its target).
#include "FileNode.h"
#include "FileNodeWriter.h"
#include "Log.h"
#include "QarWrapper.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Record {
    uint8_t kind;
    QByteArray name;
    QByteArray content;
};

QList<Record> parseRecords(const uint8_t *data, size_t size)
{
    QList<Record> records;
    size_t at = 0;
    auto take = [&](size_t n) {
        const QByteArray bytes(reinterpret_cast<const char *>(data + at), qsizetype(std::min(n, size - at)));
        at += size_t(bytes.size());
        return bytes;
    };
    while (at + 2 <= size && records.size() < 64) {
        Record record;
        record.kind = data[at++] % 3;
        record.name = take(data[at++]);
        if (at >= size)
            break;
        record.content = take(data[at++]);
        records.append(record);
    }
    return records;
}

// Creates one record under the folder open at rootFd, never through a
// symbolic link made by an earlier record.
void create(int rootFd, const Record &record)
{
    const QList<QByteArray> parts = record.name.split('/');
    int dirFd = ::dup(rootFd);
    for (qsizetype i = 0; i < parts.size() && dirFd >= 0; ++i) {
        const QByteArray &part = parts[i];
        if (part.isEmpty() || part == "." || part == ".." || part.contains('\0'))
            break;
        const bool last = i == parts.size() - 1;
        if (!last || record.kind == 1) {
            ::mkdirat(dirFd, part.constData(), 0755);
            const int next = ::openat(dirFd, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(dirFd);
            dirFd = next;
        } else if (record.kind == 0) {
            const int fd = ::openat(dirFd, part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    0644);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, record.content.constData(), record.content.size());
                ::close(fd);
            }
        } else {
            QByteArray target = record.content;
            target.replace('\0', 'x');
            ::symlinkat(target.constData(), dirFd, part.constData());
        }
    }
    if (dirFd >= 0)
        ::close(dirFd);
}

// Enters the folder at path from the root, as a caller would.
void enter(QarWrapper &wrapper, const QStringList &path)
{
    wrapper.setRoot();
    for (const QString &name : path) {
        if (!wrapper.setDirectory(name))
            std::abort();
    }
}

// Reads every entry of the tree through the package's own operations.
void readAll(QarWrapper &wrapper, const FileNode &directory, QStringList path)
{
    for (auto it = directory.fileWrappers().cbegin(); it != directory.fileWrappers().cend(); ++it) {
        enter(wrapper, path);
        if (it.value()->isDirectory()) {
            if (!wrapper.isExistFolder(it.key()))
                std::abort();
            readAll(wrapper, *it.value(), path + QStringList{it.key()});
        } else if (wrapper.readData(it.key()) != it.value()->regularFileContents()) {
            std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        Log::setSink([](const QString &) {});
        return true;
    }();
    (void)quiet;

    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/fuzz-package-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return 0;
    const QString package = QFile::decodeName(folder) + QStringLiteral("/doc.tlp");
    ::mkdir(QFile::encodeName(package).constData(), 0755);
    const int rootFd = ::open(QFile::encodeName(package).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd >= 0) {
        for (const Record &record : parseRecords(data, size))
            create(rootFd, record);
        ::close(rootFd);
    }

    auto wrapper = QarWrapper::initWithPath(package);
    if (auto root = wrapper->getRoot()) {
        readAll(*wrapper, *root, {});
        for (auto it = root->fileWrappers().cbegin(); it != root->fileWrappers().cend(); ++it) {
            const QByteArray oneShot = QarWrapper::readData(package, it.key());
            if (it.value()->isRegularFile() && oneShot != it.value()->regularFileContents())
                std::abort();
        }
    }

    FileNodeWriter::removeTree(folder);
    return 0;
}
