/*
 * Paints a barcode and keeps the costly results for the next paint. On a screen, draw first tries
 * drawShown, which keeps a picture in device pixels; when that declines, or for other targets,
 * entryFor supplies the encoded symbol to paint directly. Each of the two results has a single
 * slot, replaced when its inputs change. The mutex guards only reading and replacing the slots;
 * encoding and painting run outside it, on shared pointers that keep a replaced result alive while
 * it is in use.
 */
#include "BarcodeFrameCache.h"

#include "BarcodeDrawing.h"
#include "FrameFillIn.h"
#include "GraphicsContext.h"

#include <QMutexLocker>
#include <QThread>

#include <cmath>

namespace {
// A barcode covering more pixels than this on a screen is drawn as it is.
constexpr qint64 kLargestShownPixels = qint64(4096) * 4096;

// The transform with its whole pixels of translation taken out, and those.
std::pair<QTransform, QPoint> splitWholePixels(const QTransform &toDevice)
{
    // Rounding down rather than towards zero keeps the remainder from 0 up to 1 for negative
    // offsets too: -2.25 splits into -3 whole pixels and 0.75, just as 4.75 splits into 4 and
    // 0.75.
    const QPoint whole(int(std::floor(toDevice.dx())), int(std::floor(toDevice.dy())));
    return {toDevice * QTransform::fromTranslate(-whole.x(), -whole.y()), whole};
}

// Draws the image at device pixel position under a painter of any world transform.
void drawAtDevicePixel(QPainter &painter, const QPoint &position, const QImage &image)
{
    painter.save();
    // The device transform is the world transform followed by the view's part. Dividing the world
    // part out and then setting the inverse of the rest makes the combined transform the identity,
    // so the position counts in device pixels.
    const QTransform viewToDevice = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.setWorldTransform(viewToDevice.inverted());
    painter.drawImage(position, image);
    painter.restore();
}
} // namespace

void BarcodeFrameCache::draw(const TBarInfo &info, const QRectF &rect)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->painter())
        return;
    info.color().set();
    if (context->isDrawingToScreen() && drawShown(*context, info, rect))
        return;
    entryFor(info, rect)->symbol.draw(*context->painter());
}

std::shared_ptr<const BarcodeFrameCache::Entry> BarcodeFrameCache::entryFor(const TBarInfo &info, const QRectF &rect)
{
    const QThread *thread = QThread::currentThread();
    {
        QMutexLocker lock(&m_mutex);
        // The thread is part of the key, so two threads drawing the same barcode in turn replace
        // each other's entry.
        if (m_entry && m_entry->thread == thread && m_entry->rect == rect && m_entry->info == info)
            return m_entry;
    }
    // Two threads may both get here and encode; the later one fills the slot, and each returns the
    // entry it made itself.
    auto entry = std::make_shared<const Entry>(Entry{info, rect, BarcodeDrawing::barcodeSymbolInRect(info, rect), thread});
    QMutexLocker lock(&m_mutex);
    m_entry = entry;
    return entry;
}

bool BarcodeFrameCache::drawShown(const GraphicsContext &context, const TBarInfo &info, const QRectF &rect)
{
    QPainter &painter = *context.painter();
    const QTransform toDevice = painter.deviceTransform();
    // Only translation and scaling can use a kept picture; a rotated or sheared frame is painted
    // from the symbol.
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const auto [toPixels, whole] = splitWholePixels(toDevice);
    std::shared_ptr<Shown> shown;
    {
        QMutexLocker lock(&m_mutex);
        shown = m_shown;
    }
    // The whole-pixel offset is not compared, so scrolling by whole pixels finds the same picture
    // again.
    if (!shown || shown->toPixels != toPixels || shown->hints != painter.renderHints() || shown->rect != rect
        || !(shown->info == info)) {
        auto wanted = std::make_shared<Shown>();
        wanted->info = info;
        wanted->rect = rect;
        wanted->toPixels = toPixels;
        wanted->hints = painter.renderHints();
        if (shown)
            wanted->standIn = shown->made ? std::shared_ptr<const Shown>(shown) : shown->standIn;
        if (context.mayFillInLater()) {
            // Made from a copy of what it shows; handed over unless the
            // frame has wanted another picture since.
            FrameFillIn::shared().start([slot = std::weak_ptr<Shown>(wanted), copy = *wanted]() mutable
                                        -> std::function<void()> {
                // The job holds only a weak pointer, so a picture that was replaced, or whose
                // cache is gone, is not made at all.
                if (slot.expired())
                    return {};
                copy.standIn.reset();
                makePicture(copy);
                return [slot, copy] {
                    if (const auto wanting = slot.lock())
                        *wanting = copy;
                };
            });
        } else {
            makePicture(*wanted);
        }
        // Stored even when not yet made, so that further paints with the same inputs find the
        // pending picture instead of starting another job.
        QMutexLocker lock(&m_mutex);
        m_shown = wanted;
        shown = wanted;
    }
    if (shown->made) {
        if (shown->direct)
            return false;
        // A null picture here means the symbol covers no pixels; that still counts as drawn.
        if (!shown->picture.isNull())
            drawAtDevicePixel(painter, whole + shown->area.topLeft(), shown->picture);
        return true;
    }
    // Until it is made, the picture shown before, moved and scaled from its
    // rectangle to this one; or nothing.
    if (const std::shared_ptr<const Shown> &standIn = shown->standIn;
        standIn && !standIn->picture.isNull() && standIn->rect.width() > 0 && standIn->rect.height() > 0) {
        // Takes the old picture's pixel area back to frame coordinates, then from the old
        // rectangle to the new one. With an old x of 10 and width 100, and a new x of 30 and width
        // 200, point 60 becomes 50, then 100, then 130.
        const QRectF points = standIn->toPixels.inverted().mapRect(QRectF(standIn->area));
        QTransform toRect = QTransform::fromTranslate(-standIn->rect.x(), -standIn->rect.y());
        toRect *= QTransform::fromScale(rect.width() / standIn->rect.width(), rect.height() / standIn->rect.height());
        toRect *= QTransform::fromTranslate(rect.x(), rect.y());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(toRect.mapRect(points), standIn->picture);
        painter.restore();
    }
    return true;
}

void BarcodeFrameCache::makePicture(Shown &shown)
{
    // Set before the early returns, so that an oversized or empty symbol also counts as finished
    // and is not waited for.
    shown.made = true;
    const BarcodeSymbol symbol = BarcodeDrawing::barcodeSymbolInRect(shown.info, shown.rect);
    const std::optional<QRect> area = symbol.deviceArea(shown.toPixels);
    // The product is taken in 64 bits so that large areas cannot overflow; exactly 4096 by 4096
    // pixels still gets a picture.
    if (!area || qint64(area->width()) * area->height() > kLargestShownPixels) {
        shown.direct = true;
        return;
    }
    shown.area = *area;
    if (area->isEmpty())
        return;
    QImage picture(area->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before the symbol is painted over it.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(shown.hints);
        // Moves the area's corner to the picture's origin: with an area starting at (12, 7),
        // device pixel (12, 7) lands on (0, 0).
        painter.setTransform(shown.toPixels * QTransform::fromTranslate(-area->x(), -area->y()));
        symbol.draw(painter);
    }
    shown.picture = picture;
}
