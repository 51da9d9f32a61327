#pragma once

#include <QList>
#include <QRectF>

#include <functional>

class DesignElement;

// Where a template's parts go on a label shape.
namespace Layout {
// The parts of a shape between its fold lines (the whole shape without).
struct Panel {
    enum Kind { Front, Back, Inside, Spine, Strip } kind;
    QRectF rect;
};
QList<Panel> panels(const DesignElement &shape);

// A front face in one of the twelve text layouts: the boxes of the title,
// the two sub titles and the picture, and the text alignment.
struct Face {
    QRectF title, sub1, sub2, picture;
    qint64 align;
};
Face face(int layout, const QRectF &area);
// A long strip: the title's box and the sub title's box.
void strip(const QRectF &area, const std::function<void(const QRectF &, const QRectF &)> &place);
} // namespace Layout
