#pragma once

#include <QString>

// The library images: backgrounds, dark and light layers and clip-art, each
// a package holding its PDF drawing.
namespace ImageLibrary {
// Writes every image package under the image library folder; with a sheets
// folder, one contact sheet per category there. The number written.
int write(const QString &imagesFolder, const QString &sheetsFolder);
// The PDF with its XMP packet blanked out byte for byte (offsets stay true).
QByteArray withoutMetadata(QByteArray pdf);
} // namespace ImageLibrary
