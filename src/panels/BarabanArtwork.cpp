/*
 * Paints the drum's pictures in code: cell backgrounds, badges, frames and button icons. Icons go
 * through drawnIcon, which prepares the pixmap and picks a light or dark ink, while each icon
 * function supplies only the strokes. dressDrumControls puts the icons and the frame on a drum's
 * widgets. Since the colours are fixed when a picture is painted, it has to be called again after
 * a change between light and dark mode.
 */
#include "BarabanArtwork.h"

#include "BarabanListView.h"
#include "QarUtils.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace BarabanArtworkDraw {
constexpr QColor kOrange(240, 130, 20);

QImage checker(const QColor &a, const QColor &b)
{
    // The image starts with undefined pixels and is not cleared, which works because the squares
    // below cover all of it.
    QImage image(BarabanListView::kCellSide, BarabanListView::kCellSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int square = 10;
    // The column and row numbers add up to an even or odd value that picks the colour: (10, 0)
    // gives 1 and takes b, (10, 10) gives 2 and takes a. Squares reaching past the edge are
    // clipped.
    for (int y = 0; y < image.height(); y += square)
        for (int x = 0; x < image.width(); x += square)
            painter.fillRect(x, y, square, square, ((x + y) / square) % 2 ? b : a);
    return image;
}

QImage circle(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width falls outside. The inset of 1.5 below
    // leaves room for that: at 2.5 wide the stroke reaches out 1.25 and is not cut off.
    painter.setPen(QPen(kOrange, side > 24 ? 2.5 : 1.5));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    return image;
}

QIcon drawnIcon(bool dark, const std::function<void(QPainter &, const QColor &)> &draw)
{
    QPixmap pixmap(44, 44);
    // 44 pixels at a ratio of 2 make a grid of 22 by 22 units, which is what the drawing functions
    // use, with the middle at 11. The ratio must be set before the painter is opened, or the
    // drawings would fill only a quarter of the pixmap.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, dark ? QColor(225, 225, 225) : QColor(60, 60, 60));
    return QIcon(pixmap);
}

QIcon arrowIcon(bool dark, bool up)
{
    return drawnIcon(dark, [up](QPainter &painter, const QColor &color) {
        QPainterPath path;
        // The two shapes mirror each other about the middle line: y values 15 and 7 swap places
        // around 11.
        if (up) {
            path.moveTo(4, 15);
            path.lineTo(11, 7);
            path.lineTo(18, 15);
        } else {
            path.moveTo(4, 7);
            path.lineTo(11, 15);
            path.lineTo(18, 7);
        }
        painter.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    });
}

QIcon switchIcon(bool dark, bool on)
{
    return drawnIcon(dark, [on](QPainter &painter, const QColor &color) {
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(on ? kOrange : Qt::transparent);
        painter.drawRoundedRect(QRectF(2, 6, 18, 10), 5, 5);
        painter.setBrush(color);
        // The knob is 6 wide and keeps 2 units from the end of the track in both states: it spans
        // 4 to 10 when off and 12 to 18 when on, in a track from 2 to 20.
        painter.drawEllipse(QRectF(on ? 12 : 4, 8, 6, 6));
    });
}

QIcon lockIcon(bool dark, bool locked)
{
    return drawnIcon(dark, [locked](QPainter &painter, const QColor &color) {
        painter.setPen(QPen(color, 1.8));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, counted anticlockwise from the right. The full 180
        // degrees bring both ends of the shackle down to the body; 160 stop short on the left and
        // leave the gap of an open lock.
        painter.drawArc(QRectF(6, 3, 10, 11), 0, locked ? 180 * 16 : 160 * 16);
        painter.setBrush(locked ? kOrange : color);
        painter.drawRoundedRect(QRectF(4, 9, 14, 10), 2, 2);
    });
}

QIcon categoryIcon(bool dark)
{
    return drawnIcon(dark, [](QPainter &painter, const QColor &color) {
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        for (int y : {6, 11, 16})
            painter.drawLine(QPointF(5, y), QPointF(17, y));
    });
}
} // namespace BarabanArtworkDraw

const QImage &BarabanArtwork::cellBackground(qint32 type)
{
    using namespace BarabanArtworkDraw;
    // "Trans-back", "Trans-back-dark" (dark layer and layers), "Trans-back-light".
    static const QImage plain = checker(QColor(255, 255, 255), QColor(222, 222, 222));
    // These images are painted on the first call and then kept for the whole run, so the returned
    // reference stays valid.
    static const QImage dark = checker(QColor(70, 70, 70), QColor(95, 95, 95));
    static const QImage light = checker(QColor(236, 236, 236), QColor(250, 250, 250));
    // Types 1 and 3 share the dark pattern. Any value other than 1, 2 or 3 gets the plain one.
    if (type == 1 || type == 3)
        return dark;
    return type == 2 ? light : plain;
}

