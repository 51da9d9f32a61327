/*
 * Converts between QImage and JPEG 2000 data through OpenJPEG, entirely in memory. For decoding,
 * HeaderReader opens the data and reads its header; the limits are checked and a resolution level
 * is chosen before the samples are decoded, and toQImage then turns the components into 32-bit
 * pixels. Encoding runs the other way, from pixels to components to a .jp2 file in a byte array.
 * OpenJPEG reaches the bytes through callbacks that share one MemoryStream. The resolution in dpi
 * is handled apart from OpenJPEG, by walking the boxes of the .jp2 file to insert or read it.
 */
#include "Jpeg2000Codec.h"

#include "ImageCodec.h"
#include "Log.h"

#include <QThread>
#include <QtEndian>

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The signature begins with zero bytes, so it is compared with an explicit length; taken as a C
// string it would be empty and match everything.
const char kJp2Signature[] = "\x00\x00\x00\x0cjP  \r\n\x87\n";
const char kCodestreamSignature[] = "\xff\x4f\xff\x51";

bool isJp2(const QByteArray &data)
{
    return data.startsWith(QByteArray(kJp2Signature, 12));
}

// A byte buffer OpenJPEG reads from or writes into.
struct MemoryStream {
    QByteArray *output = nullptr;
    const char *input = nullptr;
    qint64 size = 0;
    qint64 position = 0;
};

// Hands out what is left when less than count remains. The end of the data is reported as -1
// converted to the unsigned type, which is how OpenJPEG recognises it.
OPJ_SIZE_T readBytes(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    const qint64 left = stream->size - stream->position;
    if (left <= 0)
        return static_cast<OPJ_SIZE_T>(-1);
    const qint64 n = std::min<qint64>(left, static_cast<qint64>(count));
    std::memcpy(buffer, stream->input + stream->position, static_cast<size_t>(n));
    stream->position += n;
    return static_cast<OPJ_SIZE_T>(n);
}

// Writes at the current position, which may lie inside bytes already written after a seek back;
// those are overwritten and the array keeps its length. A position past the end leaves a gap
// filled with zeros.
OPJ_SIZE_T writeBytes(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    const qint64 end = stream->position + static_cast<qint64>(count);
    if (end > stream->output->size())
        stream->output->resize(end, '\0');
    std::memcpy(stream->output->data() + stream->position, buffer, count);
    stream->position = end;
    stream->size = stream->output->size();
    return count;
}

// When reading, a move past the end is refused. When writing it is allowed, because the next write
// extends the array to reach it.
OPJ_OFF_T skipBytes(OPJ_OFF_T count, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    const qint64 target = stream->position + count;
    if (target < 0 || (!stream->output && target > stream->size))
        return -1;
    stream->position = target;
    return count;
}

OPJ_BOOL seekBytes(OPJ_OFF_T offset, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    if (offset < 0 || (!stream->output && offset > stream->size))
        return OPJ_FALSE;
    stream->position = offset;
    return OPJ_TRUE;
}

// OpenJPEG's objects must be freed by its own functions, so each kind gets a deleter for its
// unique_ptr and every early return releases them.
struct CodecDeleter {
    void operator()(opj_codec_t *codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t *stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t *image) const { opj_image_destroy(image); }
};
using CodecPtr = std::unique_ptr<opj_codec_t, CodecDeleter>;
using StreamPtr = std::unique_ptr<opj_stream_t, StreamDeleter>;
using ImagePtr = std::unique_ptr<opj_image_t, ImageDeleter>;

// The stream keeps the address of memory and passes it to the callbacks, so memory must stay where
// it is and outlive the stream. The null argument is the function that would free it: the stream
// does not own it.
StreamPtr makeStream(MemoryStream &memory, bool input)
{
    StreamPtr stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE));
    if (!stream)
        return stream;
    opj_stream_set_user_data(stream.get(), &memory, nullptr);
    if (input) {
        // OpenJPEG works out from this how many bytes remain while it reads.
        opj_stream_set_user_data_length(stream.get(), static_cast<OPJ_UINT64>(memory.size));
        opj_stream_set_read_function(stream.get(), readBytes);
    } else {
        opj_stream_set_write_function(stream.get(), writeBytes);
    }
    opj_stream_set_skip_function(stream.get(), skipBytes);
    opj_stream_set_seek_function(stream.get(), seekBytes);
    return stream;
}

