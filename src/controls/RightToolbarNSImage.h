#pragma once

#include "ImageWell.h"

// The toolbar's image well: the picture over a dark checkerboard, framed by
// thin light and dark edges. It takes TIFF data dropped on it, besides what
// every image well takes, and shows it; a drop it cannot read is refused.
class RightToolbarNSImage : public ImageWell {
    Q_OBJECT
public:
    static constexpr const char *kTiffType = "image/tiff";

    explicit RightToolbarNSImage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawCheckerboard(QPainter &painter, const QRectF &area) const;
    void drawEdges(QPainter &painter) const;
};
