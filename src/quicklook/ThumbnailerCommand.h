#pragma once

#include <QStringList>

// The thumbnailer's command line: -s SIZE INPUT OUTPUT, as the file
// managers' thumbnailer entries call it. Writes the thumbnail of the
// document package at INPUT (a path or a file address) to OUTPUT.
class ThumbnailerCommand {
public:
    ThumbnailerCommand() = delete;

    // The exit code: 0 when the thumbnail was written, 1 when the package
    // gave none, 2 for a command line it does not take; the reason for a
    // failure is written to the standard error.
    static int run(const QStringList &arguments);
};
