/*
 * Finds an image by trying file names in order and taking the first that reads: for "x" in the
 * dark appearance x_dark@2x, x_dark, x@2x, then x. An unreadable or oversized file counts as
 * absent, so the search goes on.
 */
#include "ButtonImages.h"

#include "QarUtils.h"
#include "Resources.h"

#include <QImageReader>

namespace {
// Control images are small; a larger file is not one of ours.
constexpr int kMaxSide = 1024;

QPixmap readPng(const QString &name)
{
    const QString path =
        Resources::pathForResource(name, QStringLiteral("png"), QString::fromLatin1(ButtonImages::kFolder));
    if (path.isEmpty())
        return {};
    // The reader gives the size before the pixels are decoded, so an oversized file is refused
    // without being loaded.
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    return QPixmap::fromImage(reader.read());
}


QPixmap readScaled(const QString &name)
{
    QPixmap pixmap = readPng(name + QStringLiteral("@2x"));
    if (!pixmap.isNull()) {
        // A file 48 pixels wide now measures 24 points.
        pixmap.setDevicePixelRatio(2);
        return pixmap;
    }
    return readPng(name);
}
} // namespace

QPixmap ButtonImages::named(const QString &name)
{
    return named(name, QarUtils::isDarkMode());
}

QPixmap ButtonImages::named(const QString &name, bool dark)
{
    if (name.isEmpty())
        return {};
    if (dark) {
        const QPixmap darkImage = readScaled(name + QStringLiteral("_dark"));
        if (!darkImage.isNull())
            return darkImage;
    }
    return readScaled(name);
}
