#pragma once

#include "MyImage.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QTransform>

// A picture drawn into a bitmap at a fraction of its own pixels, kept as the
// bitmap's painter drew it. Drawing the same picture into the same place
// again copies the kept pixels instead of sampling the whole picture once
// more: the result is the same, for a small part of the work.
class DrawnPictureCopy {
public:
    // How many times more pixels than it covers a picture must have before
    // its drawing is kept.
    static constexpr int kReduction = 2;

    // Draws picture into target at the opacity (0 to 1) as
    // MyImage::drawInRect does, and answers true; false, drawing nothing,
    // where no copy serves (pages, screens, pictures drawn near their own
    // size, and painters with a composition other than plain overlay).
    bool draw(QPainter &painter, const MyImage &picture, const QRectF &target, float opacity);

private:
    qint64 m_from = 0;     // the pixels of the picture it was drawn from
    QRectF m_target;       // where, in the painter's coordinates
    QTransform m_toDevice; // with what transform to the bitmap
    QPoint m_at;           // the kept pixels' corner in the bitmap (only what lies on it is kept)
    QImage m_drawn;
};
