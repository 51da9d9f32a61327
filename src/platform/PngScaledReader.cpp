#include "PngScaledReader.h"

#include "PngImageRows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace PngScaledReaderDetail {

// The data read by libpng, from the start.
struct Source {
    const png_byte *bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
};

void readSource(png_structp png, png_bytep out, size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (length > source->size - source->position)
        png_error(png, "data ends within the picture");
    std::memcpy(out, source->bytes + source->position, length);
    source->position += length;
}

// libpng's warnings and errors are no news to the user: the picture reads
// or it does not. An error leaves for the setjmp of the stage reading.
void ignoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void stopReading(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// What the header says, after the transformations to 8-bit samples.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    size_t rowBytes = 0;
    // As the data stores them, before the transformations.
    int depth = 0;
    int colourType = 0;
    bool transparentColour = false;
};

// Reads the header and sets the transformations that give 8-bit grey, grey
// and alpha, RGB or RGBA rows. False on any error, or when the picture is
// interlaced (its rows do not arrive in order) or larger than pixelLimit.
// No C++ object lives in this frame: libpng's errors jump out of it.
bool readHeader(png_structp png, png_infop info, qint64 pixelLimit, Header *header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || width == 0 || height == 0
        || qint64(width) * qint64(height) > pixelLimit)
        return false;
    header->depth = depth;
    header->colourType = colourType;
    header->transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_scale_16(png);
    png_read_update_info(png, info);
    header->width = width;
    header->height = height;
    header->channels = png_get_channels(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return header->channels >= 1 && header->channels <= 4 && png_get_bit_depth(png, info) == 8
           && header->rowBytes == size_t(width) * size_t(header->channels);
}

// Where each output column or row starts in the picture: n + 1 indices
// from 0 to own, every span at least one long.
std::vector<int> spans(int own, int n)
{
    std::vector<int> starts(size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        starts[size_t(i)] = int(qint64(own) * i / n);
    return starts;
}

// Adds a row's samples into the columns' totals, sample by sample.
void addRow(const png_byte *__restrict row, size_t count, quint16 *__restrict totals)
{
    // In blocks of a fixed length, which the compiler turns into vector
    // instructions.
    constexpr size_t kBlock = 32;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k)
            totals[i + k] = quint16(totals[i + k] + row[i + k]);
    for (; i < count; ++i)
        totals[i] = quint16(totals[i] + row[i]);
}

// As many rows as 16-bit totals of 8-bit samples hold.
constexpr int kRowsPerTotal = 257;

// Adds the columns' totals into each output column's sums, channel by
// channel, and clears them.
template <int Channels>
void addTotals(quint16 *totals, const int *starts, int columns, quint64 *sums)
{
    for (int column = 0; column < columns; ++column) {
        quint64 sum[Channels] = {};
        const size_t end = size_t(starts[column + 1]) * Channels;
        for (size_t i = size_t(starts[column]) * Channels; i < end; i += Channels)
            for (int c = 0; c < Channels; ++c)
                sum[c] += totals[i + c];
        for (int c = 0; c < Channels; ++c)
            sums[size_t(column) * Channels + c] += sum[c];
    }
    std::fill(totals, totals + size_t(starts[columns]) * Channels, quint16(0));
}

using TotalsAdder = void (*)(quint16 *, const int *, int, quint64 *);

TotalsAdder totalsAdder(int channels)
{
    switch (channels) {
    case 1:
        return &addTotals<1>;
    case 2:
        return &addTotals<2>;
    case 3:
        return &addTotals<3>;
    default:
        return &addTotals<4>;
    }
}

// One output row from the sums of its blocks of pixels.
void writeRow(const quint64 *sums, const int *columnStarts, int columns, int channels, quint64 rowsInBlock,
              QRgb *out)
{
    for (int column = 0; column < columns; ++column) {
        const quint64 count = quint64(columnStarts[column + 1] - columnStarts[column]) * rowsInBlock;
        const quint64 *sum = sums + size_t(column) * channels;
        const auto mean = [count](quint64 value) { return int((value + count / 2) / count); };
        const int red = mean(sum[0]);
        switch (channels) {
        case 1:
            out[column] = qRgb(red, red, red);
            break;
        case 2:
            out[column] = qRgba(red, red, red, mean(sum[1]));
            break;
        case 3:
            out[column] = qRgb(red, mean(sum[1]), mean(sum[2]));
            break;
        default:
            out[column] = qRgba(red, mean(sum[1]), mean(sum[2]), mean(sum[3]));
            break;
        }
    }
}

// The output bitmap being made: rows of samples go into it one by one,
// each added into column totals, which go into the output columns' sums at
// the end of each output row. Everything in it is sized before the first
// row; it holds no C++ object, as libpng's errors jump over it.
struct Box {
    const Header *header = nullptr;
    const int *columnStarts = nullptr;
    const int *rowStarts = nullptr;
    quint16 *totals = nullptr;
    quint64 *sums = nullptr;
    QImage *image = nullptr;
    TotalsAdder addTotals = nullptr;
    int outputRow = 0;
    int rowsInTotals = 0;

