/*
 * Looks up frames by layer and passes settings on to the whole frame list. getLayersFrames joins
 * the layers' frames in layer order, so a frame whose layer ID matches no layer is left out.
 */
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
    for (qsizetype i = 0; i < m_layersArray.size(); ++i) {
        if (all || isLayerDrawn(i))
            frames.append(getLayerFrames(m_layersArray.at(i)->getID()));
    }
    return frames;
}

// An index out of range counts as not drawn. The first layer can be drawn while switched off, if
// m_backgroundLayerFramesAlwaysVisible is set.
bool DesignItem::isLayerDrawn(qsizetype index) const
{
    if (index < 0 || index >= m_layersArray.size())
        return false;
    return m_layersArray.at(index)->isVisible() || (index == 0 && m_backgroundLayerFramesAlwaysVisible);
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
