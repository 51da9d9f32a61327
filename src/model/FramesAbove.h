#pragma once

#include "BaseFrame.h"

#include <QHash>
#include <QList>

#include <memory>
#include <span>

class LayerItem;

// The drawing order of a design item's frames over all of its layers, as the
// text-wrap obstacle search asks it for every text frame it draws: for each
// frame, the frames of drawn layers that lie above it. Taken from the frame
// list and the layers, and kept while they stay as they were.
class FramesAbove : public std::enable_shared_from_this<FramesAbove> {
public:
    // A layer as it was when the order was taken.
    struct LayerState {
        const LayerItem *layer = nullptr;
        double id = 0;
        bool drawn = false;
        bool operator==(const LayerState &) const = default;
    };

    // Frames of the order, topmost first; holds the order while it is walked.
    class Range {
    public:
        Range(std::shared_ptr<const FramesAbove> order, std::span<const BaseFrame::Ptr> frames)
            : m_order(std::move(order)), m_frames(frames)
        {
        }
        auto begin() const { return m_frames.begin(); }
        auto end() const { return m_frames.end(); }
        qsizetype size() const { return qsizetype(m_frames.size()); }

    private:
        std::shared_ptr<const FramesAbove> m_order;
        std::span<const BaseFrame::Ptr> m_frames;
    };

    // The order of frames (the design item's list) over layers: layer by
    // layer, each layer's frames in list order.
    FramesAbove(const QList<BaseFrame::Ptr> &frames, const QList<LayerState> &layers);

    // Whether the order was taken from a list of that many frames over
    // those layers.
    bool isFor(qsizetype frameCount, const QList<LayerState> &layers) const
    {
        return frameCount == m_frameCount && layers == m_layers;
    }
    // The frames of drawn layers after the frame's last place in the order,
    // topmost first; all of them for a frame the order does not hold. The
    // frames above one frame always begin the list of all drawn frames.
    Range above(const BaseFrame &frame) const;
    Range drawn() const;

private:
    QList<BaseFrame::Ptr> m_drawnTopFirst;
    // For each frame of the order, how many drawn frames lie above it.
    QHash<const BaseFrame *, qsizetype> m_drawnAbove;
    qsizetype m_frameCount = 0;
    QList<LayerState> m_layers;
};
