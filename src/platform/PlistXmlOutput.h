#pragma once

#include <QByteArray>
#include <QList>

// The bytes of a document being written, for writers that put out many small
// pieces: they go straight into blocks of memory, and take() joins the blocks
// once into the result. Blocks are never moved while they fill, so a long
// document costs no copying as it grows.
class PlistXmlOutput {
public:
    // Where the next size bytes go: write them from there, then give the end
    // of what was written to advance(). Only what was advanced over is kept.
    char *room(qsizetype size)
    {
        if (m_end - m_at < size)
            startBlock(size);
        return m_at;
    }
    void advance(char *end) { m_at = end; }
    // Everything written, as one array; the output is empty afterwards.
    QByteArray take();

private:
    void startBlock(qsizetype size);
    qsizetype blockUsed() const { return m_at ? m_at - m_block.constData() : 0; }

    QByteArray m_block;
    QList<QByteArray> m_full;
    qsizetype m_fullSize = 0;
    char *m_at = nullptr;
    char *m_end = nullptr;
};
