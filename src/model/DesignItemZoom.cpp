// Zoom, the canvas's size and scroll position, the view state kept per
// design item, and the ruler origin.
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "DocPref.h"
#include "MyColor.h"
#include "QarUtils.h"
#include "UndoManager.h"
#include "ZoomFactor.h"

#include <algorithm>

namespace {
const QString kChangeZoom = QStringLiteral("Change Zoom");
const QString kChangeRulerOrigin = QStringLiteral("Change Ruller Zerro");

// Room around the label: beside it, and above and below it (where the
// canvas shows its caption and the design-item buttons).
constexpr double kSideMargin = 5;
// The fit rooms below are twice these margins (2 * 5 = 10, 2 * 55 = 110). Change them together, or
// a fitted label no longer fills the view exactly with its margins.
constexpr double kTopMargin = 55;
constexpr double kFitWidthRoom = 10;
constexpr double kFitHeightRoom = 110;
constexpr double kCaptionOffset = 10;

// Anchor codes of resize and resizeWorkViewBound.
constexpr qint64 kAnchorNone = 0;
constexpr qint64 kAnchorCenter = 1;
constexpr qint64 kAnchorMouse = 2;
constexpr qint64 kAnchorCenterToMouse = 3;
constexpr qint64 kAnchorSelection = 4;

// The ruler-origin cross-hair: white, 0.5 dashes and gaps, thin.
constexpr qint64 kCrossPattern = 1005;
constexpr float kCrossWidth = 0.4f;

// The low end wins when the view is larger than the document. Low 0, extent 500, visible 200 turns
// 400 into 300; with extent 100 and visible 150 the upper limit is -50 and the result is 0.
double clampAxis(double value, double low, double extent, double visible)
{
    return std::max(low, std::min(value, low + extent - visible));
}
} // namespace

CanvasView *DesignItem::canvasView() const
{
    return m_parent ? m_parent->canvasView() : nullptr;
}

// Code that needs the clip view, scrollers or rulers asks here and treats null as nothing to do.
// Plain drawing uses canvasView(), which does not require a scroll view.
CanvasView *DesignItem::scrolledCanvas() const
{
    CanvasView *canvas = canvasView();
    return canvas && canvas->hasScrollView() ? canvas : nullptr;
}

float DesignItem::zoomCoeff() const
{
    return m_zoomFactor ? m_zoomFactor->zoomCoeff() : 1.0f;
}

void DesignItem::setZoomFactor(const ZoomFactor &zoom)
{
    // An existing object is updated in place, so the pointer stays the same; otherwise a copy of
    // the argument is made.
    if (m_zoomFactor)
        m_zoomFactor->setZoomFactor(zoom);
    else
        m_zoomFactor = std::make_shared<ZoomFactor>(zoom);
}

// ---- Zoom commands ----------------------------------------------------------------------

void DesignItem::setZoom(float value, qint64 mode)
{
    if (!m_zoomFactor)
        m_zoomFactor = std::make_shared<ZoomFactor>();
    UndoManager *undo = undoManager();
    // A run of zoom changes shares one undo entry. While the undo title is already this action's
    // name nothing is registered, so after 1, 1.2 and 1.5 a single undo goes back to 1.
    if (undo && undo->undoMenuItemTitle() != undoName(kChangeZoom)) {
        const float oldZoom = m_zoomFactor->zoom();
        // Fitting the selection comes back as that command: the old mode 4
        // as a command would step the zoom by the old zoom.
        const qint64 oldCommand =
            m_zoomFactor->mode() == ZoomFactor::kFitSelection ? kZoomFitSelection : m_zoomFactor->mode();
        registerUndo(undo, [oldZoom, oldCommand](DesignItem &item) { item.setZoom(oldZoom, oldCommand); });
        undo->setActionName(undoName(kChangeZoom));
    }
    qint64 anchor = kAnchorCenter;
    switch (mode) {
    case 0:
        m_zoomFactor->setZoom(value);
        break;
    case kZoomSetStep:
        m_zoomFactor->incrZoom(value);
        break;
    // Sets the same zoom as mode 0 but moves the view toward the mouse instead of holding the
    // centre.
    case kZoomAtMouse:
        m_zoomFactor->setZoom(value);
        anchor = kAnchorCenterToMouse;
        break;
    case kZoomFitSelection:
        m_zoomFactor->setMode(ZoomFactor::kFitSelection);
        anchor = kAnchorSelection;
        break;
    default:
        // The fit modes 1..3; anything else is made the free mode.
        m_zoomFactor->setMode(mode);
        break;
    }
    // Has to follow the switch, because a fit mode's zoom is worked out from the mode just stored.
    recalcFitZoom();
    resize(anchor);
    refreshControls(1);
}

