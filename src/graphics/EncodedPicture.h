#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <mutex>

// A picture kept as the data of its file and decoded when it is drawn, at
// the size it is drawn: the decoding made for the largest size asked so far
// is kept and serves every size up to it; a larger one decodes it anew,
// never above the picture's own size. Data that does not decode is said so
// once, and not decoded again. Shared by the copies of a MyImage;
// safe to use from several threads.
class EncodedPicture {
public:
    // A decoding is made this much larger than asked, so that a little more
    // zoom does not decode the picture again.
    static constexpr double kHeadroom = 1.25;

    // pixels: the picture's own size, as its header gives it.
    EncodedPicture(const QByteArray &data, const QSize &pixels);
    EncodedPicture(const EncodedPicture &) = delete;
    EncodedPicture &operator=(const EncodedPicture &) = delete;

    QByteArray data() const { return m_data; }
    QSize pixelSize() const { return m_pixels; }
    // Names these pixels in cache keys; never the same for two pictures.
    qint64 key() const { return m_key; }

    // The bitmap to draw the whole picture over shown pixels, at least that
    // detail on either axis within its own size; at most longestSide pixels
    // on its longer side when that is above 0. Null when the data does not
    // decode.
    QImage decodedFor(const QSizeF &shown, int longestSide = 0);
    // The picture at its own size: once asked for, the whole decoding is
    // kept and serves every size.
    QImage decodedWhole();
    // The size of the decoding kept now; empty before the first.
    QSize decodedSize() const;
    // The bytes held: the data and the decoding kept.
    qint64 heldBytes() const;

private:
    // Keeps decoded as the decoding made to fit bound; a null one marks the
    // data as not decoding. Called with m_lock held.
    QImage keep(const QImage &decoded, const QSize &bound);

    const QByteArray m_data;
    const QSize m_pixels;
    const qint64 m_key;
    mutable std::mutex m_lock;
    QImage m_decoded;
    // The size m_decoded was made to fit: it serves every size up to it.
    QSize m_decodedFor;
    bool m_failed = false;
};
