/*
 * Holds the picture of one image record and carries it between its source, the painter and the
 * saved document. File reads, downloads and restored pixels are stored through setMyImage, which
 * keeps only valid pictures. The path and the bundle and web flags say where the picture came
 * from; together with the download state and error they decide in savesPixels whether
 * getProperties embeds the pixels. initWithProperties reverses this: it restores the path and
 * flags first, then loads from the source they name. Drawing for a frame is passed on to
 * ImageRenderer with the record's picture and printing flag where they are needed.
 */
#include "OnlyImage.h"

#include "AlertSheetInterface.h"
#include "AppVersion.h"
#include "ArchiveObject.h"
#include "DocPref.h"
#include "GraphicsContext.h"
#include "ImageCodec.h"
#include "ImageFileReader.h"
#include "ImageFolders.h"
#include "ImageRenderer.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"
#include "MyImage.h"
#include "QarUtils.h"
#include "Resources.h"
#include "internetImage.h"

#include <QFont>
#include <QPainter>

namespace {
// Used both for the registration and for propertiesClassName, which must agree.
const QString kOnlyImageClass = QStringLiteral("OnlyImage");

namespace OnlyImageKey {
// getProperties writes these keys and the restoring code looks them up again, so a changed string
// leaves entries of saved documents unread.
const QString version = QStringLiteral("00");
const QString identifier = QStringLiteral("ID");
const QString category = QStringLiteral("CT");
const QString subCategory = QStringLiteral("ST");
const QString path = QStringLiteral("PH");
const QString bundle = QStringLiteral("BN");
const QString url = QStringLiteral("UP");
const QString pixels = QStringLiteral("CI");
const QString vectorPixels = QStringLiteral("VC");
} // namespace OnlyImageKey

// Documents from before this version hold their pixels in the old
// non-keyed archive.
constexpr qint64 kKeyedArchiveVersion = 20400;

// Constructed during static initialisation. It has to stay below kOnlyImageClass, since
// namespace-scope objects of one source file are constructed in the order of their definitions.
const PropertiesRegistration onlyImageRegistration(kOnlyImageClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(OnlyImage::initWithProperties(properties, filter));
});

// Treats an empty text like a missing one, so an empty category is neither reported nor written to
// the document.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

QString resourceFolder()
{
    return Resources::folder();
}
} // namespace

OnlyImage::OnlyImage()
{
    initValues();
}

void OnlyImage::initValues()
{
    m_ID = QarUtils::tickCount();
    m_path.clear();
    m_temp = false;
    // A new record counts as a bundle image, for which savesPixels answers false. loadFromUrl
    // clears the flag; other callers that want the pixels embedded clear it with setIsBundlePath.
    m_isBundlePath = true;
    m_isUrlPath = false;
    m_urlLoading = false;
    m_isPrinting = false;
    m_drawOperation = 2;
    m_myImage.reset();
    m_invalid = false;
    m_error = 0;
    m_parent = nullptr;
    m_notToSave = false;
    m_imageCaterory.reset();
    m_imageSubCaterory.reset();
}

// Gives null for a missing or invalid picture, so a record returned from here has pixels.
std::shared_ptr<OnlyImage> OnlyImage::initWithMyImage(const std::shared_ptr<MyImage> &image)
{
    if (!image || !image->isValid())
        return nullptr;
    auto result = std::make_shared<OnlyImage>();
    result->setMyImage(image);
    return result;
}

// Returns a record even when the read fails; it then has no pixels. The path is not stored in it,
// so a caller that needs it kept uses setPath.
std::shared_ptr<OnlyImage> OnlyImage::initWithFile(const QString &path)
{
    auto result = std::make_shared<OnlyImage>();
    result->loadFromFile(path);
    return result;
}

