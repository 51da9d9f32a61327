/*
 * Opening a location reads its tree of nodes or starts an empty one there, and later calls change
 * only the tree in memory until write() puts it back. _root holds the whole tree and _current one
 * directory inside it: lookups and changes go through _current, while write() starts from _root
 * wherever _current stands. Without a current directory those calls return false or null. Opening
 * again drops the tree together with its unwritten changes.
 */
#include "QarWrapper.h"

#include "FileNodeReader.h"
#include "FileNodeWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {
// Uses lstat, so a symbolic link counts as present even when its target is gone; setUrl() then
// reads it instead of creating a package there.
bool existsAt(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

std::unique_ptr<QarWrapper> QarWrapper::initWithPath(const QString &path)
{
    std::unique_ptr<QarWrapper> wrapper(new QarWrapper);
    wrapper->setPath(path);
    return wrapper;
}

std::unique_ptr<QarWrapper> QarWrapper::initWithUrl(const QUrl &url)
{
    std::unique_ptr<QarWrapper> wrapper(new QarWrapper);
    wrapper->setUrl(url);
    return wrapper;
}

std::unique_ptr<QarWrapper> QarWrapper::initDirectoryWithFileWrappers(const FileNode::Children &children)
{
    return initWithFileWrapper(FileNode::directory(children));
}

// Shares the node with the caller instead of copying it, so changes made here show in the caller's
// tree. _url stays empty, so write() fails with EINVAL.
std::unique_ptr<QarWrapper> QarWrapper::initWithFileWrapper(std::shared_ptr<FileNode> node)
{
    std::unique_ptr<QarWrapper> wrapper(new QarWrapper);
    wrapper->_root = std::move(node);
    wrapper->setRoot();
    return wrapper;
}

void QarWrapper::setPath(const QString &path)
{
    setUrl(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

void QarWrapper::setUrl(const QUrl &url)
{
    _url = url;
    _root.reset();
    _current.reset();
    // Cleaning drops a trailing slash: for "/a/b/" the parent taken below would otherwise be
    // "/a/b", and mkpath would make the package folder itself.
    const QString path = url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    if (path.isEmpty()) {
        _error = FileError::fromCode(EINVAL);
        return;
    }
    // A missing parent folder is made; if that fails, the write below says so.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (existsAt(path)) {
        _root = FileNodeReader::read(path, &_error);
    } else {
        _root = FileNode::directory();
        // A failed write sets _error but keeps the empty root, so entries can still be added and
        // write() tried again.
        FileNodeWriter::writeAtomically(*_root, path, &_error);
    }
    setRoot();
}

QString QarWrapper::getPath() const
{
    return _url.isLocalFile() ? _url.toLocalFile() : QString();
}

void QarWrapper::setRoot()
{
    _current = (_root && _root->isDirectory()) ? _root : nullptr;
}

std::shared_ptr<FileNode> QarWrapper::entry(const QString &key) const
{
    return _current ? _current->child(key) : nullptr;
}

bool QarWrapper::setDirectory(const QString &name)
{
    auto child = entry(name);
    if (!child || !child->isDirectory())
        return false;
    _current = std::move(child);
    return true;
}

bool QarWrapper::addDirectory(const QString &name)
{
    if (!_current)
        return false;
    auto directory = FileNode::directory();
    if (!_current->setChild(name, directory))
        return false;
    _current = std::move(directory);
    return true;
}

bool QarWrapper::activateDirectory(const QString &name)
{
    if (!_current)
        return false;
    // A regular file of that name makes setDirectory() fail, and addDirectory() then replaces it.
    return setDirectory(name) || addDirectory(name);
}

bool QarWrapper::addData(const QByteArray &data, const QString &key)
{
    // QByteArray() is refused, while an empty but non-null array is stored as an empty file.
    if (data.isNull() || !_current)
        return false;
    return _current->setChild(key, FileNode::regularFile(data));
}

QByteArray QarWrapper::readData(const QString &key) const
{
    const auto child = entry(key);
    return child ? child->regularFileContents() : QByteArray();
}

bool QarWrapper::removeKey(const QString &key)
{
    return _current && _current->removeChild(key);
}

bool QarWrapper::isExistFile(const QString &key) const
{
    const auto child = entry(key);
    return child && !child->isDirectory();
}

bool QarWrapper::isExistFolder(const QString &key) const
{
    const auto child = entry(key);
    return child && child->isDirectory();
}

bool QarWrapper::write()
{
    const QString path = getPath();
    if (!_root || path.isEmpty()) {
        _error = FileError::fromCode(EINVAL);
        return false;
    }
    return FileNodeWriter::writeAtomically(*_root, QDir::cleanPath(path), &_error);
}

QString QarWrapper::getErrorDescription() const
{
    if (_error.code == 0)
        return QString();
    // The description goes in last, so a "%1" inside it stays plain text.
    return QStringLiteral("Error: %1, %2").arg(_error.code).arg(_error.description);
}

QByteArray QarWrapper::readData(const QString &path, const QString &key)
{
    return FileNodeReader::readEntry(path, key);
}
