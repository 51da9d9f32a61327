#pragma once

#include "BarcodeSymbol.h"
#include "TBarInfo.h"

#include <QMutex>
#include <QRectF>

#include <memory>

class QThread;

// The encoded symbol of a barcode frame, kept while its parameters and
// rectangle stay the same, so that drawing the frame again only paints.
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

    std::shared_ptr<const Entry> entryFor(const TBarInfo &info, const QRectF &rect);

    QMutex m_mutex;
    std::shared_ptr<const Entry> m_entry;
};
