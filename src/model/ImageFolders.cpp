#include "ImageFolders.h"

#include "Resources.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool hasParentStep(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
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

QString ImageFolders::resolveInside(const QString &path, const QStringList &roots)
{
    if (path.isEmpty() || path.contains(QChar(0)) || hasParentStep(path))
        return QString();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return QString();
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return QString();
    for (const QString &root : roots) {
        if (canonical.startsWith(root + QLatin1Char('/')))
            return canonical;
    }
    return QString();
}

QString ImageFolders::resolve(const QString &path)
{
    return resolveInside(path, allowedFolders());
}

QString ImageFolders::resolveInResources(const QString &relative)
{
    const QString root = canonicalFolder(Resources::folder());
    if (root.isEmpty() || relative.isEmpty())
        return QString();
    QString rest = relative;
    if (!rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    return resolveInside(Resources::folder() + rest, {root});
}
