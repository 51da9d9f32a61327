/*
 * Sorts out what a drag holds and turns it into image frames. accepts looks at the kinds of data
 * alone, while perform reads the payload and tests every path, so an accepted drag can still add
 * nothing. A library path passes on any one of three tests: an https address, a path known to the
 * library or the image folders, or a readable image file.
 */
#include "CanvasDrop.h"

#include "DesignItem.h"
#include "ImageFolders.h"
#include "MediaLibraryInterface.h"
#include "Pasteboard.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

const QString CanvasDrop::kLibraryType = QStringLiteral("MYImageItemDragtype");
const QString CanvasDrop::kLibraryType2 = QStringLiteral("MYImageItemDragtype2");

namespace {
// A library path is a file path, never a whole document.
constexpr qsizetype kMaxPathBytes = 4096;

bool hasType(const QMimeData &data, const QString &type)
{
    return data.hasFormat(Pasteboard::mimeType(type));
}

bool acceptable(const QString &path)
{
    return CanvasDrop::isHttpsAddress(path) || CanvasDrop::isLibraryPath(path)
           || CanvasDrop::isLocalImageFile(path);
}
} // namespace

bool CanvasDrop::hasLibraryImage(const QMimeData &data)
{
    return hasType(data, kLibraryType) || hasType(data, kLibraryType2);
}

bool CanvasDrop::accepts(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    const bool fileNames = std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
    return hasLibraryImage(data) || fileNames || data.hasColor() || data.hasFormat(QStringLiteral("application/pdf"));
}

std::optional<QString> CanvasDrop::libraryPath(const QMimeData &data)
{
    for (const QString &type : {kLibraryType, kLibraryType2}) {
        if (!hasType(data, type))
            continue;
        const QByteArray bytes = data.data(Pasteboard::mimeType(type));
        // The raw bytes are checked before decoding: an empty payload, one of 4097 bytes or one
        // with a NUL inside is skipped, and the second type still gets its turn.
        if (bytes.isEmpty() || bytes.size() > kMaxPathBytes || bytes.contains('\0'))
            continue;
        const QString path = QString::fromUtf8(bytes).trimmed();
        if (acceptable(path))
            return path;
    }
    return std::nullopt;
}

QStringList CanvasDrop::imageFiles(const QMimeData &data)
{
    QStringList files;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile() && isLocalImageFile(url.toLocalFile()))
            files.append(url.toLocalFile());
    return files;
}

bool CanvasDrop::isLibraryPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    // With no library installed this test is passed over, and the path has to resolve through
    // ImageFolders and hold a readable image.
    if (const std::shared_ptr<MediaLibraryInterface> library = MediaLibraryInterface::installed())
        if (library->findByFilePath(path, false) || library->isTemplatePath(path))
            return true;
    // The program's own images and the user's library folder.
    return !ImageFolders::resolve(path).isNull() && isLocalImageFile(path);
}

bool CanvasDrop::isLocalImageFile(const QString &path)
{
    const QFileInfo info(path);
    // A relative path would depend on the working directory of the process, so it is refused; a
    // folder fails isFile.
    if (path.isEmpty() || !info.isAbsolute() || !info.isFile() || !info.isReadable())
        return false;
    // The content decides, not the name.
    QImageReader reader(path);
    // A PNG named photo.jpg passes, and a text file named photo.png does not.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

bool CanvasDrop::isHttpsAddress(const QString &path)
{
    const QUrl url(path, QUrl::StrictMode);
    // QUrl lowers the case of the scheme, so HTTPS matches too; an address without a host is
    // refused.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool CanvasDrop::perform(DesignItem &item, const QMimeData &data, const QPointF &point)
{
    // A drag that has a library type never falls back to its files: when no path passes, nothing
    // is added.
    if (hasLibraryImage(data)) {
        const std::optional<QString> path = libraryPath(data);
        return path && item.addSelectedNewImageFrame(*path, point, 1, nullptr);
    }
    // One more than the number of images added so far. When the second of three files fails, the
    // first and third get modes 1 and 2 and the count ends at 3; a final 1 means that nothing was
    // added.
    qint64 mode = 1;
    for (const QString &file : imageFiles(data))
        if (item.addSelectedNewImageFrame(file, point, mode, nullptr))
            ++mode;
    return mode > 1;
}
