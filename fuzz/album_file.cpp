// Feeds arbitrary bytes to the photo-album file readers.
#include "AlbumFile.h"
#include "ApertureReader.h"
#include "iPhotoReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue album = AlbumFile::fromData(bytes);
    // The parsed value goes to both readers without a check, so each also meets albums laid out
    // for the other and values that are no album.
    iPhotoReader::imagesOf(album);
    ApertureReader::imagesOf(album);
    return 0;
}