// Goes by the scheme alone: a plain file path such as "img/a.png" has none and gives false.
bool OnlyImage::isWebAddress(const QString &text)
{
    const QString scheme = QUrl(text).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool OnlyImage::loadFromFile(const QString &path)
{
    // An empty path leaves the record untouched. With any other path the categories and pixels are
    // replaced, so a failed read also drops the former picture.
    if (path.isEmpty())
        return false;
    const ImageFileReader::Result read = ImageFileReader::read(path);
    m_imageCaterory = read.category;
    m_imageSubCaterory = read.subCategory;
    setMyImage(read.image);
    return m_myImage != nullptr;
}

std::shared_ptr<MyImage> OnlyImage::loadingPicture()
{
    return MyImage::beginOffscreen(QSizeF(100, 100), true, [](QPainter &painter) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(5, 45, 95, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Loading..."));
    });
}

// Puts the record into its loading state before the request starts: a placeholder as picture, the
// web flag and address for saving, and no error. downloadEnded later settles that state, and only
// then is the callback told. An empty address changes nothing and calls nothing back.
void OnlyImage::loadFromUrl(const QUrl &url, Finished finished, const std::shared_ptr<MyImage> &previewImage)
{
    if (url.isEmpty())
        return;
    m_imageCaterory.reset();
    m_imageSubCaterory.reset();
    setMyImage(previewImage ? previewImage : loadingPicture());
    m_urlLoading = true;
    m_isBundlePath = false;
    m_isUrlPath = true;
    m_path = url.toString();
    m_error = 0;
    // A weak pointer lets the record be destroyed while the download runs; the result is then
    // dropped and the callback is not called. The record must already be owned by a shared_ptr, as
    // weak_from_this is empty otherwise and the result would be lost.
    std::weak_ptr<OnlyImage> weak = weak_from_this();
    internetImage::loadInternetImage(url, [weak, finished](const QByteArray &data, int error) {
        const std::shared_ptr<OnlyImage> image = weak.lock();
        if (!image)
            return;
        image->downloadEnded(data, error);
        if (finished)
            finished(*image);
    });
}

void OnlyImage::downloadEnded(const QByteArray &data, int error)
{
    // Cleared first, so that the callback, which runs after this method, finds the loading
    // finished whatever the outcome.
    m_urlLoading = false;
    m_error = error;
    // On a failed transfer the placeholder stays and setInvalid is not called, since the pixels
    // have not changed. The non-zero error also keeps savesPixels from storing the placeholder.
    if (error != 0)
        return;
    const std::shared_ptr<MyImage> pixels = MyImage::initWithData(data);
    if (pixels->isValid()) {
        setMyImage(pixels);
    } else {
        // The placeholder stays; it is never saved as the picture.
        m_error = kNotAnImage;
        const QString message = QStringLiteral("Sorry, not found big image: %1").arg(QUrl(m_path).fileName());
        Log::write(message);
        if (const auto alerts = AlertSheetInterface::installed())
            alerts->showAlertSheet(message, QStringLiteral("Close"));
    }
    setInvalid(true);
}

void OnlyImage::setMyImage(const std::shared_ptr<MyImage> &value)
{
    // Resetting first means an invalid or null value clears the old picture instead of leaving it
    // in place. Code that tests m_myImage for null relies on a stored picture being valid.
    m_myImage.reset();
    if (value && value->isValid())
        m_myImage = value;
}

std::shared_ptr<MyImage> OnlyImage::getMyImage(bool copy) const
{
    // Without copy the caller shares the record's own picture, and changes made to it show here
    // too.
    if (!copy || !m_myImage)
        return m_myImage;
    // Captured by value, so the drawing function holds its own reference to the picture.
    const std::shared_ptr<MyImage> source = m_myImage;
    return MyImage::beginOffscreen(source->size(), true, [source](QPainter &painter) {
        source->drawAtPoint(painter, QPointF(0, 0), 1.0f);
    });
}

double OnlyImage::getWidth() const
{
    // Without a picture both width and height are 0, which makes getBounds an empty rectangle.
    return m_myImage ? m_myImage->size().width() : 0;
}

double OnlyImage::getHeight() const
{
    return m_myImage ? m_myImage->size().height() : 0;
}

QRectF OnlyImage::getBounds() const
{
    return QRectF(0, 0, getWidth(), getHeight());
}

namespace {
// The painter's mode for a compositing operation code of the stored
// documents (2 is source-over); codes without a counterpart draw source-over.
QPainter::CompositionMode compositionMode(quint64 operation)
{
    using Mode = QPainter::CompositionMode;
    // The stored code is the index, so entries may not be reordered or removed: code 14 gives
    // Multiply and code 24, the last, Exclusion.
    static const Mode modes[] = {
        Mode::CompositionMode_Clear,           Mode::CompositionMode_Source,
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_SourceIn,
        Mode::CompositionMode_SourceOut,       Mode::CompositionMode_SourceAtop,
        Mode::CompositionMode_DestinationOver, Mode::CompositionMode_DestinationIn,
        Mode::CompositionMode_DestinationOut,  Mode::CompositionMode_DestinationAtop,
        Mode::CompositionMode_Xor,             Mode::CompositionMode_SourceOver, // plus darker
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_Plus,
        Mode::CompositionMode_Multiply,        Mode::CompositionMode_Screen,
        Mode::CompositionMode_Overlay,         Mode::CompositionMode_Darken,
        Mode::CompositionMode_Lighten,         Mode::CompositionMode_ColorDodge,
        Mode::CompositionMode_ColorBurn,       Mode::CompositionMode_SoftLight,
        Mode::CompositionMode_HardLight,       Mode::CompositionMode_Difference,
        Mode::CompositionMode_Exclusion,
    };
    // The code is unsigned, so this one comparison covers every value outside the table; code 25
    // draws source-over.
    return operation < std::size(modes) ? modes[operation] : Mode::CompositionMode_SourceOver;
}
} // namespace

std::shared_ptr<MyImage> OnlyImage::getTransformImage(const QRectF &rect, QPointF offset, float angle, qint32 flip,
                                                     qint32 fit, const std::optional<MyColor> &tint, float tileValue,
                                                     float fraction, const MyBezierPath *clip,
                                                     const std::shared_ptr<MyImage> &mask) const
{
    // The picture is handed on as it is, null included.
    return ImageRenderer::getTransformImage(m_myImage, m_isPrinting, rect, offset, angle, flip, fit, tint, tileValue,
                                            fraction, clip, mask);
}

CIImage OnlyImage::getTransformCIImage(const QRectF &rect, QPointF offset, float angle, qint32 flip, qint32 fit,
                                       const std::optional<MyColor> &tint, float tileValue, float fraction) const
{
    return ImageRenderer::getTransformCIImage(m_myImage, m_isPrinting, rect, offset, angle, flip, fit, tint,
                                              tileValue, fraction);
}

CIImage OnlyImage::VectorToCIImage() const
{
    return ImageRenderer::VectorToCIImage(m_myImage, m_isPrinting);
}

// Like resizeImage, flip, rotate and atop below, works on the image passed in; the record's own
// picture and printing flag play no part.
CIImage OnlyImage::tile(float scale, const CIImage &image, const QRectF &rect) const
{
    return ImageRenderer::tile(scale, image, rect);
}

CIImage OnlyImage::resizeImage(float width, float height, qint32 fit, const CIImage &image) const
{
    return ImageRenderer::resizeImage(width, height, fit, image);
}

CIImage OnlyImage::flip(qint32 flip, const CIImage &image) const
{
    return ImageRenderer::flip(flip, image);
}

CIImage OnlyImage::rotate(const QRectF &rect, float angle, const CIImage &image) const
{
    return ImageRenderer::rotate(rect, angle, image);
}

CIImage OnlyImage::atop(const CIImage &image, const CIImage &background) const
{
    return ImageRenderer::atop(image, background);
}

// Takes the picture from the caller, but the printing flag from this record, as getImageClipVector
// does.
std::shared_ptr<MyImage> OnlyImage::getImageClipRaster(const CIImage &image, const QRectF &rect,
                                                      const MyBezierPath *clip, qint32 fit) const
{
    return ImageRenderer::getImageClipRaster(image, rect, clip, fit, m_isPrinting);
}

std::shared_ptr<MyImage> OnlyImage::getImageClipVector(const std::shared_ptr<MyImage> &image, const QRectF &rect,
                                                      const MyBezierPath *clip, qint32 fit) const
{
    return ImageRenderer::getImageClipVector(image, rect, clip, fit, m_isPrinting);
}

std::shared_ptr<MyImage> OnlyImage::createFillImage(const QRectF &rect, const std::optional<MyColor> &color)
{
    return ImageRenderer::createFillImage(rect, color);
}

std::shared_ptr<MyImage> OnlyImage::createGradientImage(const QRectF &rect, qint64 type,
                                                        const QList<GradientColor> &colors, QPointF center,
                                                        float angle)
{
    return ImageRenderer::createGradientImage(rect, type, colors, center, angle);
}

void OnlyImage::setBackImage(const std::shared_ptr<MyImage> &image)
{
    ImageRenderer::setBackImage(image);
}

void OnlyImage::drawBackImage(const MyBezierPath *path, bool isClip)
{
    ImageRenderer::drawBackImage(path, isClip);
}

void OnlyImage::drawSimpleRect(const QRectF &rect) const
{
    // Draws into whichever context is current, and does nothing without a picture, a context or a
    // painter.
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!m_myImage || !context || !context->painter())
        return;
    // Upright whichever way the context runs.
    MyImage upright = *m_myImage;
    // The flag is set on the local copy, because m_myImage may be shared with other holders and
    // must not follow the direction of one context.
    upright.setFlipped(context->isFlipped());
    upright.drawInRect(*context->painter(), rect, 1.0f, compositionMode(m_drawOperation));
}

