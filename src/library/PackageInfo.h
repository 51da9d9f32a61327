#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The metadata file "info.xml" of an asset package: an XML property list
// whose root dictionary holds the keys below, each only when it is set.
struct PackageInfo {
    // The most names a list holds (a real package lists a handful): the
    // strings after that many are left out.
    static constexpr qsizetype kMostListed = 1000;

    std::optional<QStringList> categories;    // "Categories"
    std::optional<QStringList> subCategories; // "SubCategories"
    std::optional<QStringList> de;            // "DE": design-element names
    std::optional<QMap<QString, QString>> titles; // "Titles": language to title
    QString fileName;                         // "FileName", null when absent
    QString type;                             // "Type", null when absent

    // The metadata read from the bytes of a file; none when they hold no
    // property list with a dictionary at its root. Keys whose values are not
    // of their kind are read as absent; strings among other values in a
    // list are kept, the other values dropped, up to kMostListed strings.
    static std::optional<PackageInfo> fromData(const QByteArray &data);
    // The XML property list of the metadata.
    QByteArray toData() const;
};
