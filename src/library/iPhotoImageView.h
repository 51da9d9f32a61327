#pragma once

#include "ScrollNSImageView.h"

// The grid of the album file's "Photos" album.
class iPhotoImageView : public ScrollNSImageView {
    Q_OBJECT
public:
    using ScrollNSImageView::ScrollNSImageView;
    bool loadPhotoImages() override;
};
