#pragma once

#include <QPixmap>
#include <QString>

// The images of the skinned controls, read once from the resource folder
// "Buttons" for each appearance and kept for the run: the dark form where
// the palette is dark and the image has one. A missing image is a null
// pixmap of zero size, which draws nothing.
class ControlImages {
public:
    ControlImages() = delete;

    static QPixmap named(const QString &name);
    // The size in points (zero for a missing image).
    static QSizeF sizeOf(const QString &name);
    // Draws the image with its top-left corner at the point, at its own size.
    static void drawAt(QPainter &painter, const QString &name, const QPointF &origin);
    // Draws the image stretched into the rectangle.
    static void drawIn(QPainter &painter, const QString &name, const QRectF &rect);
};
