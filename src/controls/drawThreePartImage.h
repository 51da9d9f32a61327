#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Draws a part of a control from three images over the rectangle: the start
// image at its own size at the rectangle's start, the end image at its own
// size at its end, and the middle image stretched between them, along y when
// vertical and along x otherwise. Images are looked up by name among the
// control images.
void drawThreePartImage(QPainter &painter, const QString &start, const QString &middle, const QString &end,
                        bool vertical, const QRectF &rect);
