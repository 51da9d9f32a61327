/*
 * Creates images from a picture in memory or from an address, and reloads missing pixels from the
 * address or the file path kept in the object. The notifying variant differs from the plain one
 * only in the callback it hands to the loader, which ends in a posted notification.
 */
#include "OnlyImage.h"

#include "BaseFrame.h"
#include "ImageCache.h"
#include "ImageCacheOwner.h"
#include "ImageFolders.h"
#include "Log.h"
#include "MyImage.h"
#include "NotificationCenter.h"

std::shared_ptr<OnlyImage> OnlyImage::initWithImage(const QImage &image)
{
    return initWithMyImage(MyImage::initWithTImage(image));
}

std::shared_ptr<OnlyImage> OnlyImage::initWithUrl(const QUrl &url, const std::shared_ptr<MyImage> &previewImage)
{
    auto result = std::make_shared<OnlyImage>();
    result->loadFromUrl(url, nullptr, previewImage);
    return result;
}

std::shared_ptr<OnlyImage> OnlyImage::initWithUrlNotify(const QUrl &url, const std::shared_ptr<MyImage> &previewImage)
{
    auto result = std::make_shared<OnlyImage>();
    // The callback runs on the image that was loaded, and that image becomes the notification's
    // object, so observers can tell which one is ready.
    result->loadFromUrl(url, [](OnlyImage &image) { image.loadImage_Finished(); }, previewImage);
    return result;
}

void OnlyImage::reloadImageData()
{
    // Held pixels end the call here, so repeated calls cost nothing.
    if (m_myImage)
        return;
    if (m_isUrlPath) {
        // With a null callback, this reload does not go through loadImage_Finished.
        loadFromUrl(getNSURL(), nullptr, nullptr);
        return;
    }
    bool bundle = false;
    loadFromFile(ImageCache::fullPathFromRelativePath(m_path, &bundle));
}

void OnlyImage::loadImage_Finished()
{
    NotificationCenter::defaultCenter().postNotificationName(BaseFrame::kLoadImageFinishedNotification, this);
}

void OnlyImage::setInvalid(bool value)
{
    m_invalid = value;
    if (ImageCacheOwner *owner = m_parent ? m_parent->getParent() : nullptr)
        owner->setInvalidImageID(m_ID);
}

QImage OnlyImage::getCGImage() const
{
    // Without loaded pixels the caller gets a null QImage and must test for it.
    return m_myImage ? m_myImage->CGImage() : QImage();
}

void OnlyImage::loadBundleFile()
{
    const QString file = ImageFolders::inResources(m_path);
    if (file.isEmpty()) {
        Log::write(QStringLiteral("Image file refused or missing: %1").arg(m_path));
        return;
    }
    // Kept under the resource folder's own name, so that saving strips it
    // again even when the folder is reached by a link.
    if (loadFromFile(file))
        m_path = file;
}
