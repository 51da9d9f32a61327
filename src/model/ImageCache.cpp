/*
 * Keeps a document's images in one list and finds them by identifier or by path. Files, web
 * addresses, raw pixels and images of another store come in by different routes, but each route
 * makes an image, points it back at this store and appends it under dictLock. That back pointer is
 * how a finished download reaches the store, which then posts the notification. Property
 * dictionaries and the keyed archive share the same list of image dictionaries, which the save
 * filter can narrow beforehand.
 */
#include "ImageCache.h"

#include "AppVersion.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "BaseFrame.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "OnlyImage.h"
#include "Pasteboard.h"
#include "QarUtils.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace {

namespace ImageCacheKey {
const QString version = QStringLiteral("00");
const QString images = QStringLiteral("Images");
} // namespace ImageCacheKey

const PropertiesRegistration imageCacheRegistration(ImageCache::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(ImageCache::initWithProperties(properties, filter));
});

// The keyed archive holds the images as their property dictionaries.
const KeyedCodingRegistration archiveRegistration(ImageCache::kClassName, [](const KeyedUnarchiver &coder) {
    // The decoded list is wrapped in the same shape getProperties writes, so one reading function
    // serves both formats.
    const PlistDictionary dict{{ImageCacheKey::images, coder.decodeObject(ImageCacheKey::images).toPlist()}};
    return std::shared_ptr<const KeyedCoding>(ImageCache::initWithProperties(dict, nullptr));
});

using Lock = std::lock_guard<std::mutex>;

// The default callback for a finished download. It asks the image for its store instead of
// capturing one, so an image whose store has been destroyed tells nobody.
void notifyParent(OnlyImage &image)
{
    if (ImageCache *store = image.getParent())
        store->loadImage_Finished();
}
} // namespace

ImageCache::~ImageCache()
{
    // Images may outlive the store (a download still running, a caller's
    // snapshot): they must not reach it afterwards.
    for (const auto &image : images)
        image->setParent(nullptr);
}

std::shared_ptr<ImageCache> ImageCache::initWithProperties(const PlistValue &properties, PlistDictionary *filter)
{
    auto result = std::make_shared<ImageCache>();
    const PlistValue list = properties.isDictionary() ? properties.value(ImageCacheKey::images) : PlistValue();
    if (list.isArray()) {
        for (const PlistValue &item : list.toArray()) {
            // An entry that gives no image is skipped and the rest are still read.
            if (auto image = OnlyImage::initWithProperties(item, filter))
                result->images.append(image);
        }
    }
    result->setParent2OnlyImages();
    return result;
}

void ImageCache::initEmpty()
{
    removeAllImages();
}

QList<std::shared_ptr<OnlyImage>> ImageCache::getImages() const
{
    const Lock lock(dictLock);
    return images;
}

// The caller must hold dictLock. The mutex is not recursive, so a method that already holds it has
// to use this and not getImageByID. Identifier 0 stands for "no image" and is never looked up.
std::shared_ptr<OnlyImage> ImageCache::findByID(double imageId) const
{
    if (imageId == 0)
        return nullptr;
    const auto it = std::find_if(images.begin(), images.end(),
                                 [imageId](const auto &image) { return image->getID() == imageId; });
    return it == images.end() ? nullptr : *it;
}

// The caller must hold dictLock. Only a null path is turned away here; an empty one is compared
// like any other and can match a picture stored without a path.
std::shared_ptr<OnlyImage> ImageCache::findByPath(const QString &path) const
{
    if (path.isNull())
        return nullptr;
    const auto it =
        std::find_if(images.begin(), images.end(), [&path](const auto &image) { return image->path() == path; });
    return it == images.end() ? nullptr : *it;
}

std::shared_ptr<OnlyImage> ImageCache::getImageByID(double imageId) const
{
    const Lock lock(dictLock);
    return findByID(imageId);
}

std::shared_ptr<OnlyImage> ImageCache::getImageByPath(const QString &path) const
{
    const Lock lock(dictLock);
    return findByPath(path);
}

std::optional<QString> ImageCache::getImagePathByID(double imageId) const
{
    const auto image = getImageByID(imageId);
    return image ? std::optional<QString>(image->path()) : std::nullopt;
}

double ImageCache::getImageID(const QString &path) const
{
    // Pictures without a path would match an empty one, so it is answered with 0 before the
    // search.
    if (path.isEmpty())
        return 0;
    const auto image = getImageByPath(path);
    return image ? image->getID() : 0;
}

