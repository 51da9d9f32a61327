#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

struct inflate_state;

// The rows of a non-interlaced PNG's image data, one after another,
// inflated with ISA-L's inflater (several times faster than zlib on long
// runs of repeated bytes) and unfiltered. The chunks' CRCs are checked; the
// checksum of the compressed stream is not. The header is read elsewhere.
class PngImageRows {
public:
    // data: the whole file; idatStart: where the first IDAT chunk's length
    // begins. rowBytes: the bytes of one row of pixels; pixelBytes: the
    // bytes of one pixel (at least 1).
    PngImageRows(const QByteArray &data, size_t idatStart, size_t rowBytes, size_t pixelBytes);
    ~PngImageRows();
    PngImageRows(const PngImageRows &) = delete;
    PngImageRows &operator=(const PngImageRows &) = delete;

    // The next row, unfiltered: rowBytes bytes. Null when the data is
    // damaged or ends before the row does.
    const unsigned char *next();

private:
    // Points the inflater at the next IDAT chunk's data; false when there is
    // none or it is damaged (its CRC wrong).
    bool nextChunk();
    bool unfilter(unsigned char filter);

    const QByteArray m_data;
    size_t m_chunk;
    const size_t m_rowBytes;
    const size_t m_pixelBytes;
    bool m_headerSkipped = false;
    // No IDAT chunk is left, or the next is damaged.
    bool m_inputEnded = false;
    std::unique_ptr<inflate_state> m_state;
    // The row being read and the row before it, each behind its filter byte.
    std::vector<unsigned char> m_row;
    std::vector<unsigned char> m_previous;
};
