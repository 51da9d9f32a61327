#pragma once

#include <QByteArray>
#include <QString>

// Opens a file that is about to be loaded as code. The path is walked from
// the root one name at a time, following links by hand, and every folder
// passed through must belong to the system or the user and be writable by no
// one else (a folder with the sticky bit may be writable by others where the
// entry taken from it belongs to the system or the user, as /tmp is). The
// file itself must be a regular file of the system or the user that no one
// else may write. What is loaded afterwards is the open file itself, so
// nothing can be swapped in between the check and the load.
class TrustedCodeFile {
public:
    // A read-only, close-on-exec descriptor of the file, or -1 with
    // *refusal saying why the path is not used.
    static int open(const QString &path, QString *refusal);

    // The name under which the file open as fd can be loaded.
    static QByteArray descriptorPath(int fd);
};