std::optional<QString> ImageCache::getImageCategory(double imageId) const
{
    const auto image = getImageByID(imageId);
    return image ? image->getImageCategory() : std::nullopt;
}

std::optional<QString> ImageCache::getImageSubCategory(double imageId) const
{
    const auto image = getImageByID(imageId);
    return image ? image->getImageSubCategory() : std::nullopt;
}

double ImageCache::addImage(const QString &path)
{
    if (OnlyImage::isWebAddress(path))
        return addUrlImage(QUrl(path));
    return addPathImage(path);
}

void ImageCache::addImageAsync(const QString &path, std::function<void(double imageId)> done)
{
    // A known path, a store without a shared pointer or a missing application object is handled on
    // the calling thread, and done runs before this method returns.
    const double known = getImageID(path);
    const std::weak_ptr<ImageCache> weak = weak_from_this();
    QCoreApplication *app = QCoreApplication::instance();
    if (known != 0 || weak.expired() || !app) {
        done(known != 0 ? known : addPathImage(path));
        return;
    }
    // The task holds only a weak pointer, so waiting in the pool does not keep the store alive; if
    // the store is gone by then, done is not called. Once running, the strong pointer keeps the
    // store until the task ends. It is declared before the guard so that the mutex is unlocked
    // before the store can be released.
    QThreadPool::globalInstance()->start([weak, path, done, app] {
        const std::shared_ptr<ImageCache> store = weak.lock();
        if (!store)
            return;
        // Background adders of one store run one after another. This lock is taken before
        // dictLock, which addPathImage takes; keep that order.
        const std::lock_guard<std::mutex> context(store->contextLock);
        const double imageId = store->addPathImage(path);
        QMetaObject::invokeMethod(app, [done, imageId] { done(imageId); }, Qt::QueuedConnection);
    });
}

void ImageCache::loadImage_Finished()
{
    NotificationCenter::defaultCenter().postNotificationName(BaseFrame::kLoadImageFinishedNotification, this);
}

double ImageCache::addUrlImage(const QUrl &url, std::function<void(OnlyImage &)> finished,
                               const std::shared_ptr<MyImage> &previewImage)
{
    const QString address = url.toString();
    if (url.isEmpty())
        return 0;
    const Lock lock(dictLock);
    // A known address returns at once: finished is not called and the preview is not used.
    if (const auto known = findByPath(address))
        return known->getID();
    auto image = std::make_shared<OnlyImage>();
    image->setPath(address);
    // The parent is set and the image listed before the download starts, so the default callback
    // finds the store and a second request for the address finds this image.
    image->setParent(this);
    images.append(image);
    if (!finished)
        finished = notifyParent;
    image->loadFromUrl(url, finished, previewImage);
    return image->getID();
}

// Makes the image without listing it; the caller appends it while still holding dictLock.
std::shared_ptr<OnlyImage> ImageCache::makePathImage(const QString &path)
{
    auto image = std::make_shared<OnlyImage>();
    image->setParent(this);
    if (OnlyImage::isWebAddress(path)) {
        image->loadFromUrl(QUrl(path), notifyParent, nullptr);
        return image;
    }
    bool bundle = false;
    const QString full = fullPathFromRelativePath(path, &bundle);
    image->loadFromFile(full);
    // The file is read from the full path, but the image keeps the path as it was given, because
    // findByPath compares that text.
    image->setPath(path);
    image->setIsBundlePath(bundle);
    return image;
}

double ImageCache::addPathImage(const QString &path)
{
    if (path.isEmpty())
        return 0;
    // Loading happens under the lock so that two adders of one path get one image.
    const Lock lock(dictLock);
    if (const auto known = findByPath(path))
        return known->getID();
    auto image = makePathImage(path);
    images.append(image);
    return image->getID();
}

double ImageCache::addMyImage(const std::shared_ptr<MyImage> &pixels, const QString &path)
{
    return appendPixels(OnlyImage::initWithMyImage(pixels), path);
}

double ImageCache::addCImage(const QImage &pixels, const QString &path)
{
    return appendPixels(OnlyImage::initWithImage(pixels), path);
}

