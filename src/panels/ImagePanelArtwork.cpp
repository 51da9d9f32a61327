/*
 * Paints the image panel's icons as line drawings instead of loading them from picture files. Both
 * public methods hand a drawing function to drawn(), which sets up a transparent pixmap and a pen
 * in the right ink, and collect the results as the unchecked and checked states of one QIcon. The
 * drawing functions take their colour from the pen, so one shape serves both palettes and the
 * accent.
 */
#include "ImagePanelArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace ImagePanelArtworkParts {
// Icons are 24 by 24 points, and the coordinates in the drawing functions are within that square,
// with y growing downwards.
constexpr int kSide = 24;
const QColor kAccent(240, 130, 20);

QColor ink(bool dark, bool on)
{
    // The checked state wins over the palette, so a checked icon looks the same in light and dark.
    if (on)
        return kAccent;
    return dark ? QColor(225, 225, 225) : QColor(60, 60, 60);
}

// A pixmap of the side, painted by draw in points with the pen set.
QPixmap drawn(bool dark, bool on, const std::function<void(QPainter &)> &draw)
{
    // 48 by 48 device pixels at a ratio of 2 give the 24-point square. The ratio must be set
    // before the painter opens, or the drawings would fill only the top left quarter.
    QPixmap pixmap(kSide * 2, kSide * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink(dark, on), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return pixmap;
}

void picture(QPainter &p, const QRectF &r)
{
    // The outline is followed by a mountain line placed in proportion to the rectangle. For (3, 5,
    // 18, 14) it runs through (4, 18), (10.2, 11.3), (14.7, 14.8) and (20, 12.7).
    p.drawRoundedRect(r, 1.5, 1.5);
    p.drawPolyline(QPolygonF({QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45),
                              QPointF(r.left() + r.width() * 0.65, r.bottom() - r.height() * 0.3),
                              QPointF(r.right() - 1, r.top() + r.height() * 0.55)}));
}

