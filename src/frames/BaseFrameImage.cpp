/*
 * Gives a frame its picture and keeps the identifier, the path and category attributes, the undo
 * steps and the frame's size in line with it. setImage sorts a text into a file path or an https
 * address; the parent turns a path into an identifier, and assignImage stores it and refits the
 * frame. A download goes through requestImage and keepDownload first, comes back later as a local
 * file and then takes the same way through assignImage. m_imageRequest ties the two together: a
 * new assignment counts it up, so that a late reply can tell it has been overtaken.
 */
#include "BaseFrame.h"

#include "FrameHost.h"
#include "Log.h"
#include "NotificationCenter.h"
#include "QarUtils.h"
#include "Resources.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>

#include <cmath>

namespace {
const QString kImagePath = QStringLiteral("ImagePath");
const QString kImageCategory = QStringLiteral("ImageCategory");
const QString kImageSubCategory = QStringLiteral("ImageSubCategory");
const QString kBundlePath = QStringLiteral("BundlePath");
// Saving and restoring both walk this one list, so a further image attribute added here takes part
// in undo. It copies the strings above and must stay below them, as objects in one file are
// initialised in order.
const QString kImageAttributeKeys[] = {kImagePath, kImageCategory, kImageSubCategory, kBundlePath};
constexpr double kMixedDouble = 9223372036854775808.0; // 2^63
// The limit itself still passes: 10000 x 10000 pixels is accepted, one more column is not.
constexpr qint64 kMaxPicturePixels = 100LL * 1000 * 1000;

PlistValue stringOrNull(const std::optional<QString> &text)
{
    return text ? PlistValue(*text) : PlistValue();
}

// A path an image may be read from: no ".." step anywhere, and a relative
// path must stay inside the resource folder once links are resolved.
bool isSafeImagePath(const QString &path)
{
    // System calls end a path at a null character, so the file opened would differ from the text
    // checked here.
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    // Whole steps are compared, so a name such as "a..b" passes while "a/../b" does not.
    const QStringList steps = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    if (steps.contains(QStringLiteral("..")))
        return false;
    // The folder test below is for relative paths only; an absolute one is accepted as it stands.
    if (QFileInfo(path).isAbsolute())
        return true;
    // canonicalFilePath is empty for something that does not exist: a missing file passes, a
    // missing resource folder refuses. The slash added to root keeps a neighbour such as
    // "/data/res2" from matching "/data/res".
    const QString root = QFileInfo(Resources::folder()).canonicalFilePath();
    const QString resolved = QFileInfo(Resources::folder() + QLatin1Char('/') + path).canonicalFilePath();
    return !root.isEmpty() && (resolved.isEmpty() || resolved.startsWith(root + QLatin1Char('/')));
}

// One network manager for the main thread.
QNetworkAccessManager &network()
{
    // The application object owns the manager, so it must exist at the first call, and nothing may
    // call this after it is gone.
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Writes downloaded picture data beside the user's data and answers its path,
// or null when the data is no picture of acceptable size or cannot be kept.
QString keepDownload(const QByteArray &data, const QUrl &url)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // The size is asked for without decoding the picture, so an oversized one is refused before
    // its pixels take memory. A format that cannot tell its size gives an invalid one, which
    // counts as empty and is refused too. The product is taken in 64 bits: 70000 x 70000 would
    // overflow an int.
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels) {
        Log::write(QStringLiteral("Downloaded image refused: %1").arg(url.toString()));
        return QString();
    }
    const QString folder = Resources::appDataFolder();
    if (folder.isEmpty() || !QDir(folder).mkpath(QStringLiteral("Downloads")))
        return QString();
    // The hash turns any address into a valid file name, and the ending comes from the format
    // found in the data, not from the address. Fetching the same address again in the same format
    // replaces the earlier file.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex())
                         + QLatin1Char('.') + QString::fromLatin1(reader.format());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier download intact.
    QSaveFile file(folder + QStringLiteral("/Downloads/") + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return QString();
    return file.fileName();
}
} // namespace

// ---- Values with undo ------------------------------------------------------------------

