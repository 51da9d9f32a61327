/*
 * Decodes a picture lazily and keeps the result for later requests. Both decoding calls check the
 * kept bitmap under the lock and pass a new one through keep, which records the size it serves or
 * the failure.
 */
#include "EncodedPicture.h"

#include "ImageCodec.h"
#include "Log.h"

#include <atomic>
#include <cmath>

namespace {

// Incremented before use, so the first key is 1; being atomic, it gives pictures made on different
// threads different keys.
std::atomic<qint64> lastKey{0};

// The picture's size times scale, in whole pixels, within its own size.
QSize scaledWithin(const QSize &own, double scale)
{
    // Written as a negation so that a scale that is not a number also gives the full size.
    if (!(scale < 1))
        return own;
    return QSize(std::clamp(int(std::ceil(own.width() * scale)), 1, own.width()),
                 std::clamp(int(std::ceil(own.height() * scale)), 1, own.height()));
}

} // namespace

EncodedPicture::EncodedPicture(const QByteArray &data, const QSize &pixels)
    : m_data(data)
    , m_pixels(pixels)
    , m_key(++lastKey)
{
}

QImage EncodedPicture::decodedFor(const QSizeF &shown, int longestSide)
{
    // Pixels of the device per pixel of the picture: the larger of the two
    // axes, so that a picture stretched out of its proportions stays sharp.
    double scale = std::max(shown.width() / m_pixels.width(), shown.height() / m_pixels.height());
    if (!std::isfinite(scale) || !(scale > 0))
        scale = 1;
    const int longest = std::max(m_pixels.width(), m_pixels.height());
    const double cap = longestSide > 0 ? double(longestSide) / longest : 1;
    const QSize needed = scaledWithin(m_pixels, std::min(scale, cap));

    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_failed || (m_decodedFor.width() >= needed.width() && m_decodedFor.height() >= needed.height()))
        return m_decoded;
    // A 4000 × 3000 picture shown at 1000 × 750 needs scale 0.25; the headroom makes it 0.3125, a
    // bound of 1250 × 938.
    const QSize bound = scaledWithin(m_pixels, std::min(scale * kHeadroom, cap));
    return keep(ImageCodec::decodeToFit(m_data, bound), bound);
}

QImage EncodedPicture::decodedWhole()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_failed || m_decodedFor == m_pixels)
        return m_decoded;
    return keep(ImageCodec::decode(m_data), m_pixels);
}

QImage EncodedPicture::keep(const QImage &decoded, const QSize &bound)
{
    if (decoded.isNull()) {
        Log::write(QStringLiteral("picture of %1 × %2 pixels could not be decoded")
                       .arg(m_pixels.width())
                       .arg(m_pixels.height()));
        // From here on both calls return what was decoded earlier, which is a null image if
        // nothing was.
        m_failed = true;
        return m_decoded;
    }
    m_decoded = decoded;
    // Records the bound, not the bitmap's size, because decodedFor compares requests with what was
    // asked of the decoder.
    m_decodedFor = bound;
    return m_decoded;
}

QSize EncodedPicture::decodedSize() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_decoded.size();
}

qint64 EncodedPicture::heldBytes() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_data.size() + m_decoded.sizeInBytes();
}