// Takes OpenJPEG's messages and drops them; failures are noticed by the return values instead.
void quiet(const char *, void *) {}

void useThreads(opj_codec_t *codec)
{
    opj_codec_set_threads(codec, std::clamp(QThread::idealThreadCount(), 1, 4));
}

// Pictures up to this many pixels (a preview's most) are encoded and
// decoded on the calling thread: handing their few code blocks to other
// threads costs more than it saves.
constexpr qint64 kPixelsEncodedAlone = 1024 * 1024;
// Code-block style: the arithmetic coder is bypassed in the lower bit
// planes, whose bits are close to random, which makes encoding about a
// fifth faster for a few bytes more.
constexpr int kBypassLowerBitPlanes = 0x01;

// Walks the boxes in data[begin, end): calls found(type, contentStart,
// contentEnd, headerStart) for each until it returns true.
template<typename Found>
bool forEachBox(const QByteArray &data, qint64 begin, qint64 end, Found found)
{
    qint64 at = begin;
    while (at + 8 <= end) {
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData() + at);
        quint64 length = qFromBigEndian<quint32>(bytes);
        const QByteArray type = data.mid(at + 4, 4);
        qint64 header = 8;
        // A length of 1 says that the real one follows as 64 bits, making the header 16 bytes
        // long; a length of 0 says that the box runs to the end of the range.
        if (length == 1) {
            if (at + 16 > end)
                return false;
            length = qFromBigEndian<quint64>(bytes + 8);
            header = 16;
        } else if (length == 0) {
            length = static_cast<quint64>(end - at);
        }
        // A box shorter than its own header could keep the walk from advancing, and one longer
        // than the range would lead outside the data. Comparing with the bytes left avoids a sum
        // that could overflow.
        if (length < static_cast<quint64>(header) || length > static_cast<quint64>(end - at))
            return false;
        if (found(type, at + header, at + static_cast<qint64>(length), at))
            return true;
        at += static_cast<qint64>(length);
    }
    return false;
}

// A resolution box holding one capture-resolution box: pixels per metre as
// numerator / denominator × 10^exponent, vertical first.
QByteArray resolutionBox(double dpi)
{
    // dpi / 0.0254 = dpi × 5000 / 127 pixels per metre: exact with these terms.
    quint32 numerator = static_cast<quint32>(std::lround(dpi * 50.0));
    // 300 dpi gives 15000 / 127 × 10^2, about 11811 pixels per metre. The numerator has only 16
    // bits, so larger ones are divided by ten, rounded, and the exponent raised: 2000 dpi starts
    // as 100000 and becomes 10000 with exponent 3.
    int exponent = 2;
    while (numerator > 0xffff && exponent < 6) {
        numerator = (numerator + 5) / 10;
        ++exponent;
    }
    // A resolution below 0.01 dpi rounds to zero, and one still too large at exponent 6 does not
    // fit; neither can be stored.
    if (numerator == 0 || numerator > 0xffff)
        return {};
    QByteArray fields(10, '\0');
    auto *out = reinterpret_cast<uchar *>(fields.data());
    for (int axis = 0; axis < 2; ++axis) {
        qToBigEndian<quint16>(static_cast<quint16>(numerator), out + axis * 4);
        qToBigEndian<quint16>(127, out + axis * 4 + 2);
    }
    out[8] = static_cast<uchar>(exponent);
    out[9] = static_cast<uchar>(exponent);
    QByteArray resc(8, '\0');
    // The length of a box includes its 8-byte header: 8 + 10 here, and 8 + 18 = 26 for the "res "
    // box around it.
    qToBigEndian<quint32>(18, resc.data());
    std::memcpy(resc.data() + 4, "resc", 4);
    resc += fields;
    QByteArray res(8, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(8 + resc.size()), res.data());
    std::memcpy(res.data() + 4, "res ", 4);
    return res + resc;
}

