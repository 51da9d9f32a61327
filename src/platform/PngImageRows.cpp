/*
 * Turns the IDAT chunks of a PNG into unfiltered rows, one for each call of next(). That method
 * has the inflater fill m_row, fetching input through nextChunk() whenever it runs out, then lets
 * unfilter() rebuild the row in place from the one above. The two row buffers then change places,
 * so rows come strictly from the top down, and the bytes handed out are overwritten two calls
 * later.
 */
#include "PngImageRows.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace PngImageRowsDetail {

quint32 bigEndian(const unsigned char *bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

// Ties go to left, then above, as the PNG filter demands; another order would spoil rows. With
// left 50, above 60 and upperLeft 40 the estimate is 70, the distances are 20, 10 and 30, and
// above is chosen.
unsigned char paeth(int left, int above, int upperLeft)
{
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft)
        return static_cast<unsigned char>(left);
    return static_cast<unsigned char>(toAbove <= toUpperLeft ? above : upperLeft);
}

} // namespace PngImageRowsDetail

// Both rows start as zeros, which is what the filters need above the first row.
PngImageRows::PngImageRows(const QByteArray &data, size_t idatStart, size_t rowBytes, size_t pixelBytes)
    : m_data(data)
    , m_chunk(idatStart)
    , m_rowBytes(rowBytes)
    , m_pixelBytes(pixelBytes)
    , m_state(std::make_unique<inflate_state>())
    , m_row(rowBytes + 1)
    , m_previous(rowBytes + 1)
{
    isal_inflate_init(m_state.get());
    // The raw stream: the two bytes of the zlib header are skipped here and
    // the checksum after it is never read.
    m_state->crc_flag = ISAL_DEFLATE;
}

PngImageRows::~PngImageRows() = default;

bool PngImageRows::nextChunk()
{
    using PngImageRowsDetail::bigEndian;
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_data.constData());
    const size_t size = size_t(m_data.size());
    // Twelve bytes frame a chunk's data: length, type and CRC. Subtracting only after m_chunk is
    // known to fit keeps these unsigned differences from wrapping.
    if (m_chunk > size || size - m_chunk < 12)
        return false;
    const size_t length = bigEndian(bytes + m_chunk);
    if (length > size - m_chunk - 12 || std::memcmp(bytes + m_chunk + 4, "IDAT", 4) != 0)
        return false;
    const unsigned char *body = bytes + m_chunk + 8;
    // The CRC covers the type and the data but not the length.
    const uLong crc = crc32(crc32(0, nullptr, 0), bytes + m_chunk + 4, uInt(length + 4));
    if (crc != bigEndian(body + length))
        return false;
    m_chunk += length + 12;
    size_t skip = 0;
    // The first chunk must hold both header bytes. 0x78 0x9C passes: 120 * 256 + 156 = 30876,
    // which is 31 * 996.
    if (!m_headerSkipped) {
        // The zlib header: deflate, no preset dictionary.
        if (length < 2 || (body[0] & 0x0f) != 8 || (body[0] * 256 + body[1]) % 31 != 0 || (body[1] & 0x20))
            return false;
        skip = 2;
        m_headerSkipped = true;
    }
    m_state->next_in = const_cast<unsigned char *>(body + skip);
    m_state->avail_in = uint32_t(length - skip);
    return true;
}

const unsigned char *PngImageRows::next()
{
    m_state->next_out = m_row.data();
    m_state->avail_out = uint32_t(m_row.size());
    while (m_state->avail_out > 0) {
        if (m_state->block_state == ISAL_BLOCK_FINISH)
            return nullptr;
        // An empty chunk leaves avail_in at 0 without ending the input, so the loop comes round
        // and asks for the next one.
        if (m_state->avail_in == 0 && !m_inputEnded)
            m_inputEnded = !nextChunk();
        const uint32_t outputBefore = m_state->avail_out;
        const uint32_t inputBefore = m_state->avail_in;
        const int result = isal_inflate(m_state.get());
        if (result != ISAL_DECOMP_OK && result != ISAL_END_INPUT && result != ISAL_OUT_OVERFLOW)
            return nullptr;
        // The inflater may hold output of input it has taken: only a call
        // that moves nothing, with no input left, ends the data.
        if (m_state->avail_out == outputBefore && m_state->avail_in == inputBefore
            && (m_inputEnded || inputBefore > 0))
            return nullptr;
    }
    if (!unfilter(m_row[0]))
        return nullptr;
    // The row read becomes the one above the next.
    m_row.swap(m_previous);
    return m_previous.data() + 1;
}

// Works from left to right, so row[i - step] is already unfiltered when it is used. Sums keep
// their low eight bits: 200 + 100 gives 44.
bool PngImageRows::unfilter(unsigned char filter)
{
    unsigned char *row = m_row.data() + 1;
    const unsigned char *above = m_previous.data() + 1;
    const size_t count = m_rowBytes, step = m_pixelBytes;
    switch (filter) {
    case 0:
        break;
    case 1:
        for (size_t i = step; i < count; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - step]);
        break;
    case 2:
        for (size_t i = 0; i < count; ++i)
            row[i] = static_cast<unsigned char>(row[i] + above[i]);
        break;
    case 3:
        for (size_t i = 0; i < count; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            // The sum is an int and keeps its ninth bit before halving: 200 and 101 give 150.
            row[i] = static_cast<unsigned char>(row[i] + ((left + above[i]) >> 1));
        }
        break;
    case 4:
        for (size_t i = 0; i < count; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            const int upperLeft = i >= step ? above[i - step] : 0;
            row[i] = static_cast<unsigned char>(row[i] + PngImageRowsDetail::paeth(left, above[i], upperLeft));
        }
        break;
    default:
        return false;
    }
    return true;
}
