#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

// One node of a package tree held in memory: either a directory, holding its
// children by file name, or a regular file, holding its bytes.
class FileNode {
public:
    using Children = QMap<QString, std::shared_ptr<FileNode>>;
    using UnnamedChildren = QMap<QByteArray, std::shared_ptr<FileNode>>;

    // A directory node; children under names that are not plain file names
    // (see isValidName) and null children are left out.
    static std::shared_ptr<FileNode> directory(const Children &children = {});
    // A regular-file node; null bytes are stored as empty ones.
    static std::shared_ptr<FileNode> regularFile(const QByteArray &contents);

    bool isDirectory() const { return m_isDirectory; }
    bool isRegularFile() const { return !m_isDirectory; }

    // The bytes of a regular file (never null); null for a directory.
    QByteArray regularFileContents() const;
    // The children of a directory; empty for a regular file.
    const Children &fileWrappers() const { return m_children; }
    // The child of that name; null when there is none.
    std::shared_ptr<FileNode> child(const QString &name) const;

    // Puts a node under a name, replacing what was there. False (and nothing
    // changes) for a regular file, a null node or a name that is not a plain
    // file name.
    bool setChild(const QString &name, std::shared_ptr<FileNode> node);
    // Removes the child of that name; false when there is none.
    bool removeChild(const QString &name);

    // Children read from disk under names that are no text (not UTF-8),
    // by the bytes of their names. No key reaches them, but a write puts
    // them back under the same bytes, so that saving a package does not lose
    // what it could not name. False (and nothing changes) for a regular
    // file, a null node or a name that no file system entry can have.
    const UnnamedChildren &unnamedChildren() const { return m_unnamed; }
    bool keepUnnamedChild(const QByteArray &rawName, std::shared_ptr<FileNode> node);

    // Whether a name can stand for an entry: not empty, not "." or "..",
    // and without "/" or NUL.
    static bool isValidName(const QString &name);
    // The same for the bytes of a name on disk.
    static bool isValidRawName(const QByteArray &name);

private:
    FileNode(bool isDirectory, QByteArray contents);

    bool m_isDirectory;
    QByteArray m_contents;
    Children m_children;
    UnnamedChildren m_unnamed;
};
