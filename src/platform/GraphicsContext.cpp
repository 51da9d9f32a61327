/*
 * Adds shadows, nested states and a drawing budget to a QPainter. Colours and shadow live in
 * m_state with a stack of saved copies, while offscreen layers form a second stack; each layer
 * notes how many states were saved when it began, so restoring a state can close the layers begun
 * since. painter() names the painter in use, which is how colours, clips and drawing reach an open
 * layer. Fills and strokes pass through drawPathWithinBudget() and drawWithShadow(), and
 * endLayersFrom() composites the result onto the painter beneath.
 */
#include "GraphicsContext.h"

#include "Log.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// This thread's current contexts, innermost last.
thread_local std::vector<GraphicsContext *> t_contexts;

// A shadow layer larger than this (pixels) is not made: the drawing then
// goes straight to the target without its shadow.
constexpr qint64 kMaxLayerPixels = qint64(16384) * 8192;

// A null painter, or one without a device, counts as a screen.
GraphicsContext::Target targetOf(const QPainter *painter)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device)
        return GraphicsContext::Target::Screen;
    if (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap)
        return GraphicsContext::Target::Bitmap;
    if (dynamic_cast<const QPagedPaintDevice *>(device))
        return GraphicsContext::Target::Print;
    return GraphicsContext::Target::Screen;
}

// The device's extent in the pixels a painter's device transform maps to.
QRect pixelRect(const QPaintDevice *device)
{
    if (!device)
        return QRect();
    if (device->devType() == QInternal::Image)
        return static_cast<const QImage *>(device)->rect();
    if (device->devType() == QInternal::Pixmap)
        return static_cast<const QPixmap *>(device)->rect();
    // Images and pixmaps measure in pixels already; other devices give logical sizes. A part of a
    // pixel counts as a whole one: 101 at ratio 1.5 is 151.5, so 152.
    const qreal ratio = device->devicePixelRatio();
    return QRect(0, 0, int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)));
}

} // namespace

// An offscreen layer that collects shadowed drawing. A layer without a
// painter passes drawing straight through (no shadow was set, or nothing
// of it could be seen).
struct GraphicsContext::Layer {
    // The number of saved states when the layer was begun.
    size_t stateDepth = 0;
    GraphicsContextShadow shadow;
    QImage image;
    // Where the image's top left corner belongs, in device pixels of the painter beneath.
    QPoint origin;
    // Declared after image so that it is destroyed first; a painter must not outlive what it
    // paints on.
    std::unique_ptr<QPainter> painter;
};

GraphicsContext::GraphicsContext(QPainter *painter, bool flipped)
    : GraphicsContext(painter, flipped, targetOf(painter))
{
}

GraphicsContext::GraphicsContext(QPainter *painter, bool flipped, Target target)
    : m_painter(painter), m_flipped(flipped), m_target(target)
{
}

GraphicsContext::~GraphicsContext()
{
    endLayersFrom(0);
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->painter)
            it->painter->restore();
    }
    // The entries are set to null, not removed, so that scopes still open on this thread each pop
    // their own entry.
    std::replace(t_contexts.begin(), t_contexts.end(), this, static_cast<GraphicsContext *>(nullptr));
}

GraphicsContext *GraphicsContext::currentContext()
{
    return t_contexts.empty() ? nullptr : t_contexts.back();
}

void GraphicsContext::setCurrentContext(GraphicsContext *context)
{
    // Outside any scope this adds an entry, which then stays at the bottom of the thread's stack.
    if (t_contexts.empty())
        t_contexts.push_back(context);
    else
        t_contexts.back() = context;
}

void GraphicsContext::pushCurrent(GraphicsContext *context)
{
    t_contexts.push_back(context);
}

void GraphicsContext::popCurrent()
{
    if (!t_contexts.empty())
        t_contexts.pop_back();
}

