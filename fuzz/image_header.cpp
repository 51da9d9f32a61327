// Decodes arbitrary bytes through the image readers with a small pixel limit,
// as data from a document or the pasteboard would be. The limit keeps every
// input quick to decode (a megapixel, or a million JPEG 2000 samples), so
// that only a real hang runs into the fuzzer's timeout.

#include "FuzzInput.h"
#include "ImageCodec.h"
#include "ImageHeader.h"
#include "Jpeg2000Codec.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    constexpr qint64 kLimit = 1'000'000;
    ImageCodec::decode(bytes, kLimit);
    ImageHeader::read(bytes, kLimit);
    ImageCodec::decodeToFit(bytes, QSize(40, 30), kLimit);
    // Past the signature check, so that mutations reach OpenJPEG's parser
    // whatever their first bytes are.
    if (size > 0 && data[0] & 1)
        Jpeg2000Codec::decode(QByteArray("\xff\x4f\xff\x51", 4) + bytes, kLimit, QSize(8, 8));
    Jpeg2000Codec::resolution(bytes);
    return 0;
}