const QImage &BarabanArtwork::badge(bool big)
{
    static const QImage large = BarabanArtworkDraw::circle(30);
    // At 20 the circle falls under the threshold of 24 in circle and gets the thinner pen, while
    // the one of 30 gets the thicker.
    static const QImage little = BarabanArtworkDraw::circle(20);
    return big ? large : little;
}

QImage BarabanArtwork::drumFrame(const QSize &size, bool dark)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    // A path fills by the odd-even rule unless told otherwise, so this inner rectangle becomes a
    // hole. At 70 by 70 it leaves a clear window of 60 by 60 inside a border 5 wide.
    ring.addRect(QRectF(5, 5, size.width() - 10, size.height() - 10));
    painter.fillPath(ring, dark ? QColor(58, 58, 58) : QColor(205, 205, 205));
    painter.setPen(QPen(dark ? QColor(120, 120, 120) : QColor(150, 150, 150), 1));
    // No brush has been set, so this strokes the outline only and the window stays clear. The
    // half-pixel inset puts the one-pixel line exactly on the outermost pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    return image;
}

QImage BarabanArtwork::highlight(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BarabanArtworkDraw::kOrange, 3));
    // Half of the 3-wide pen lies outside the rectangle, so an inset of 1.5 makes the stroke end
    // exactly at the image's edge.
    painter.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    return image;
}

QIcon BarabanArtwork::randomIcon(bool dark)
{
    return BarabanArtworkDraw::drawnIcon(dark, [](QPainter &painter, const QColor &color) {
        // A die showing five.
        painter.setPen(QPen(color, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(3, 3, 16, 16), 3, 3);
        // The pen is switched off so that the dots keep their radius of 1.6 and get no rim in the
        // ink colour.
        painter.setPen(Qt::NoPen);
        painter.setBrush(BarabanArtworkDraw::kOrange);
        for (const QPointF &dot : {QPointF(7, 7), QPointF(15, 7), QPointF(11, 11), QPointF(7, 15), QPointF(15, 15)})
            painter.drawEllipse(dot, 1.6, 1.6);
    });
}

QPixmap BarabanArtwork::listArrow(const QSize &size)
{
    QPixmap arrow(size);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by 2.0 keeps the half for odd heights: 15 gives 7.5. Only the vertical position
    // follows the size; the arrow itself is always 6 wide and 8 high, so a smaller pixmap cuts it.
    const qreal midY = size.height() / 2.0;
    QPainterPath path;
    path.moveTo(1, midY - 4);
    path.lineTo(1, midY + 4);
    path.lineTo(7, midY);
    path.closeSubpath();
    painter.fillPath(path, QColor(120, 120, 120));
    return arrow;
}

void BarabanArtwork::dressDrumControls(BarabanListView &drum)
{
    using namespace BarabanArtworkDraw;
    const bool dark = QarUtils::isDarkMode();
    drum.upButton()->setIcon(arrowIcon(dark, true));
    drum.downButton()->setIcon(arrowIcon(dark, false));
    QIcon onOff;
    // One icon holds both pictures, and the button shows the one that matches its checked state,
    // so toggling needs no further call here.
    onOff.addPixmap(switchIcon(dark, false).pixmap(22), QIcon::Normal, QIcon::Off);
    onOff.addPixmap(switchIcon(dark, true).pixmap(22), QIcon::Normal, QIcon::On);
    drum.onOffButton()->setIcon(onOff);
    QIcon lock;
    lock.addPixmap(lockIcon(dark, false).pixmap(22), QIcon::Normal, QIcon::Off);
    lock.addPixmap(lockIcon(dark, true).pixmap(22), QIcon::Normal, QIcon::On);
    drum.lockButton()->setIcon(lock);
    // A category button the drum does not own keeps whatever icon it has.
    if (drum.ownsCategoryButton())
        drum.categoryButton()->setIcon(categoryIcon(dark));
    // The frame is set only when the selected view is a label; another kind of widget, or none, is
    // passed over.
    if (auto *frame = qobject_cast<QLabel *>(drum.selectedView()))
        frame->setPixmap(QPixmap::fromImage(drumFrame(QSize(70, 70), dark)));
}
