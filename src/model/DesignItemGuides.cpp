// The ruler guides as the canvas's tool works them: creating, hitting,
// dragging, clearing, moving by keys, cursors and drawing.
#include "DesignItem.h"

#include "Guide.h"

namespace {
QRectF canvasBounds(const CanvasView *canvas)
{
    return canvas ? canvas->bounds() : QRectF();
}
} // namespace

void DesignItem::guidesChanged()
{
    setDirty(true);
    refreshWorkView();
    // The rulers mark the guides of their axis.
    redrawRulers();
}

void DesignItem::createGuide(qint32 type)
{
    if (!m_guide)
        return;
    m_guide->setRect(canvasBounds(canvasView()));
    m_guide->createGuide(type);
    guidesChanged();
}

qint64 DesignItem::underGuide(const QPointF &point)
{
    if (!m_guide)
        return Guide::kNoHit;
    m_guide->setRect(canvasBounds(canvasView()));
    return m_guide->underGuide(point);
}

std::optional<CanvasCursor> DesignItem::getGuideCursorByPoint(const QPointF &point) const
{
    return m_guide ? m_guide->getCursorByPoint(point) : std::nullopt;
}

void DesignItem::moveGuide(const QPointF &point, bool inRulers)
{
    if (!m_guide)
        return;
    m_guide->moveGuide(point);
    setGuideCursor(inRulers);
    guidesChanged();
}

void DesignItem::setGuideCursor(bool inRulers)
{
    if (!m_guide)
        return;
    const CanvasCursor cursor = m_guide->getCursor();
    if (!inRulers)
        setWorkViewCursor(cursor);
    if (CanvasView *canvas = canvasView())
        canvas->setCurrentCursor(cursor);
}

void DesignItem::clearGuide(bool force, bool unselect)
{
    if (!m_guide)
        return;
    // A guide counts as off the canvas against the bounds the guide set was
    // last handed, which a hit test outside this item (the context menu's)
    // does not hand in. Without a canvas the last bounds stand.
    if (const CanvasView *canvas = canvasView())
        m_guide->setRect(canvas->bounds());
    if (m_guide->clearGuide(force, unselect))
        setGuideCursor(false);
    guidesChanged();
}

void DesignItem::changeGuidePos(qint8 mode, float dx, float dy)
{
    if (!m_guide || !m_guide->getSelectedGuide())
        return;
    // Modes 1 and 2 (move to / by an entered value) take their value
    // elsewhere.
    if (mode == 0)
        m_guide->moveGuideBy(m_guide->getGuideType() == GuideAttr::kVertical ? dx : dy);
    guidesChanged();
}

void DesignItem::drawGuide()
{
    CanvasView *canvas = canvasView();
    if (!canvas || !m_guide)
        return;
    m_guide->drawGuide(canvas->hasScrollView() ? canvas->visibleRect() : QRectF(), zoomCoeff());
}
