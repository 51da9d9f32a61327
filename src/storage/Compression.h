#pragma once

#include <QByteArray>

#include <optional>

// gzip compression of byte buffers (the document entries of packages).
namespace Compression {
// The default ceiling of what gzipInflate produces.
constexpr qint64 kDefaultMaxInflatedSize = qint64(512) << 20;

// gzip-compressed bytes; an empty input is returned as it is. Null on failure.
QByteArray gzipDeflate(const QByteArray &data);

// The decompressed bytes of a gzip or zlib stream (only the first stream;
// bytes after its end are ignored); an empty input gives empty output.
// Nothing when the data is damaged or truncated, or would decompress to
// more than maxOutput bytes.
std::optional<QByteArray> gzipInflate(const QByteArray &data, qint64 maxOutput = kDefaultMaxInflatedSize);
} // namespace Compression
