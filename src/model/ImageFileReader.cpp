/*
 * Finds the file behind an image path and decodes it. A path that belongs to an image package is
 * first redirected to the package's document, which also supplies the categories; the file is then
 * resolved against the allowed folders and either inflated or decoded through the shared picture
 * cache. Without an installed library only the plain file route remains.
 */
#include "ImageFileReader.h"

#include "Compression.h"
#include "ImageCodec.h"
#include "ImageFolders.h"
#include "Log.h"
#include "MediaLibraryInterface.h"
#include "MyImage.h"
#include "OneTemplateInterface.h"
#include "PictureCache.h"

#include <QFileInfo>

namespace {
const QString kAlbumArtworkExtension = QStringLiteral("itc");

QString lowerExtension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

// A selected category that is present wins even when its text is empty.
std::optional<QString> ownOrFirst(const std::optional<QString> &own, const std::optional<QString> &first)
{
    return own ? own : first;
}

// The package of the image package at packagePath: the package itself when
// it lies in a folder images may come from and has a document entry, else
// the image library's package of the same file name.
std::shared_ptr<OneTemplateInterface> findPackage(MediaLibraryInterface &library, const QString &packagePath)
{
    std::shared_ptr<OneTemplateInterface> package;
    if (ImageFolders::isInside(packagePath))
        package = library.templateAt(packagePath);
    // A package without a document path counts as not found, both here and after the search by
    // name.
    if (!package || package->getDocPath().isEmpty())
        package = library.findByFileName(QFileInfo(packagePath).fileName(), false);
    if (!package || package->getDocPath().isEmpty())
        return nullptr;
    return package;
}
} // namespace

ImageFileReader::Result ImageFileReader::read(const QString &path)
{
    Result result;
    QString ext = lowerExtension(path);
    QString file = path;
    const std::shared_ptr<MediaLibraryInterface> library = MediaLibraryInterface::installed();
    if (library) {
        const QString packagePath = library->path2ImageTemplatePath(path);
        if (!packagePath.isEmpty()) {
            if (const auto package = findPackage(*library, packagePath)) {
                result.category = ownOrFirst(package->sel_category(), package->getFirstCategoryName());
                result.subCategory = ownOrFirst(package->sel_subCategory(), package->getFirstSubCategoryName());
                // The extension comes from the original file name, not from the document's path,
                // because the artwork test at the end depends on it.
                ext = lowerExtension(package->originalFileName());
                file = package->getDocPath();
            }
        }
    }

    const QString resolved = ImageFolders::resolve(file);
    // The result goes back without a decoded image, but categories already taken from the package
    // stay in it.
    if (resolved.isEmpty()) {
        Log::write(QStringLiteral("Image file refused or missing: %1").arg(file));
        return result;
    }
    // Zipped documents are inflated in memory, up to kMaxFileBytes, and do not go through the
    // picture cache.
    if (library && library->isTmplDocPathZipped(file)) {
        const auto bytes = Compression::gzipInflate(ImageCodec::readFileData(resolved), ImageCodec::kMaxFileBytes);
        if (bytes)
            result.image = MyImage::initWithData(*bytes);
        return result;
    }
    // One decoding of a file serves every store and frame that shows it.
    result.image = PictureCache::shared().decodedFile(resolved);
    // Artwork is asked for only after normal decoding failed, and it replaces the result only when
    // it is valid itself.
    if (!result.image->isValid() && ext == kAlbumArtworkExtension && library) {
        if (auto artwork = library->getiTunesImage(resolved, true); artwork && artwork->isValid())
            result.image = artwork;
    }
    return result;
}
