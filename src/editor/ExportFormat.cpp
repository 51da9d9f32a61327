/*
 * Maps export tags to titles, MIME types and extensions through one table indexed by tag. Lookups
 * by tag fall back to the JPEG row when the tag is out of range, while the search by title answers
 * -1. An extension comes from the MIME database first and the table second, and the file-name
 * check goes through the same lookup, so both agree.
 */
#include "ExportFormat.h"

#include <QMimeDatabase>

namespace {
struct ExportFormatRow {
    const char *title;
    const char *mimeType;
    const char *fallbackExtension;
};

// A row's position is its tag, so JPEG has to stay at 0 and PDF at 6 to match kJpeg and kPdf.
const ExportFormatRow kExportFormatRows[ExportFormat::kCount] = {
    {"JPEG", "image/jpeg", "jpg"}, {"JPEG-2000", "image/jp2", "jp2"}, {"TIFF", "image/tiff", "tiff"},
    {"GIF", "image/gif", "gif"},   {"PNG", "image/png", "png"},       {"BMP", "image/bmp", "bmp"},
    {"PDF", "application/pdf", "pdf"},
};

const ExportFormatRow &exportFormatRow(qint64 tag)
{
    return kExportFormatRows[tag >= 0 && tag < ExportFormat::kCount ? tag : ExportFormat::kJpeg];
}
} // namespace

QString ExportFormat::title(qint64 tag)
{
    return QString::fromLatin1(exportFormatRow(tag).title);
}

qint64 ExportFormat::tagOfTitle(const QString &title)
{
    for (qint64 tag = 0; tag < kCount; ++tag)
        if (title == QLatin1String(kExportFormatRows[tag].title))
            return tag;
    return -1;
}

QString ExportFormat::extension(qint64 tag)
{
    const ExportFormatRow &row = exportFormatRow(tag);
    if (tag == kPdf)
        return QStringLiteral("pdf");
    // A type the database does not know gives an empty suffix, and the row's own extension then
    // serves.
    const QString preferred = QMimeDatabase().mimeTypeForName(QString::fromLatin1(row.mimeType)).preferredSuffix();
    return preferred.isEmpty() ? QString::fromLatin1(row.fallbackExtension) : preferred;
}

bool ExportFormat::hasExportExtension(const QString &fileName)
{
    // The dot is part of the match: "photo.PNG" passes for "png", "mypng" does not.
    for (qint64 tag = 0; tag < kCount; ++tag)
        if (fileName.endsWith(QLatin1Char('.') + extension(tag), Qt::CaseInsensitive))
            return true;
    return false;
}

ImageCodec::Format ExportFormat::imageFormat(const QString &title)
{
    using Format = ImageCodec::Format;
    static const struct {
        const char *title;
        Format format;
    } formats[] = {{"PNG", Format::Png}, {"GIF", Format::Gif}, {"TIFF", Format::Tiff}, {"JPEG-2000", Format::Jpeg2000},
                   {"BMP", Format::Bmp}};
    for (const auto &entry : formats)
        if (title == QLatin1String(entry.title))
            return entry.format;
    // "PDF" ends up here too, as the list has no bitmap format for it.
    return Format::Jpeg;
}