// A file path goes through fromLocalFile, since parsed as an address a "#" or "?" in a file name
// would start a fragment or a query.
QUrl OnlyImage::getNSURL() const
{
    if (m_path.isEmpty())
        return QUrl();
    return m_isUrlPath ? QUrl(m_path) : QUrl::fromLocalFile(m_path);
}

std::optional<QString> OnlyImage::getImageCategory() const
{
    return nonEmpty(m_imageCaterory);
}

std::optional<QString> OnlyImage::getImageSubCategory() const
{
    return nonEmpty(m_imageSubCaterory);
}

QByteArray OnlyImage::getTiffImageData() const
{
    // Without a picture this and the other exports below give empty data.
    return m_myImage ? m_myImage->TIFFRepresentation() : QByteArray();
}

// The exports of a document's images are finer than the pictures' own.
QByteArray OnlyImage::getJpgImageData() const
{
    return m_myImage ? ImageCodec::encode(m_myImage->CGImage(), ImageCodec::Format::Jpeg, 72, 0.8) : QByteArray();
}

QByteArray OnlyImage::getJpg2000ImageData() const
{
    return m_myImage ? ImageCodec::encode(m_myImage->CGImage(), ImageCodec::Format::Jpeg2000, 72, 0.8) : QByteArray();
}

