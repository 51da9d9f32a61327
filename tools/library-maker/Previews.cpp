#include "Previews.h"

#include "DocElement.h"
#include "LibraryFiles.h"
#include "OneTemplate.h"
#include "PackageFormat.h"
#include "PackageKind.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList packagesBelow(const QString &folder, const QString &extension)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.") + extension}, QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir::cleanPath(it.next()));
    found.sort();
    return found;
}

// Every file below FROM copied to the same place below TO, replacing what
// is there.
void mergeInto(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(source, target))
            std::fprintf(stderr, "could not copy the preview %s\n", qPrintable(target));
    }
}

} // namespace

namespace Previews {

int write(const QString &resources)
{
    // The preview maker stores the previews of the built-in library in the
    // user's preview cache, which mirrors the library folder by folder: it
    // is pointed at a scratch folder here, whose tree then goes into the
    // packages themselves.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 0;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path()));
    const QString cache = LibraryFiles::appDataFolder() + QStringLiteral("/Data/");

    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    int made = 0;
    for (const PackageKind *kind : {&PackageKind::templates(), &PackageKind::shapes(), &PackageKind::images()}) {
        const QString library = QDir::cleanPath(QDir(resources).absolutePath() + kind->builtInFolder);
        for (const QString &path : packagesBelow(library, kind->extension)) {
            QFile::remove(path + QLatin1Char('/') + PackageFormat::kPreview);
            QDir(path + QLatin1Char('/') + PackageFormat::kDesignElements).removeRecursively();
            const OneTemplate::Ptr package = OneTemplate::initWithPath(path);
            if (package && content->createPreview(package.get()))
                ++made;
            else
                std::fprintf(stderr, "no previews for %s\n", qPrintable(path));
        }
        mergeInto(cache + kind->folderName, library);
    }
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    return made;
}

} // namespace Previews
