#include "BaseFrame.h"

#include "FrameHost.h"
#include "FrameImageStore.h"
#include "QarUtils.h"
#include "UndoGrouping.h"

// ---- Centring ---------------------------------------------------------------------------

void BaseFrame::alignSubFrames(qint32 mode, const QPointF &center)
{
    const QString actionName = QStringLiteral("Align Objects");
    const UndoGrouping group(undoManager());
    updateFramePathUndo(actionName);
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        const QRectF bounds = sub->getFrameBoundsTranformed(false);
        if (mode == 13)
            sub->moveTo(float(bounds.x()), float(float(center.y()) - bounds.height() * 0.5));
        else if (mode == 14)
            sub->moveTo(float(float(center.x()) - bounds.width() * 0.5), float(bounds.y()));
    }
    updateFramePathUndo(actionName);
}

QPointF BaseFrame::getSubFrameBoundsCenter() const
{
    if (m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFrameBoundsCenter();
    if (!m_sub_frames.isEmpty())
        return getSubFrameBoundsTransformed().center();
    return getFrameBoundsCenter();
}

// ---- Pictures of pasted frames ------------------------------------------------------------

void BaseFrame::updateSubFramesImages(const FrameImageStore *store)
{
    if (!store || m_sub_frames.isEmpty())
        return;
    const QList<double> ids = getSubFrameImageIDArray();
    FrameImageStore *own = m_parent ? m_parent->imageStore() : nullptr;
    if (!own || own == store)
        return;
    for (const double id : ids) {
        if (store->hasImage(id))
            own->addOnlyImage(*store, id);
    }
}

// ---- Snapping -------------------------------------------------------------------------------

bool BaseFrame::snapFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                          float &offsetXY) const
{
    if (m_sub_frames.isEmpty())
        return QarUtils::isSnapRect(getFrameBoundsTranformed(true), true, isX, posXY, delta, newPosXY, minXY, maxXY,
                                    offsetXY);
    bool snapped = false;
    for (const Ptr &sub : m_sub_frames)
        snapped = sub->snapFrame(isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY) || snapped;
    return snapped;
}

bool BaseFrame::snapCenterFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                                float &offsetXY) const
{
    if (m_sub_frames.isEmpty()) {
        const QRectF bounds = getFrameBoundsTranformed(true);
        const QRectF center(bounds.x() + bounds.width() * 0.5, bounds.y() + bounds.height() * 0.5, 0, 0);
        return QarUtils::isSnapRect(center, false, isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY);
    }
    bool snapped = false;
    for (const Ptr &sub : m_sub_frames)
        snapped = sub->snapCenterFrame(isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY) || snapped;
    return snapped;
}
