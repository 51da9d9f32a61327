/*
 * Builds and edits an in-memory tree of folders and files. Children that have a text name and
 * those known only by raw bytes sit in two separate maps, and both insertion methods check the
 * node and name before they touch their map. Nodes are shared pointers, so a tree keeps its
 * children alive.
 */
#include "FileNode.h"

#include "Log.h"

FileNode::FileNode(bool isDirectory, QByteArray contents)
    : m_isDirectory(isDirectory), m_contents(std::move(contents))
{
}

std::shared_ptr<FileNode> FileNode::directory(const Children &children)
{
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<FileNode> node(new FileNode(true, QByteArray()));
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        // A refused child is logged and dropped, while the others are still added.
        if (!node->setChild(it.key(), it.value()))
            Log::write(QStringLiteral("Package entry left out: \"%1\"").arg(it.key()));
    }
    return node;
}

std::shared_ptr<FileNode> FileNode::regularFile(const QByteArray &contents)
{
    // An empty but non-null array keeps a null result of regularFileContents reserved for
    // directories.
    return std::shared_ptr<FileNode>(new FileNode(false, contents.isNull() ? QByteArray("") : contents));
}

QByteArray FileNode::regularFileContents() const
{
    return m_isDirectory ? QByteArray() : m_contents;
}

std::shared_ptr<FileNode> FileNode::child(const QString &name) const
{
    return m_children.value(name);
}

bool FileNode::setChild(const QString &name, std::shared_ptr<FileNode> node)
{
    if (!m_isDirectory || !node || !isValidName(name))
        return false;
    m_children.insert(name, std::move(node));
    return true;
}

bool FileNode::keepUnnamedChild(const QByteArray &rawName, std::shared_ptr<FileNode> node)
{
    if (!m_isDirectory || !node || !isValidRawName(rawName))
        return false;
    m_unnamed.insert(rawName, std::move(node));
    return true;
}

bool FileNode::removeChild(const QString &name)
{
    return m_children.remove(name) > 0;
}

bool FileNode::isValidName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool FileNode::isValidRawName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}
