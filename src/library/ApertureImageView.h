#pragma once

#include "ScrollNSImageView.h"

// The grid of a photo library folder: its album file or its "Masters".
class ApertureImageView : public ScrollNSImageView {
    Q_OBJECT
public:
    using ScrollNSImageView::ScrollNSImageView;
    bool loadPhotoImages() override;
};
