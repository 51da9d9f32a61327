#pragma once

#include <QImage>

// The small disc the thumbnails of saved documents carry over a corner, so
// that a document is told apart from a plain picture at a glance.
class ThumbnailBadge {
public:
    // The badge drawn afresh into a transparent square of side pixels; a
    // null image for a side below 1.
    static QImage image(int side);
};
