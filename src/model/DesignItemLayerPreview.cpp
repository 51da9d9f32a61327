// A preview of one layer of a design item, drawn without touching the
// layers' visibility or selection.
#include "DesignItem.h"

#include "DesignElement.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "Log.h"
#include "MyBezierPath.h"
#include "MyImage.h"

#include <QPainter>
#include <QPainterPath>

std::shared_ptr<MyImage> DesignItem::createLayerPreviewMyImage(double layerId, float scale, const QPainterPath &outline)
{
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!m_designElement || !(scale > 0))
        return nullptr;
    // Pairs with restoreDirty at the end. A std::exception thrown in between is caught below and
    // turned into a null result, so the pair still closes.
    saveDirty();
    std::shared_ptr<MyImage> result;
    try {
        const QRectF frame = m_designElement->getFrame();
        // Each side is held to at least 1: a frame 40 wide at scale 0.01 comes to 0.4 and is
        // raised to 1.
        const QSizeF size(std::max(1.0, frame.width() * scale), std::max(1.0, frame.height() * scale));
        const QList<BaseFrame::Ptr> frames = getLayerFrames(layerId);
        result = MyImage::beginOffscreen(size, true, [&](QPainter &painter) {
            GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
            GraphicsContextScope scope(&context);
            // Scaling comes before the clip so that the outline is read in unscaled units, the
            // same as the frames drawn after it.
            painter.scale(scale, scale);
            painter.setClipPath(outline);
            const DrawPass pass(*this);
            for (const BaseFrame::Ptr &one : frames) {
                one->setDrawGuide(false);
                one->setPrinting(false);
                one->draw(1.0f);
            }
        });
        if (result)
            result->setFlipped(false);
    } catch (const std::exception &error) {
        Log::write(QStringLiteral("layer preview not made: %1").arg(QString::fromUtf8(error.what())));
        result.reset();
    }
    restoreDirty();
    return result;
}
