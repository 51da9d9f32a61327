// Decodes arbitrary bytes through the image readers with a small pixel limit,
// as data from a document or the pasteboard would be.

#include "FuzzInput.h"
#include "ImageCodec.h"
#include "Jpeg2000Codec.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    constexpr qint64 kLimit = 4'000'000;
    ImageCodec::decode(bytes, kLimit);
    // Past the signature check, so that mutations reach OpenJPEG's parser
    // whatever their first bytes are.
    if (size > 0 && data[0] & 1)
        Jpeg2000Codec::decode(QByteArray("\xff\x4f\xff\x51", 4) + bytes, kLimit);
    Jpeg2000Codec::resolution(bytes);
    return 0;
}
