#pragma once

#include "ImageCodec.h"

#include <QString>

// The formats the Export command writes the current design in: a tag for
// each (the order of the format pop-up), its title, and the file-name
// extension the save dialog offers.
class ExportFormat {
public:
    static constexpr qint64 kJpeg = 0;
    static constexpr qint64 kPdf = 6;
    static constexpr qint64 kCount = 7;

    // The title of the tag; any other tag counts as tag 0 ("JPEG").
    static QString title(qint64 tag);
    // The tag of the title; -1 for a title of no format.
    static qint64 tagOfTitle(const QString &title);
    // The platform's preferred extension for the tag's file type.
    static QString extension(qint64 tag);
    // Whether the name ends in the extension of one of the formats.
    static bool hasExportExtension(const QString &fileName);
    // The bitmap format of a title: "PNG", "GIF", "TIFF", "JPEG-2000",
    // "BMP", and JPEG for anything else.
    static ImageCodec::Format imageFormat(const QString &title);
};
