#pragma once

#include "BaseFrame.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ImageCache;

// The frames copy format: one dictionary in a binary property list holding
// the selection's own rotation ("SelRotate", degrees), the selected frames'
// dictionaries without a class key ("CopyFrames") and, when asked for, the
// image store's dictionary restricted to the images those frames use ("IC").
// It is what the clipboard carries under "Tessaly Labels Pro Frames", what
// carries frames between design items and documents, and what shapes of the
// asset library hold.
//
// The data may come from other programs: read() takes at most kMaxDataSize
// bytes, each key only in its own kind, and only frame dictionaries that
// give a drawable frame.
class FramesCopyData {
public:
    static constexpr qsizetype kMaxDataSize = qsizetype(64) * 1024 * 1024;

    // The data of the frames under selection (the selection frame, whose
    // rotation is written). With images, the store's images that the
    // selection uses go along. Every text frame writes the frames it is
    // chained to. Empty without frames.
    static QByteArray write(const BaseFrame &selection, ImageCache *images);
    // Nothing when the data is too large, is not a property list holding a
    // dictionary, or gives no usable frame.
    static std::optional<FramesCopyData> read(const QByteArray &data);

    float rotation = 0;
    QList<BaseFrame::Ptr> frames;
    // The store the data carried; null without one.
    std::shared_ptr<ImageCache> images;

private:
    static bool isUsableFrame(const BaseFrame &frame);
};
