/*
 * Decides whether a path may be used by reducing it to its canonical form and comparing that with
 * the canonical allowed roots. The roots are worked out afresh on each call, and the file lookup
 * and the inside test share one check. Resource paths are instead joined and tidied as text,
 * without asking whether the file exists.
 */
#include "ImageFolders.h"

#include "Resources.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool hasParentStep(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    // Whole path parts are compared, so a name such as "a..b" is accepted.
    return parts.contains(QStringLiteral(".."));
}

QString canonicalFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}
} // namespace

QStringList ImageFolders::allowedFolders()
{
    QStringList roots;
    for (const QString &folder : {Resources::folder(), Resources::appDataFolder(), QDir::homePath()}) {
        const QString root = canonicalFolder(folder);
        if (!root.isEmpty() && root != QStringLiteral("/"))
            roots.append(root);
    }
    return roots;
}

QString ImageFolders::resolveInside(const QString &path, const QStringList &roots, bool folders)
{
    if (path.isEmpty() || path.contains(QChar(0)) || hasParentStep(path))
        return QString();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return QString();
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !(QFileInfo(canonical).isFile() || (folders && QFileInfo(canonical).isDir())))
        return QString();
    for (const QString &root : roots) {
        // The added slash keeps sibling names out: with the root /home/ann, /home/anna/a.png does
        // not match. A root itself does not match either.
        if (canonical.startsWith(root + QLatin1Char('/')))
            return canonical;
    }
    return QString();
}

QString ImageFolders::resolve(const QString &path)
{
    return resolveInside(path, allowedFolders());
}

bool ImageFolders::isInside(const QString &path)
{
    return !resolveInside(path, allowedFolders(), true).isEmpty();
}

QString ImageFolders::inResources(const QString &relative)
{
    if (relative.isEmpty() || relative.contains(QChar(0)) || hasParentStep(relative))
        return QString();
    return QDir::cleanPath(Resources::folder() + QLatin1Char('/') + relative);
}
