#pragma once

#include <QString>
#include <QStringList>

// The folders an image file may be read from: the program's resources, the
// user's data folder and the user's home. Paths that come from a document
// or a package are untrusted: they are resolved (symbolic links followed)
// and refused unless they end up inside one of these folders.
class ImageFolders {
public:
    ImageFolders() = delete;

    // The canonical form of path when it names an existing file inside an
    // allowed folder; null otherwise (no path, a ".." step, outside, missing).
    static QString resolve(const QString &path);
    // The path that relative names inside the resource folder, under the
    // folder's own name; null when it has a ".." step.
    static QString inResources(const QString &relative);
    // Whether path names an existing file or folder inside an allowed folder.
    static bool isInside(const QString &path);

    static QStringList allowedFolders();

private:
    static QString resolveInside(const QString &path, const QStringList &roots, bool folders = false);
};
