#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// One tile of the cover flow: the preview, scaled once to power-of-two
// sides, and the shadow of its opaque parts, which darkens it as it moves
// to the side.
class FlowCoverObject {
public:
    FlowCoverObject() = default;
    // A tile of the image; an empty tile for a null image.
    static FlowCoverObject initWithImage(const QImage &image);
    // The image scaled to the nearest power of two on each side.
    static QImage prepareImage(const QImage &image);

    const QImage &image() const { return m_image; }
    // Black where the tile is opaque, for darkening it.
    const QImage &shadow() const { return m_shadow; }
    // The tile has no transparent part: its shadow is its whole rectangle.
    bool isOpaque() const { return m_opaque; }
    unsigned width() const { return unsigned(m_image.width()); }
    unsigned height() const { return unsigned(m_image.height()); }
    // The size of the source image, in points.
    QSizeF size() const { return m_size; }
    QString element() const { return m_element; }
    void setElement(const QString &element) { m_element = element; }

private:
    QImage m_image;
    QImage m_shadow;
    QSizeF m_size;
    QString m_element;
    bool m_opaque = false;
};
