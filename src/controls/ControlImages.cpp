/*
 * Looks images up through a cache with one table for each appearance. The appearance is asked at
 * every call, so after a switch the next drawing uses the other table and nothing has to be
 * cleared. Measuring and drawing both go through named().
 */
#include "ControlImages.h"

#include "ButtonImages.h"
#include "QarUtils.h"

#include <QHash>
#include <QPainter>

namespace {
// Main thread only, like every widget that draws with these images.
QHash<QString, QPixmap> &controlImageCache(bool dark)
{
    static QHash<QString, QPixmap> light;
    static QHash<QString, QPixmap> darkImages;
    return dark ? darkImages : light;
}
} // namespace

QPixmap ControlImages::named(const QString &name)
{
    const bool dark = QarUtils::isDarkMode();
    QHash<QString, QPixmap> &cache = controlImageCache(dark);
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    const QPixmap image = ButtonImages::named(name, dark);
    // Null pixmaps are kept as well, so a missing image is searched for once per appearance, and a
    // file added later is not noticed.
    cache.insert(name, image);
    return image;
}

QSizeF ControlImages::sizeOf(const QString &name)
{
    const QPixmap image = named(name);
    return image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
}

void ControlImages::drawAt(QPainter &painter, const QString &name, const QPointF &origin)
{
    const QPixmap image = named(name);
    // The target is in points and the source in pixels: a 40-pixel image of ratio 2 fills 20
    // points.
    if (!image.isNull())
        painter.drawPixmap(QRectF(origin, image.deviceIndependentSize()), image, QRectF(image.rect()));
}

void ControlImages::drawIn(QPainter &painter, const QString &name, const QRectF &rect)
{
    const QPixmap image = named(name);
    if (!image.isNull() && rect.width() > 0 && rect.height() > 0)
        painter.drawPixmap(rect, image, QRectF(image.rect()));
}
