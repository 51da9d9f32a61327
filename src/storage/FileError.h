#pragma once

#include <QString>

// The error of a file-system step: an errno code and its localised text.
// A code of 0 means the step succeeded.
struct FileError {
    int code = 0;
    QString description;

    bool isError() const { return code != 0; }
    static FileError fromCode(int code) { return FileError{code, code ? qt_error_string(code) : QString()}; }
};
