#pragma once

#include "PackageInfo.h"

#include <QByteArray>
#include <QString>

// Writing asset packages: a folder "<name>.<ext>" holding the document data
// compressed as "docz" and the metadata "info.xml".
namespace Packages {
// The folder, emptied first when it exists; false when a write failed.
bool write(const QString &folder, const QString &name, const QString &extension, const QByteArray &doc,
           const PackageInfo &info);
// The metadata of an asset of one category and sub-category and its title.
PackageInfo info(const QString &type, const QStringList &categories, const QStringList &subCategories,
                 const QString &title);
// Removes every package of the extension below the folder (keeps the rest).
void removeAll(const QString &folder, const QString &extension);
// A file name made of the title: letters, digits, blanks, '-' and '_'.
QString fileName(const QString &title);
} // namespace Packages
