#pragma once

#include "GraphicsContextShadow.h"
#include "PathDrawCost.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// Where drawing goes and the state it is drawn with: the painter, the current
// fill and stroke colours, the shadow, the clip (kept by the painter) and what
// kind of target is drawn into. Each thread has its own current context (see
// GraphicsContextScope); drawing code asks for it rather than passing
// painters around.
//
// Views are y-up unless they are flipped; the view sets up the painter's
// transform at its edge, so model coordinates reach the context exactly as
// stored. isFlipped() says which way y runs, which is what decides the
// direction of a shadow's vertical offset.
//
// QPainter has no shadows. Drawing done through drawWithShadow(), fillPath()
// or strokePath(), or between beginShadowedDrawing() and
// endShadowedDrawing(), goes to a transparent offscreen layer while a shadow
// is set; the layer's alpha, blurred and tinted, is painted offset under it.
class GraphicsContext {
public:
    enum class Target {
        Screen, // a window
        Bitmap, // an offscreen image
        Print,  // a printer or a PDF
    };
    // The dots per inch of a print and of an exported PDF: pictures that are
    // made into bitmaps on the way (PDF clip art, shadows) take this much
    // detail.
    static constexpr int kPrintResolution = 1200;

    // The target follows the painter's device: images and pixmaps are
    // bitmaps, printers and PDF writers print, everything else is a screen.
    GraphicsContext(QPainter *painter, bool flipped);
    GraphicsContext(QPainter *painter, bool flipped, Target target);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext &) = delete;
    GraphicsContext &operator=(const GraphicsContext &) = delete;

    // This thread's current context, or null.
    static GraphicsContext *currentContext();
    // Replaces this thread's current context (the innermost scope's).
    static void setCurrentContext(GraphicsContext *context);

    // The transform that makes a y-up view of the given height out of a
    // painter's y-down device coordinates.
    static QTransform yUpTransform(qreal viewHeight);

    // The painter to draw with: inside shadowed drawing, the layer's.
    QPainter *painter() const;
    bool isFlipped() const { return m_flipped; }
    Target target() const { return m_target; }
    bool isDrawingToScreen() const { return m_target == Target::Screen; }
    bool isDrawingToBitmap() const { return m_target == Target::Bitmap; }
    // Whether the drawing may leave out what takes long to make (a Power
    // Text picture), have it made meanwhile and show it when the view draws
    // again. Only a view that draws again asks for it: printing, previews
    // and pictures are always drawn whole.
    bool mayFillInLater() const { return m_mayFillInLater; }
    void setMayFillInLater(bool value) { m_mayFillInLater = value; }

    // Saves colours, shadow and the painter's state (transform, clip, pen,
    // brush, opacity, composition); restoring brings them back. A restore
    // without a save is logged and ignored.
    void saveGraphicsState();
    void restoreGraphicsState();

    // The fill colour becomes the painter's brush, the stroke colour its
    // pen's colour; setColor() sets both.
    void setColor(const QColor &color);
    void setFillColor(const QColor &color);
    void setStrokeColor(const QColor &color);
    QColor fillColor() const { return m_state.fill; }
    QColor strokeColor() const { return m_state.stroke; }

    // The shadow cast by what is drawn from now on, until the state is restored.
    void setShadow(QPointF offset, qreal blur, const QColor &color);
    void clearShadow();
    const std::optional<GraphicsContextShadow> &shadow() const { return m_state.shadow; }

    // Narrows the clip to the path (in current coordinates).
    void clipToPath(const QPainterPath &path);
    // Overall opacity of what is drawn from now on.
    void setAlpha(qreal alpha);

    // Everything draw() paints casts the current shadow, as one layer. The
    // bounds, in current coordinates, limit the layer to where drawing can
    // land (strokes included); null bounds mean the whole target.
    void drawWithShadow(const std::function<void(QPainter &)> &draw, const QRectF &bounds = QRectF());
    void beginShadowedDrawing(const QRectF &bounds = QRectF());
    void endShadowedDrawing();

    // Fill and stroke with the current colours, casting the current shadow.
    // On the screen and into bitmaps a path is held to the budget of
    // PathDrawCost: one too costly to draw is drawn a cheaper way (without
    // antialiasing, a stroke as a hairline) or only its leading part;
    // printing draws every path whole as it is.
    void fillPath(const QPainterPath &path);
    void strokePath(const QPainterPath &path);

private:
    struct State {
        QColor fill = Qt::black;
        QColor stroke = Qt::black;
        std::optional<GraphicsContextShadow> shadow;
        QPainter *painter = nullptr; // whose state was saved with this one
    };
    struct Layer;

    friend class GraphicsContextScope;
    static void pushCurrent(GraphicsContext *context);
    static void popCurrent();

    qreal devicePixelRatio() const;
    void endLayersFrom(size_t stateDepth);
    // Draws path, or what the budget allows of it, with draw (told whether
    // to stroke a hairline) and the shadow.
    void drawPathWithinBudget(const QPainterPath &path, PathDrawCost::Operation operation, const QRectF &bounds,
                              const std::function<void(QPainter &, const QPainterPath &, bool)> &draw);

    QPainter *m_painter;
    bool m_flipped;
    Target m_target;
    bool m_mayFillInLater = false;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::unique_ptr<Layer>> m_layers;
    // Whether a path drawn only in part has been logged.
    bool m_loggedPartialPath = false;
};
