// Drawing a label shape: as a label position of a sheet, as the background
// of a design item, and with the design item it prints inside it.
#include "DesignElement.h"

#include "GradientColor.h"
#include "GraphicsContext.h"
#include "MyBezierPath.h"
#include "PreviewImage.h"
#include "PrintedDesignItem.h"
#include "QarUtils.h"
#include "SavedGraphicsState.h"

#include <QPainter>

namespace {
// Line patterns for drawPathPatternLine(): margin guides use the dashed one, outlines and strokes
// the solid one.
constexpr qint64 kDashedPattern = 7030;
constexpr qint64 kSolid = 0;
constexpr float kGuideWidth = 0.5f;
constexpr float kShadowAngle = -45;
constexpr float kShadowDistance = 10;
} // namespace

// Takes a snapshot of the stored switches. The drawing variants below change this copy, so their
// settings end with the call.
DesignElement::DrawOptions DesignElement::currentDrawOptions() const
{
    DrawOptions options;
    options.zoom = m_docZoom;
    options.shadow = m_drawShadow;
    options.foldLines = m_drawFoldLines;
    options.margins = m_drawMargin;
    options.foldLinesOnTop = m_drawFoldLinesOnTop;
    options.marginsOnTop = m_drawMarginOnTop;
    options.printing = m_printing;
    options.bleeds = m_printBleeds;
    options.previewMode = m_previewMode;
    return options;
}

void DesignElement::draw()
{
    draw(currentDrawOptions());
}

// Picks the colour by rising priority: inactive, then non-printing, then active. A selected
// position that prints nothing therefore still shows the active colour, provided one is set.
void DesignElement::fillShape(const DrawOptions &options, const MyBezierPath &outline) const
{
    MyColor fill = m_inactiveColor;
    // Exact comparison works because -2 is a marker that a double holds exactly, not a computed
    // value.
    if (m_printingMode == kPrintsNothing)
        fill = m_nonPrintColor;
    if (isSelected() && m_activeColor.hasColor())
        fill = m_activeColor;
    // Preview mode 0 is a plain drawing and fills. Any other mode fills only with the fill bit
    // set: 3 (image and frames) leaves the background alone, while 7 paints it.
    if ((options.previewMode != 0 && !(options.previewMode & kPreviewFill)) || !fill.hasColor())
        return;
    // Declared outside the if so that the saved state lasts until the function returns. The shadow
    // then covers the fill below and is undone before the guides are drawn.
    std::optional<SavedGraphicsState> shadow;
    if (options.shadow) {
        shadow.emplace();
        QarUtils::createShadow(kShadowAngle, kShadowDistance);
    }
    if (m_gradientColor) {
        QarUtils::drawLinerGradient(
            &outline,
            {GradientColor::initWithColor(fill, 0), GradientColor::initWithColor(MyColor::lightGrayColor(), 0.5f),
             GradientColor::initWithColor(fill, 1)},
            0);
    } else {
        fill.setFill();
        outline.fill();
    }
}

// Paints from back to front: fill, guides, preview image, design frames. The on-top switches move
// guides from before the preview to after it, so each is drawn once. The outline moves together
// with the margins and does not depend on the margins switch. When printing, just the preview
// parts remain.
void DesignElement::draw(const DrawOptions &options)
{
    const auto outline = getBezierPathWithBleeds(0);
    const auto bled = getBezierPathWithBleeds(options.bleeds);
    if (!options.printing) {
        fillShape(options, *outline);
        if (!options.marginsOnTop) {
            drawMargins(options);
            drawOutline(options);
        }
        if (!options.foldLinesOnTop)
            drawFoldLines(options);
    }
    if (options.previewMode & kPreviewImage)
        drawPreviewImage(*bled, options.bleeds);
    if (options.previewMode & kPreviewFrames)
        drawPreviewFrames(options);
    if (!options.printing) {
        if (options.marginsOnTop) {
            drawMargins(options);
            drawOutline(options);
        }
        if (options.foldLinesOnTop)
            drawFoldLines(options);
    }
}

