#pragma once

#include "BaseFrame.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>

class DesignItem;

// Frames made for the library, added to a design item on a layer.
namespace Frames {
struct Look {
    QColor fill;                 // invalid: no fill
    QList<QColor> gradient;      // two or more colours: a gradient instead of the fill
    int gradientType = 1;        // 1 linear, 2 radial
    float angle = 90;
    QColor line;                 // invalid: no line
    float lineWidth = 0;
    bool shadow = false;
};
BaseFrame::Ptr shape(DesignItem &item, qint64 layer, const QPainterPath &path, const Look &look);
// A library picture (a path in the resources) fitted into the rectangle.
BaseFrame::Ptr picture(DesignItem &item, qint64 layer, const QRectF &rect, const QString &path, float opacity = 1);
// The layer's identifier, the layer made visible.
double layerID(DesignItem &item, qint64 layer);
} // namespace Frames
