#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads files whose names come from outside data or from a folder's listing.
// What is opened is opened without waiting (a FIFO with no writer does not
// hold the program), and anything but a regular file is refused once open (a
// device, a FIFO, a socket, a folder; a link counts as what it leads to), so
// that no reader is fed endless bytes or blocks for ever.
class RegularFile {
public:
    // The file's bytes, or nothing when the path names no regular file, it
    // cannot be read, or it holds more than maxBytes.
    static std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

    // Writes data as a new file beside path and renames it over path, so
    // that whatever stood at path (a link included) is replaced, never
    // written through. False, with nothing left behind, on failure.
    static bool writeReplacing(const QString &path, const QByteArray &data);
};
