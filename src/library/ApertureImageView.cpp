/*
 * Fills the grid with the pictures a newly made reader lists.
 */
#include "ApertureImageView.h"

#include "ApertureReader.h"

bool ApertureImageView::loadPhotoImages()
{
    const ApertureReader reader;
    loadImages(reader.imagesList());
    return reader.isInitedData();
}
