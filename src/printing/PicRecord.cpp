/*
 * Wraps a zeroed byte buffer whose reads and integer writes are checked against the record's size,
 * not against the larger allocation.
 */
#include "PicRecord.h"

#include <QtEndian>

#include <algorithm>

// A negative size becomes 0. m_size is declared first, so it is ready when m_bytes is sized.
PicRecord::PicRecord(qsizetype size)
    : m_size(std::max<qsizetype>(0, size))
    , m_bytes(size_t(m_size + kSlack), 0)
{
}

void PicRecord::clear()
{
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
}

qint64 PicRecord::int64At(qsizetype offset) const
{
    // In a record of 400 bytes the last offset that fits is 392.
    if (offset < 0 || offset + 8 > m_size)
        return 0;
    return qFromLittleEndian<qint64>(m_bytes.data() + offset);
}

void PicRecord::setInt64At(qsizetype offset, qint64 value)
{
    if (offset >= 0 && offset + 8 <= m_size)
        qToLittleEndian<qint64>(value, m_bytes.data() + offset);
}

QByteArray PicRecord::stringAt(qsizetype offset, qsizetype fieldLength) const
{
    if (offset < 0 || offset >= m_size || fieldLength <= 0)
        return {};
    const qsizetype length = std::min(fieldLength, m_size - offset);
    const auto *start = reinterpret_cast<const char *>(m_bytes.data() + offset);
    return QByteArray(start, qsizetype(::strnlen(start, size_t(length))));
}
