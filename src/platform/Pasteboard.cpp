#include "Pasteboard.h"

#include "ImageCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::optional<QList<QImage>> Pasteboard::readImages()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    QList<QImage> images;
    // Encoded picture data is decoded here, so that its size is checked
    // before any pixel is made; a bitmap handed over in process is taken as
    // it is.
    bool encoded = false;
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        encoded = true;
        const QImage image = ImageCodec::decode(data->data(format));
        if (!image.isNull()) {
            images.append(image);
            return images;
        }
    }
    if (!encoded && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            images.append(image);
    }
    return images;
}
