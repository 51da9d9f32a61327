// Drawing a design item: on the canvas, and its frames for print.
#include "DesignItem.h"
#include "DesignItemOwner.h"

#include "DocPref.h"
#include "GraphicsContext.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "SavedGraphicsState.h"
#include "ToolFeedback.h"
#include "ZoomFactor.h"

#include <QPainter>

namespace {
bool selectionBorderOn()
{
    return DocPref::getDocPref()->selectedFrameDrawBorder();
}
} // namespace

// Without a zoom factor the item draws at its natural size, 1.
float DesignItem::zoom() const
{
    return m_zoomFactor ? m_zoomFactor->zoom() : 1.0f;
}

bool DesignItem::canvasRepaintSuppressed()
{
    return ListButtonState::listButtonTracking();
}

// The rectangle is ignored, so each call draws the whole item. Printing is left to the design
// element, and on screen nothing is drawn unless the current context draws to the screen.
void DesignItem::drawRect(const QRectF &, bool printing)
{
    if (printing) {
        if (m_designElement)
            m_designElement->drawForPrint(0);
        return;
    }
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->isDrawingToScreen())
        return;
    {
        // The scope ends the clip that drawClipping(true) may set. Without it the guides, knobs
        // and tool marks drawn afterwards would be cut off at the label's edge.
        SavedGraphicsState state;
        drawPage();
        drawClipping(true);
        drawFrames(false);
        drawClipping(false);
    }
    if (m_viewOutlineMargin == 1)
        drawPageOutline();
    // The ruler guides lie over the design, under the editing marks.
    drawGuide();
    drawFramesGuide();
    drawKnobs();
    drawGrid();
    drawRulerZerro();
    drawTool();
}

void DesignItem::drawPage()
{
    if (!m_designElement)
        return;
    // The setter hands back the previous value, which is restored after drawing so that the design
    // element keeps its own setting.
    const bool gradient = m_designElement->setDrawGradient(true);
    const bool guides = m_viewOutlineMargin == 1;
    m_designElement->drawWithAttr(zoom(), true, guides, guides);
    m_designElement->setDrawGradient(gradient);
}

// Called before and after the frames, and acts on one of the two calls at most. Mask state 1 clips
// to the label beforehand, -1 lays the veil afterwards, and other states leave the frames
// unmasked.
void DesignItem::drawClipping(bool beforeFrames)
{
    if (!m_designElement)
        return;
    const MyBezierPath::Ptr label = m_designElement->getBezierPathWithBleeds(0);
    if (!label)
        return;
    if (beforeFrames && m_viewMaskState == 1) {
        label->addClip();
    } else if (!beforeFrames && m_viewMaskState == -1) {
        // A light veil over what the frames put outside the label.
        MyColor::colorWithDeviceWhite(1.0f, 0.3f).setFill();
        for (const MyBezierPath::Ptr &outside :
             {getDiffUnionFramesPath(label.get()), getDiffUnionFramesPath2(label.get())}) {
            if (outside)
                outside->fill();
        }
    }
}

void DesignItem::drawFrames(bool printing)
{
    // A layer ID is passed on to the frames while the layer mask is on; otherwise they get 0.
    const double markedLayer = m_layerMaskState == 1 ? getSelectedLayerID() : 0;
    const float scale = zoom();
    const DrawPass pass(*this);
    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        frame->setDrawLayerID(markedLayer);
        // Selection is set on the frame just for its own drawing and cleared again after it; the
        // lasting record is the item's selection, asked through isFrameSelected.
        frame->setSelected(isFrameSelected(frame.get()));
        frame->setDrawGuide(false);
        frame->setPrinting(printing);
        frame->draw(scale);
        frame->setSelected(false);
    }
}

void DesignItem::drawFrameGuides()
{
    const float scale = zoom();
    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        frame->setSelected(isFrameSelected(frame.get()));
        // Puts the frame in guide mode for this pass; drawFrames and drawFramesForPrint switch it
        // off again before they draw.
        frame->setDrawGuide(true);
        frame->drawGuide(true, scale);
    }
}

void DesignItem::drawFramesGuide()
{
    drawFrameGuides();
    if (m_selectedFrame && selectionBorderOn())
        m_selectedFrame->drawAroundGuide(false, zoom());
}

void DesignItem::drawKnobs()
{
    if (!m_selectedFrame)
        return;
    m_selectedFrame->drawKnobs(zoom());
    if (selectionBorderOn())
        m_selectedFrame->drawAroundGuide(false, zoom());
}

void DesignItem::drawPageOutline()
{
    // drawPage has already drawn the page with its guides beneath the frames; this repeats the
    // outline above them when the preference asks for it.
    if (m_designElement && m_viewOutlineMargin == 1 && DocPref::getDocPref()->drawFoldLinesAndMarginOnTop())
        m_designElement->drawOutline(zoom());
}

void DesignItem::drawTool()
{
    // The tool belongs to the owner, so an item without an owner, or an owner without an active
    // tool, draws no feedback.
    if (m_parent)
        if (ToolFeedback *tool = m_parent->toolFeedback())
            tool->drawTool();
}

void DesignItem::drawFramesForPrint(bool, float scale, float bleeds)
{
    SavedGraphicsState state(scale != 1);
    GraphicsContext *context = GraphicsContext::currentContext();
    // The scale goes to the painter before the clip is added, so the label path and the frames
    // share the same scaled coordinates. The frames themselves are then drawn at 1.
    if (scale != 1 && context && context->painter())
        context->painter()->scale(scale, scale);
    if (m_designElement)
        m_designElement->getBezierPathWithBleeds(bleeds)->addClip();
    const DrawPass pass(*this);
    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        frame->setPrinting(true);
        frame->setDrawGuide(false);
        frame->draw(1.0f);
        // Ends print mode right after the frame is drawn, so the flag does not outlast this pass.
        frame->setPrinting(false);
    }
}

// ---- The label shape and its bleeds ------------------------------------------------------

QPointF DesignItem::getCenterDesignElement() const
{
    if (!m_designElement)
        return QPointF();
    // Uses the rotated size, so the centre fits the label as it is turned: 200 by 100 gives (100,
    // 50). Without a design element the result is (0, 0).
    return QPointF(m_designElement->getRotatedWidth() * 0.5, m_designElement->getRotatedHeight() * 0.5);
}

float DesignItem::getPrintBleeds() const
{
    return m_designElement ? m_designElement->getPrintBleeds() : 0.0f;
}

// Returns the previous bleeds, so that a caller can set them for a while and put them back.
float DesignItem::setPrintBleeds(float bleeds)
{
    const float old = getPrintBleeds();
    if (bleeds == old)
        return old;
    // The preview goes stale only for a nonzero value other than the one it was made with. With a
    // preview made at 9, going to 0 and back to 9 leaves it valid, while 12 marks it dirty.
    if (bleeds != 0 && bleeds != m_previewImageBleeds)
        m_previewImageBleedsDirty = true;
    if (m_designElement)
        m_designElement->setPrintBleeds(bleeds);
    return old;
}

bool DesignItem::shapeIsVertical() const
{
    return m_designElement && m_designElement->getVertical();
}

QSizeF DesignItem::shapeRotatedSize() const
{
    // A default QSizeF is invalid, with both sides -1, so callers can tell a missing shape from an
    // empty one with isValid().
    if (!m_designElement)
        return QSizeF();
    return QSizeF(m_designElement->getRotatedWidth(), m_designElement->getRotatedHeight());
}
