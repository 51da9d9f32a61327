// Picture bytes from a web address, as a finished download hands them to the
// document's image store: decoded as the store decodes them (PDF data drawn
// from its first page), and a picture that decodes is saved with the
// document and read back from it, which must give a picture of the same size.
#include "FuzzInput.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "internetImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    if (bytes.size() > internetImage::maxBytes())
        return 0;
    const std::shared_ptr<MyImage> picture = MyImage::initWithData(bytes);
    const std::shared_ptr<OnlyImage> image = OnlyImage::initWithMyImage(picture);
    if (!image)
        return 0;
    // Saving large pictures takes long and shows nothing new.
    const QSize pixels = picture->image().size();
    if (qint64(pixels.width()) * pixels.height() > 1'000'000)
        return 0;
    image->setIsBundlePath(false);
    image->setIsUrlPath(true);
    const std::shared_ptr<OnlyImage> reopened = OnlyImage::initWithProperties(image->getProperties(), nullptr);
    if (!reopened || !reopened->image() || reopened->image()->image().size() != pixels)
        __builtin_trap();
    return 0;
}
