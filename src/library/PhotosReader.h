#pragma once

#include "Photo_Item.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The system's photo library, which on Linux is the user's pictures folder
// (or a folder the user chose instead, kept under "PhotoslibraryPath"):
// every picture in it, with the thumbnail the desktop's thumbnail cache
// holds for it where there is one.
class PhotosReader {
public:
    static PhotosReader &sharedInstance();
    static bool isPhotosInstalled() { return true; }
    static bool isChangedLibrary(qint64 stamp, qint64 resign) { return stamp != resign; }

    // The pictures folder; null when the system names none.
    static QString defaultPhotosPath();
    // The custom folder when it exists, else the saved one, else the
    // pictures folder; null when none exists.
    QString getPhotosPath();
    bool isPhotoLibraryExist() { return !getPhotosPath().isEmpty(); }
    QList<Photo_Item> imagesList();
    void setCustomPhotosPath(const QString &path) { m_customPhotoPath = path; }
    // Asks for a folder; the choice is saved and handed to the completion.
    void browsePhotos(QWidget *parent, const std::function<void(const QString &)> &completion);

    // The desktop's cached thumbnail of the file, or null.
    static QString cachedThumbnail(const QString &path);

private:
    QString m_customPhotoPath;
    QString m_currPhotoPath;
};
