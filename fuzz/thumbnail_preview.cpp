// The thumbnailer's way from the bytes of a document's "preview" entry to
// the PNG it hands the file manager, with a small pixel limit so that every
// input stays quick to decode.

#include "FuzzInput.h"
#include "ImageCodec.h"
#include "QuickLookGenerator.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    constexpr qint64 kLimit = 1'000'000;
    QString error;
    const int side = size > 0 ? 16 + data[0] % 200 : 64;
    const QImage thumbnail = QuickLookGenerator::thumbnailOfData(bytes, side, &error, kLimit);
    if (!thumbnail.isNull())
        ImageCodec::encode(thumbnail, ImageCodec::Format::Png, 0);
    return 0;
}
