#pragma once

#include "BaseFrame.h"
#include "DesignItem.h"
#include "MyBezierPath.h"

#include <QList>
#include <QRectF>
#include <QString>

// Small builders the design item tests share.

// A frame of the kind over rect, on the layer.
inline BaseFrame::Ptr frameAt(const QRectF &rect, double layerId, qint32 type = BaseFrame::Rectangle)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
    frame->setLayerID(layerId);
    return frame;
}

inline double layerID(const DesignItem &item, qint64 index)
{
    return item.getLayerByIndex(index)->getID();
}

// The frames' names in list order.
inline QString order(const QList<BaseFrame::Ptr> &frames)
{
    QString names;
    for (const BaseFrame::Ptr &frame : frames)
        names += frame->getObjName();
    return names;
}
