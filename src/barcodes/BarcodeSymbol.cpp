#include "BarcodeSymbol.h"

#include "BarcodeFont.h"
#include "BarcodePixelWriter.h"
#include "BarcodeTextTiles.h"

#include <QPaintEngine>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QVarLengthArray>

#include <cmath>

namespace {
// The narrowest bar, in device pixels, whose edges may be rounded to whole
// pixels: half a pixel more or less on each edge then changes its width by at most a third.
constexpr double kFewestPixels = 3;
// Placements on pixels a symbol keeps: a frame is drawn on screen and
// printed, rarely in more ways at once.
constexpr qsizetype kMostPixelPlans = 4;
} // namespace

BarcodeSymbol::BarcodeSymbol(const QColor &color)
    : m_color(color)
{
}

void BarcodeSymbol::addBar(const Bar &bar)
{
    if (bar.left == bar.right || bar.top == bar.bottom)
        return;
    m_bars.append(Bar{std::min(bar.left, bar.right), std::min(bar.top, bar.bottom), std::max(bar.left, bar.right),
                      std::max(bar.top, bar.bottom)});
}

void BarcodeSymbol::addShape(const QPolygonF &shape)
{
    m_shapes.setFillRule(Qt::WindingFill);
    m_shapes.addPolygon(shape);
    m_shapes.closeSubpath();
}

void BarcodeSymbol::addText(const QFont &font, const QString &text, const QPointF &baseline, const QColor &color)
{
    if (text.isEmpty())
        return;
    if (m_texts.isEmpty() || m_texts.last().barsBefore != m_bars.size() || m_texts.last().color != color) {
        m_texts.append(Text{BarcodeFont::glyphRuns(font, text, baseline), color, m_bars.size()});
        return;
    }
    // Texts one after the other in the same font become one run: a device
    // then places the glyphs of a row of digits in one call.
    const BarcodeFont::LaidOutText &laidOut = BarcodeFont::laidOut(font, text);
    const QPointF offset = baseline - QPointF(0, laidOut.ascent);
    QList<QGlyphRun> &glyphs = m_texts.last().glyphs;
    for (qsizetype i = 0; i < laidOut.runs.size(); ++i) {
        const QGlyphRun &run = laidOut.runs[i];
        if (glyphs.isEmpty() || glyphs.last().rawFont() != run.rawFont() || glyphs.last().flags() != run.flags()) {
            // This run and the rest of the text follow in runs of their own.
            glyphs.append(BarcodeFont::glyphRuns(font, text, baseline).mid(i));
            break;
        }
        // The lists are taken out of the run so that they grow in place.
        QGlyphRun &last = glyphs.last();
        QList<quint32> indexes = last.glyphIndexes();
        QList<QPointF> positions = last.positions();
        const QRectF bounds = last.boundingRect() | run.boundingRect().translated(offset);
        last.setGlyphIndexes({});
        last.setPositions({});
        indexes.append(run.glyphIndexes());
        for (const QPointF &position : run.positions())
            positions.append(position + offset);
        last.setGlyphIndexes(indexes);
        last.setPositions(positions);
        last.setBoundingRect(bounds);
    }
}

void BarcodeSymbol::draw(QPainter &painter) const
{
    qsizetype drawn = 0;
    for (const Text &text : m_texts) {
        drawBars(painter, drawn, text.barsBefore);
        drawn = text.barsBefore;
        BarcodeTextTiles::draw(painter, text.glyphs, text.color);
    }
    drawBars(painter, drawn, m_bars.size());
    if (!m_shapes.isEmpty())
        painter.fillPath(m_shapes, m_color);
}

void BarcodeSymbol::drawBars(QPainter &painter, qsizetype from, qsizetype to) const
{
    if (from >= to || drawBarsOnPixels(painter, from, to))
        return;
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Pdf) {
        // Rectangles in the page description, filled together in one go.
        QVarLengthArray<QRectF, 512> rects;
        for (qsizetype i = from; i < to; ++i) {
            const Bar &bar = m_bars[i];
            rects.append(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
        }
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRects(rects.constData(), int(rects.size()));
        painter.restore();
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qsizetype i = from; i < to; ++i) {
        const Bar &bar = m_bars[i];
        path.addRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
    }
    painter.fillPath(path, m_color);
}

bool BarcodeSymbol::drawBarsOnPixels(QPainter &painter, qsizetype from, qsizetype to) const
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform toDevice = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || toDevice.type() > QTransform::TxScale)
        return false;
    QImage *image = BarcodePixelWriter::plainImage(painter, m_color);
    const PixelPlanKey key{from, to, toDevice.m11(), toDevice.m22(), toDevice.dx(), toDevice.dy(),
                           image ? image->size() : QSize()};
    if (image) {
        std::shared_ptr<const BarcodePixelWriter::Plan> plan;
        {
            QMutexLocker lock(&m_pixelPlans.mutex);
            for (const auto &[planKey, planned] : std::as_const(m_pixelPlans.plans)) {
                if (planKey == key)
                    plan = planned;
            }
        }
        if (!plan) {
            QVarLengthArray<QRect, 512> rects;
            if (!pixelRects(key, rects))
                return false;
            plan = std::make_shared<const BarcodePixelWriter::Plan>(rects.constData(), rects.size(), key.imageSize);
            QMutexLocker lock(&m_pixelPlans.mutex);
            if (m_pixelPlans.plans.size() >= kMostPixelPlans)
                m_pixelPlans.plans.removeFirst();
            m_pixelPlans.plans.append({key, plan});
        }
        BarcodePixelWriter::write(*image, *plan, m_color);
        return true;
    }
    QVarLengthArray<QRect, 512> rects;
    if (!pixelRects(key, rects))
        return false;
    painter.save();
    // The world transform that makes painter coordinates device pixels.
    const QTransform viewToDevice = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(viewToDevice.inverted());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRects(rects.constData(), int(rects.size()));
    painter.restore();
    return true;
}

bool BarcodeSymbol::pixelRects(const PixelPlanKey &key, QVarLengthArray<QRect, 512> &rects) const
{
    // Each edge is rounded on its own: bars that share an edge in points
    // share it in pixels, so there is neither a seam nor an overlap.
    const auto pixel = [](double value) {
        const double half = value + 0.5;
        const int whole = int(half);
        return whole - (half < whole ? 1 : 0);
    };
    rects.reserve(key.to - key.from);
    for (qsizetype i = key.from; i < key.to; ++i) {
        const Bar &bar = m_bars[i];
        double x1 = bar.left * key.sx + key.dx;
        double x2 = bar.right * key.sx + key.dx;
        double y1 = bar.top * key.sy + key.dy;
        double y2 = bar.bottom * key.sy + key.dy;
        if (x2 < x1)
            std::swap(x1, x2);
        if (y2 < y1)
            std::swap(y1, y2);
        if (x2 - x1 < kFewestPixels || y2 - y1 < kFewestPixels)
            return false; // rounding would change the widths too much: antialiasing keeps them
        const int left = pixel(x1);
        const int top = pixel(y1);
        rects.append(QRect(left, top, pixel(x2) - left, pixel(y2) - top));
    }
    return true;
}

BarcodeSymbol::PixelPlanCache &BarcodeSymbol::PixelPlanCache::operator=(const PixelPlanCache &other)
{
    if (this != &other) {
        QMutexLocker lock(&mutex);
        plans.clear();
    }
    return *this;
}
