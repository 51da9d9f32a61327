#pragma once

#include "ScrollNSImageView.h"

// The grid of the photo library (the pictures folder), decoded on the
// thread pool from the cached thumbnails where there are some.
class PhotosImageView : public ScrollNSImageView {
    Q_OBJECT
public:
    using ScrollNSImageView::ScrollNSImageView;
    bool loadPhotoImages() override;
};
