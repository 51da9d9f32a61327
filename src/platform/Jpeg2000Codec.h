#pragma once

#include "ImageCodec.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// JPEG 2000 on OpenJPEG: writes .jp2 files with their resolution in the
// header, reads .jp2 files and raw codestreams. Data from outside is checked
// against a limit from its header before anything is decoded.
class Jpeg2000Codec {
public:
    static constexpr qint64 kDefaultPixelLimit = ImageCodec::kDefaultPixelLimit;

    // True when the data starts like a .jp2 file or a raw codestream.
    static bool canDecode(const QByteArray &data);

    // Encodes the image as a .jp2 file. quality runs from 0 to 1 (1 and above
    // is lossless); dpi > 0 is written into the header's capture-resolution
    // box. Empty data on failure.
    static QByteArray encode(const QImage &image, double quality, double dpi);

    // Decodes .jp2 or codestream data into an 8-bit-per-channel image carrying
    // the file's resolution when it has one. A null image when the data cannot
    // be decoded or its header promises more than pixelLimit samples over all
    // its components: the decoder keeps 4 bytes a sample, so the memory it
    // takes stays within that of a 32-bit image of pixelLimit pixels.
    // With atLeast, the image is decoded at the smallest of the resolution
    // levels the data holds (each half the one above) that is at least that
    // size; its resolution is lowered to keep its size in points. When that
    // level holds more than kMaxSamplesToFit samples, the level below it
    // (less than that size, more than half of it) is decoded instead. A
    // picture without such a level within kMaxSamplesToFit samples is
    // refused: it would take the memory and time of a picture far larger
    // than the one asked for.
    static constexpr qint64 kMaxSamplesToFit = qint64(32) << 20;
    static QImage decode(const QByteArray &data, qint64 pixelLimit = kDefaultPixelLimit, const QSize &atLeast = QSize());

    // The size in pixels the header gives, read without decoding; an empty
    // size when the data cannot be decoded or decode would refuse it.
    static QSize pixelSize(const QByteArray &data, qint64 pixelLimit = kDefaultPixelLimit);

    // The resolution in dots per inch stored in a .jp2 header, 0 when absent.
    static double resolution(const QByteArray &data);
};
