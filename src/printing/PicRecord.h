#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <vector>

// A record the disc-printing library fills: a zeroed byte buffer of the
// record's size with room to spare after it, so that a library writing a
// little past the end harms nothing. Reads never leave the record: integers
// are read little-endian at their offsets, strings up to their terminating
// zero or the end of their field, whichever comes first.
class PicRecord {
public:
    explicit PicRecord(qsizetype size);

    qsizetype size() const { return m_size; }
    uint8_t *data() { return m_bytes.data(); }
    const uint8_t *data() const { return m_bytes.data(); }
    void clear();

    // The signed 64-bit integer at the offset; 0 when it would not fit.
    qint64 int64At(qsizetype offset) const;
    void setInt64At(qsizetype offset, qint64 value);
    // The bytes of the zero-terminated string in the field.
    QByteArray stringAt(qsizetype offset, qsizetype fieldLength) const;

private:
    static constexpr qsizetype kSlack = 256;

    qsizetype m_size;
    std::vector<uint8_t> m_bytes;
};