// Appends the resolution box to the header box of an encoded .jp2 file.
bool insertResolution(QByteArray &jp2, double dpi)
{
    const QByteArray box = resolutionBox(dpi);
    if (box.isEmpty())
        return false;
    return forEachBox(jp2, 0, jp2.size(), [&](const QByteArray &type, qint64, qint64 end, qint64 start) {
        if (type != "jp2h")
            return false;
        const quint32 length = qFromBigEndian<quint32>(jp2.constData() + start);
        // Lengths 0 and 1 have the special meanings forEachBox knows, so adding to them would
        // corrupt the header box.
        if (length < 8)
            return false;
        // The box becomes the last child of the header box, whose length must grow by the same
        // amount or readers would take the new bytes for a box of the outer level. The insertion
        // makes the walk's positions stale, so it has to end here by returning true.
        jp2.insert(end, box);
        qToBigEndian<quint32>(length + static_cast<quint32>(box.size()), jp2.data() + start);
        return true;
    });
}

// Brings a sample of any precision to 0–255. Signed values are first shifted to start at zero, so
// an 8-bit -128 becomes 0. Higher precisions drop their low bits (4095 of 12 bits >> 4 = 255),
// while lower ones are stretched so that their maximum reaches 255: 8 of 4 bits gives 8 × 255 / 15
// = 136.
quint8 toEightBits(int value, const opj_image_comp_t &component)
{
    if (component.sgnd)
        value += 1 << (component.prec - 1);
    if (component.prec > 8)
        value >>= component.prec - 8;
    else if (component.prec < 8)
        value = value * 255 / ((1 << component.prec) - 1);
    return static_cast<quint8>(std::clamp(value, 0, 255));
}

// The decoded image at the resolution level it was decoded at: every
// component is reduced by the same power of two.
QImage toQImage(const opj_image_t &image)
{
    const int count = static_cast<int>(image.numcomps);
    const OPJ_UINT32 factor = count > 0 ? image.comps[0].factor : 0;
    if (factor > 31)
        return {};
    // Rounds an edge up to the reduced grid: 1001 at factor 2 gives (1001 + 3) >> 2 = 251. The
    // size is the difference of the two rounded edges, since a picture need not start at 0. The
    // 64-bit sum cannot overflow.
    const auto reduced = [factor](OPJ_UINT32 at) { return (quint64(at) + (quint64(1) << factor) - 1) >> factor; };
    const int width = static_cast<int>(reduced(image.x1) - reduced(image.x0));
    const int height = static_cast<int>(reduced(image.y1) - reduced(image.y0));
    // Each component must have samples, a sampling step, a precision toEightBits can handle and
    // the common factor; otherwise the lookups below would divide by zero or read the wrong place.
    for (int c = 0; c < count; ++c) {
        const opj_image_comp_t &component = image.comps[c];
        if (!component.data || component.w == 0 || component.h == 0 || component.dx == 0 || component.dy == 0
            || component.prec < 1 || component.prec > 16 || component.factor != factor)
            return {};
    }
    int alphaIndex = -1;
    for (int c = 0; c < count; ++c) {
        if (image.comps[c].alpha)
            alphaIndex = c;
    }
    // Without a component marked as alpha, an even count is read as grey plus alpha or RGB plus
    // alpha, with alpha last.
    if (alphaIndex < 0 && (count == 2 || count == 4))
        alphaIndex = count - 1;
    const bool grey = count - (alphaIndex >= 0 ? 1 : 0) < 3;
    QImage result(width, height, alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull())
        return {};
    // Where each column of the picture reads its sample in each component:
    // worked out once, so that the rows are plain lookups.
    std::vector<int> columns[4];
    for (int c = 0; c < count; ++c) {
        const opj_image_comp_t &component = image.comps[c];
        columns[c].resize(size_t(width));
        // A component with a step of 2 holds one sample for two columns: columns 0 and 1 read
        // sample 0, columns 2 and 3 sample 1. The cap repeats the last sample where rounding would
        // lead past the component's edge.
        for (int x = 0; x < width; ++x)
            columns[c][size_t(x)] = int(std::min<qint64>(x / component.dx, component.w - 1));
    }
    // A grey picture reads its first component for red, green and blue alike.
    const int colour[3] = {0, grey ? 0 : 1, grey ? 0 : 2};
    // Without alpha the fourth entry repeats the first component, so that the row pointers below
    // can be set for all four without an index of -1.
    const int used[4] = {colour[0], colour[1], colour[2], alphaIndex >= 0 ? alphaIndex : colour[0]};
    for (int y = 0; y < height; ++y) {
        const OPJ_INT32 *rows[4];
        for (int c = 0; c < 4; ++c) {
            const opj_image_comp_t &component = image.comps[used[c]];
            rows[c] = component.data + std::min<qint64>(y / component.dy, component.h - 1) * component.w;
        }
        const auto sample = [&](int at, int x) {
            const int c = used[at];
            return toEightBits(rows[at][columns[c][size_t(x)]], image.comps[c]);
        };
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(sample(0, x), sample(1, x), sample(2, x), alphaIndex >= 0 ? sample(3, x) : 255);
    }
    return result;
}

