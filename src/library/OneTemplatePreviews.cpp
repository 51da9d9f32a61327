// The previews of a package: lookup, the preview cache, encoding and deletion.
#include "OneTemplate.h"

#include "ImageCodec.h"
#include "Jpeg2000Codec.h"
#include "LibraryFiles.h"
#include "MainQueue.h"
#include "MyImage.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "PreviewPictures.h"
#include "Resources.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <optional>

namespace {
// Longest side of a stored preview, measured in the image's own size; image2Preview shrinks
// anything larger and passes smaller pictures through.
constexpr float kPreviewSide = 80;
constexpr double kPreviewQuality = 0.7;
constexpr double kPreviewDpi = 72;
// Side of the square frame that dePreviewImagesAt puts around smaller design-element previews when
// proportional pictures are asked for.
constexpr qreal kProportionalSide = 320;

// A JPEG 2000 preview at least twice as large each way as it is shown (in
// pixels; with fitted, the box its proportions are fitted into) decoded at
// its smallest resolution level that still covers the shown size, with its
// device-independent size kept; nothing for other previews.
std::optional<QImage> reducedPreview(const QByteArray &data, const QSize &shown, bool fitted)
{
    if (shown.isEmpty() || !Jpeg2000Codec::canDecode(data))
        return std::nullopt;
    const QSize stored = Jpeg2000Codec::pixelSize(data);
    if (stored.isEmpty())
        return std::nullopt;
    // With fitted, an 800x600 preview shown in a 100x100 box needs 100x75. Integer scaling can
    // bring a thin strip down to zero, as 1000x2 in the same box gives 100x0, so each side is
    // raised to at least 1.
    const QSize wanted = (fitted ? stored.scaled(shown, Qt::KeepAspectRatio) : shown).expandedTo(QSize(1, 1));
    if (stored.width() < 2 * wanted.width() || stored.height() < 2 * wanted.height())
        return std::nullopt;
    QImage image = Jpeg2000Codec::decode(data, ImageCodec::kDefaultPixelLimit, wanted);
    // A ratio below 1 makes up for the dropped pixels: 800 stored pixels decoded to 100 give
    // 0.125, and 100 / 0.125 is 800 again. Code that lays out by size() therefore sees the same
    // size as after a full decode.
    if (!image.isNull())
        image.setDevicePixelRatio(double(image.width()) / stored.width());
    return image;
}

// The preview file decoded for the size it is shown at; at its own size
// without one.
OneTemplate::Image decodePreview(const QString &path, const QSize &shown = QSize(), bool fitted = false)
{
    if (path.isEmpty())
        return nullptr;
    const QByteArray data = ImageCodec::readFileData(path);
    if (data.isEmpty())
        return nullptr;
    // An empty optional means the reduced decode does not apply, and the data is decoded in full.
    // A reduced decode that fails still yields an optional, holding a null image, so the full
    // decode is not tried after it.
    const std::optional<QImage> reduced = reducedPreview(data, shown, fitted);
    OneTemplate::Image image = reduced ? MyImage::initWithTImage(*reduced) : MyImage::initWithData(data);
    return image && image->isValid() ? image : nullptr;
}
} // namespace

// ---- recorded paths