// Uses the stored image if there is one, otherwise has the design item render it and keeps the
// result for later drawings. Without an item nothing is drawn.
void DesignElement::drawPreviewImage(const MyBezierPath &bled, float bleeds)
{
    std::shared_ptr<PreviewImage> image = m_previewOnlyImage;
    if (!image) {
        PrintedDesignItem *item = getParentPrintingDesignItem();
        if (!item)
            return;
        // The item renders at the width this drawing uses, which may differ
        // from the shape's own.
        const float previous = item->setPrintBleeds(bleeds);
        item->createPreview();
        image = item->getPreviewOnlyImage();
        m_previewOnlyImage = image;
        m_previewVertical = item->shapeIsVertical();
        // Restored before the null check, so the item gets its own bleed width back even when no
        // image was made.
        item->setPrintBleeds(previous);
        if (!image)
            return;
    }
    SavedGraphicsState state;
    bled.addClip();
    const QRectF box = bled.bounds();
    QRectF r = image->getBounds();
    double angle = 0;
    // The image and the shape are turned differently, so the image is centred with its sides
    // swapped, as it will look after the quarter turn.
    if (getVertical() != m_previewVertical) {
        r.setSize(r.size().transposed());
        angle = getVertical() ? 90 : -90;
    }
    r = QarUtils::centerRectInRect(r, box);
    // Example for +90: a 200 × 100 image is centred as 100 × 200 at o = (10, 20), with e = (100,
    // 0). The image corner (10, 20) maps to (110, 20) and (210, 120) maps to (10, 220), which
    // exactly fills the centred box.
    if (angle != 0 && state.painter()) {
        const QPointF o = r.topLeft();
        const QPointF e = m_previewVertical ? QPointF(0, r.height()) : QPointF(r.width(), 0);
        // p maps to R(p - o) + o + e.
        QTransform turn = angle > 0 ? QTransform(0, 1, -1, 0, 0, 0) : QTransform(0, -1, 1, 0, 0, 0);
        QTransform placed = QTransform::fromTranslate(-o.x(), -o.y()) * turn
                            * QTransform::fromTranslate(o.x() + e.x(), o.y() + e.y());
        state.painter()->setTransform(placed, true);
        // Back to the image's own proportions, since the transform now does the turning.
        r.setSize(r.size().transposed());
    }
    image->drawSimpleRect(r);
}

// Draws the item's frames directly instead of a rendered image, centred on the shape and clipped
// to its outline plus bleeds.
void DesignElement::drawPreviewFrames(const DrawOptions &options) const
{
    PrintedDesignItem *item = getParentPrintingDesignItem();
    if (!item)
        return;
    SavedGraphicsState state;
    const QSizeF itemSize = item->shapeRotatedSize();
    const double w0 = itemSize.width(), h0 = itemSize.height();
    const double w = getRotatedWidth(), h = getRotatedHeight();
    // The clip must be set before the transform below, because the path is in page coordinates and
    // the transform would move it.
    getBezierPathWithBleeds(options.bleeds)->addClip();
    if (QPainter *painter = state.painter()) {
        QTransform place;
        // Example: an unturned 180 × 90 item on a turned shape measuring 100 × 200 on the page,
        // with zero offsets, gives t = (5, 10). The item's origin lands at (95, 10) and its far
        // corner at (5, 190), leaving equal gaps on opposite sides.
        if (item->shapeIsVertical() != getVertical()) {
            const QPointF t((w - h0) / 2 + m_leftMargin, (h - w0) / 2 + m_topMargin);
            // (x, y) to (h0 - y, x) + t when this shape is turned, to
            // (y, w0 - x) + t when not.
            place = getVertical() ? QTransform(0, 1, -1, 0, h0 + t.x(), t.y())
                                  : QTransform(0, -1, 1, 0, t.x(), w0 + t.y());
        } else {
            place = QTransform::fromTranslate((w - w0) / 2 + m_leftMargin, (h - h0) / 2 + m_topMargin);
        }
        painter->setTransform(place, true);
    }
    item->drawFramesForPrint(options.printing, 1, options.bleeds);
}

// Overrides four switches for this call; bleeds, printing and preview mode still come from the
// stored fields.
void DesignElement::drawWithAttr(float zoom, bool shadow, bool foldline, bool margin)
{
    DrawOptions options = currentDrawOptions();
    options.zoom = zoom;
    options.shadow = shadow;
    options.foldLines = foldline;
    options.margins = margin;
    draw(options);
}

void DesignElement::drawWithPreview(float bleeds, qint32 mode)
{
    DrawOptions options = currentDrawOptions();
    options.bleeds = bleeds;
    options.previewMode = mode;
    options.zoom = 1;
    options.shadow = options.foldLines = options.margins = true;
    draw(options);
    // Has to follow draw(), which may have stored a preview rendered for this particular bleed
    // width.
    resetPreview();
}

