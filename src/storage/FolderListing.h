#pragma once

#include <QByteArray>
#include <QList>

// The names in a folder, read from an open descriptor of it.
class FolderListing {
public:
    FolderListing() = delete;

    // The names of the entries, "." and ".." left out; empty when the folder
    // cannot be listed. The descriptor stays open and where it was.
    static QList<QByteArray> names(int dirFd);
};
