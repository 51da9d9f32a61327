/*
 * Finds the folder of pictures, lists its images and pairs each with a cached thumbnail. The
 * folder is resolved anew for each listing, from the one in memory, the saved setting and the
 * system's folder in that order, so a folder that has gone is passed over. Choosing a folder in
 * the dialog updates both the setting and the copy in memory, so the next listing uses it.
 */
#include "PhotosReader.h"

#include "PlistValue.h"
#include "QarUtils.h"
#include "UserDefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString kPhotosLibraryPathKey = QStringLiteral("PhotoslibraryPath");
}

PhotosReader &PhotosReader::sharedInstance()
{
    static PhotosReader reader;
    return reader;
}

QString PhotosReader::defaultPhotosPath()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QString();
}

QString PhotosReader::getPhotosPath()
{
    if (!m_customPhotoPath.isEmpty()) {
        if (QFileInfo(m_customPhotoPath).isDir())
            return m_customPhotoPath;
        // The folder in memory is gone; clearing it lets the saved one be tried, now and on later
        // calls.
        m_customPhotoPath.clear();
    }
    const QString saved = UserDefaults::standardUserDefaults().stringForKey(kPhotosLibraryPathKey);
    if (!saved.isEmpty() && QFileInfo(saved).isDir()) {
        // Held in memory from here on, so later calls check this folder before they read the
        // settings.
        m_customPhotoPath = saved;
        return saved;
    }
    return defaultPhotosPath();
}

QString PhotosReader::cachedThumbnail(const QString &path)
{
    // The freedesktop thumbnail cache names a thumbnail by the MD5 of the
    // file's URI.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
                         QStringLiteral(".png");
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/thumbnails"));
    // The smaller size is tried first, so a picture cached in both sizes gives the normal one.
    for (const char *size : {"normal", "large"}) {
        const QString thumbnail = cache.filePath(QLatin1String(size) + QLatin1Char('/') + name);
        if (QFileInfo::exists(thumbnail))
            return thumbnail;
    }
    return {};
}

QList<Photo_Item> PhotosReader::imagesList()
{
    QList<Photo_Item> items;
    m_currPhotoPath = getPhotosPath();
    if (m_currPhotoPath.isEmpty())
        return items;
    for (const QUrl &url : QarUtils::scanURLIgnoringExtras(QUrl::fromLocalFile(m_currPhotoPath))) {
        const QString file = url.toLocalFile();
        // Where nothing is cached the thumbnail is null, and the item then answers the picture's
        // own path for it.
        items.append(Photo_Item(file, cachedThumbnail(file)));
    }
    return items;
}

void PhotosReader::browsePhotos(QWidget *parent, const std::function<void(const QString &)> &completion)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, QObject::tr("Please select a folder of pictures."),
                                                             getPhotosPath());
    // A cancelled dialog gives an empty string: the folder stays as it was and the completion is
    // not called.
    if (folder.isEmpty())
        return;
    UserDefaults::standardUserDefaults().setObject(PlistValue(folder), kPhotosLibraryPathKey);
    m_customPhotoPath = folder;
    if (completion)
        completion(folder);
}
