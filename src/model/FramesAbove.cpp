#include "FramesAbove.h"

FramesAbove::FramesAbove(const QList<BaseFrame::Ptr> &frames, const QList<LayerState> &layers)
    : m_frameCount(frames.size()), m_layers(layers)
{
    // A frame is drawn when a drawn layer has its layer's identifier.
    QList<double> drawnIds;
    for (const LayerState &layer : layers) {
        if (layer.drawn)
            drawnIds.append(layer.id);
    }
    // Walked from the top down: the first time a frame is met is its last
    // place in the order.
    m_drawnAbove.reserve(frames.size());
    for (qsizetype l = layers.size() - 1; l >= 0; --l) {
        const LayerState &layer = layers.at(l);
        for (qsizetype i = frames.size() - 1; i >= 0; --i) {
            const BaseFrame::Ptr &frame = frames.at(i);
            if (frame->getLayerID() != layer.id)
                continue;
            if (!m_drawnAbove.contains(frame.get()))
                m_drawnAbove.insert(frame.get(), m_drawnTopFirst.size());
            if (drawnIds.contains(layer.id))
                m_drawnTopFirst.append(frame);
        }
    }
}

FramesAbove::Range FramesAbove::above(const BaseFrame &frame) const
{
    const qsizetype count = m_drawnAbove.value(&frame, m_drawnTopFirst.size());
    return Range(shared_from_this(), std::span<const BaseFrame::Ptr>(m_drawnTopFirst.constData(), size_t(count)));
}

FramesAbove::Range FramesAbove::drawn() const
{
    return Range(shared_from_this(), std::span<const BaseFrame::Ptr>(m_drawnTopFirst.constData(), m_drawnTopFirst.size()));
}
