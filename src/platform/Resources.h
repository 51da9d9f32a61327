#pragma once

#include <QString>

// Where the program finds the files it ships with, and where it keeps the
// user's own.
class Resources {
public:
    // The folder named by TESSALY_RESOURCES when set; otherwise "resources"
    // next to the executable, or "../share/tessaly-labels-pro/resources"
    // relative to it. Null when none of them exists.
    static QString folder();

    // The file name.type in the resource folder (name alone when type is
    // empty), or in its subfolder directory. Null when the file is missing or
    // a part is not a plain name (a '/', "..", or a NUL character in name or
    // type; an absolute path or a ".." step in directory).
    static QString pathForResource(const QString &name, const QString &type);
    static QString pathForResource(const QString &name, const QString &type, const QString &directory);

    // The user's data folder (assets, preview cache, autosaves), created on
    // demand. Null when it cannot be created.
    static QString appDataFolder();
};
