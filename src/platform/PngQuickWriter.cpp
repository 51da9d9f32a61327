/*
 * Encodes a picture as PNG into a byte array in memory. encode() brings the pixels to 32 bits each
 * and owns libpng's structures, writeRows() sends the header, rows and end through them, and
 * appendBytes() collects the output. An error inside libpng jumps back into writeRows(), which
 * returns false, so the structures are freed on either path.
 */
#include "PngQuickWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace {

void appendBytes(png_structp png, png_bytep bytes, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(bytes), qsizetype(length));
}

void flushNothing(png_structp) {}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng does not expect its error handler to return. The jump runs no destructors in the frames
// it leaves.
[[noreturn]] void stopWriting(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Writes the rows of image (8 bits a channel, RGB or RGBA as alpha says)
// through png into out; false when libpng gave up.
bool writeRows(png_structp png, png_infop info, const QImage &image, bool alpha, QByteArray *out)
{
    // Everything that lives across the jump is set up before it.
    std::vector<png_byte> row(size_t(image.width()) * (alpha ? 4 : 3));
    // Gives 0 when first passed and 1 when stopWriting() jumps here, so it must come before the
    // calls that can fail.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        png_byte *to = row.data();
        for (int x = 0; x < image.width(); ++x) {
            *to++ = png_byte(qRed(pixels[x]));
            *to++ = png_byte(qGreen(pixels[x]));
            *to++ = png_byte(qBlue(pixels[x]));
            if (alpha)
                *to++ = png_byte(qAlpha(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray PngQuickWriter::encode(const QImage &source)
{
    if (source.isNull())
        return {};
    const bool alpha = source.hasAlphaChannel();
    // PNG stores colours not multiplied by alpha, hence ARGB32 and not its premultiplied form.
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopWriting, ignoreWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    const bool written = info && writeRows(png, info, image, alpha, &out);
    // Output gathered before a failure is dropped below, so no partial PNG is returned.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written ? out : QByteArray();
}
