#include "Compression.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {
// zlib counts in 32-bit units; larger buffers are handed over in slices.
constexpr qint64 kMaxChunk = std::numeric_limits<uInt>::max();

// Window bits: a 32 KB window with a gzip wrapper; with automatic detection
// of a gzip or zlib header.
constexpr int kGzipWindowBits = 31;
constexpr int kDetectWindowBits = 47;

void feedInput(z_stream &stream, const QByteArray &data)
{
    const qint64 consumed = qint64(reinterpret_cast<const char *>(stream.next_in) - data.constData());
    const qint64 left = data.size() - consumed;
    stream.avail_in = uInt(std::min(left, kMaxChunk));
}

void pointOutput(z_stream &stream, QByteArray &buffer, qint64 produced)
{
    stream.next_out = reinterpret_cast<Bytef *>(buffer.data() + produced);
    stream.avail_out = uInt(std::min(qint64(buffer.size()) - produced, kMaxChunk));
}
} // namespace

QByteArray Compression::gzipDeflate(const QByteArray &data)
{
    if (data.isEmpty())
        return data;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();

    QByteArray buffer;
    buffer.resize(qsizetype(std::min<quint64>(deflateBound(&stream, uLong(data.size())), quint64(kMaxChunk))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    qint64 produced = 0;
    int result = Z_OK;
    for (;;) {
        if (produced == buffer.size())
            buffer.resize(buffer.size() * 2);
        feedInput(stream, data);
        pointOutput(stream, buffer, produced);
        const bool lastSlice = reinterpret_cast<const char *>(stream.next_in) + stream.avail_in
            == data.constData() + data.size();
        const qint64 before = qint64(stream.total_out);
        result = deflate(&stream, lastSlice ? Z_FINISH : Z_NO_FLUSH);
        produced += qint64(stream.total_out) - before;
        // Z_BUF_ERROR with room left means no progress is possible.
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR)
            || (result == Z_BUF_ERROR && produced < buffer.size()))
            break;
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return QByteArray();
    buffer.truncate(produced);
    return buffer;
}

std::optional<QByteArray> Compression::gzipInflate(const QByteArray &data, qint64 maxOutput)
{
    if (data.isEmpty())
        return QByteArray("");
    if (maxOutput < 0)
        return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kDetectWindowBits) != Z_OK)
        return std::nullopt;

    // One byte beyond the ceiling tells a stream that ends exactly at it
    // from one that goes on.
    const qint64 limit = maxOutput + 1;
    QByteArray buffer;
    buffer.resize(qsizetype(std::clamp<qint64>(data.size() + data.size() / 2, 1, limit)));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    qint64 produced = 0;
    int result = Z_OK;
    for (;;) {
        if (produced == buffer.size()) {
            if (buffer.size() >= limit)
                break;
            buffer.resize(qsizetype(std::min(qint64(buffer.size()) * 2, limit)));
        }
        feedInput(stream, data);
        pointOutput(stream, buffer, produced);
        const qint64 before = qint64(stream.total_out);
        result = inflate(&stream, Z_SYNC_FLUSH);
        produced += qint64(stream.total_out) - before;
        if (result != Z_OK)
            break;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced > maxOutput)
        return std::nullopt;
    buffer.truncate(produced);
    return buffer;
}
