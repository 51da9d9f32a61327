#include "LibraryLeftovers.h"

#include "FileNodeWriter.h"
#include "FolderListing.h"
#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "Log.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "ScopedFd.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Library folders nest folders of packages; deeper ones are not ours.
constexpr int kMaxDepth = 16;
// A file is written under its name, "." and this many letters, then renamed.
constexpr qsizetype kWrittenRandomLength = 6;

const PackageKind *const kKinds[] = {&PackageKind::templates(), &PackageKind::shapes(), &PackageKind::images()};

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether name is that of the file the file fileName is written to before
// it is renamed into place.
bool isWrittenFileName(QByteArrayView name, QByteArrayView fileName)
{
    return name.size() == fileName.size() + 1 + kWrittenRandomLength && name.startsWith(fileName)
        && name[fileName.size()] == '.' && std::all_of(name.cend() - kWrittenRandomLength, name.cend(), isLetter);
}

ScopedFd openFolder(int parentFd, const QByteArray &name)
{
    return ScopedFd(::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool isRealFolder(int parentFd, const QByteArray &name)
{
    struct stat st;
    return ::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Removes, in the open folder at path, the files the files named were being
// written to: regular files of this user only.
void removeWrittenFiles(int dirFd, const QString &path, const QList<QByteArray> &fileNames)
{
    for (const QByteArray &name : FolderListing::names(dirFd)) {
        if (std::none_of(fileNames.cbegin(), fileNames.cend(),
                         [&name](const QByteArray &fileName) { return isWrittenFileName(name, fileName); }))
            continue;
        struct stat st;
        if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid())
            continue;
        const QString file = path + QLatin1Char('/') + QFile::decodeName(name);
        if (::unlinkat(dirFd, name.constData(), 0) == 0)
            Log::write(QStringLiteral("Removed what an interrupted library write left: %1").arg(file));
        else
            Log::write(QStringLiteral("Could not remove what an interrupted library write left: %1").arg(file));
    }
}

QList<QByteArray> packageExtensions()
{
    QList<QByteArray> extensions;
    for (const PackageKind *kind : kKinds)
        extensions.append(kind->extension.toUtf8());
    return extensions;
}

bool isPackageName(const QByteArray &name, const QList<QByteArray> &extensions)
{
    return std::any_of(extensions.cbegin(), extensions.cend(), [&name](const QByteArray &extension) {
        return name.size() > extension.size() + 1 && name.endsWith('.' + extension);
    });
}

// Walks the open library folder at path: the leftovers of packages saved
// whole in every folder, those of the files written into every package.
void removeFromLibraryFolder(int dirFd, const QString &path, int depth)
{
    const QList<QByteArray> extensions = packageExtensions();
    FileNodeWriter::removeLeftoversIn(path, extensions);
    static const QList<QByteArray> packageFiles{PackageFormat::kInfo.toUtf8(), PackageFormat::kPreview.toUtf8()};
    for (const QByteArray &name : FolderListing::names(dirFd)) {
        if (name.startsWith('.') || !isRealFolder(dirFd, name))
            continue;
        const ScopedFd child = openFolder(dirFd, name);
        if (!child.isValid())
            continue;
        const QString childPath = path + QLatin1Char('/') + QFile::decodeName(name);
        if (isPackageName(name, extensions))
            removeWrittenFiles(child.get(), childPath, packageFiles);
        else if (depth < kMaxDepth)
            removeFromLibraryFolder(child.get(), childPath, depth + 1);
    }
}
} // namespace

void LibraryLeftovers::removeFromDataFolder()
{
    const QString data = LibraryFiles::appDataFolder();
    if (!data.isEmpty())
        removeFrom(data);
}

void LibraryLeftovers::removeFrom(const QString &dataFolder)
{
    const ScopedFd data(::open(QFile::encodeName(dataFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data.isValid())
        return;
    const QByteArray categories = (LibraryNames::kCategoriesResource + QLatin1Char('.') + LibraryNames::kXmlType).toUtf8();
    removeWrittenFiles(data.get(), dataFolder, {categories});
    const ScopedFd libraries = openFolder(data.get(), QByteArrayLiteral("Data"));
    if (!libraries.isValid())
        return;
    for (const PackageKind *kind : kKinds) {
        const QByteArray name = QFile::encodeName(kind->folderName);
        if (const ScopedFd library = openFolder(libraries.get(), name); library.isValid())
            removeFromLibraryFolder(library.get(), dataFolder + QStringLiteral("/Data/") + kind->folderName, 0);
    }
}
