#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The program's class-level utilities. Each group of operations lives in its
// own source file (QarUtils*.cpp); the lower layers' plain functions that some
// of them forward to stay usable on their own.
class QarUtils {
public:
    QarUtils() = delete;

    // Version of the program.
    static qint64 getAppVersionNum();
    static QString getAppVersion();

    // The user's folders and the program's own description.
    static QString getHomeFolder();
    static QString getHomePreferencesFolder();
    static QString getAppSupportFolder();
    static QString getAppName();
    static QString getAppIdentifier();

    // Files and folders. Failures show only in the results.
    static bool isFileExist(const QString &path);
    static bool isFolderExist(const QString &path);
    static bool createFolder(const QString &folderPath, const QString &folderName);
    static bool createFolderForFilePath(const QString &filePath);
    static QString getFileExtFromPath(const QString &path);
    static QString getNotExistFileName(const QString &path);
    static void deleteFile(const QString &path);
    static void hideFileExtension(const QString &path);
    static int existDirectoryFiles(const QString &folderPath, const QString &ext, bool first);
    static QStringList scanDirectoryFilesExt(const QString &folderPath, const QString &ext);
    static QStringList scanDirectoryFiles(const QString &folderPath);
    static QList<QUrl> scanURLIgnoringExtras(const QUrl &location, QList<QUrl> *urlList = nullptr);
    static QStringList scanFolderFilesByExt(const QString &folderPath, const QStringList &aext);

    // Paths inside the program's resources.
    static QString getBandleResoursePath(const QString &folder, const QString &name, const QString &ext);
    static QString pathToBandleResoursePath(const QString &path);
    static bool isPathIsBandleResoursePath(const QString &path);
    static QString fullPathFromRelativePath(const QString &path, bool *isBundle);

    // A new identifier for a frame, layer, design item or image: the time in
    // seconds since 1970, never the same as the one handed out before.
    static double tickCount();

    // Packages: one entry of the package at a path, read without keeping a
    // package object; null when the package or the entry is missing.
    static QByteArray readDataFromWraperByKey(const QString &path, const QString &key);
};
