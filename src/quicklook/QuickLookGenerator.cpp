#include "QuickLookGenerator.h"

#include "ImageCodec.h"
#include "PngQuickWriter.h"
#include "RegularFile.h"
#include "ThumbnailBadge.h"
#include "Utils.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage QuickLookGenerator::drawThumbnail(QImage preview)
{
    if (preview.isNull())
        return QImage();
    // Drawn into the picture itself where it is held nowhere else; an
    // opaque one stays without alpha, which is also quicker to write out.
    const QImage::Format format =
        preview.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage thumbnail = std::move(preview).convertToFormat(format);
    const int side = int(std::lround(kBadgePart * std::min(thumbnail.width(), thumbnail.height())));
    const QImage badge = ThumbnailBadge::image(side);
    if (!badge.isNull()) {
        QPainter painter(&thumbnail);
        painter.drawImage(0, thumbnail.height() - side, badge);
    }
    return thumbnail;
}

QImage QuickLookGenerator::thumbnailOfData(const QByteArray &data, int size, QString *error, qint64 pixelLimit)
{
    if (size < 1) {
        *error = QStringLiteral("The thumbnail size must be at least one pixel.");
        return QImage();
    }
    // Decoded straight at about the size asked for where the format allows.
    QImage picture = ImageCodec::decodeToFit(data, QSize(size, size), pixelLimit);
    if (picture.isNull()) {
        *error = QStringLiteral("The preview is no picture, or too large a one.");
        return QImage();
    }
    if (std::max(picture.width(), picture.height()) != size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return drawThumbnail(std::move(picture));
}

QImage QuickLookGenerator::generateThumbnailForURL(const QString &path, int size, QString *error)
{
    const QByteArray data = Utils::readDataFromWraperByKey(path, kPreviewEntry);
    if (data.isEmpty()) {
        *error = QStringLiteral("No readable preview in the document package %1.").arg(path);
        return QImage();
    }
    return thumbnailOfData(data, size, error);
}

bool QuickLookGenerator::writeThumbnail(const QImage &thumbnail, const QString &path, QString *error)
{
    const QByteArray png = PngQuickWriter::encode(thumbnail);
    // Written beside the path and renamed over it: a link standing at the
    // path is replaced, never written through.
    if (png.isEmpty() || !RegularFile::writeReplacing(path, png)) {
        *error = QStringLiteral("The thumbnail could not be written to %1.").arg(path);
        return false;
    }
    return true;
}
