#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

// Qt's image reader over data in memory, the format decided from the content.
class ImageDataReader {
public:
    explicit ImageDataReader(const QByteArray &data)
        : m_bytes(data)
        , m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setDecideFormatFromContent(true);
    }
    ImageDataReader(const ImageDataReader &) = delete;
    ImageDataReader &operator=(const ImageDataReader &) = delete;

    QImageReader &reader() { return m_reader; }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};
