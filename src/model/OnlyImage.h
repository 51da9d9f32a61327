#pragma once

#include "CIImage.h"
#include "GradientColor.h"
#include "MyColor.h"
#include "PreviewImage.h"
#include "Properties.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class ImageCache;
class MyBezierPath;
class MyImage;

// One image of a document's image store: where its pixels come from (a file
// in the program's resources, a file on disk or a web address), the pixels
// themselves, and how it is saved with the document.
class OnlyImage : public Properties, public PreviewImage, public std::enable_shared_from_this<OnlyImage> {
public:
    // Told on the main thread when a download has ended, however it ended.
    using Finished = std::function<void(OnlyImage &image)>;
    static constexpr int kNotAnImage = -3;
    OnlyImage();

    static std::shared_ptr<OnlyImage> initWithMyImage(const std::shared_ptr<MyImage> &image);
    // A new image holding a picture made from the bitmap (none for none).
    static std::shared_ptr<OnlyImage> initWithImage(const QImage &image);
    static std::shared_ptr<OnlyImage> initWithFile(const QString &path);
    // A new image downloading the address; with Notify it announces itself
    // with "loadImageFinishedNotification" when the download has finished.
    static std::shared_ptr<OnlyImage> initWithUrl(const QUrl &url, const std::shared_ptr<MyImage> &previewImage);
    static std::shared_ptr<OnlyImage> initWithUrlNotify(const QUrl &url, const std::shared_ptr<MyImage> &previewImage);
    // Null when properties is not a dictionary; the filter is ignored.
    static std::shared_ptr<OnlyImage> initWithProperties(const PlistValue &properties, PlistDictionary *filter);

    void initValues();

    // Reads the pixels of a file inside the folders images may come from, of
    // a library image inside its image package, or of album artwork; true
    // when a valid image resulted.
    bool loadFromFile(const QString &path);
    // An image without pixels downloads its web address or reads its file again.
    void reloadImageData();
    // Posts "loadImageFinishedNotification" with this image as its object.
    void loadImage_Finished();

    // Shows the placeholder (or the "Loading..." picture without one) and
    // downloads the address in the background. A failed download keeps the
    // placeholder and the error; the placeholder is never saved.
    void loadFromUrl(const QUrl &url, Finished finished, const std::shared_ptr<MyImage> &previewImage);
    static std::shared_ptr<MyImage> loadingPicture();

    double getID() const { return m_ID; }
    void setID(double value) { m_ID = value; }
    QString path() const { return m_path; }
    void setPath(const QString &value) { m_path = value; }
    bool isBundlePath() const { return m_isBundlePath; }
    void setIsBundlePath(bool value) { m_isBundlePath = value; }
    bool isUrlPath() const { return m_isUrlPath; }
    void setIsUrlPath(bool value) { m_isUrlPath = value; }

    std::shared_ptr<MyImage> image() const { return m_myImage; }
    void setImage(const std::shared_ptr<MyImage> &value) { m_myImage = value; }
    // Drops the pixels, then keeps the given ones only when they are valid.
    void setMyImage(const std::shared_ptr<MyImage> &value);
    // The pixels; with copy a new image they are drawn into.
    std::shared_ptr<MyImage> getMyImage(bool copy) const;

    double getWidth() const;
    double getHeight() const;
    QRectF getBounds() const override;
    void drawSimpleRect(const QRectF &rect) const override;
    QUrl getNSURL() const;

    bool getTemp() const { return m_temp; }
    void setTemp(bool value) { m_temp = value; }
    bool getNotToSave() const { return m_notToSave; }
    void setNotToSave(bool value) { m_notToSave = value; }
    bool isPrinting() const { return m_isPrinting; }
    void setPrinting(bool value) { m_isPrinting = value; }
    quint64 drawOperation() const { return m_drawOperation; }
    void setDrawOperation(quint64 value) { m_drawOperation = value; }
    bool getUrlLoading() const { return m_urlLoading; }
    qint64 getError() const { return m_error; }
    bool getInvalid() const { return m_invalid; }
    // Setting it tells the document content of the image's store that the
    // pixels of this identifier changed.
    void setInvalid(bool value);
    void setError(qint64 value) { m_error = value; }
    ImageCache *getParent() const { return m_parent; }
    void setParent(ImageCache *parent) { m_parent = parent; }