void DesignItem::resize(qint64 anchor)
{
    if (!canvasView())
        return;
    recalcFitZoom();
    resizeWorkViewBound(true, anchor);
}

// Does nothing in free mode, so a zoom chosen by hand survives a resize of the window. With a clip
// of 440 by 500 and a label of 100 by 140, fx is 440 / 110 = 4 and fy is 500 / 250 = 2: fit width
// gives 4, fit height 2, and the other fit modes take the smaller, 2.
void DesignItem::recalcFitZoom()
{
    CanvasView *canvas = scrolledCanvas();
    if (!m_zoomFactor || m_zoomFactor->mode() == ZoomFactor::kFree || !canvas)
        return;
    const QSizeF clip = canvas->clipBounds().size();
    QSizeF label = shapeRotatedSize();
    // With nothing selected, fitting the selection falls back to the size of the whole label.
    if (m_zoomFactor->mode() == ZoomFactor::kFitSelection && m_selectedFrame &&
        m_selectedFrame->getSubFramesCount() > 0)
        label = m_selectedFrame->getFrameBounds().size();
    const double fx = clip.width() / (label.width() + kFitWidthRoom);
    const double fy = clip.height() / (label.height() + kFitHeightRoom);
    double fit = std::min(fx, fy);
    if (m_zoomFactor->mode() == ZoomFactor::kFitHeight)
        fit = fy;
    else if (m_zoomFactor->mode() == ZoomFactor::kFitWidth)
        fit = fx;
    m_zoomFactor->setFitZoom(float(fit));
}

// ---- The canvas's size and scroll position ----------------------------------------------

void DesignItem::resizeWorkViewBound(bool force, qint64 anchor)
{
    CanvasView *canvas = scrolledCanvas();
    if (!canvas)
        return;
    const QRectF clip = canvas->clipBounds();
    // Read before the canvas is resized, since the scroll at the end may have to bring back the
    // corner that was visible until now.
    const QRectF visible = canvas->visibleRect();
    const QSizeF label = shapeRotatedSize();
    const double z = zoomCoeff();
    // The clip still reflects the previous zoom at this point, so its position and size are
    // converted with pz, while the new layout uses z.
    const double pz = m_zoomFactor ? m_zoomFactor->prevZoomCoeff() : z;
    const double cw = clip.width();
    const double ch = clip.height();

    // The margins grow to centre a label smaller than the view. For a clip 800 wide, a label 100
    // wide and zoom 2, mx is (800 - 220) / 4 = 145.
    const double mx = std::max(kSideMargin, (cw - (label.width() + 10) * z) / (2 * z));
    const double my = std::max(kTopMargin, (ch - (label.height() + 10) * z) / (2 * z));
    // The union makes the canvas at least as large as the view. In the example above the label and
    // margins come to 390, and the union widens that to 800 / 2 = 400.
    const QRectF bounds = QRectF(-mx, -my, label.width() + 2 * mx, label.height() + 2 * my)
                              .united(QRectF(-mx, -my, cw / z, ch / z));

    // The middle of the clip in label units: clip x 200, width 400 and previous zoom 2 give 100 +
    // 100 = 200.
    const QPointF centre(clip.x() / pz + cw / (2 * pz), clip.y() / pz + ch / (2 * pz) + kCaptionOffset);
    QPointF anchorPoint;
    switch (anchor) {
    case kAnchorCenter:
        anchorPoint = centre;
        break;
    case kAnchorMouse:
        anchorPoint = canvas->mouseLocation();
        break;
    case kAnchorCenterToMouse:
        // Moves the centre toward the mouse in proportion to the zoom change. Going from 1 to 2
        // lands on the mouse point itself, from 1 to 1.5 halfway there; zooming out moves away
        // from it.
        anchorPoint = centre - (z - pz) * (centre - canvas->mouseLocation());
        break;
    case kAnchorSelection:
        // When this is reached through setZoom the fitted zoom is already computed, so going to
        // free mode below keeps that value and later resizes do not fit again.
        if (m_selectedFrame && m_selectedFrame->getSubFramesCount() > 0) {
            anchorPoint = m_selectedFrame->getFrameBoundsCenter() +
                          QPointF(kSideMargin - bounds.x(), kTopMargin - bounds.y() / 2);
            // Fitting the selection is a one-time action.
            if (m_zoomFactor && m_zoomFactor->mode() == ZoomFactor::kFitSelection)
                m_zoomFactor->setMode(ZoomFactor::kFree);
        } else {
            anchorPoint = (z - pz) * canvas->mouseLocation();
        }
        break;
    default:
        break;
    }

    const QRectF oldBounds = canvas->bounds();
    if (force || oldBounds != bounds || z != pz) {
        // The frame is in view units and the bounds are in label units, so their ratio is the
        // zoom: bounds 400 wide at zoom 2 need a frame of 800.
        canvas->setFrameSize(bounds.size() * z);
        canvas->setBoundsSize(bounds.size());
        canvas->setBoundsOrigin(QPointF(bounds.x(), bounds.y() + kCaptionOffset));
        if (anchor != kAnchorNone && z != pz) {
            // Subtracting half of the visible extent, cw / (2 * z), turns the point to be centred
            // into the corner to scroll to.
            canvas->scrollPoint(QPointF(anchorPoint.x() + std::min(bounds.x(), 0.0) - cw / (2 * z),
                                        anchorPoint.y() + std::min(bounds.y(), 0.0) - ch / (2 * z)));
        } else if (oldBounds.x() > bounds.x() || oldBounds.y() > bounds.y()) {
            canvas->scrollPoint(visible.topLeft());
        }
    }
    canvas->reflectScrolledClipView();
}

