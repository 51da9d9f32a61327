#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

QList<QByteArray> FolderListing::names(int dirFd)
{
    QList<QByteArray> names;
    // fdopendir takes ownership of its descriptor: hand it a copy.
    const int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    // A copy shares its position with the original: start from the top.
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}