void OneTemplate::readPreviewEntries(const QString &folder, bool replace)
{
    // The folder is examined before m_previewLock is taken, so that disk access does not hold up
    // other readers of the recorded paths. The replace flag concerns the main preview alone;
    // design-element entries overwrite an earlier entry of the same file name either way.
    const QString preview = folder + QLatin1Char('/') + PackageFormat::kPreview;
    const QString deFolder = folder + QLatin1Char('/') + PackageFormat::kDesignElements;
    const bool hasPreview = QFileInfo::exists(preview);
    const QStringList names = QDir(deFolder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    std::lock_guard guard(m_previewLock);
    if (hasPreview && (replace || m_previewPath.isEmpty()))
        m_previewPath = preview;
    // An empty folder records no preview: the package has no design-element
    // dictionary from it, and the preview cache is still looked at.
    if (!names.isEmpty() && !m_previewDePath)
        m_previewDePath.emplace();
    for (const QString &name : names)
        m_previewDePath->insert(name, deFolder + QLatin1Char('/') + name);
}

// The package's own folder is read first and the cache second, both replacing, so a cached preview
// wins over one shipped in the package. The cache is skipped when it is the package folder itself,
// as it is for the user's packages.
void OneTemplate::reloadPreviewPaths()
{
    if (m_filePath.isEmpty())
        return;
    PreviewPictures::shared().forget(m_filePath);
    readPreviewEntries(m_filePath, true);
    const QString cache = getPathForPreviewWrapperFile();
    if (!cache.isEmpty() && cache != QDir::cleanPath(m_filePath))
        readPreviewEntries(cache, true);
}

QString OneTemplate::previewPath() const
{
    std::lock_guard guard(m_previewLock);
    return m_previewPath;
}

void OneTemplate::setPreviewPath(const QString &path)
{
    std::lock_guard guard(m_previewLock);
    m_previewPath = path;
}

// Hands out a copy, so callers can walk the paths and touch the files without holding
// m_previewLock. No value means that no dictionary was recorded, which differs from an empty one.
std::optional<OneTemplate::PreviewPaths> OneTemplate::previewDePath() const
{
    std::lock_guard guard(m_previewLock);
    return m_previewDePath ? std::optional<PreviewPaths>(m_previewDePath->toMap()) : std::nullopt;
}

QString OneTemplate::getDEPreviewPath(const QString &name) const
{
    std::lock_guard guard(m_previewLock);
    return dePreviewPathHeld(name);
}

// The caller must hold m_previewLock; getDEPreviewPath and dePreviewsHeld both take it before they
// come here.
QString OneTemplate::dePreviewPathHeld(const QString &name) const
{
    if (!m_previewDePath || name.isNull())
        return QString();
    // A name that is no safe file name is stored under its safe form.
    const QString path = m_previewDePath->value(name);
    // Both keys occur: addDEPreviewToTemplate records under the name as given, while
    // readPreviewEntries records under the file name found on disk.
    return path.isNull() ? m_previewDePath->value(LibraryFiles::uniqueFileName(name)) : path;
}

void OneTemplate::setDEPreviewPath(const QString &name, const QString &path)
{
    if (name.isNull())
        return;
    std::lock_guard guard(m_previewLock);
    // A null path means removal. Both forms of the name go, or the lookup in dePreviewPathHeld
    // would still find the entry through the other one.
    if (path.isNull()) {
        if (m_previewDePath) {
            m_previewDePath->remove(name);
            m_previewDePath->remove(LibraryFiles::uniqueFileName(name));
        }
        return;
    }
    if (!m_previewDePath)
        m_previewDePath.emplace();
    m_previewDePath->insert(name, path);
}

qsizetype OneTemplate::getDEPreviewPathCount() const
{
    std::lock_guard guard(m_previewLock);
    return m_previewDePath ? m_previewDePath->size() : 0;
}

// Drops a record whose file could not be decoded. The path is compared first because the lock was
// released during decoding: an entry that has been given a new path since then must stay. The file
// itself is left alone.
void OneTemplate::forgetDePreview(const QString &name, const QString &path)
{
    std::lock_guard guard(m_previewLock);
    if (!m_previewDePath)
        return;
    for (const QString &key : {name, LibraryFiles::uniqueFileName(name)})
        if (m_previewDePath->value(key) == path)
            m_previewDePath->remove(key);
}

void OneTemplate::forgetMainPreview(const QString &path)
{
    std::lock_guard guard(m_previewLock);
    if (m_previewPath == path)
        m_previewPath = QString();
}

// A null name asks for the main preview. Unlike testDePreview and hasRecordedPreviews, which go by
// the recorded paths, this looks at the disk.
bool OneTemplate::isExistPreviewImage(const QString &name) const
{
    const QString path = name.isNull() ? previewPath() : getDEPreviewPath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool OneTemplate::testDePreview(const std::optional<QStringList> &names) const
{
    std::lock_guard guard(m_previewLock);
    return dePreviewsHeld(names);
}

// Both conditions are checked under one lock, so the answer describes a single state of the
// records.
bool OneTemplate::hasRecordedPreviews(const std::optional<QStringList> &names) const
{
    std::lock_guard guard(m_previewLock);
    return !m_previewPath.isEmpty() && dePreviewsHeld(names);
}

bool OneTemplate::dePreviewsHeld(const std::optional<QStringList> &names) const
{
    if (!m_previewDePath)
        return false;
    // Without names only the numbers are compared: with five entries in m_de, five recorded
    // previews are enough, whatever their names. Without m_de the mere presence of the dictionary
    // suffices.
    if (!names)
        return m_previewDePath->size() >= (m_de ? m_de->size() : 0);
    for (const QString &name : *names) {
        if (!dePreviewPathHeld(name).isEmpty())
            continue;
        // A name without a preview counts as missing unless m_de is filled and does not list it.
        // With m_de holding A and B, a request for C is passed over, since no preview is to be
        // expected for it; a request for B is not.
        if (!m_de || m_de->isEmpty() || m_de->contains(name, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// ---- lookup

OneTemplate::Image OneTemplate::previewImage(const QString &name)
{
    return previewImageAt(name, QSize());
}

// Gives nothing while another thread's job holds the package, but the thread running the job may
// look. A design element without a usable preview falls back to the main one, and records that
// fail to decode are dropped on the way, so the next lookup does not try them again.
OneTemplate::Image OneTemplate::previewImageAt(const QString &name, const QSize &shown)
{
    if (isProcessingElsewhere())
        return nullptr;
    if (!name.isNull()) {
        const QString path = getDEPreviewPath(name);
        if (Image image = decodePreview(path, shown))
            return image;
        forgetDePreview(name, path);
    }
    const QString main = previewPath();
    if (main.isEmpty())
        return nullptr;
    if (Image image = decodePreview(main, shown))
        return image;
    forgetMainPreview(main);
    return nullptr;
}

OneTemplate::Image OneTemplate::previewImageCreate(const QString &name)
{
    if (Image image = previewImage(name))
        return image;
    TemplatesManager *library = parent();
    // Without a library there is nobody to run a preview job, so the picture can only come from
    // the package's own document image.
    if (!library)
        return makePreviewImageFromDocPath();
    const std::optional<QStringList> filter = name.isNull() ? std::nullopt : std::optional(QStringList{name});
    // When the call reports false, a job on another thread may hold the package; its end is
    // awaited so that the second lookup can see its results. On the main thread the wait returns
    // at once, and the lookup may then still give nothing.
    if (!library->createOnePreview(*this, filter))
        waitUntilNotProcessing();
    return previewImage(name);
}

// Pictures that are not recorded or cannot be decoded are left out, so the result can be shorter
// than names and must not be matched to it by position.
OneTemplate::Images OneTemplate::collectDePreviews(const std::optional<QStringList> &names, const QSize &box) const
{
    Images images;
    const std::optional<PreviewPaths> recorded = previewDePath();
    if (!recorded)
        return images;
    const QStringList paths = names ? QStringList() : recorded->values();
    QStringList wanted = paths;
    if (names)
        for (const QString &name : *names)
            wanted.append(getDEPreviewPath(name));
    for (const QString &path : wanted)
        if (Image image = decodePreview(path, box, true))
            images.append(image);
    return images;
}

OneTemplate::Images OneTemplate::dePreviewImagesCreate(const std::optional<QStringList> &names, bool proportional)
{
    // Only the recorded paths are tested here; a job is requested when at least one of them is
    // missing.
    if (!testDePreview(names)) {
        if (TemplatesManager *library = parent(); library && !library->createOnePreview(*this, names))
            waitUntilNotProcessing();
    }
    return dePreviewImagesAt(names, proportional, QSize());
}

OneTemplate::Images OneTemplate::dePreviewImagesAt(const std::optional<QStringList> &names, bool proportional,
                                                   const QSize &box)
{
    Images images = collectDePreviews(names, box);
    if (!proportional)
        return images;
    for (Image &image : images) {
        const QSizeF size = image->size();
        // A picture that reaches the frame's side in either direction stays as it is. One of 80x60
        // is drawn at x = 320 - 80 = 240, y = 0.
        if (size.width() >= kProportionalSide || size.height() >= kProportionalSide)
            continue;
        const Image source = image;
        // In the y-up canvas the origin is the lower left corner: the
        // preview sits in the lower right one.
        Image framed = MyImage::beginOffscreen(QSizeF(kProportionalSide, kProportionalSide), false,
                                               [&source, &size](QPainter &painter) {
                                                   source->drawAtPoint(
                                                       painter, QPointF(kProportionalSide - size.width(), 0), 1);
                                               });
        // If the frame cannot be drawn, the unframed picture stays in the list.
        if (framed && framed->isValid())
            image = framed;
    }
    return images;
}

// Calls done exactly once per request that gets to run: directly on the calling thread when no
// other thread holds the package, otherwise later through the main queue, once endProcessing
// releases the deferred requests.
void OneTemplate::dePreviewImagesCreate(const std::optional<QStringList> &names, bool proportional,
                                        std::function<void(const Images &)> done)
{
    if (!done)
        return;
    {
        std::unique_lock lock(m_processLock);
        // Counting comes before the look at the claim, as endProcessing relies on. A deferred
        // request keeps its count, which endProcessing takes back when it collects the list; only
        // the direct path takes it back here.
        m_watchers.fetch_add(1);
        if (isProcessingElsewhere()) {
            // A weak reference keeps a waiting request from prolonging the package's life. If the
            // package is gone by then, done still gets its call, with an empty list.
            std::weak_ptr<OneTemplate> weak = weak_from_this();
            m_deferred.append([weak, names, proportional, done] {
                if (const Ptr self = weak.lock())
                    done(self->dePreviewImagesCreate(names, proportional));
                else
                    done(Images());
            });
            return;
        }
        m_watchers.fetch_sub(1);
    }
    // Runs after the lock is released, because creating previews may end in
    // waitUntilNotProcessing, which takes m_processLock itself.
    done(dePreviewImagesCreate(names, proportional));
}

// ---- the cache

QString OneTemplate::getPathForPreviewWrapperFile() const
{
    if (m_filePath.isEmpty())
        return QString();
    const PackageKind *kind = PackageKind::forType(type());
    const QString data = LibraryFiles::appDataFolder();
    if (!kind || data.isEmpty())
        return QString();
    const QString path = QDir::cleanPath(m_filePath);
    // Every package of the kind is mirrored under the kind's folder, by its
    // whole path from the library folder it lies in.
    const QString kindRoot = QDir::cleanPath(data + QStringLiteral("/Data/") + kind->folderName);
    // The added slash keeps a sibling folder whose name merely begins with the same text from
    // matching.
    if (path.startsWith(kindRoot + QLatin1Char('/')))
        return path; // the user's packages keep their previews themselves
    const QString builtIn = LibraryFiles::builtInLibraryFolder(kind->builtInFolder);
    if (!builtIn.isEmpty() && path.startsWith(builtIn + QLatin1Char('/')))
        return kindRoot + path.mid(builtIn.size());
    // Another library folder of the kind: its path from the kind's folder.
    const QString anchor = QStringLiteral("/Data/") + kind->folderName + QLatin1Char('/');
    const qsizetype at = path.lastIndexOf(anchor);
    // The last slash of the anchor is kept as the separator. For a kind folder K,
    // /Lib/Data/K/Sub/X has the anchor at 4 with length 8, so mid(11) gives /Sub/X.
    if (at >= 0)
        return kindRoot + path.mid(at + anchor.size() - 1);
    // A package anywhere else: its folder and name.
    const QString folder = QFileInfo(path).dir().dirName();
    return kindRoot + QLatin1Char('/') + folder + QLatin1Char('/') + QFileInfo(path).fileName();
}

bool OneTemplate::addPreviewToTemplate(const QByteArray &data)
{
    const QString cache = getPathForPreviewWrapperFile();
    if (data.isNull() || cache.isEmpty())
        return false;
    const QString file = cache + QLatin1Char('/') + PackageFormat::kPreview;
    // The path is recorded only once the file is written, so a failed write leaves the earlier
    // record in force. The shared pictures are forgotten last, when the new path can already be
    // found.
    if (!LibraryFiles::writeAtomically(file, data))
        return false;
    setPreviewPath(file);
    PreviewPictures::shared().forget(m_filePath);
    return true;
}

bool OneTemplate::addDEPreviewToTemplate(const QByteArray &data, const QString &deName)
{
    const QString cache = getPathForPreviewWrapperFile();
    const QString fileName = LibraryFiles::uniqueFileName(deName);
    if (data.isNull() || deName.isNull() || cache.isEmpty() || fileName.isEmpty())
        return false;
    const QString file = cache + QLatin1Char('/') + PackageFormat::kDesignElements + QLatin1Char('/') + fileName;
    if (!LibraryFiles::writeAtomically(file, data))
        return false;
    setDEPreviewPath(deName, file);
    PreviewPictures::shared().forget(m_filePath);
    return true;
}

// ---- encoding

OneTemplate::Image OneTemplate::image2Preview(const Image &image)
{
    if (!image || !image->isValid())
        return nullptr;
    const QSizeF size = image->size();
    if (size.width() <= kPreviewSide && size.height() <= kPreviewSide)
        return image;
    // The smaller ratio keeps the proportions: 400x200 gives min(0.2, 0.4) = 0.2 and becomes
    // 80x40.
    const float scale = std::min(kPreviewSide / float(size.width()), kPreviewSide / float(size.height()));
    const QSizeF fitted(float(size.width()) * scale, float(size.height()) * scale);
    Image result = MyImage::beginOffscreen(fitted, false, [&image, &fitted](QPainter &painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode replaces the canvas pixels, transparency included, instead of blending over
        // them.
        image->drawInRect(painter, QRectF(QPointF(0, 0), fitted), 1, QPainter::CompositionMode_Source);
    });
    return result && result->isValid() ? result : nullptr;
}

namespace {
QByteArray encodePreview(const OneTemplate::Image &image)
{
    if (!image)
        return QByteArray();
    const QByteArray data =
        ImageCodec::encode(image->image(), ImageCodec::Format::Jpeg2000, kPreviewDpi, kPreviewQuality);
    // Failure is passed on as null data, which addPreviewToTemplate refuses to write.
    return data.isEmpty() ? QByteArray() : data;
}
} // namespace

QByteArray OneTemplate::imageData2PreviewData(const QByteArray &data)
{
    if (data.isEmpty())
        return QByteArray();
    const Image image = MyImage::initWithData(data);
    if (!image || !image->isValid())
        return QByteArray();
    return encodePreview(image2Preview(image));
}

OneTemplate::Image OneTemplate::makePreviewImage(const Image &image)
{
    const Image preview = image2Preview(image);
    if (!preview)
        return nullptr;
    // The preview is returned whether or not it could be stored.
    addPreviewToTemplate(encodePreview(preview));
    return preview;
}

OneTemplate::Image OneTemplate::makePreviewImageFromDocPath()
{
    if (type() != PackageKind::images().type)
        return nullptr;
    return makePreviewImage(docImage());
}

// ---- deletion

void OneTemplate::deletePreviewImage()
{
    // Nothing is deleted while a job holds the package, not even one on this same thread, since
    // the claim cannot be taken twice. Once taken, it must be given back through endProcessing,
    // which also wakes waiting threads.
    if (!tryStartProcessing())
        return;
    const QString path = previewPath();
    if (!path.isEmpty())
        QFile::remove(path);
    setPreviewPath(QString());
    PreviewPictures::shared().forget(m_filePath);
    endProcessing();
}

void OneTemplate::deleteDePreviewImages()
{
    if (!tryStartProcessing())
        return;
    if (const std::optional<PreviewPaths> recorded = previewDePath()) {
        // Previews usually share a folder, so each is collected once and removed only after its
        // files are gone.
        QSet<QString> folders;
        for (const QString &path : *recorded) {
            QFile::remove(path);
            const QFileInfo file(path);
            if (file.dir().dirName() == PackageFormat::kDesignElements)
                folders.insert(file.path());
        }
        // A "DE" folder left empty goes too; one that holds anything else
        // stays.
        for (const QString &folder : std::as_const(folders))
            QDir().rmdir(folder);
    }
    {
        std::lock_guard guard(m_previewLock);
        // The dictionary is emptied, not dropped: the package still counts as having one, with no
        // entries.
        if (m_previewDePath)
            m_previewDePath->clear();
    }
    PreviewPictures::shared().forget(m_filePath);
    endProcessing();
}
