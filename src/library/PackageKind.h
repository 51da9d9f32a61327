#pragma once

#include <QString>

// One of the three kinds of asset package: its extension, the type its
// metadata names, where the built-in library of the kind lies under the
// resources, and the folder name of the user's packages and preview cache.
struct PackageKind {
    QString extension;        // "qvxtmp"
    QString type;             // "doc"
    QString builtInFolder;    // "/Data/Templates"
    QString folderName;       // "Templates"

    static const PackageKind &templates();
    static const PackageKind &shapes();
    static const PackageKind &images();
    // The kind of a lower-case extension, or of a type; null for others.
    static const PackageKind *forExtension(const QString &lowerExtension);
    static const PackageKind *forType(const QString &type);
};
