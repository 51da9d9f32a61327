#include "iTunesImageView.h"

#include "iTunesReader.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcArtworkGrid, "tessaly.library.artwork")

// The small picture of an artwork file, fitted to the cell.
QImage iTunesCellImage(const QString &path, QSize cell)
{
    const QImage image = iTunesReader::getiTunesImage(path, false);
    if (image.isNull() || (image.width() <= cell.width() && image.height() <= cell.height()))
        return image;
    return image.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
    return reader.isInitedData();
}

ScrollNSImageView::Decoder iTunesImageView::cellDecoder() const
{
    return &iTunesCellImage;
}
