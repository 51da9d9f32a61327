#pragma once

#include "FileError.h"
#include "FileNode.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

// A directory package: a folder on disk whose entries are files (and
// folders) addressed by name, held as a tree of file nodes in memory.
//
// Opening reads the whole package at once; entries are then added, read and
// removed in the current directory of the tree, and write() puts the whole
// tree back on disk atomically. Entry names are plain file names: names
// with "/", NUL, ".", ".." or nothing at all are refused. Entries on disk
// whose names are no UTF-8 text cannot be reached by a key, but are kept
// and written back with the package.
//
// A package object is used by one thread at a time.
class QarWrapper {
public:
    // Opens the package at a path, creating an empty one when nothing is
    // there. Never null: an unreadable package has no root and keeps the error.
    static std::unique_ptr<QarWrapper> initWithPath(const QString &path);
    static std::unique_ptr<QarWrapper> initWithUrl(const QUrl &url);
    // A package built in memory, without a location.
    static std::unique_ptr<QarWrapper> initDirectoryWithFileWrappers(const FileNode::Children &children);
    // Takes an existing node as the root; a null node (or a regular file)
    // gives a package in which nothing is found and every change is ignored.
    static std::unique_ptr<QarWrapper> initWithFileWrapper(std::shared_ptr<FileNode> node);

    // Opens or creates the package at a location (see initWithPath).
    void setUrl(const QUrl &url);
    void setPath(const QString &path);
    // The path of the location; null for a package built in memory.
    QString getPath() const;

    std::shared_ptr<FileNode> getRoot() const { return _root; }
    // Makes the root the current directory again.
    void setRoot();
    // Enters the child directory of that name; false when there is none.
    bool setDirectory(const QString &name);
    // Replaces any entry of that name by a new empty directory and enters it.
    bool addDirectory(const QString &name);
    // Enters the child directory of that name, creating it when needed.
    bool activateDirectory(const QString &name);

    // Entries of the current directory.
    bool addData(const QByteArray &data, const QString &key);
    // A copy of the bytes of the file of that name; null when there is none.
    QByteArray readData(const QString &key) const;
    bool removeKey(const QString &key);
    bool isExistFile(const QString &key) const;
    bool isExistFolder(const QString &key) const;

    // Writes the whole tree to the location, atomically. On failure the
    // package on disk is left as it was and the error is kept.
    bool write();
    // The error of the last open, create or write; 0 when it succeeded.
    qint64 getErrorCode() const { return _error.code; }
    // Null when there is no error; otherwise "Error: <code>, <description>".
    QString getErrorDescription() const;

    // Reads one entry of the package at a path without keeping a package
    // object; null when the package or the entry is missing or unreadable.
    static QByteArray readData(const QString &path, const QString &key);

    QarWrapper(const QarWrapper &) = delete;
    QarWrapper &operator=(const QarWrapper &) = delete;

private:
    QarWrapper() = default;
    std::shared_ptr<FileNode> entry(const QString &key) const;

    QUrl _url;
    FileError _error;
    std::shared_ptr<FileNode> _root;
    std::shared_ptr<FileNode> _current;
};
