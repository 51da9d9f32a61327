#pragma once

#include <QByteArray>
#include <QString>

// The program's class-level utilities. Each group of operations lives in its
// own source file (QarUtils*.cpp); the lower layers' plain functions that some
// of them forward to stay usable on their own.
class QarUtils {
public:
    QarUtils() = delete;

    // Version of the program.
    static qint64 getAppVersionNum();
    static QString getAppVersion();

    // Packages: one entry of the package at a path, read without keeping a
    // package object; null when the package or the entry is missing.
    static QByteArray readDataFromWraperByKey(const QString &path, const QString &key);
};
