#pragma once

// A document's image store as frames see it when pictures move between
// documents: frames paste their identifiers along, and the store of the
// receiving document takes the pictures behind them from the other store.
// The document content implements it.
class FrameImageStore {
public:
    virtual ~FrameImageStore() = default;

    // Whether the store holds an image with that identifier.
    virtual bool hasImage(double imageId) const = 0;
    // Adds the image that source holds under the identifier to this store,
    // under the same identifier; an image already held under it is kept.
    virtual void addOnlyImage(const FrameImageStore &source, double imageId) = 0;
};