void source(QPainter &p, int which)
{
    switch (which) {
    case 1: { // folder
        QPainterPath folder;
        folder.moveTo(3, 7);
        folder.lineTo(9, 7);
        folder.lineTo(11, 9);
        folder.lineTo(21, 9);
        folder.lineTo(21, 19);
        folder.lineTo(3, 19);
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    case 2: // library: books on a shelf
        p.drawRect(QRectF(4, 6, 4, 13));
        p.drawRect(QRectF(9, 4, 4, 15));
        // The origin moves to the foot of the third book, which then leans 15 degrees to the left
        // about that corner. Restoring keeps the shelf line level.
        p.save();
        p.translate(15, 19);
        p.rotate(-15);
        p.drawRect(QRectF(0, -13, 4, 13));
        p.restore();
        p.drawLine(QPointF(2, 20), QPointF(22, 20));
        break;
    case 3: // photo album: stacked pictures
        p.drawRoundedRect(QRectF(6, 4, 15, 11), 1.5, 1.5);
        // With no brush set, the lines of the picture behind show through this one.
        picture(p, QRectF(3, 8, 15, 11));
        break;
    case 4: { // photo library folder: a lens with blades
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        // One blade is drawn six times, turned about the centre (12, 12) by 0, 60 and so on up to
        // 300 degrees. Saving and restoring stops the turns from adding up.
        for (int k = 0; k < 6; ++k) {
            p.save();
            p.translate(12, 12);
            p.rotate(60.0 * k);
            p.drawLine(QPointF(3.5, -2), QPointF(1, -8.2));
            p.restore();
        }
        break;
    }
    case 5: // music artwork: a note on a sleeve
        p.drawRect(QRectF(3, 3, 18, 18));
        p.drawEllipse(QPointF(9.5, 16), 2.4, 2);
        p.drawLine(QPointF(11.8, 16), QPointF(11.8, 7));
        p.drawLine(QPointF(11.8, 7), QPointF(16, 9));
        break;
    case 6: // web: a globe
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawEllipse(QPointF(12, 12), 3.8, 8.5);
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
        p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
        break;
    // Also taken for a number outside 1 to 6, so an unknown source still gets a drawing.
    default: // pictures folder: a single picture with a sun
        picture(p, QRectF(3, 5, 18, 14));
        p.drawEllipse(QPointF(16, 9), 1.6, 1.6);
        break;
    }
}

void frame(QPainter &p, ImagePanelArtwork::FrameButton which)
{
    switch (which) {
    case ImagePanelArtwork::kVisible: // an eye
        p.drawPath([] {
            QPainterPath eye;
            // The control points at y 3 and 21 pull the lids only halfway, to 7.5 and 16.5, which
            // leaves room for the pupil from 9 to 15.
            eye.moveTo(3, 12);
            eye.quadTo(12, 3, 21, 12);
            eye.quadTo(12, 21, 3, 12);
            return eye;
        }());
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case ImagePanelArtwork::kPin: // a push pin
        p.drawEllipse(QPointF(12, 8), 4.5, 4.5);
        p.drawLine(QPointF(12, 12.5), QPointF(12, 21));
        break;
    case ImagePanelArtwork::kDelete: // a bin
        p.drawLine(QPointF(5, 7), QPointF(19, 7));
        p.drawLine(QPointF(10, 7), QPointF(10, 4.5));
        p.drawLine(QPointF(10, 4.5), QPointF(14, 4.5));
        p.drawLine(QPointF(14, 4.5), QPointF(14, 7));
        p.drawPolyline(QPolygonF({QPointF(6.5, 7), QPointF(8, 20), QPointF(16, 20), QPointF(17.5, 7)}));
        p.drawLine(QPointF(10.5, 10), QPointF(10.5, 17));
        p.drawLine(QPointF(13.5, 10), QPointF(13.5, 17));
        break;
    case ImagePanelArtwork::kFill: { // a paint bucket
        QPainterPath bucket;
        bucket.moveTo(6, 9);
        bucket.lineTo(14, 4);
        bucket.lineTo(19, 12);
        bucket.lineTo(11, 17);
        bucket.closeSubpath();
        p.drawPath(bucket);
        // The drop is filled with the pen's colour, so it turns to the accent together with the
        // outline.
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(19.5, 17.5), 1.8, 2.3);
        break;
    }
    }
}
} // namespace ImagePanelArtworkParts

QIcon ImagePanelArtwork::sourceIcon(int source, bool dark)
{
    using namespace ImagePanelArtworkParts;
    QIcon icon;
    // The function is named with its namespace because the parameter source hides it.
    icon.addPixmap(drawn(dark, false, [source](QPainter &p) { ImagePanelArtworkParts::source(p, source); }),
                   QIcon::Normal, QIcon::Off);
    icon.addPixmap(drawn(dark, true, [source](QPainter &p) { ImagePanelArtworkParts::source(p, source); }),
                   QIcon::Normal, QIcon::On);
    QPixmap faded = drawn(dark, false, [source](QPainter &p) {
        // Opacity affects only what is painted after it, so it has to come before the drawing.
        p.setOpacity(0.3);
        ImagePanelArtworkParts::source(p, source);
    });
    icon.addPixmap(faded, QIcon::Disabled, QIcon::Off);
    return icon;
}

QIcon ImagePanelArtwork::frameIcon(FrameButton button, bool dark)
{
    using namespace ImagePanelArtworkParts;
    QIcon icon;
    // No disabled pixmap is added here, so Qt derives that look from the normal one.
    icon.addPixmap(drawn(dark, false, [button](QPainter &p) { frame(p, button); }), QIcon::Normal, QIcon::Off);
    icon.addPixmap(drawn(dark, true, [button](QPainter &p) { frame(p, button); }), QIcon::Normal, QIcon::On);
    return icon;
}
