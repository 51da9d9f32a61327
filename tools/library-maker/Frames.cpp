/*
 * Turns painter paths and library pictures into frames on a chosen layer of a design item. Both
 * builders make a frame from a bezier path, stamp it with the identifier that layerID returns, and
 * only then add it to the item. The look or the picture is set afterwards on the same frame, which
 * the caller gets back.
 */
#include "Frames.h"

#include "DesignItem.h"
#include "Drawing.h"
#include "GradientColor.h"
#include "LayerItem.h"

namespace Frames {

double layerID(DesignItem &item, qint64 layer)
{
    // Frames keep the layer they are given, whichever layer is selected.
    item.setAssignLayerIDWhenAddFrame(false);
    // The layer is an index, so the count has to exceed it: for layer 1, an item with one layer
    // gains "Layer1", named after the count before the addition.
    while (item.getLayersArrayCount() <= layer)
        item.addLayerName(QStringLiteral("Layer%1").arg(item.getLayersArrayCount()), true);
    item.setLayerVisibleByIndex(layer, true);
    return item.getLayerByIndex(layer)->getID();
}

BaseFrame::Ptr shape(DesignItem &item, qint64 layer, const QPainterPath &path, const Look &look)
{
    const auto bezier = Drawing::bezier(path);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(bezier.get(), BaseFrame::Bezier, 0);
    frame->setLayerID(layerID(item, layer));
    item.addFrame(frame);
    if (look.gradient.size() >= 2) {
        QList<GradientColor> stops;
        // The colours are spread evenly, three of them at 0, 0.5 and 1. The size check above keeps
        // the divisor at 1 or more.
        for (int i = 0; i < look.gradient.size(); ++i)
            stops.append(GradientColor::initWithColor(Drawing::color(look.gradient[i]),
                                                      float(i) / float(look.gradient.size() - 1)));
        frame->setFill(1);
        frame->setFillType(look.gradientType);
        frame->setFillGradient(stops);
        frame->setFillAngle(look.angle);
    } else if (look.fill.isValid()) {
        frame->setFill(1);
        frame->setFillType(0);
        frame->setFrameFillColor(Drawing::color(look.fill));
    } else {
        frame->setFill(0);
    }
    if (look.line.isValid() && look.lineWidth > 0) {
        frame->setLine(1);
        frame->setLineWidth(look.lineWidth);
        frame->setLineColor(Drawing::color(look.line));
    } else {
        frame->setLine(0);
    }
    if (look.shadow) {
        frame->setFrameShadow(1);
        frame->setFrameShadowDistance(4);
        frame->setFrameShadowBlur(6);
        frame->setFrameShadowColor(Drawing::color(QColor(0, 0, 0, 110)));
    }
    return frame;
}

BaseFrame::Ptr picture(DesignItem &item, qint64 layer, const QRectF &rect, const QString &path, float opacity)
{
    const auto bezier = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(bezier.get(), BaseFrame::Rectangle, 0);
    frame->setLayerID(layerID(item, layer));
    item.addFrame(frame);
    frame->setFill(0);
    frame->setLine(0);
    frame->setImagePath(path, 0);
    frame->setFramePath(bezier.get());
    frame->setImageScaleMode(2);
    // The frame takes a percentage, 0.5 becoming 50; at 1 its own opacity is left as it is.
    if (opacity < 1)
        frame->setImageOpacity(opacity * 100);
    return frame;
}
} // namespace Frames
