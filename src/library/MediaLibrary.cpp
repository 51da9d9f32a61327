/*
 * Answers the image store's questions about library images: static helpers of OneTemplate deal
 * with paths, the shared image library with lookups, and ArtworkDecoder with album artwork. Where
 * a picture or package is asked for, null means that nothing usable was found.
 */
#include "MediaLibrary.h"

#include "ArtworkDecoder.h"
#include "ImageHeader.h"
#include "MyImage.h"

#include "GlobalFun.h"
#include "OneTemplate.h"
#include "TemplatesManager.h"

namespace {
// The library is fetched anew at each call and may be null, so the lookups test it.
std::shared_ptr<TemplatesManager> imageLibrary()
{
    return std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::imageManger());
}
} // namespace

QString MediaLibrary::path2ImageTemplatePath(const QString &path)
{
    return OneTemplate::path2ImageTemplatePath(path);
}

std::shared_ptr<OneTemplateInterface> MediaLibrary::templateAt(const QString &packagePath)
{
    OneTemplate::Ptr package = OneTemplate::initWithPath(packagePath);
    // The object made from the path is handed out only if the check finds a proper template in it.
    return package->isCorrectTemplate() ? package : nullptr;
}

std::shared_ptr<OneTemplateInterface> MediaLibrary::findByFileName(const QString &fileName, bool filtered)
{
    const auto library = imageLibrary();
    return library ? library->findByFileName(fileName, filtered) : nullptr;
}

bool MediaLibrary::isTmplDocPathZipped(const QString &path)
{
    return OneTemplate::isTmplDocPathZipped(path);
}

std::shared_ptr<MyImage> MediaLibrary::getiTunesImage(const QString &path, bool isBig)
{
    const QByteArray data = ArtworkDecoder::fileData(path);
    // An embedded stream is kept as it is: a large one is decoded where it
    // is drawn, at the size it is drawn.
    const QByteArray stream = ArtworkDecoder::embeddedStream(data);
    // Only a stream whose header can be read within the pixel limit is kept. Otherwise the file's
    // data is decoded below, and only there does isBig count.
    if (!stream.isEmpty() && !ImageHeader::read(stream, ArtworkDecoder::kMaximumPixels).isNull()) {
        std::shared_ptr<MyImage> picture = MyImage::initWithData(stream);
        return picture->isValid() ? picture : nullptr;
    }
    const QImage image = ArtworkDecoder::imageFromData(data, isBig);
    return image.isNull() ? nullptr : std::make_shared<MyImage>(image);
}

std::shared_ptr<OneTemplateInterface> MediaLibrary::findByFilePath(const QString &path, bool filtered)
{
    const auto library = imageLibrary();
    return library ? library->findByFilePath(path, filtered) : nullptr;
}

std::shared_ptr<OneTemplateInterface> MediaLibrary::isTemplatePath(const QString &path)
{
    return OneTemplate::isTemplatePath(path);
}
