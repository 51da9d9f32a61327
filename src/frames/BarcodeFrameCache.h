#pragma once

#include "BarcodeSymbol.h"
#include "TBarInfo.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <memory>

class GraphicsContext;
class QThread;

// The encoded symbol of a barcode frame, kept while its parameters and
// rectangle stay the same, so that drawing the frame again only paints. A
// screen gets the symbol as a picture of its own pixels, kept while the
// screen's scale stays the same too; a view that draws again may have that
// picture made on a worker thread meanwhile.
class BarcodeFrameCache {
public:
    // Draws the barcode into the current graphics context (nothing without
    // one), encoding it again only when the parameters or the rectangle
    // changed since the last time.
    void draw(const TBarInfo &info, const QRectF &rect);

private:
    struct Entry {
        TBarInfo info;
        QRectF rect;
        BarcodeSymbol symbol;
        const QThread *thread; // laid-out text belongs to the thread that made it
    };
    // The symbol drawn into a picture of the pixels it covers on a screen.
    // The transform to the screen's pixels is kept with whole pixels of
    // translation taken out: the same picture lands on any whole pixel.
    struct Shown {
        TBarInfo info;
        QRectF rect;
        QTransform toPixels;
        QPainter::RenderHints hints;
        bool made = false;
        bool direct = false; // the symbol's pixels are not known: drawn as it is
        QImage picture;
        QRect area; // where the picture lands, under toPixels
        std::shared_ptr<const Shown> standIn; // shown until this one is made
    };

    std::shared_ptr<const Entry> entryFor(const TBarInfo &info, const QRectF &rect);
    // Draws the screen's picture; false when the symbol is to be drawn as
    // it is.
    bool drawShown(const GraphicsContext &context, const TBarInfo &info, const QRectF &rect);
    static void makePicture(Shown &shown);

    QMutex m_mutex;
    std::shared_ptr<const Entry> m_entry;
    std::shared_ptr<Shown> m_shown;
};