QTransform GraphicsContext::yUpTransform(qreal viewHeight)
{
    // Maps y to viewHeight - y: in a view 100 high, y 30 lands at 70.
    return QTransform(1, 0, 0, -1, 0, viewHeight);
}

QPainter *GraphicsContext::painter() const
{
    // Looks from the innermost layer outwards, skipping layers that only pass drawing through.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        if ((*it)->painter)
            return (*it)->painter.get();
    }
    return m_painter;
}

qreal GraphicsContext::devicePixelRatio() const
{
    // Asks the context's own painter even while a layer is open: layers hold the target's pixels,
    // so shadows are scaled by the target's ratio.
    return m_painter && m_painter->device() ? m_painter->device()->devicePixelRatio() : 1.0;
}

void GraphicsContext::saveGraphicsState()
{
    State saved = m_state;
    // Remembers whose state is saved, since another painter may be in use by the time of the
    // restore.
    saved.painter = painter();
    if (saved.painter)
        saved.painter->save();
    m_saved.push_back(saved);
}

void GraphicsContext::restoreGraphicsState()
{
    if (m_saved.empty()) {
        Log::write(QStringLiteral("GraphicsContext: restoreGraphicsState without a saved state"));
        return;
    }
    // Shadowed drawing begun since the save ends with it.
    endLayersFrom(m_saved.size());
    const State saved = m_saved.back();
    m_saved.pop_back();
    // Comes after the layers are composited, because they need the clip and opacity that were in
    // force while they were drawn.
    if (saved.painter)
        saved.painter->restore();
    m_state = saved;
    // Only entries in m_saved name a painter.
    m_state.painter = nullptr;
}

void GraphicsContext::setColor(const QColor &color)
{
    setFillColor(color);
    setStrokeColor(color);
}

void GraphicsContext::setFillColor(const QColor &color)
{
    // Kept here as well as in the painter, because the painter in use changes as layers open and
    // close.
    m_state.fill = color;
    if (QPainter *p = painter())
        p->setBrush(color);
}

void GraphicsContext::setStrokeColor(const QColor &color)
{
    m_state.stroke = color;
    if (QPainter *p = painter()) {
        // Only the colour is replaced; width, style and joins stay as they are.
        QPen pen = p->pen();
        pen.setColor(color);
        p->setPen(pen);
    }
}

void GraphicsContext::setShadow(QPointF offset, qreal blur, const QColor &color)
{
    // Only recorded here. The next layer takes its own copy when it begins, so a layer already
    // open keeps the shadow it started with.
    m_state.shadow = GraphicsContextShadow(offset, blur, color);
}

void GraphicsContext::clearShadow()
{
    m_state.shadow.reset();
}

void GraphicsContext::clipToPath(const QPainterPath &path)
{
    if (QPainter *p = painter())
        p->setClipPath(path, Qt::IntersectClip);
}