QByteArray OnlyImage::getJpgImageData300() const
{
    return m_myImage ? ImageCodec::encode(m_myImage->CGImage(), ImageCodec::Format::Jpeg, 300, 1.0) : QByteArray();
}

QByteArray OnlyImage::getPngImageData() const
{
    return m_myImage ? m_myImage->getPngImageData() : QByteArray();
}

QString OnlyImage::propertiesClassName() const
{
    return kOnlyImageClass;
}

// Decides whether the pixels go into the document or only their source. Bundle images are found
// again in the resources, and web images are embedded once their download has succeeded.
bool OnlyImage::savesPixels() const
{
    if (m_isBundlePath)
        return false;
    // A web image whose download is running or failed holds only the
    // "Loading..." picture: its address is saved, never that picture.
    if (m_isUrlPath)
        return !m_urlLoading && m_error == 0;
    // A disk image is embedded when the document preference asks for it, or when no file could
    // supply it later. With the preference off, an existing file is saved by path only, while a
    // record with an empty path or a deleted file has its pixels stored.
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    return (pref && pref->imageToDoc()) || m_path.isEmpty() || !QarUtils::isFileExist(m_path);
}

PlistDictionary OnlyImage::getProperties() const
{
    PlistDictionary dict;
    if (m_temp || m_notToSave)
        return dict;
    dict.insert(OnlyImageKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(OnlyImageKey::identifier, PlistValue::real(m_ID));
    if (const auto category = getImageCategory())
        dict.insert(OnlyImageKey::category, *category);
    if (const auto subCategory = getImageSubCategory())
        dict.insert(OnlyImageKey::subCategory, *subCategory);

    // Local copies, because the flags written may differ from the record's own, which this const
    // method leaves alone.
    bool bundle = m_isBundlePath;
    bool web = m_isUrlPath;
    if (bundle) {
        QString rest = m_path;
        const QString folder = resourceFolder();
        // Takes the resource folder out so that the saved path does not depend on where the
        // program is installed: with folder "/app/res", "/app/res/img/a.png" is saved as
        // "/img/a.png".
        if (!folder.isEmpty())
            rest.remove(folder);
        const qsizetype http = rest.indexOf(QLatin1String("http:"));
        // A web address that had the resource folder put in front of it is saved from "http:" on,
        // and as a web image instead of a bundle one.
        if (http >= 0) {
            bundle = false;
            web = true;
            rest = rest.mid(http);
        }
        dict.insert(OnlyImageKey::path, rest);
    } else if (!m_path.isEmpty()) {
        dict.insert(OnlyImageKey::path, m_path);
    }
    dict.insert(OnlyImageKey::bundle, bundle);
    dict.insert(OnlyImageKey::url, web);

    // savesPixels looks at the members, so a bundle record turned into a web one above still
    // answers false: only its address is saved, and restoring downloads it again.
    if (!bundle && savesPixels() && m_myImage) {
        const bool pdf = m_myImage->isPdfImage();
        // A picture read from file data keeps that data, unchanged; one made
        // from pixels is stored compressed, so that a large picture of few
        // colours stays small.
        QByteArray data = pdf ? m_myImage->getPdfImageData() : m_myImage->encodedData();
        // Reached by pictures without kept file data; the bitmap is then encoded instead.
        if (data.isEmpty())
            data = ImageCodec::encode(m_myImage->CGImage(), ImageCodec::Format::TiffLzw, 0);
        if (!data.isEmpty()) {
            // The bytes are wrapped in a keyed archive, which readPixels unwraps again; both sides
            // have to change together.
            const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(data)));
            dict.insert(OnlyImageKey::pixels, archive);
            if (pdf)
                dict.insert(OnlyImageKey::vectorPixels, archive);
        }
    }
    return dict;
}

