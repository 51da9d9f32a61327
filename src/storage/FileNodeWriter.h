#pragma once

#include "FileError.h"
#include "FileNode.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a tree of file nodes to disk as a folder, atomically: the whole
// tree is written into a new folder beside the target and flushed, then
// swapped in for what stood at the target, which is removed afterwards. A
// write that fails leaves the target as it was. When the target is a
// symbolic link, the folder it names is replaced (the new one is written
// beside that folder) and the link stays.
class FileNodeWriter {
public:
    // Writes the directory node root at path; false with *error set when
    // the write failed.
    static bool writeAtomically(const FileNode &root, const QString &path, FileError *error);

    // Removes what writes to the package at path left beside it when they
    // were cut short (the program killed while it wrote): hidden folders of
    // ours named after the package that no write under way holds. Nothing
    // else is touched. Writes do this themselves.
    static void removeLeftovers(const QString &path);
    // The same for every package in the folder whose name ends in "." and
    // one of the extensions, the package there or not.
    static void removeLeftoversIn(const QString &folder, const QList<QByteArray> &extensions);

    // Removes what stands at path, a folder with everything in it or a file,
    // without following symbolic links; false when something stayed.
    static bool removeTree(const QByteArray &path);
};
