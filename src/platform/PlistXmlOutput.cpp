/*
 * Collects output in a current block, which moves to a list when it cannot hold the next piece,
 * and joins the blocks at the end. A null m_at means that no block has been started, at first and
 * again after take().
 */
#include "PlistXmlOutput.h"

#include <algorithm>
#include <cstring>

namespace {
// Blocks double from the first size to the largest, or take what one piece
// asks for.
constexpr qsizetype kFirstBlockSize = 16 * 1024;
constexpr qsizetype kLargestBlockSize = 1024 * 1024;
} // namespace

void PlistXmlOutput::startBlock(qsizetype size)
{
    const qsizetype used = blockUsed();
    qsizetype blockSize = kFirstBlockSize;
    if (m_at) {
        // The old size is read before the truncation, so the doubling follows the capacity and not
        // the bytes used: 16 KiB, 32, 64 and on to 1 MiB.
        blockSize = std::min(m_block.size() * 2, kLargestBlockSize);
        m_block.truncate(used);
        m_fullSize += used;
        m_full.append(std::move(m_block));
    }
    m_block = QByteArray(std::max(blockSize, size), Qt::Uninitialized);
    m_at = m_block.data();
    m_end = m_at + m_block.size();
}

QByteArray PlistXmlOutput::take()
{
    QByteArray result;
    // A single block becomes the result itself, with its unused tail cut off.
    if (m_full.isEmpty()) {
        m_block.truncate(blockUsed());
        m_block.squeeze();
        result = std::move(m_block);
    } else {
        result = QByteArray(m_fullSize + blockUsed(), Qt::Uninitialized);
        char *out = result.data();
        for (const QByteArray &block : std::as_const(m_full)) {
            std::memcpy(out, block.constData(), size_t(block.size()));
            out += block.size();
        }
        std::memcpy(out, m_block.constData(), size_t(blockUsed()));
    }
    m_block = QByteArray();
    m_full.clear();
    m_fullSize = 0;
    m_at = m_end = nullptr;
    return result;
}
