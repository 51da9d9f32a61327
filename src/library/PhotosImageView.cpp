/*
 * Starts an asynchronous load of the shared reader's pictures and returns true without waiting for
 * it.
 */
#include "PhotosImageView.h"

#include "PhotosReader.h"

bool PhotosImageView::loadPhotoImages()
{
    loadImagesAsync(PhotosReader::sharedInstance().imagesList());
    return true;
}