    // Adds row y of the picture, 8-bit samples.
    void add(const png_byte *row, png_uint_32 y)
    {
        const int columns = image->width();
        const int channels = header->channels;
        addRow(row, header->rowBytes, totals);
        const bool blockEnds = int(y) + 1 == rowStarts[outputRow + 1];
        if (++rowsInTotals == kRowsPerTotal || blockEnds) {
            addTotals(totals, columnStarts, columns, sums);
            rowsInTotals = 0;
        }
        if (blockEnds) {
            const quint64 rowsInBlock = quint64(rowStarts[outputRow + 1] - rowStarts[outputRow]);
            writeRow(sums, columnStarts, columns, channels, rowsInBlock,
                     reinterpret_cast<QRgb *>(image->scanLine(outputRow)));
            std::fill(sums, sums + size_t(columns) * size_t(channels), quint64(0));
            ++outputRow;
        }
    }
};

// Reads the rows with libpng into box. False on any error. No C++ object
// lives in this frame: libpng's errors jump out of it.
bool readRows(png_structp png, png_byte *row, Box *box)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (png_uint_32 y = 0; y < box->header->height; ++y) {
        png_read_row(png, row, nullptr);
        box->add(row, y);
    }
    return true;
}

// Whether the rows can be read by PngImageRows: samples that need no
// transformation but taking the high byte of 16-bit ones.
bool rowsNeedOnlyInflating(const Header &header)
{
    const int type = header.colourType;
    return (header.depth == 8 || header.depth == 16) && !header.transparentColour
           && (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_GRAY_ALPHA
               || type == PNG_COLOR_TYPE_RGB_ALPHA);
}

// Reads the rows with PngImageRows into box, the image data's first chunk
// at idatStart; 16-bit samples are scaled to 8 bits as libpng scales them.
bool readRowsInflating(const QByteArray &data, size_t idatStart, std::vector<png_byte> &row, Box *box)
{
    const Header &header = *box->header;
    const size_t bytesPerSample = size_t(header.depth / 8);
    PngImageRows rows(data, idatStart, header.rowBytes * bytesPerSample, size_t(header.channels) * bytesPerSample);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        const png_byte *samples = rows.next();
        if (!samples)
            return false;
        if (bytesPerSample == 2) {
            for (size_t i = 0; i < header.rowBytes; ++i) {
                const unsigned value = unsigned(samples[2 * i]) << 8 | samples[2 * i + 1];
                row[i] = png_byte((value * 255 + 32895) >> 16);
            }
            samples = row.data();
        }
        box->add(samples, y);
    }
    return true;
}

// libpng's reading structures, freed on leaving.
class Reading {
public:
    Reading()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &stopReading, &ignoreWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
};

} // namespace PngScaledReaderDetail

PngScaledReader::Outcome PngScaledReader::read(const QByteArray &data, const QSize &size, qint64 pixelLimit,
                                               QImage *image)
{
    using namespace PngScaledReaderDetail;
    if (data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, 8) != 0
        || size.isEmpty())
        return Outcome::NotTaken;
    Reading reading;
    if (!reading.info)
        return Outcome::NotTaken;
    Source source{reinterpret_cast<const png_byte *>(data.constData()), size_t(data.size()), 0};
    png_set_read_fn(reading.png, &source, &readSource);
    // Only the screen sees this bitmap: a wrong checksum is no reason to
    // show nothing, and computing it costs a tenth of the time.
    png_set_option(reading.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    Header header;
    if (!readHeader(reading.png, reading.info, pixelLimit, &header) || size.width() > int(header.width)
        || size.height() > int(header.height))
        return Outcome::NotTaken;

    QImage result(size, (header.channels % 2) == 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull())
        return Outcome::NotTaken;
    const std::vector<int> columnStarts = spans(int(header.width), size.width());
    const std::vector<int> rowStarts = spans(int(header.height), size.height());
    std::vector<png_byte> row(header.rowBytes);
    std::vector<quint16> totals(header.rowBytes);
    std::vector<quint64> sums(size_t(size.width()) * size_t(header.channels));
    Box box{&header, columnStarts.data(), rowStarts.data(), totals.data(), sums.data(), &result,
            totalsAdder(header.channels)};
    // libpng stops reading at the image data's first chunk, its length and
    // type read.
    const size_t idatStart = source.position - 8;
    const bool inflating = rowsNeedOnlyInflating(header) && source.position >= 8
                           && std::memcmp(source.bytes + idatStart + 4, "IDAT", 4) == 0;
    if (!(inflating ? readRowsInflating(data, idatStart, row, &box) : readRows(reading.png, row.data(), &box)))
        return Outcome::Damaged;
    *image = result;
    return Outcome::Read;
}
