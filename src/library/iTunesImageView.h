#pragma once

#include "ScrollNSImageView.h"

// The grid of the music library's album artwork, decoded on the thread
// pool; files that give no picture add no cell.
class iTunesImageView : public ScrollNSImageView {
    Q_OBJECT
public:
    using ScrollNSImageView::ScrollNSImageView;
    bool loadPhotoImages() override;
    Decoder cellDecoder() const override;
};