// Both scroll methods end here, so neither can move the view past the edges of the document. The
// target is the wanted top left corner of the clip.
void DesignItem::scrollClipViewClamped(CanvasView &canvas, QPointF target)
{
    const QRectF document = canvas.documentRect();
    const QSizeF clip = canvas.clipBounds().size();
    target.setX(clampAxis(target.x(), document.x(), document.width(), clip.width()));
    target.setY(clampAxis(target.y(), document.y(), document.height(), clip.height()));
    canvas.scrollClipViewTo(target);
    canvas.reflectScrolledClipView();
}

void DesignItem::scrollWorkViewBoundTo(const QPointF &point)
{
    CanvasView *canvas = scrolledCanvas();
    // kNoPosition in either coordinate means that no position is stored, and the view stays where
    // it is.
    if (!canvas || point.x() == double(kNoPosition) || point.y() == double(kNoPosition))
        return;
    scrollClipViewClamped(*canvas, point);
}

void DesignItem::scrollWorkViewBound(const QPointF &delta)
{
    CanvasView *canvas = scrolledCanvas();
    if (!canvas)
        return;
    const QRectF document = canvas->documentRect();
    const QSizeF clip = canvas->clipBounds().size();
    const QPointF scrollers = canvas->scrollerValues();
    // Rebuilds the current corner from the scrollers' fractions. In an unflipped clip view the
    // vertical fraction runs the other way and is inverted.
    const double t = canvas->isClipViewFlipped() ? scrollers.y() : 1 - scrollers.y();
    // Example for x: document 1000 wide from 0, clip 400 and scroller 0.5 give 600 * 0.5 = 300; a
    // delta of 20 makes the target 280.
    scrollClipViewClamped(*canvas,
                          QPointF(document.x() + (document.width() - clip.width()) * scrollers.x() - delta.x(),
                                  document.y() + (document.height() - clip.height()) * t - delta.y()));
}

void DesignItem::resizeWorkViewBoundBySelectedFrames()
{
    CanvasView *canvas = scrolledCanvas();
    if (!canvas || !m_selectedFrame || m_selectedFrame->getSubFramesCount() == 0)
        return;
    const QRectF visible = canvas->visibleRect();
    // The union differs from the visible rectangle only if some selected frame reaches outside it,
    // so moves within the view cause no new layout.
    if (getBoundFramesAllLayers(true).united(visible) != visible)
        resizeWorkViewBound(false, kAnchorNone);
}

void DesignItem::saveScrollPosition()
{
    if (CanvasView *canvas = scrolledCanvas())
        m_scrollPosition = canvas->clipBounds().topLeft();
}

// ---- View state ------------------------------------------------------------------------

