#include "QarUtils.h"

#include "Resources.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
// Cursor pictures are small; anything larger than this is not one.
constexpr int kMaxCursorMegabytes = 16;

QImage loadCursorImage(const QString &name)
{
    QString path;
    if (!QFileInfo(name).suffix().isEmpty())
        path = Resources::pathForResource(name, QString());
    for (const char *type : {"png", "tiff", "tif", "jpg"}) {
        if (!path.isNull())
            break;
        path = Resources::pathForResource(name, QLatin1String(type));
    }
    if (path.isNull())
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(kMaxCursorMegabytes);
    return reader.read();
}

QCursor cursorFrom(const QImage &image, QPoint hotSpot)
{
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}
} // namespace

std::optional<QCursor> QarUtils::getImageCursor(const QString &name, int x, int y)
{
    const QImage image = loadCursorImage(name);
    if (image.isNull())
        return std::nullopt;
    return cursorFrom(image, QPoint(x, y));
}

std::optional<QCursor> QarUtils::getRotatedImageCursor(const QString &name, int x, int y, float angle)
{
    QPoint hotSpot;
    const QImage image = rotatedCursorImage(name, x, y, angle, &hotSpot);
    if (image.isNull())
        return std::nullopt;
    return cursorFrom(image, hotSpot);
}

QImage QarUtils::rotatedCursorImage(const QString &name, int x, int y, float angle, QPoint *hotSpot)
{
    const QImage image = loadCursorImage(name);
    if (image.isNull())
        return QImage();
    // Pixels run y down, so a turn that shows counter-clockwise on screen is
    // a negative angle here.
    QTransform rotation;
    rotation.rotate(std::isfinite(angle) ? -angle : 0);
    const QRectF turned = rotation.mapRect(QRectF(0, 0, image.width(), image.height()));
    // Rounding errors of the sines must not add a pixel row.
    const QSize size(std::max(1, int(std::ceil(turned.width() - 1e-6))), std::max(1, int(std::ceil(turned.height() - 1e-6))));
    // About the picture's centre, then into the middle of the new image,
    // so that no corner is cut.
    QTransform transform = QTransform::fromTranslate(-image.width() / 2.0, -image.height() / 2.0) * rotation
                           * QTransform::fromTranslate(size.width() / 2.0, size.height() / 2.0);
    if (hotSpot)
        *hotSpot = transform.map(QPointF(x, y)).toPoint();

    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), image);
    painter.end();
    return result;
}
