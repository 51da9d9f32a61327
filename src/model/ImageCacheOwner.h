#pragma once

// What an image store tells the document content it belongs to. The
// document content implements it; a store without one tells nobody.
class ImageCacheOwner {
public:
    virtual ~ImageCacheOwner() = default;

    // The pixels of the image with that identifier changed: every frame using
    // it drops what it derived from the old ones.
    virtual void setInvalidImageID(double imageId) = 0;
};
