#pragma once

#include <QByteArray>

#include <functional>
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

// Looks at the output so far (all of it, from its start) as it grows, every
// kWatchStep bytes or so; false stops the inflation, which then gives
// nothing. The output may be shown again from its start, the same bytes.
using OutputWatch = std::function<bool(const char *output, qint64 produced)>;
constexpr qint64 kWatchStep = qint64(1) << 20;
// The same, with the output watched as it is made: what a watch refuses is
// never inflated further.
std::optional<QByteArray> gzipInflate(const QByteArray &data, qint64 maxOutput, const OutputWatch &watch);
// The property list a gzip stream holds (a package's document data): no
// larger than the property-list reader takes, and stopped as soon as what
// is inflated passes the reader's limits (PlistLimitCheck).
std::optional<QByteArray> gzipInflatePropertyList(const QByteArray &data);
} // namespace Compression
