/*
 * Stores an asset as a folder of two files and removes such folders again. Writing replaces the
 * whole package: the old folder goes first, then the compressed document and the metadata are
 * written, and the first step that fails ends it.
 */
#include "Packages.h"

#include "Compression.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace Packages {
namespace {
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too, not only an error.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

bool write(const QString &folder, const QString &name, const QString &extension, const QByteArray &doc,
           const PackageInfo &info)
{
    const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        return false;
    const QByteArray packed = Compression::gzipDeflate(doc);
    return !packed.isEmpty() && writeFile(path + QStringLiteral("/docz"), packed)
           && writeFile(path + QStringLiteral("/info.xml"), info.toData());
}

PackageInfo info(const QString &type, const QStringList &categories, const QStringList &subCategories,
                 const QString &title)
{
    PackageInfo result;
    result.type = type;
    result.categories = categories;
    if (!subCategories.isEmpty())
        result.subCategories = subCategories;
    result.titles = QMap<QString, QString>{{QStringLiteral("English"), title}};
    return result;
}

void removeAll(const QString &folder, const QString &extension)
{
    QDirIterator it(folder, {QStringLiteral("*.") + extension}, QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The paths are collected first, so that no folder is deleted under the running iterator.
    QStringList found;
    while (it.hasNext())
        found.append(it.next());
    for (const QString &path : found)
        QDir(path).removeRecursively();
}

// Other characters are dropped, not replaced: "A/B: 1" becomes "AB 1". Titles that differ only in
// those share a name, and the later package replaces the earlier one in the same folder.
QString fileName(const QString &title)
{
    QString name;
    for (const QChar c : title.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            name.append(c);
    }
    return name;
}
} // namespace Packages