std::optional<QList<double>> ImageCache::addFromClipboard()
{
    const auto pictures = Pasteboard::readImages();
    if (!pictures)
        return std::nullopt;
    QList<double> ids;
    for (const QImage &picture : *pictures) {
        // A picture that gets identifier 0 is left out, so the list can be shorter than what the
        // clipboard offered. An empty list means there were pictures to read but none was added.
        if (const double imageId = addCImage(picture, QStringLiteral("")))
            ids.append(imageId);
    }
    return ids;
}

// No search for an equal image is made: adding the same pixels twice gives two images with their
// own identifiers.
double ImageCache::appendPixels(const std::shared_ptr<OnlyImage> &image, const QString &path)
{
    if (!image)
        return 0;
    image->setPath(path);
    // Pixels that come from no file of the resources are saved with the document.
    image->setIsBundlePath(false);
    image->setParent(this);
    const Lock lock(dictLock);
    images.append(image);
    return image->getID();
}

double ImageCache::addOnlyImage(const std::shared_ptr<OnlyImage> &source)
{
    if (!source)
        return 0;
    const double imageId = source->getID();
    // The lock is held from the search to the append, so two threads copying the same image cannot
    // both add it.
    const Lock lock(dictLock);
    if (findByID(imageId))
        return imageId;
    std::shared_ptr<OnlyImage> image;
    if (source->path().isEmpty()) {
        // Pixels without a source (pasted pictures) can only be copied.
        image = OnlyImage::initWithMyImage(source->image());
        if (!image)
            return 0;
        image->setIsBundlePath(false);
    } else {
        image = makePathImage(source->path());
    }
    image->setParent(this);
    // The new image takes over the source's identifier before it is listed. A source with
    // identifier 7 is found under 7 here too, even if this store already has its path under 9.
    image->setID(imageId);
    images.append(image);
    return imageId;
}

void ImageCache::removeAllImages()
{
    const Lock lock(dictLock);
    images.clear();
}

void ImageCache::removeImageForID(double imageId)
{
    if (imageId == 0)
        return;
    const Lock lock(dictLock);
    // The lookup returns its own shared pointer, so the image stays alive while it is taken out of
    // the list.
    if (const auto image = findByID(imageId))
        images.removeOne(image);
}

void ImageCache::removeImage(const std::shared_ptr<OnlyImage> &image)
{
    const Lock lock(dictLock);
    images.removeOne(image);
}

QString ImageCache::fullPathFromRelativePath(const QString &path, bool *isBundle)
{
    return QarUtils::fullPathFromRelativePath(path, isBundle);
}

// Marks each image now in the list, in both directions, so a second call with another frame
// replaces the first filter. Images added later are not marked by it.
void ImageCache::setSaveImageFilter(const BaseFrame &frame)
{
    const Lock lock(dictLock);
    for (const auto &image : images)
        image->setNotToSave(!frame.isPresentImageID(image->getID()));
}

void ImageCache::resetSaveImageFilter()
{
    const Lock lock(dictLock);
    for (const auto &image : images)
        image->setNotToSave(false);
}

PlistArray ImageCache::imageDictionaries() const
{
    PlistArray list;
    const Lock lock(dictLock);
    for (const auto &image : images) {
        const PlistDictionary dict = image->getProperties();
        // An image that gives an empty dictionary leaves no entry behind.
        if (!dict.isEmpty())
            list.append(dict);
    }
    return list;
}

PlistDictionary ImageCache::getProperties() const
{
    PlistDictionary dict;
    dict.insert(ImageCacheKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(ImageCacheKey::images, imageDictionaries());
    return dict;
}

QString ImageCache::propertiesClassName() const
{
    return ImageCache::kClassName;
}

void ImageCache::setParent2OnlyImages()
{
    const Lock lock(dictLock);
    for (const auto &image : images)
        image->setParent(this);
}

bool ImageCache::hasImage(double imageId) const
{
    return getImageByID(imageId) != nullptr;
}

void ImageCache::addOnlyImage(const FrameImageStore &source, double imageId)
{
    // Only another ImageCache can hand over its images; a different kind of store, or this one
    // itself, is ignored.
    const auto *store = dynamic_cast<const ImageCache *>(&source);
    if (!store || store == this)
        return;
    // The source's lock is released before this store takes its own. The two are never held
    // together, so stores copying from each other cannot block one another.
    addOnlyImage(store->getImageByID(imageId));
}

QString ImageCache::archiveClassName() const
{
    return ImageCache::kClassName;
}

void ImageCache::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeObject(ImageCacheKey::images, PlistValue(imageDictionaries()));
}