// Tries the embedded pixels first, then the web address, then the file. The path must already be
// set, since the last two depend on it.
void OnlyImage::readPixels(const PlistValue &properties, qint64 version)
{
    const PlistValue pixels = properties.value(OnlyImageKey::pixels);
    if (pixels.isData()) {
        // A document of version 20399 or lower, or one without a version (passed as 0), falls
        // through to the address or file below.
        if (version < kKeyedArchiveVersion) {
            Log::write(QStringLiteral("Image %1: old archive of pixels not read").arg(m_path));
        } else {
            bool ok = false;
            const PlistValue data = KeyedUnarchiver::unarchiveObjectWithData(pixels.toData(), &ok).value();
            if (ok && data.isData()) {
                // The error stays 0 and no download is marked as running, so a web image restored
                // this way has its pixels saved again next time.
                setMyImage(MyImage::initWithData(data.toData()));
                return;
            }
        }
    }
    if (isWebAddress(m_path)) {
        loadFromUrl(QUrl(m_path), nullptr, nullptr);
        return;
    }
    loadFromFile(m_path);
}

std::shared_ptr<OnlyImage> OnlyImage::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    // Made as a shared_ptr before anything is loaded, which loadFromUrl needs for its weak
    // pointer.
    auto result = std::make_shared<OnlyImage>();
    const PlistValue version = properties.value(OnlyImageKey::version);
    const qint64 versionNumber = version.isNumber() ? version.toInteger() : 0;
    // An entry that is missing or of another type leaves the value from initValues, here a fresh
    // identifier; without a bundle entry the record counts as a bundle image.
    if (const PlistValue id = properties.value(OnlyImageKey::identifier); id.isNumber())
        result->m_ID = id.toReal();
    if (const PlistValue path = properties.value(OnlyImageKey::path); path.isString())
        result->m_path = path.toString();
    if (const PlistValue bundle = properties.value(OnlyImageKey::bundle); bundle.isNumber())
        result->m_isBundlePath = bundle.toBool();
    if (const PlistValue url = properties.value(OnlyImageKey::url); url.isNumber())
        result->m_isUrlPath = url.toBool();

    // The path and both flags have to be read by now, because they choose the source and
    // loadFromUrl overwrites them.
    if (result->m_isBundlePath) {
        if (isWebAddress(result->m_path))
            result->loadFromUrl(QUrl(result->m_path), nullptr, nullptr);
        else
            result->loadBundleFile();
    } else {
        result->readPixels(properties, versionNumber);
    }

    // Read after the loading, which sets or clears the categories itself; this way the ones saved
    // with the document win over those found in the file.
    if (const PlistValue category = properties.value(OnlyImageKey::category); category.isString())
        result->m_imageCaterory = category.toString();
    if (const PlistValue subCategory = properties.value(OnlyImageKey::subCategory); subCategory.isString())
        result->m_imageSubCaterory = subCategory.toString();
    // The record is returned even when no pixels could be read or a download is still running.
    return result;
}
