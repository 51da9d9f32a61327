/*
 * Feeds the artwork grid: loadPhotoImages passes it the file list, and cellDecoder the function
 * that decodes one file.
 */
#include "iTunesImageView.h"

#include "iTunesReader.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcArtworkGrid, "tessaly.library.artwork")

// The small picture of an artwork file, decoded fitted to the cell.
QImage iTunesCellImage(const QString &path, QSize cell)
{
    return iTunesReader::getiTunesImage(path, false, cell);
}
} // namespace

bool iTunesImageView::loadPhotoImages()
{
    if (isBusy()) {
        qCDebug(lcArtworkGrid, " return status=1 iTunesImageView:loadPhotoImages");
        return true;
    }
    iTunesReader reader;
    loadAllItemsListArrayAsync(reader.imagesList());
    // True even when no files were found, since imagesList has marked the reader as loaded.
    return reader.isInitedData();
}

ScrollNSImageView::Decoder iTunesImageView::cellDecoder() const
{
    return &iTunesCellImage;
}
