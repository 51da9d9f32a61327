#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The general pasteboard, on the application's clipboard.
//
// The program's own pasteboard types travel under MIME types derived from
// their names (mimeType): "Tessaly Labels Pro Frames" is
// "application/x-tessaly-labels-pro-frames". Every operation does nothing
// (answers false, nothing or empty) when there is no clipboard to use.
class Pasteboard {
public:
    Pasteboard() = delete;

    // "application/x-" followed by the type in lower case, every run of
    // characters other than letters and digits made one hyphen.
    static QString mimeType(const QString &pasteboardType);

    // Empties the clipboard and makes the types the ones it will offer;
    // setData then gives each its data.
    static bool declareTypes(const QStringList &pasteboardTypes);
    // Adds the data for a type declared by the last declareTypes, keeping
    // what the clipboard holds already. False for an undeclared type.
    static bool setData(const QByteArray &data, const QString &pasteboardType);
    // Whether the clipboard offers data of the type.
    static bool availableType(const QString &pasteboardType);
    // The data of the type; nothing when the clipboard does not offer it or
    // offers more than maximumSize bytes of it.
    static std::optional<QByteArray> dataForType(const QString &pasteboardType, qsizetype maximumSize);

    // Whether the clipboard offers a picture: picture data, a bitmap, or
    // local files that are pictures.
    static bool hasImages();
    // The pictures the clipboard offers, in order (an empty list when it
    // offers none); nothing when there is no clipboard to read. Copied
    // picture files come one picture each; otherwise the clipboard's one
    // picture. Picture data is decoded within the codecs' pixel limit.
    static std::optional<QList<QImage>> readImages();
    // The plain text the clipboard offers.
    static std::optional<QString> readString();
};
