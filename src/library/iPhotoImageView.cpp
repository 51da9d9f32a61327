/*
 * Reads the album file anew on each load to fill the grid.
 */
#include "iPhotoImageView.h"

#include "iPhotoReader.h"

bool iPhotoImageView::loadPhotoImages()
{
    const iPhotoReader reader;
    loadImages(reader.imagesList());
    return reader.isInitedData();
}
