#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The thumbnail of a saved document for the file managers: the picture the
// program stores in every document package under "preview", with the badge
// over its lower left corner.
class QuickLookGenerator {
public:
    // The entry the picture is read from.
    static inline const QString kPreviewEntry = QStringLiteral("preview");
    // Previews whose header promises more samples than this (over all
    // colour components) are refused before they are decoded.
    static constexpr qint64 kMaxPreviewSamples = 64LL * 1024 * 1024;
    // The badge's side as a part of the picture's shorter side.
    static constexpr double kBadgePart = 0.3;

    // The picture with the badge drawn over its lower left corner, at the
    // picture's own size; null for a null picture.
    static QImage drawThumbnail(QImage preview);

    // The preview data decoded, scaled so that its longer side is size
    // pixels, with the badge. Null with *error set when the data is no
    // picture, a picture of more than pixelLimit samples, or the size is
    // below 1.
    static QImage thumbnailOfData(const QByteArray &data, int size, QString *error,
                                  qint64 pixelLimit = kMaxPreviewSamples);

    // The thumbnail of the package at path (see thumbnailOfData); null
    // with *error set when the package or its preview cannot be read.
    static QImage generateThumbnailForURL(const QString &path, int size, QString *error);

    // Writes the thumbnail as PNG beside the path and renames it into
    // place; false with *error set, and no file, when that fails.
    static bool writeThumbnail(const QImage &thumbnail, const QString &path, QString *error);
};