qint64 BaseFrame::getImageScaleMode() const
{
    return effectiveValue(&BaseFrame::getImageScaleMode, m_imageScaleMode, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setImageScaleMode(qint64 mode)
{
    const QString key = QStringLiteral("Set Scale Mode");
    const auto apply = [mode](BaseFrame &frame) { frame.setImageScaleMode(mode); };
    // fieldUndo is an argument and so is built before changeAttribute can run the lambda that
    // overwrites the field. The other setters here rely on the same order.
    changeAttribute(
        key, fieldUndo(key, &BaseFrame::m_imageScaleMode, apply, markImageChanged),
        [this, mode] {
            m_imageScaleMode = mode;
            m_isImageInvalid = true;
            m_isPowerTextInvalid = true;
        },
        apply, true);
}

double BaseFrame::getImageIDEffective() const
{
    return effectiveValue(&BaseFrame::getImageIDEffective, m_imageID, RecurseCompare::Double6, kMixedDouble);
}

void BaseFrame::setImageID(double id)
{
    assignImageID(id, QStringLiteral("Assign Image"));
}

// Undo brings back the former identifier itself: the entry it names may
// have been dropped and re-added under its path meanwhile, but a frame that
// held it keeps it alive in the store.
void BaseFrame::assignImageID(double id, const QString &actionKey)
{
    // Overtakes a download started earlier: its reply finds a number other than its own and gives
    // up.
    ++m_imageRequest;
    const auto apply = [id, actionKey](BaseFrame &frame) { frame.assignImageID(id, actionKey); };
    changeAttribute(
        actionKey,
        fieldUndo(actionKey, &BaseFrame::m_imageID, apply,
                  [](BaseFrame &frame) {
                      ++frame.m_imageRequest; // a download still on its way is dropped
                      markImageChanged(frame);
                  }),
        [this, id] {
            m_imageID = id;
            m_isImageInvalid = true;
        },
        apply, true);
    m_isContentChanged = true;
}

// The frame's own picture only: callers pass the assignment on to the
// sub-frames themselves, so that members that take no picture keep none.
// One undo step brings back the former identifier, the image attributes
// that went with it, and the size and fill a refit changed.
void BaseFrame::assignImage(double id, qint32 resetFlags, const QString &actionKey)
{
    // Identifier and attributes are read before resetFrameByImage1 writes the new picture's
    // attributes over them.
    const double former = m_imageID;
    const PlistDictionary formerAttributes = imageAttributes();
    // Stays open to the end of the method, so the fill and size setters called by the refit
    // register in the same step as the picture. The changed flags are left to the callers.
    const UndoGrouping group(undoManager());
    ++m_imageRequest;
    m_imageID = id;
    m_isImageInvalid = true;
    resetFrameByImage1(resetFlags);
    registerImageUndo(former, formerAttributes, actionKey);
}

// The way back for assignImage. It registers the state it replaces in turn, which gives redo, and
// it does not refit: size and fill have undo entries of their own from their setters.
void BaseFrame::restoreImage(double id, const PlistDictionary &attributes, const QString &actionKey)
{
    const double former = m_imageID;
    const PlistDictionary formerAttributes = imageAttributes();
    ++m_imageRequest;
    m_imageID = id;
    m_isImageInvalid = true;
    // Goes through the whole key list, not just the saved entries, so an attribute that the
    // outgoing picture had and the restored one lacked is written over as well.
    for (const QString &key : kImageAttributeKeys)
        setFrameAttribute(key, attributes.value(key));
    registerImageUndo(former, formerAttributes, actionKey);
    m_isChanged = true;
    m_isContentChanged = true;
}

// Takes the state to go back to, not the one just set. Without an undo manager, or with
// registration switched off, the change simply cannot be undone.
void BaseFrame::registerImageUndo(double id, const PlistDictionary &attributes, const QString &actionKey)
{
    UndoManager *undo = undoManager();
    if (!undo || !undo->isUndoRegistrationEnabled())
        return;
    undo->registerUndoWithTarget(this, inverseCall([id, attributes, actionKey](BaseFrame &frame) {
                                     frame.restoreImage(id, attributes, actionKey);
                                 }));
    undo->setActionName(undoName(actionKey));
}

// Null attributes are left out, so a key missing from the result means that the frame had no value
// for it.
PlistDictionary BaseFrame::imageAttributes() const
{
    PlistDictionary attributes;
    for (const QString &key : kImageAttributeKeys) {
        if (const PlistValue value = getFrameAttribute(key); !value.isNull())
            attributes.insert(key, value);
    }
    return attributes;
}

double BaseFrame::getImageMaskID() const
{
    return effectiveValue(&BaseFrame::getImageMaskID, m_imageMaskID, RecurseCompare::Double6, kMixedDouble);
}

void BaseFrame::setImageMaskID(double id)
{
    const QString key = QStringLiteral("Set Image Mask");
    const auto apply = [id](BaseFrame &frame) { frame.setImageMaskID(id); };
    changeAttribute(
        key, fieldUndo(key, &BaseFrame::m_imageMaskID, apply, markImageChanged),
        [this, id] {
            m_imageMaskID = id;
            m_isImageInvalid = true;
        },
        apply, true);
    m_isContentChanged = true;
}

float BaseFrame::getImageOpacity() const
{
    return effectiveValue(&BaseFrame::getImageOpacity, m_imageOpacity, RecurseCompare::Float2, kMixedFloat);
}

// Unlike scale mode, mask and tile, opacity does not mark the image invalid, and its undo uses
// markChanged instead of markImageChanged.
void BaseFrame::setImageOpacity(float opacity)
{
    const QString key = QStringLiteral("Set Image Opacity");
    const auto apply = [opacity](BaseFrame &frame) { frame.setImageOpacity(opacity); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_imageOpacity, apply, markChanged),
                    [this, opacity] { m_imageOpacity = opacity; }, apply, true);
}

float BaseFrame::getImageTile() const
{
    return effectiveValue(&BaseFrame::getImageTile, m_imageTile, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setImageTile(float tile)
{
    const QString key = QStringLiteral("Set Image Tile");
    const auto apply = [tile](BaseFrame &frame) { frame.setImageTile(tile); };
    changeAttribute(
        key, fieldUndo(key, &BaseFrame::m_imageTile, apply, markImageChanged),
        [this, tile] {
            m_imageTile = tile;
            m_isImageInvalid = true;
        },
        apply, true);
    m_isContentChanged = true;
}

// ---- Queries ------------------------------------------------------------------------------

qint64 BaseFrame::getImageFlip() const
{
    // A scale of exactly -100 stands for mirrored. The vertical flip adds 1 and the horizontal one
    // 2, so a frame flipped both ways gives 3.
    return (getFlipV() == -100 ? 1 : 0) + (getFlipH() == -100 ? 2 : 0);
}

// Answers for this frame alone. Kinds that are not listed, such as RoundRectangle, Line and Text,
// take no picture.
bool BaseFrame::isAcceptImage1() const
{
    switch (m_frameType) {
    case Rectangle:
    case Oval:
    case Bezier:
    case FreePath: return true;
    case Group: return isGroupFrameLikeImage();
    default: return false;
    }
}

// One accepting member at any depth is enough, and the frame's own kind is asked last.
bool BaseFrame::isAcceptImage() const
{
    for (const Ptr &sub : m_sub_frames) {
        if (sub->isAcceptImage())
            return true;
    }
    return isAcceptImage1();
}

// With sub-frames present only they count; the container's own identifier is not looked at.
bool BaseFrame::isExistImage() const
{
    if (hasSubFrames())
        return std::any_of(m_sub_frames.begin(), m_sub_frames.end(), [](const Ptr &s) { return s->isExistImage(); });
    return m_imageID != 0;
}

// Zero means no picture, so the tests against zero keep a search for 0 from matching frames that
// have none. A mask counts as use of the image too.
bool BaseFrame::isPresentImageID(double imageId) const
{
    if (hasSubFrames())
        return std::any_of(m_sub_frames.begin(), m_sub_frames.end(),
                           [imageId](const Ptr &s) { return s->isPresentImageID(imageId); });
    return (m_imageID != 0 && m_imageID == imageId) || (m_imageMaskID != 0 && m_imageMaskID == imageId);
}

std::optional<QString> BaseFrame::getImagePath() const
{
    // A frame with a parent goes by its identifier; the stored attribute serves groups and frames
    // that have no parent.
    if (m_frameType != Group && m_parent)
        return m_parent->imagePathByID(m_imageID);
    const PlistValue stored = getFrameAttribute(kImagePath);
    if (!stored.isString())
        return std::nullopt;
    // A stored path is the document's word: it must not climb out of its folder.
    const QString path = stored.toString();
    return isSafeImagePath(path) ? std::optional<QString>(path) : std::nullopt;
}

std::optional<QString> BaseFrame::getImageCategory() const
{
    // Here the stored attribute comes first and the parent is asked only when there is none, the
    // reverse of getImagePath. getImageSubCategory works alike.
    if (const PlistValue v = getFrameAttribute(kImageCategory); v.isString())
        return v.toString();
    return m_imageID != 0 && m_parent ? m_parent->imageCategory(m_imageID) : std::nullopt;
}

std::optional<QString> BaseFrame::getImageSubCategory() const
{
    if (const PlistValue v = getFrameAttribute(kImageSubCategory); v.isString())
        return v.toString();
    return m_imageID != 0 && m_parent ? m_parent->imageSubCategory(m_imageID) : std::nullopt;
}

void BaseFrame::setAttributesFromImage()
{
    if (!(getImageIDEffective() > 0) || !m_parent)
        return;
    // The path is looked up before anything is written, so an identifier the parent cannot resolve
    // leaves the attributes untouched.
    const std::optional<QString> path = m_parent->imagePathByID(m_imageID);
    if (!path)
        return;
    setFrameAttribute(kImageCategory, stringOrNull(m_parent->imageCategory(m_imageID)));
    setFrameAttribute(kImageSubCategory, stringOrNull(m_parent->imageSubCategory(m_imageID)));
    setFrameAttribute(kImagePath, *path);
    // Cleared first, so that a picture from elsewhere does not keep the folder of a former one.
    // For a resource picture the folder is then set again and the path stored in its converted
    // form.
    setFrameAttribute(kBundlePath, PlistValue());
    if (QarUtils::isPathIsBandleResoursePath(*path)) {
        setFrameAttribute(kBundlePath, Resources::folder());
        setFrameAttribute(kImagePath, QarUtils::pathToBandleResoursePath(*path));
    }
}

// ---- Refitting -------------------------------------------------------------------------------

void BaseFrame::resetFrameByImage1(qint32 resetFlags)
{
    // In resetFlags, bit 1 refits the size and bit 2 sets the fill to 0; 3 does both, and 0 only
    // refreshes the attributes. Written as a negated "greater than", the test turns away NaN as
    // well as zero.
    if (!isAcceptImage1() || !(getImageIDEffective() > 0))
        return;
    m_isImageInvalid = true;
    setAttributesFromImage();
    if (resetFlags == 0)
        return;
    // Fill and size change through their setters, so that undoing the
    // assignment brings them back.
    if (resetFlags & 2)
        setFill(0);
    if (!(resetFlags & 1) || !m_framePath)
        return;
    const QRectF bounds = getFrameBounds();
    // A picture of unknown or empty size is treated as a 200 x 200 square, which also keeps the
    // division below from dividing by zero.
    QSizeF picture = m_parent ? m_parent->imageSizeByID(m_imageID) : QSizeF();
    if (!(picture.width() > 0) || !(picture.height() > 0))
        picture = QSizeF(200, 200);
    // The frame takes the picture's proportions but keeps its own diagonal. Bounds of 300 x 400
    // have a diagonal of 500; a 160 x 120 picture has 200, so k is 2.5 and the target is 400 x
    // 300.
    const double k = std::hypot(bounds.width(), bounds.height()) / std::hypot(picture.width(), picture.height());
    const QSizeF size =
        QarUtils::scaleRectToRect(QRectF(QPointF(), picture), QRectF(QPointF(), picture * k)).size();
    // Scale mode 4 keeps the frame's size. Empty bounds make k zero, and the tests on the size
    // then stop the frame from being set to nothing.
    if (getImageScaleMode() == 4 || !(size.width() > 0) || !(size.height() > 0))
        return;
    const float oldWidth = getFrameWidth();
    const float oldHeight = getFrameHeight();
    const bool fixed = isFixAspectRatio1();
    // The fixed ratio is lifted so that width and height can each take the computed value, and put
    // back afterwards.
    setFixAspectRatio1(false);
    setFrameWidth(float(size.width()));
    setFrameHeight(float(size.height()));
    setFixAspectRatio1(fixed);
    // Half the difference keeps the middle in place: going from 300 x 400 to 400 x 300 moves the
    // frame by -50 and +50.
    moveBy((oldWidth - float(size.width())) * 0.5f, (oldHeight - float(size.height())) * 0.5f);
    updateFramePath();
}

// Passes flag 1 only, so the fill stays as it is. Frames without a picture are left alone and not
// marked as changed.
void BaseFrame::resizeImageProportional()
{
    if (hasSubFrames()) {
        for (const Ptr &sub : std::as_const(m_sub_frames))
            sub->resizeImageProportional();
    } else if (m_imageID != 0) {
        resetFrameByImage1(1);
        m_isChanged = true;
    }
}

// ---- Assigning ---------------------------------------------------------------------------------

void BaseFrame::setImage(const QString &pathOrUrl, qint32 resetFlags)
{
    // A null text is ignored here, whereas setImagePath takes a missing path as the wish to remove
    // the picture.
    if (pathOrUrl.isNull())
        return;
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    // Whatever is not http or https is tried as a path, including "C:/a.png", whose drive letter
    // reads as a scheme. An empty text ends up there too and is refused by isSafeImagePath.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        setImageUrl(pathOrUrl, resetFlags);
    } else if (scheme == QLatin1String("http")) {
        Log::write(QStringLiteral("Image address refused (not https): %1").arg(pathOrUrl));
    } else {
        setImagePath(pathOrUrl, resetFlags);
    }
}

void BaseFrame::setImagePath(const std::optional<QString> &path, qint32 resetFlags)
{
    if (path && !isSafeImagePath(*path)) {
        Log::write(QStringLiteral("Image path refused: %1").arg(*path));
        return;
    }
    const UndoGrouping group(undoManager());
    // Identifier 0 takes the picture away. A group that accepts a picture itself gets it here, and
    // its members are still asked below.
    if (isAcceptImage1() && m_parent)
        assignImage(path ? m_parent->addPathImage(*path) : 0, resetFlags, QStringLiteral("Assign Image"));
    if (m_frameType == Selection) {
        // The selection registers nothing of its own.
        m_recurseLevel = kRecurseLevel;
        setRecurseData([path, resetFlags](BaseFrame &frame) { frame.setImagePath(path, resetFlags); });
    } else {
        // Each member registers its own assignment in this one step, so
        // that undoing gives every member its own picture, size and fill back.
        const QList<Ptr> subs = m_sub_frames;
        // Works on a copy of the list, so the loop stays valid and the members alive even if an
        // assignment changes m_sub_frames.
        for (const Ptr &sub : subs)
            sub->setImagePath(path, resetFlags);
    }
    m_isChanged = true;
    m_isContentChanged = true;
}

void BaseFrame::setImageUrl(const QString &address, qint32 resetFlags)
{
    // Tested again because this method can be called without going through setImage.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty()) {
        Log::write(QStringLiteral("Image address refused (not https): %1").arg(address));
        return;
    }
    // Each accepting member starts a request of its own. The replies arrive after this group has
    // closed, and assignImage then opens a new one for each picture.
    if (hasSubFrames()) {
        const UndoGrouping group(undoManager(), m_frameType == Selection);
        for (const Ptr &sub : std::as_const(m_sub_frames))
            sub->setImageUrl(address, resetFlags);
        return;
    }
    if (!isAcceptImage1())
        return;
    requestImage(url, resetFlags);
}

void BaseFrame::requestImage(const QUrl &url, qint32 resetFlags)
{
    // Counting up overtakes an earlier request of the same frame; the lambda below keeps this
    // number to recognise itself.
    const quint64 request = ++m_imageRequest;
    QNetworkRequest get(url);
    // Redirects may not lead from https to plain http.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = network().get(get);
    // The reply outlives nothing it may not: the frame is held weakly, and a
    // reply that arrives after another assignment is dropped.
    const std::weak_ptr<BaseFrame> weak = weak_from_this();
    // The announced total can be missing or wrong, so the bytes received are watched as well.
    // abort makes the reply finish with an error, which the handler below logs.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxDownloadBytes || total > kMaxDownloadBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, weak, request, resetFlags, url] {
        // Comes first so that the early returns free the reply too. It is deferred because the
        // reply is still emitting its signal.
        reply->deleteLater();
        const Ptr frame = weak.lock();
        // Dropped when the frame is gone, when a newer assignment has taken over, or when there is
        // no parent to register the file with.
        if (!frame || frame->m_imageRequest != request || !frame->m_parent)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            Log::write(QStringLiteral("Image download failed: %1").arg(url.toString()));
            return;
        }
        const QString file = keepDownload(reply->read(kMaxDownloadBytes + 1), url);
        if (file.isEmpty())
            return;
        // Only the fill bit is passed on; the size is refitted by loadImage_Finished, whatever
        // resetFlags says.
        frame->assignImage(frame->m_parent->addPathImage(file), resetFlags & 2, QStringLiteral("Assign Image Url"));
        frame->m_imageRequest = request;
        frame->m_isChanged = true;
        frame->m_isContentChanged = true;
        frame->loadImage_Finished();
    });
}

void BaseFrame::loadImage_Finished()
{
    // The refit goes before the notification, so observers find the frame in its new size.
    resetFrameByImage1(1);
    NotificationCenter::defaultCenter().postNotificationName(kLoadImageFinishedNotification, this, this);
}