    std::optional<QString> getImageCategory() const;
    std::optional<QString> getImageSubCategory() const;
    void setImageCategory(const std::optional<QString> &value) { m_imageCaterory = value; }
    void setImageSubCategory(const std::optional<QString> &value) { m_imageSubCaterory = value; }

    // The bitmap of the pixels; null without pixels.
    QImage getCGImage() const;
    QByteArray getTiffImageData() const;
    QByteArray getJpgImageData() const;
    QByteArray getJpg2000ImageData() const;
    QByteArray getJpgImageData300() const;
    QByteArray getPngImageData() const;

    // Rendering for a frame, at the raster size for the printing flag (see
    // ImageRenderer, which does the work for the record's picture).
    std::shared_ptr<MyImage> getTransformImage(const QRectF &rect, QPointF offset, float angle, qint32 flip, qint32 fit,
                                               const std::optional<MyColor> &tint, float tileValue, float fraction,
                                               const MyBezierPath *clip, const std::shared_ptr<MyImage> &mask) const;
    CIImage getTransformCIImage(const QRectF &rect, QPointF offset, float angle, qint32 flip, qint32 fit,
                                const std::optional<MyColor> &tint, float tileValue, float fraction) const;
    CIImage VectorToCIImage() const;
    CIImage tile(float scale, const CIImage &image, const QRectF &rect) const;
    CIImage resizeImage(float width, float height, qint32 fit, const CIImage &image) const;
    CIImage flip(qint32 flip, const CIImage &image) const;
    CIImage rotate(const QRectF &rect, float angle, const CIImage &image) const;
    CIImage atop(const CIImage &image, const CIImage &background) const;
    std::shared_ptr<MyImage> getImageClipRaster(const CIImage &image, const QRectF &rect, const MyBezierPath *clip,
                                                qint32 fit) const;
    std::shared_ptr<MyImage> getImageClipVector(const std::shared_ptr<MyImage> &image, const QRectF &rect,
                                                const MyBezierPath *clip, qint32 fit) const;
    static std::shared_ptr<MyImage> createFillImage(const QRectF &rect, const std::optional<MyColor> &color);
    static std::shared_ptr<MyImage> createGradientImage(const QRectF &rect, qint64 type,
                                                        const QList<GradientColor> &colors, QPointF center,
                                                        float angle);
    static void setBackImage(const std::shared_ptr<MyImage> &image);
    static void drawBackImage(const MyBezierPath *path, bool isClip);

    // Temporary images and images marked not to save give an empty dictionary.
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;

    // Whether text is a web address this store downloads.
    static bool isWebAddress(const QString &text);

private:
    bool savesPixels() const;
    void downloadEnded(const QByteArray &data, int error);
    void readPixels(const PlistValue &properties, qint64 version);
    // Reads a bundle image's stored path inside the resources, wherever they are now.
    void loadBundleFile();

    double m_ID = 0;
    QString m_path;
    bool m_temp = false;
    bool m_isBundlePath = true;
    bool m_isUrlPath = false;
    bool m_urlLoading = false;
    bool m_isPrinting = false;
    quint64 m_drawOperation = 2;
    std::shared_ptr<MyImage> m_myImage;
    bool m_invalid = false;
    qint64 m_error = 0;
    ImageCache *m_parent = nullptr;
    bool m_notToSave = false;
    std::optional<QString> m_imageCaterory;
    std::optional<QString> m_imageSubCaterory;
};