void DesignItem::saveViewState()
{
    if (!scrolledCanvas())
        return;
    // Put back at the end, so that recording the view does not count as a change to this item.
    const bool dirty = m_dirty;
    saveScrollPosition();
    // When view state is not kept per item, the siblings take over this item's zoom, mask state
    // and outline margin. The scroll position is not passed on.
    if (m_parent && !DocPref::getDocPref()->saveScaleAndPreviewClipInDI()) {
        for (const DesignItem::Ptr &item : m_parent->getDesignItems()) {
            if (!item || item.get() == this)
                continue;
            if (m_zoomFactor)
                item->setZoomFactor(*m_zoomFactor);
            item->setViewMaskState(m_viewMaskState);
            item->setViewOutlineMargin(m_viewOutlineMargin);
        }
    }
    m_dirty = dirty;
}

void DesignItem::applyViewState()
{
    if (!scrolledCanvas())
        return;
    // The copy keeps the position held on entry, whatever the new layout does to the member. The
    // order below matters: the zoom determines the bounds, the bounds limit the scrolling, and the
    // ruler offset depends on where the clip ends up.
    const QPointF saved = m_scrollPosition;
    recalcFitZoom();
    resizeWorkViewBound(true, kAnchorNone);
    scrollWorkViewBoundTo(saved);
    applyRulerZerro(m_rulerZerro, false);
    refreshControls(1);
    refreshWorkView();
}

void DesignItem::setWorkViewCursor(CanvasCursor cursor)
{
    if (CanvasView *canvas = scrolledCanvas())
        canvas->setDocumentCursor(cursor);
}

void DesignItem::redrawRulers()
{
    if (CanvasView *canvas = scrolledCanvas())
        canvas->redrawRulers();
}

// ---- Ruler origin ----------------------------------------------------------------------

void DesignItem::applyRulerZerro(const QPointF &origin, bool update)
{
    // Only a change made with update set can be undone; applyViewState passes false to reapply the
    // stored origin without an undo entry. The inverse passes true, so undoing registers its own
    // counterpart.
    if (UndoManager *undo = update ? undoManager() : nullptr) {
        const QPointF old = m_rulerZerro;
        registerUndo(undo, [old](DesignItem &item) { item.applyRulerZerro(old, true); });
        undo->setActionName(undoName(kChangeRulerOrigin));
    }
    m_rulerZerroDraw = false;
    setRulerZerro(origin);
    applyRulerZerro();
    if (update) {
        refreshControls(8);
        refreshWorkView();
    }
}

void DesignItem::applyRulerZerro()
{
    CanvasView *canvas = scrolledCanvas();
    if (!canvas || !canvas->hasRulers())
        return;
    // The offset is the origin's distance from the clip's corner: an origin at 130 in a clip
    // starting at 100 gives 30. It therefore depends on the scroll position at the time of the
    // call.
    canvas->setRulerOriginOffsets(canvas->convertToClipView(m_rulerZerro) - canvas->clipBounds().topLeft());
    canvas->redrawRulers();
}

// Records the dragged point for drawRulerZerro and asks for a redraw. The real origin stays
// unchanged until applyTrackingRulerZerro commits it.
void DesignItem::trackingRulerZerro(const QPointF &point)
{
    CanvasView *canvas = canvasView();
    if (!canvas)
        return;
    m_rulerZerroDraw = true;
    m_rulerZerroTracking = point;
    canvas->redraw();
}

void DesignItem::applyTrackingRulerZerro()
{
    // Passing true makes the finished drag undoable; the called method also clears the flag that
    // keeps the cross-hair on screen.
    applyRulerZerro(m_rulerZerroTracking, true);
}

void DesignItem::drawRulerZerro()
{
    CanvasView *canvas = canvasView();
    if (!m_rulerZerroDraw || !canvas)
        return;
    // The lines run across the visible area only, so they are rebuilt from the current scroll
    // position on each draw.
    const QRectF visible = canvas->visibleRect();
    const MyColor white = MyColor::colorWithDeviceWhite(1, 1);
    const QPointF at = m_rulerZerroTracking;
    QarUtils::drawPatternLine(QPointF(at.x(), visible.top()), QPointF(at.x(), visible.bottom()), kCrossWidth, white,
                              kCrossPattern, zoom());
    QarUtils::drawPatternLine(QPointF(visible.left(), at.y()), QPointF(visible.right(), at.y()), kCrossWidth, white,
                              kCrossPattern, zoom());
}