// How many samples the decoder will hold for the image its header
// describes: every component at its own sampling, each sample 32 bits wide
// whatever its precision. Beyond any limit when a component has no
// sampling step.
qint64 decodedSamples(const opj_image_t &image)
{
    const qint64 width = image.x1 - image.x0;
    const qint64 height = image.y1 - image.y0;
    qint64 samples = 0;
    for (OPJ_UINT32 c = 0; c < image.numcomps; ++c) {
        const opj_image_comp_t &component = image.comps[c];
        if (component.dx == 0 || component.dy == 0)
            return std::numeric_limits<qint64>::max();
        // Sizes are rounded up per component. A 4000 × 3000 picture with two colour components
        // halved both ways counts 12 + 3 + 3 = 18 million samples, not 12.
        samples += ((width + component.dx - 1) / component.dx) * ((height + component.dy - 1) / component.dy);
    }
    return samples;
}

// Opens data for decoding and reads its header: the codec, the stream over
// the data and the image the header describes, held for the decoding.
struct HeaderReader {
    // Declared first so that it is destroyed last: the stream holds a pointer to it. For the same
    // reason a reader must not be moved once read has been called.
    MemoryStream memory;
    CodecPtr codec;
    StreamPtr stream;
    ImagePtr image;

    // Has to succeed before the other methods are called, since they use image and codec
    // unchecked. The data is not copied, so its bytes must outlive the reader and stay unchanged.
    bool read(const QByteArray &data)
    {
        if (!Jpeg2000Codec::canDecode(data))
            return false;
        codec.reset(opj_create_decompress(isJp2(data) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
        if (!codec)
            return false;
        opj_set_error_handler(codec.get(), quiet, nullptr);
        opj_set_warning_handler(codec.get(), quiet, nullptr);
        opj_set_info_handler(codec.get(), quiet, nullptr);
        opj_dparameters_t settings;
        opj_set_default_decoder_parameters(&settings);
        if (!opj_setup_decoder(codec.get(), &settings))
            return false;
        memory.input = data.constData();
        memory.size = data.size();
        stream = makeStream(memory, true);
        opj_image_t *header = nullptr;
        if (!stream || !opj_read_header(stream.get(), codec.get(), &header))
            return false;
        image.reset(header);
        // An empty area is refused, and so is a header with no component or more than four.
        return image->x1 > image->x0 && image->y1 > image->y0 && image->numcomps >= 1 && image->numcomps <= 4;
    }

    QSize pixelSize() const
    {
        return QSize(static_cast<int>(image->x1 - image->x0), static_cast<int>(image->y1 - image->y0));
    }

    // Decides from the header alone, before memory for the samples is needed. The limit on each
    // side also keeps pixelSize within the range of int.
    bool withinLimit(qint64 pixelLimit) const
    {
        return image->x1 - image->x0 <= 65535 && image->y1 - image->y0 <= 65535 && decodedSamples(*image) <= pixelLimit;
    }

    // How many resolution levels every component holds: the full size and
    // each halving of it.
    int levels() const
    {
        opj_codestream_info_v2_t *info = opj_get_cstr_info(codec.get());
        if (!info)
            return 1;
        // Components may differ in their number of levels; the smallest counts, because one
        // reduction applies to them all.
        OPJ_UINT32 levels = 32;
        for (OPJ_UINT32 c = 0; c < info->nbcomps && info->m_default_tile_info.tccp_info; ++c)
            levels = std::min(levels, info->m_default_tile_info.tccp_info[c].numresolutions);
        opj_destroy_cstr_info(&info);
        return int(std::max<OPJ_UINT32>(levels, 1));
    }

    // The largest number of halvings the codestream holds resolution levels
    // for that keeps the decoded image at least size.
    int reductionFor(const QSize &size) const
    {
        // For 4000 × 3000 pixels and a size of 900 × 675, halving twice gives 1000 × 750, still
        // large enough; a third time gives 500 × 375, so the result is 2, provided the data holds
        // at least three levels. Sizes are rounded up.
        const int levels = this->levels();
        const QSize full = pixelSize();
        int factor = 0;
        while (factor + 1 < levels) {
            const qint64 step = qint64(1) << (factor + 1);
            if ((full.width() + step - 1) / step < size.width() || (full.height() + step - 1) / step < size.height())
                break;
            ++factor;
        }
        return factor;
    }
};

} // namespace

// Looks only at the first bytes, for either a .jp2 file or a bare codestream; data that passes can
// still fail to decode.
bool Jpeg2000Codec::canDecode(const QByteArray &data)
{
    return isJp2(data) || data.startsWith(QByteArray(kCodestreamSignature, 4));
}

QByteArray Jpeg2000Codec::encode(const QImage &source, double quality, double dpi)
{
    if (source.isNull())
        return {};
    // Grey pictures are stored as one component, but only without alpha: a grey picture with alpha
    // takes all four. Both target formats hold a QRgb per pixel, which the loop below relies on,
    // and neither has its colours multiplied by alpha.
    const bool alpha = source.hasAlphaChannel();
    const bool grey = source.isGrayscale() && !alpha;
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int count = grey ? 1 : (alpha ? 4 : 3);

    opj_image_cmptparm_t parameters[4];
    // Zeroes the fields not set below, which makes the samples unsigned and places every component
    // at the origin.
    std::memset(parameters, 0, sizeof parameters);
    for (auto &parameter : parameters) {
        parameter.dx = parameter.dy = 1;
        parameter.w = static_cast<OPJ_UINT32>(width);
        parameter.h = static_cast<OPJ_UINT32>(height);
        parameter.prec = 8;
    }
    ImagePtr raw(opj_image_create(static_cast<OPJ_UINT32>(count), parameters,
                                  grey ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
    if (!raw)
        return {};
    // Creating the image sets only the components' sizes; the extent of the picture itself has to
    // be given separately.
    raw->x1 = static_cast<OPJ_UINT32>(width);
    raw->y1 = static_cast<OPJ_UINT32>(height);
    if (alpha)
        raw->comps[3].alpha = 1;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const qint64 at = qint64(y) * width + x;
            const QRgb pixel = line[x];
            raw->comps[0].data[at] = grey ? qGray(pixel) : qRed(pixel);
            if (!grey) {
                raw->comps[1].data[at] = qGreen(pixel);
                raw->comps[2].data[at] = qBlue(pixel);
            }
            if (alpha)
                raw->comps[3].data[at] = qAlpha(pixel);
        }
    }

    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    // Makes OpenJPEG distribute the bits by the compression ratio in tcp_rates, where 0 asks for
    // no loss.
    settings.cp_disto_alloc = 1;
    if (quality >= 1.0) {
        settings.tcp_rates[0] = 0; // lossless, reversible wavelet
    } else {
        // Quality 1 keeps every bit; lower qualities compress harder, 0.6 about 20:1.
        settings.irreversible = 1;
        // The ratio rises evenly as quality falls: 0.9 gives 1 + 0.1 × 48 = 5.8, and 0 or less
        // gives 49.
        settings.tcp_rates[0] = static_cast<float>(1.0 + std::clamp(1.0 - quality, 0.0, 1.0) * 48.0);
    }
    // The colour transform works on the first three components, so it needs at least three; alpha
    // is not part of it.
    settings.tcp_mct = count >= 3 ? 1 : 0;
    settings.mode = kBypassLowerBitPlanes;
    // Each level beyond the first halves the picture, so small ones cannot hold them all. With a
    // shorter side of 20, six levels would need 2^5 = 32 pixels and are cut to five, which need
    // 16.
    while (settings.numresolution > 1 && (1 << (settings.numresolution - 1)) > std::min(width, height))
        --settings.numresolution;

    CodecPtr codec(opj_create_compress(OPJ_CODEC_JP2));
    opj_set_error_handler(codec.get(), quiet, nullptr);
    opj_set_warning_handler(codec.get(), quiet, nullptr);
    opj_set_info_handler(codec.get(), quiet, nullptr);
    if (!opj_setup_encoder(codec.get(), &settings, raw.get()))
        return {};
    // For encoding, the threads have to be set after the encoder's setup and before compression
    // starts.
    if (qint64(width) * height > kPixelsEncodedAlone)
        useThreads(codec.get());

    QByteArray output;
    // Declared before the stream that points to it, so that it is destroyed after it.
    MemoryStream memory;
    memory.output = &output;
    StreamPtr stream = makeStream(memory, false);
    if (!stream || !opj_start_compress(codec.get(), raw.get(), stream.get()) || !opj_encode(codec.get(), stream.get())
        || !opj_end_compress(codec.get(), stream.get())) {
        Log::write(QStringLiteral("JPEG 2000 encoding failed"));
        return {};
    }
    // The stream writes into output, so it is closed before the bytes are edited.
    stream.reset();
    // A resolution that cannot be stored does not fail the encoding: the picture is returned
    // without it.
    if (dpi > 0 && !insertResolution(output, dpi))
        Log::write(QStringLiteral("JPEG 2000 resolution %1 not written").arg(dpi));
    return output;
}

// Reads the header only. The size is invalid both for unreadable data and for a picture beyond the
// limit, so callers cannot tell the two apart.
QSize Jpeg2000Codec::pixelSize(const QByteArray &data, qint64 pixelLimit)
{
    HeaderReader reader;
    if (!reader.read(data) || !reader.withinLimit(pixelLimit))
        return {};
    return reader.pixelSize();
}

QImage Jpeg2000Codec::decode(const QByteArray &data, qint64 pixelLimit, const QSize &atLeast)
{
    HeaderReader reader;
    if (!reader.read(data))
        return {};
    if (!reader.withinLimit(pixelLimit)) {
        const QSize claimed = reader.pixelSize();
        Log::write(QStringLiteral("JPEG 2000 image of %1 × %2 pixels refused").arg(claimed.width()).arg(claimed.height()));
        return {};
    }
    opj_codec_t *codec = reader.codec.get();
    // Without a valid atLeast the picture is decoded at full size, and the cap on samples below
    // does not apply.
    int factor = atLeast.isValid() ? reader.reductionFor(atLeast) : 0;
    if (atLeast.isValid()) {
        // Each level holds a quarter of the samples of the one above. One
        // too large gives way to the level below it, less than twice smaller
        // than asked: brought up to the size, it looks the same in a far
        // smaller part of the memory and time.
        const qint64 samples = decodedSamples(*reader.image);
        // Each halving divides the samples by four, hence the shift by twice the factor: 96
        // million at factor 2 are 6 million. One more step is taken only if the data holds that
        // level.
        if ((samples >> (2 * factor)) > kMaxSamplesToFit && factor + 1 < reader.levels())
            ++factor;
        if ((samples >> (2 * factor)) > kMaxSamplesToFit) {
            const QSize claimed = reader.pixelSize();
            Log::write(QStringLiteral("JPEG 2000 image of %1 × %2 pixels holds no level near %3 × %4 pixels")
                           .arg(claimed.width())
                           .arg(claimed.height())
                           .arg(atLeast.width())
                           .arg(atLeast.height()));
            return {};
        }
        // The factor must be set before decoding, which then skips the finer levels.
        if (factor > 0 && !opj_set_decoded_resolution_factor(codec, static_cast<OPJ_UINT32>(factor)))
            return {};
    }
    const QSize full = reader.pixelSize();
    if ((qint64(full.width()) * full.height() >> (2 * factor)) > kPixelsEncodedAlone)
        useThreads(codec);
    // The reader keeps ownership; decoding fills the samples into the image the header described.
    opj_image_t *image = reader.image.get();
    if (!opj_decode(codec, reader.stream.get(), image) || !opj_end_decompress(codec, reader.stream.get()))
        return {};
    QImage result = toQImage(*image);
    if (result.isNull())
        return result;
    const double dpi = resolution(data);
    const int fullWidth = reader.pixelSize().width();
    // A reduced picture keeps its size in points: 4000 pixels at 300 dpi decoded 1000 wide become
    // 75 dpi, 960 points either way. Without a stored resolution it is scaled from 72. At full
    // size an unknown resolution is left unset, which ImageCodec::pointSize counts as 72 dpi.
    if (result.width() != fullWidth)
        ImageCodec::setResolution(result, (dpi > 0 ? dpi : 72) * result.width() / fullWidth);
    else if (dpi > 0)
        ImageCodec::setResolution(result, dpi);
    return result;
}

// Gives the horizontal resolution in dpi, or 0 when the data is a bare codestream or holds no
// usable resolution box.
double Jpeg2000Codec::resolution(const QByteArray &data)
{
    if (!isJp2(data))
        return 0;
    double dpi = 0;
    auto readResolution = [&](const QByteArray &type, qint64 begin, qint64 end, qint64) {
        if ((type != "resc" && type != "resd") || end - begin < 10)
            return false;
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData() + begin);
        // The vertical fraction fills bytes 0 to 3 and is passed over, as is its exponent in byte
        // 8; byte 9 holds the horizontal one, which is signed.
        const quint16 numerator = qFromBigEndian<quint16>(bytes + 4); // horizontal
        const quint16 denominator = qFromBigEndian<quint16>(bytes + 6);
        const auto exponent = static_cast<qint8>(bytes[9]);
        if (denominator == 0 || exponent < -10 || exponent > 10)
            return false;
        // Undoes resolutionBox: 15000 / 127 × 10^2 × 0.0254 = 300. A display resolution is noted,
        // but the walk goes on, so that a capture resolution found later replaces it.
        dpi = double(numerator) / denominator * std::pow(10.0, exponent) * 0.0254;
        return type == "resc"; // a capture resolution wins over a display one
    };
    // The boxes are nested, "jp2h" around "res " around the values, so each level is walked within
    // the content range of the one above. A true from the innermost walk ends all three.
    forEachBox(data, 0, data.size(), [&](const QByteArray &type, qint64 begin, qint64 end, qint64) {
        if (type != "jp2h")
            return false;
        return forEachBox(data, begin, end, [&](const QByteArray &inner, qint64 b, qint64 e, qint64) {
            return inner == "res " && forEachBox(data, b, e, readResolution);
        });
    });
    return dpi;
}
