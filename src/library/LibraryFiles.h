#pragma once

#include <QByteArray>
#include <QString>

// The folders of the asset libraries and the rules for the files they
// write: names taken from data made safe, every file written beside and
// renamed into place.
class LibraryFiles {
public:
    LibraryFiles() = delete;

    // The user's data folder (its own packages, the preview cache, its copy
    // of the category lists), not created; null when the system names none.
    static QString appDataFolder();
    // The user's folder of packages of a kind: <data folder>/Data/<kind
    // folder name>/Custom.fld; null without a data folder.
    static QString userLibraryFolder(const QString &kindFolderName);
    // The built-in library folder under the resources ("/Data/Templates").
    static QString builtInLibraryFolder(const QString &libraryPath);

    // A name from data made fit to be one file name: control characters
    // dropped, "/" and "\" turned into "_", runs of dots shortened to one,
    // no dot or blank at either end, at most 200 bytes of UTF-8. Empty when
    // nothing is left.
    static QString sanitizedName(const QString &name);
    // sanitizedName, or, when that changed the name, the safe name followed
    // by a short digest of the original, so that two names never share a file.
    static QString uniqueFileName(const QString &name);

    // Writes the file beside its place and renames it over the old one,
    // making its folder first; false (and the old file whole) on failure.
    static bool writeAtomically(const QString &path, const QByteArray &data);

    // Whether the path, with every symbolic link resolved, lies inside the
    // folder (not the folder itself). False when either does not exist.
    static bool isInsideFolder(const QString &path, const QString &folder);
};
