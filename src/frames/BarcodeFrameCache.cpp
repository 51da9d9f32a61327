#include "BarcodeFrameCache.h"

#include "BarcodeDrawing.h"
#include "GraphicsContext.h"

#include <QMutexLocker>
#include <QThread>

void BarcodeFrameCache::draw(const TBarInfo &info, const QRectF &rect)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->painter())
        return;
    info.color().set();
    entryFor(info, rect)->symbol.draw(*context->painter());
}

std::shared_ptr<const BarcodeFrameCache::Entry> BarcodeFrameCache::entryFor(const TBarInfo &info, const QRectF &rect)
{
    const QThread *thread = QThread::currentThread();
    {
        QMutexLocker lock(&m_mutex);
        if (m_entry && m_entry->thread == thread && m_entry->rect == rect && m_entry->info == info)
            return m_entry;
    }
    auto entry = std::make_shared<const Entry>(Entry{info, rect, BarcodeDrawing::barcodeSymbolInRect(info, rect), thread});
    QMutexLocker lock(&m_mutex);
    m_entry = entry;
    return entry;
}
