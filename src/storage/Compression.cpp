#include "Compression.h"

#include "PlistLimitCheck.h"
#include "PlistSerialization.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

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

namespace {
// Output up to this size is inflated straight into its buffer; so is output
// up to the size a gzip trailer gives, where that is plausible. A stream that
// goes on past it is first inflated without keeping anything, to learn its
// size, and then once more into a buffer of exactly that size: what it would
// make past the ceiling is never held. One past the ceiling is refused as
// soon as ISA-L's faster count shows it (see inflatesBeyond).
constexpr qint64 kDirectInflateSize = qint64(32) << 20;
constexpr qint64 kScratchSize = qint64(256) << 10;
// deflate makes at most about this many bytes of one byte it stores.
constexpr qint64 kLargestDeflateRatio = 1032;

// The size a gzip stream's trailer gives (its last four bytes: the input's
// size modulo 2^32), when the data is gzip, the size is no more than
// maxOutput and the data could inflate to it. Only a hint: bytes after the
// stream, a second member or a damaged trailer make it wrong.
std::optional<qint64> trailerSize(const QByteArray &data, qint64 maxOutput)
{
    if (data.size() < 18 || quint8(data[0]) != 0x1f || quint8(data[1]) != 0x8b)
        return std::nullopt;
    const auto *tail = reinterpret_cast<const uchar *>(data.constData() + data.size() - 4);
    const qint64 size = qint64(tail[0]) | qint64(tail[1]) << 8 | qint64(tail[2]) << 16 | qint64(tail[3]) << 24;
    if (size > maxOutput || size > qint64(data.size()) * kLargestDeflateRatio)
        return std::nullopt;
    return size;
}

class Inflater {
public:
    explicit Inflater(const QByteArray &data)
        : m_data(data)
    {
        m_ready = inflateInit2(&m_stream, kDetectWindowBits) == Z_OK;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Inflates into buffer from offset produced on, until the buffer is full
    // or the stream ends or fails; the bytes produced. With a watch, the
    // output is shown to it in steps, and its refusal fails the stream.
    qint64 fill(QByteArray &buffer, qint64 produced, const Compression::OutputWatch &watch = {})
    {
        if (!m_ready)
            return produced;
        while (produced < buffer.size() && m_result == Z_OK) {
            feedInput(m_stream, m_data);
            pointOutput(m_stream, buffer, produced);
            if (watch)
                m_stream.avail_out = uInt(std::min<qint64>(m_stream.avail_out, Compression::kWatchStep));
            const qint64 before = qint64(m_stream.total_out);
            m_result = inflate(&m_stream, Z_SYNC_FLUSH);
            produced += qint64(m_stream.total_out) - before;
            if (watch && !watch(buffer.constData(), produced))
                m_result = Z_DATA_ERROR;
        }
        return produced;
    }
    bool ended() const { return m_ready && m_result == Z_STREAM_END; }
    // Stopped with a damaged or truncated stream.
    bool failed() const { return !m_ready || (m_result != Z_OK && m_result != Z_STREAM_END); }

private:
    const QByteArray &m_data;
    z_stream m_stream{};
    bool m_ready = false;
    int m_result = Z_OK;
};
} // namespace

namespace {
// Whether the first stream in data surely inflates to more than limit
// bytes, counted without keeping them by ISA-L's inflater, several times
// faster than zlib on long runs of repeated bytes. False when it does not,
// or when the inflater does not take the data (zlib then decides).
bool inflatesBeyond(const QByteArray &data, qint64 limit)
{
    constexpr size_t kScratch = size_t(256) << 10;
    auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    const bool gzip = data.size() >= 2 && quint8(data[0]) == 0x1f && quint8(data[1]) == 0x8b;
    state->crc_flag = gzip ? ISAL_GZIP : ISAL_ZLIB;
    state->next_in = reinterpret_cast<uint8_t *>(const_cast<char *>(data.constData()));
    state->avail_in = uint32_t(std::min<qint64>(data.size(), std::numeric_limits<uint32_t>::max()));
    std::vector<uint8_t> scratch(kScratch);
    qint64 total = 0;
    while (total <= limit) {
        state->next_out = scratch.data();
        state->avail_out = uint32_t(scratch.size());
        const uint32_t inputBefore = state->avail_in;
        const int result = isal_inflate(state.get());
        const qint64 produced = qint64(scratch.size() - state->avail_out);
        total += produced;
        if (result < 0 || state->block_state == ISAL_BLOCK_FINISH)
            return total > limit;
        if (produced == 0 && state->avail_in == inputBefore)
            return false;
    }
    return true;
}
} // namespace

std::optional<QByteArray> Compression::gzipInflate(const QByteArray &data, qint64 maxOutput)
{
    return gzipInflate(data, maxOutput, {});
}

std::optional<QByteArray> Compression::gzipInflate(const QByteArray &data, qint64 maxOutput, const OutputWatch &watch)
{
    if (data.isEmpty())
        return QByteArray("");
    if (maxOutput < 0)
        return std::nullopt;

    // One byte beyond the ceiling (or the trailer's size) tells a stream
    // that ends exactly at it from one that goes on.
    const qint64 limit = maxOutput + 1;
    const std::optional<qint64> hint = trailerSize(data, maxOutput);
    const qint64 direct = hint ? *hint + 1 : std::min(limit, kDirectInflateSize);
    Inflater first(data);
    QByteArray buffer;
    buffer.resize(qsizetype(hint ? direct : std::clamp<qint64>(data.size() + data.size() / 2, 1, direct)));
    qint64 produced = 0;
    for (;;) {
        produced = first.fill(buffer, produced, watch);
        if (first.ended() || first.failed() || buffer.size() >= direct)
            break;
        buffer.resize(qsizetype(std::min(qint64(buffer.size()) * 2, direct)));
    }
    if (first.failed())
        return std::nullopt;
    if (!first.ended()) {
        // Longer than the direct route takes: counted to its end or past
        // the ceiling, then inflated again.
        buffer = QByteArray();
        if (inflatesBeyond(data, maxOutput))
            return std::nullopt;
        QByteArray scratch;
        scratch.resize(qsizetype(kScratchSize));
        qint64 total = produced;
        while (!first.ended() && !first.failed() && total < limit)
            total += first.fill(scratch, 0);
        if (!first.ended() || total > maxOutput)
            return std::nullopt;
        Inflater second(data);
        buffer.resize(qsizetype(total));
        produced = second.fill(buffer, 0, watch);
        if (!second.ended() || produced != total)
            return std::nullopt;
    }
    if (produced > maxOutput)
        return std::nullopt;
    buffer.truncate(produced);
    return buffer;
}

std::optional<QByteArray> Compression::gzipInflatePropertyList(const QByteArray &data)
{
    PlistLimitCheck check;
    return gzipInflate(data, PlistSerialization::maximumDataSize,
                       [&check](const char *output, qint64 produced) { return check.take(output, produced); });
}
