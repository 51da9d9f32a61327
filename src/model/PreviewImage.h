#pragma once

#include <QRectF>

// A cached preview image of a printed design item, as a label position
// draws it: its size and a drawing into a rectangle of the current
// graphics context. The image store's images implement it.
class PreviewImage {
public:
    virtual ~PreviewImage() = default;
    virtual QRectF getBounds() const = 0;
    virtual void drawSimpleRect(const QRectF &rect) const = 0;
};
