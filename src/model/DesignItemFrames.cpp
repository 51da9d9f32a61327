#include "DesignItem.h"

QList<BaseFrame::Ptr> DesignItem::getLayerFrames(double layerId) const
{
    QList<BaseFrame::Ptr> frames;
    for (const BaseFrame::Ptr &frame : m_framesArray) {
        if (frame->getLayerID() == layerId)
            frames.append(frame);
    }
    return frames;
}

QList<BaseFrame::Ptr> DesignItem::getLayersFrames(bool all) const
{
    QList<BaseFrame::Ptr> frames;
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        const LayerItem &layer = *m_layersArray.at(i);
        if (all || layer.isVisible() || (i == 0 && m_backgroundLayerFramesAlwaysVisible))
            frames.append(getLayerFrames(layer.getID()));
    }
    return frames;
}

void DesignItem::setParent2Frames()
{
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray))
        frame->setParent(this);
}

void DesignItem::setInvalidImageID(double imageId)
{
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray))
        frame->setImageInvalidByID(imageId, true);
}