void GraphicsContext::setAlpha(qreal alpha)
{
    // Infinite values and NaN count as fully opaque; finite ones are clamped, so 1.5 becomes 1.
    if (QPainter *p = painter())
        p->setOpacity(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
}

void GraphicsContext::drawWithShadow(const std::function<void(QPainter &)> &draw, const QRectF &bounds)
{
    beginShadowedDrawing(bounds);
    // Asked for only now, since beginning the layer is what redirects drawing. If no layer image
    // was made, this is the same painter as before.
    if (QPainter *p = painter(); p && draw)
        draw(*p);
    endShadowedDrawing();
}

void GraphicsContext::beginShadowedDrawing(const QRectF &bounds)
{
    // Every way out pushes this layer, with or without a painter, because endShadowedDrawing()
    // takes an empty stack for a missing begin.
    auto layer = std::make_unique<Layer>();
    layer->stateDepth = m_saved.size();
    QPainter *base = painter();
    if (!m_state.shadow || !base || !base->isActive()) {
        m_layers.push_back(std::move(layer));
        return;
    }
    layer->shadow = *m_state.shadow;

    // Only drawing that can show, itself or through its shadow, goes to the layer.
    const qreal ratio = devicePixelRatio();
    const QTransform toDevice = base->deviceTransform();
    // From here to the size check, rectangles are in device pixels of the painter beneath, cut to
    // its clip.
    QRect visible = pixelRect(base->device());
    if (base->hasClipping())
        visible &= toDevice.mapRect(base->clipBoundingRect()).toAlignedRect();
    const int spread = layer->shadow.spread(ratio);
    const QPoint offset = layer->shadow.deviceOffset(m_flipped, ratio);
    // Adds the places outside the view whose shadow falls into it. With x from 0 to 100 visible,
    // an offset of 10 and a spread of 6, drawing from -16 to 96 can cast into view, so the layer
    // covers -16 to 100.
    QRect area = visible | visible.translated(-offset).adjusted(-spread, -spread, spread, spread);
    // The two extra pixels also keep bounds without height, such as a level line's, from emptying
    // the area. Bounds with neither width nor height are null and set no limit.
    if (!bounds.isNull())
        area &= toDevice.mapRect(bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (visible.isEmpty() || area.isEmpty()) {
        m_layers.push_back(std::move(layer));
        return;
    }
    // Multiplied in 64 bits, as the product could overflow an int.
    if (qint64(area.width()) * area.height() > kMaxLayerPixels) {
        Log::write(QStringLiteral("GraphicsContext: shadow layer of %1 x %2 pixels is too large; drawn without shadow")
                       .arg(area.width())
                       .arg(area.height()));
        m_layers.push_back(std::move(layer));
        return;
    }

    layer->origin = area.topLeft();
    layer->image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    // The image is null if its memory could not be had; drawing then goes on without a shadow.
    if (layer->image.isNull()) {
        m_layers.push_back(std::move(layer));
        return;
    }
    layer->image.fill(Qt::transparent);
    layer->painter = std::make_unique<QPainter>(&layer->image);
    QPainter &p = *layer->painter;
    // Opacity and clip are not copied: they act when the layer is composited. Copied as well, an
    // opacity of 0.5 would count twice and give 0.25.
    p.setRenderHints(base->renderHints());
    // Maps as the painter beneath does, then moves the area's corner to the image's origin: with
    // the area starting at -16, device x 0 is column 16.
    p.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
    p.setPen(base->pen());
    p.setBrush(base->brush());
    p.setFont(base->font());
    p.setBackground(base->background());
    p.setLayoutDirection(base->layoutDirection());
    m_layers.push_back(std::move(layer));
}

void GraphicsContext::endShadowedDrawing()
{
    if (m_layers.empty()) {
        Log::write(QStringLiteral("GraphicsContext: endShadowedDrawing without beginShadowedDrawing"));
        return;
    }
    const size_t depth = m_layers.back()->stateDepth;
    if (m_saved.size() > depth) {
        Log::write(QStringLiteral("GraphicsContext: graphics state saved during shadowed drawing was not restored"));
        // Done while the layer is still open, since the states saved during it may belong to the
        // layer's painter, which must exist to be restored.
        while (m_saved.size() > depth)
            restoreGraphicsState();
    }
    endLayersFrom(depth);
}

void GraphicsContext::endLayersFrom(size_t stateDepth)
{
    while (!m_layers.empty() && m_layers.back()->stateDepth >= stateDepth) {
        std::unique_ptr<Layer> layer = std::move(m_layers.back());
        // Taken off the stack first, so that painter() below finds the painter beneath and not the
        // layer's own.
        m_layers.pop_back();
        QPainter *base = painter();
        if (!layer->painter || !base)
            continue;
        // Painting has to be finished before the image is read.
        layer->painter->end();

        // Composite in device pixels, under the target's own clip and opacity.
        const qreal ratio = devicePixelRatio();
        const qreal baseRatio = base == m_painter ? ratio : 1.0;
        base->save();
        // Makes one unit one device pixel. At ratio 2 the scale is 0.5, so an origin of (200, 100)
        // lands on pixel (200, 100) and not on (400, 200). Another layer's image has ratio 1 and
        // needs no scaling.
        base->setWorldTransform(QTransform::fromScale(1.0 / baseRatio, 1.0 / baseRatio));
        // The shadow goes first so that it lies under the drawing.
        layer->shadow.paint(*base, layer->image, layer->origin, m_flipped, ratio);
        base->drawImage(layer->origin, layer->image);
        base->restore();

        // The colours set while the layer was open stay current.
        base->setBrush(m_state.fill);
        QPen pen = base->pen();
        pen.setColor(m_state.stroke);
        base->setPen(pen);
    }
}

void GraphicsContext::drawPathWithinBudget(const QPainterPath &path, PathDrawCost::Operation operation,
                                           const QRectF &bounds,
                                           const std::function<void(QPainter &, const QPainterPath &, bool)> &draw)
{
    QPainter *p = painter();
    if (!p)
        return;
    // The plan for printing: the painter's own antialiasing, no hairline and every element. Other
    // targets have it replaced below.
    PathDrawCost::Plan plan{p->testRenderHint(QPainter::Antialiasing), false, path.elementCount()};
    if (m_target != Target::Print) {
        const QTransform toDevice = p->deviceTransform();
        QRectF visible = pixelRect(p->device());
        if (p->hasClipping())
            visible &= toDevice.mapRect(p->clipBoundingRect());
        plan = PathDrawCost::plan(path, toDevice, visible, operation, plan.antialiased);
    }
    const bool partial = plan.elements < path.elementCount();
    // Logged once for each context, as a view may draw the same path again and again.
    if (partial && !m_loggedPartialPath) {
        m_loggedPartialPath = true;
        Log::write(QStringLiteral("GraphicsContext: a path of %1 elements is too costly to draw; its first %2 are drawn")
                       .arg(path.elementCount())
                       .arg(plan.elements));
    }
    const QPainterPath drawn = partial ? PathDrawCost::leading(path, plan.elements) : path;
    drawWithShadow(
        [&](QPainter &painter) {
            // Put back afterwards, because without a layer this is the target's own painter and
            // the setting would leak into later drawing.
            const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::Antialiasing, plan.antialiased);
            draw(painter, drawn, plan.hairline);
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
        },
        bounds);
}

void GraphicsContext::fillPath(const QPainterPath &path)
{
    const QColor fill = m_state.fill;
    drawPathWithinBudget(path, PathDrawCost::Operation::Fill, path.boundingRect(),
                         [&](QPainter &p, const QPainterPath &drawn, bool) { p.fillPath(drawn, fill); });
}

void GraphicsContext::strokePath(const QPainterPath &path)
{
    QPainter *p = painter();
    if (!p)
        return;
    // Width, joins and dashes come from the painter's pen, the colour from the context's state.
    QPen pen = p->pen();
    pen.setColor(m_state.stroke);
    QRectF bounds;
    // A cosmetic pen's width is in device pixels, not in path units, so the bounds stay null and
    // the layer is limited by the view alone.
    if (!pen.isCosmetic()) {
        // Joins reach out at most the miter limit times half the width.
        const qreal reach = pen.widthF() * std::max<qreal>(pen.miterLimit(), 1.5);
        // Width 4 with a miter limit of 2 reaches 8 to each side; limits below 1.5 count as 1.5,
        // which gives 6 and leaves room for caps.
        bounds = path.boundingRect().adjusted(-reach, -reach, reach, reach);
    }
    drawPathWithinBudget(path, PathDrawCost::Operation::Stroke, bounds,
                         [&](QPainter &painter, const QPainterPath &drawn, bool hairline) {
                             QPen drawnWith = pen;
                             // Width 0 makes the pen cosmetic, one pixel wide under any transform.
                             if (hairline)
                                 drawnWith.setWidth(0);
                             painter.strokePath(drawn, drawnWith);
                         });
}
