#pragma once

#include "FileError.h"
#include "FileNode.h"

#include <QString>

#include <memory>

// Reads a package folder from disk into a tree of file nodes, all at once.
//
// The reader stays inside the folder: symbolic links are not followed but
// skipped (and logged), as are entries that are neither regular files nor
// folders. Entries whose names are no UTF-8 text are read too and kept by
// the bytes of their names (see FileNode::unnamedChildren). What it reads is
// capped, so a hostile package cannot exhaust the memory: a file larger than
// what is left of the cap is refused before any of it is read.
class FileNodeReader {
public:
    struct Limits {
        qint64 maxTotalBytes = qint64(1) << 30; // 1 GiB of file contents
        qint64 maxEntries = 100000;
        int maxDepth = 64;
    };

    // The folder at path with everything below it; null with *error set
    // when it cannot be read (ENOTDIR when a regular file stands there,
    // EFBIG when it exceeds the limits of size or entries, ELOOP when its
    // folders are nested deeper than the limit; a limit exceeded is named in
    // the description).
    static std::shared_ptr<FileNode> read(const QString &path, FileError *error, const Limits &limits);
    static std::shared_ptr<FileNode> read(const QString &path, FileError *error) { return read(path, error, Limits()); }

    // The bytes of the regular file of that name directly inside the folder
    // at path; null when there is no such file or it cannot be read.
    static QByteArray readEntry(const QString &path, const QString &name);
    // The same, refusing a file of more than maxBytes bytes before reading it.
    static QByteArray readEntry(const QString &path, const QString &name, qint64 maxBytes);
};
