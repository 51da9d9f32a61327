#pragma once

#include "FrameImageStore.h"
#include "KeyedCoding.h"
#include "Properties.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BaseFrame;
class ImageCacheOwner;
class QImage;
class QUrl;
class MyImage;
class OnlyImage;

// A document's image store: the images its frames show, in the order they
// were added, each under its identifier. Every access to the list holds one
// lock, so the background adder and the document's own thread never see it
// half changed.
class ImageCache : public Properties,
                   public FrameImageStore,
                   public KeyedCoding,
                   public std::enable_shared_from_this<ImageCache> {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("ImageCache");

    ImageCache() = default;
    ~ImageCache() override;
    ImageCache(const ImageCache &) = delete;
    ImageCache &operator=(const ImageCache &) = delete;

    // An empty store when "Images" is missing or not a list.
    static std::shared_ptr<ImageCache> initWithProperties(const PlistValue &properties, PlistDictionary *filter);

    void initEmpty();
    // The document content the store belongs to (not owned).
    void setParent(ImageCacheOwner *parent) { m_parent = parent; }
    ImageCacheOwner *getParent() const { return m_parent; }

    // A snapshot of the list.
    QList<std::shared_ptr<OnlyImage>> getImages() const;
    std::shared_ptr<OnlyImage> getImageByID(double imageId) const;
    std::shared_ptr<OnlyImage> getImageByPath(const QString &path) const;
    std::optional<QString> getImagePathByID(double imageId) const;
    double getImageID(const QString &path) const;
    std::optional<QString> getImageCategory(double imageId) const;
    std::optional<QString> getImageSubCategory(double imageId) const;

    // The identifier of the image for path, added when the store does not
    // know the path yet; 0 for no path.
    double addImage(const QString &path);
    double addPathImage(const QString &path);
    // The identifier of the image for a web address, downloaded when the
    // store does not know the address yet (finished is then told when the
    // download ends; by default the store posts "loadImageFinishedNotification").
    double addUrlImage(const QUrl &url, std::function<void(OnlyImage &)> finished = nullptr,
                       const std::shared_ptr<MyImage> &previewImage = nullptr);
    void loadImage_Finished();
    // Adds a file image on a background thread; done gets the identifier on
    // the main thread (at once when the store already knows the path). A
    // store not held by a shared pointer adds on the calling thread.
    void addImageAsync(const QString &path, std::function<void(double imageId)> done);
    // A new image holding valid pixels; 0 for none or invalid pixels.
    double addMyImage(const std::shared_ptr<MyImage> &image, const QString &path = QString());
    double addCImage(const QImage &image, const QString &path = QString());
    // Each picture the clipboard offers becomes a new image without a path;
    // their identifiers in order, nothing when there is no clipboard.
    std::optional<QList<double>> addFromClipboard();
    // Takes an image of another store under its own identifier. An image
    // this store already holds under that identifier is kept; one of the
    // same path under another identifier is left alone, so that the frames
    // using either identifier keep finding their picture.
    double addOnlyImage(const std::shared_ptr<OnlyImage> &image);

    void removeAllImages();
    void removeImageForID(double imageId);
    void removeImage(const std::shared_ptr<OnlyImage> &image);

    // Where a stored path points now; isBundle tells whether it is a file of
    // the program's resources.
    static QString fullPathFromRelativePath(const QString &path, bool *isBundle);

    // Only the images the frame (with its sub-frames) uses go into the next
    // property dictionary, until the filter is reset.
    void setSaveImageFilter(const BaseFrame &frame);
    void resetSaveImageFilter();

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    void setParent2OnlyImages();

    // The keyed archive: the images' dictionaries under "Images".
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;

    // FrameImageStore
    bool hasImage(double imageId) const override;
    void addOnlyImage(const FrameImageStore &source, double imageId) override;

private:
    std::shared_ptr<OnlyImage> findByID(double imageId) const;
    std::shared_ptr<OnlyImage> findByPath(const QString &path) const;
    std::shared_ptr<OnlyImage> makePathImage(const QString &path);
    double appendPixels(const std::shared_ptr<OnlyImage> &image, const QString &path);
    PlistArray imageDictionaries() const;

    QList<std::shared_ptr<OnlyImage>> images;
    mutable std::mutex dictLock;
    std::mutex contextLock;
    ImageCacheOwner *m_parent = nullptr;
};
