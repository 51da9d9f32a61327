#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// Reads and writes image file data: Qt's readers and writers for BMP, PNG,
// JPEG, TIFF and GIF, OpenJPEG for JPEG 2000, giflib for writing GIF,
// PngScaledReader for PNGs decoded smaller than their own size. Data
// from outside is decoded only when its header promises no more than a pixel
// limit.
class ImageCodec {
public:
    // TiffLzw is TIFF with LZW-compressed strips; Tiff leaves them uncompressed.
    enum class Format { Tiff, Bmp, Gif, Jpeg, Png, Jpeg2000, TiffLzw };

    static constexpr qint64 kDefaultPixelLimit = 100'000'000;
    // Files larger than this are not read.
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    // Decodes image data of any readable format. A null image when the data is
    // undecodable or larger than pixelLimit pixels (for JPEG 2000, samples of
    // all components: see Jpeg2000Codec::decode). An image whose data names
    // no resolution reads as 72 dpi.
    static QImage decode(const QByteArray &data, qint64 pixelLimit = kDefaultPixelLimit);
    // Decodes as decode does, scaled down to fit within bound with its
    // proportions kept (at its own size when it fits, or without a valid
    // bound), and its resolution lowered to keep its size in points. JPEG,
    // non-interlaced PNG and JPEG 2000 decode at the smaller size directly,
    // in less time and far less memory; other formats are decoded whole
    // and then scaled.
    static QImage decodeToFit(const QByteArray &data, const QSize &bound, qint64 pixelLimit = kDefaultPixelLimit);

    // The file's bytes; empty when it cannot be read or exceeds kMaxFileBytes.
    static QByteArray readFileData(const QString &path);

    // Encodes the image with dpi written into the data's metadata (GIF has no
    // place for it). quality from 0 to 1 applies to JPEG and JPEG 2000; a
    // negative quality takes the encoder's default. Empty data on failure.
    static QByteArray encode(const QImage &image, Format format, double dpi, double quality = -1);

    // Writes beside the path, then renames over it, so that a failed write
    // leaves an existing file whole. False on failure.
    static bool writeFile(const QString &path, const QByteArray &data);
    // Encodes as encode does and writes the file as writeFile does; the
    // formats Qt writes go straight into the file beside the path, without
    // the whole file in memory first. False on failure. (An image moved
    // in takes its resolution without being copied.)
    static bool encodeToFile(QImage image, Format format, double dpi, const QString &path,
                             double quality = -1);

    // The image's size in points: its pixels at its resolution, where a
    // bitmap that never had a resolution counts as 72 dpi.
    static QSizeF pointSize(const QImage &image);

    // The image's resolution in dots per inch, and setting it.
    static double resolution(const QImage &image);
    static void setResolution(QImage &image, double dpi);
};