// With printing set and the frames bit alone, draw() skips fill, guides and preview image, so only
// the design item's frames reach the paper. A position without an item prints nothing.
void DesignElement::drawForPrint(float bleeds)
{
    DrawOptions options = currentDrawOptions();
    options.bleeds = bleeds;
    options.previewMode = kPreviewFrames;
    options.printing = true;
    options.zoom = 1;
    options.shadow = options.foldLines = options.margins = false;
    draw(options);
    resetPreview();
}

// Draws the guides alone, without fill or preview. It checks the stored printing flag itself,
// because the private functions it calls do not.
void DesignElement::drawOutline(float zoom)
{
    if (m_printing)
        return;
    DrawOptions options = currentDrawOptions();
    options.zoom = zoom;
    options.shadow = false;
    options.foldLines = options.margins = true;
    drawOutline(options);
    drawMargins(options);
    drawFoldLines(options);
}

// A guide needs both its diameter and its margin above zero. The insets have opposite signs
// because the label material lies outside the hole but inside the outer edge.
void DesignElement::drawMargins(const DrawOptions &options) const
{
    if (!options.margins)
        return;
    const MyColor color = getMarginColor();
    if (m_innerDiameter > 0 && m_innerMargin > 0) {
        auto hole = MyBezierPath::bezierPathWithOvalInRect(getInnerFrameT());
        hole->insetPathBy(-m_innerMargin);
        QarUtils::drawPathPatternLine(hole.get(), kGuideWidth, color, kDashedPattern, options.zoom);
    }
    if (m_outerDiameter > 0 && m_outerMargin > 0) {
        auto edge = getOuterBezierPath();
        edge->insetPathBy(m_outerMargin);
        QarUtils::drawPathPatternLine(edge.get(), kGuideWidth, color, kDashedPattern, options.zoom);
    }
}

void DesignElement::drawOutline(const DrawOptions &options) const
{
    const auto path = getBezierPathWithBleeds(0);
    if (isSelected()) {
        // The white line is twice as wide as the border drawn over it, so a white rim stays
        // visible on both sides. Swapping the two calls would hide the border.
        QarUtils::drawPathPatternLine(path.get(), 2, MyColor::whiteColor(), kSolid, options.zoom);
        const MyColor border = m_activeBorderColor.hasColor() ? m_activeBorderColor : getLabelFrameColor();
        QarUtils::drawPathPatternLine(path.get(), 1, border, kSolid, options.zoom);
    } else {
        QarUtils::drawPathPatternLine(path.get(), kGuideWidth, getLabelFrameColor(), kSolid, options.zoom);
    }
}

void DesignElement::drawFoldLines(const DrawOptions &options) const
{
    if (!options.foldLines || m_foldLines.isEmpty())
        return;
    SavedGraphicsState state;
    // Keeps fold lines from running past the cut edge; the saved state removes the clip
    // afterwards.
    getBezierPathWithBleeds(0)->addClip();
    const MyColor color = getFoldlineColor();
    for (const auto &line : m_foldLines)
        line->draw(options.zoom, color, *this);
}

void DesignElement::drawStroke(float width) const
{
    const auto path = getBezierPathWithBleeds(0);
    QarUtils::drawPathPatternLine(path.get(), width, MyColor::blackColor(), kSolid, 1);
}

// Draws the shape scaled and centred in the rectangle. The scale must not be 0, as the rectangle
// is divided by it.
void DesignElement::drawRect(const QRectF &rect, float scale)
{
    SavedGraphicsState state;
    QPainter *painter = state.painter();
    if (painter && scale != 1)
        painter->scale(scale, scale);
    // The painter is already scaled, so the offset is worked out in unscaled units. Example: a 200
    // × 100 rectangle at (10, 20), scale 2 and a 60 × 40 frame give centring (20, 5) and offset
    // (25, 15), which is (50, 30) after scaling.
    const QRectF frame = getFrameT();
    const QSizeF centring = (rect.size() / scale - frame.size()) * 0.5;
    const QPointF offset = rect.topLeft() / scale + QPointF(float(centring.width()), float(centring.height()));
    if (painter && !offset.isNull())
        painter->translate(offset);
    draw();
}

void DesignElement::drawRectinImage(const QRectF &rect, bool proportional)
{
    // The scale is fitted to a rectangle 2 units smaller on each side, but drawing uses the full
    // one. Both share a centre, so the border stays free for the outline.
    const QRectF inner = rect.adjusted(2, 2, -2, -2);
    float scale = getScaleByRect(inner);
    // The smaller scale wins, so the proportional scale can shrink the shape but never push it
    // beyond the inner rectangle's fit.
    if (proportional)
        scale = std::min(scale, getProportionalScale(inner));
    drawRect(rect, scale);
}
