#include "BarcodeSymbol.h"

#include "BarcodeCoverage.h"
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
// Room for the bars of a linear symbol, made once rather than grown bar by bar.
constexpr qsizetype kBarsReserved = 64;
// Units a point is divided into where bars are written into a PDF page: a
// hundredth of a point is finer than any printer's dot (1/7200 inch), and
// each number written and compressed is a digit shorter than in thousandths.
constexpr double kPdfUnitsPerPoint = 100;
} // namespace

BarcodeSymbol::BarcodeSymbol(const QColor &color)
    : m_color(color)
{
    m_bars.reserve(kBarsReserved);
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
    for (const QGlyphRun &run : BarcodeFont::glyphRuns(font, text, baseline))
        addGlyphRun(run, color);
}

void BarcodeSymbol::addGlyphRun(const QGlyphRun &run, const QColor &color)
{
    if (run.isEmpty())
        return;
    if (m_texts.isEmpty() || m_texts.last().barsBefore != m_bars.size() || m_texts.last().color != color) {
        m_texts.append(Text{{run}, color, m_bars.size()});
        return;
    }
    // Texts one after the other in the same font become one run: a device
    // then places the glyphs of a row of digits in one call.
    QList<QGlyphRun> &glyphs = m_texts.last().glyphs;
    if (glyphs.isEmpty() || glyphs.last().rawFont() != run.rawFont() || glyphs.last().flags() != run.flags()) {
        glyphs.append(run);
        return;
    }
    // The lists are taken out of the run so that they grow in place.
    QGlyphRun &last = glyphs.last();
    QList<quint32> indexes = last.glyphIndexes();
    QList<QPointF> positions = last.positions();
    const QRectF bounds = last.boundingRect() | run.boundingRect();
    last.setGlyphIndexes({});
    last.setPositions({});
    indexes.append(run.glyphIndexes());
    positions.append(run.positions());
    last.setGlyphIndexes(indexes);
    last.setPositions(positions);
    last.setBoundingRect(bounds);
}

void BarcodeSymbol::draw(QPainter &painter) const
{
    drawAfter(painter, 0, 0, Rows{});
}

bool BarcodeSymbol::drawAfter(QPainter &painter, qsizetype barsDrawn, qsizetype textsDrawn, const Rows &rows) const
{
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Pdf) {
        // Only bars on pixels are ever kept to rows.
        Q_ASSERT(rows == Rows{});
        drawOnPdf(painter, barsDrawn, textsDrawn);
        return true;
    }
    bool contained = true;
    for (qsizetype i = textsDrawn; i < m_texts.size(); ++i) {
        const Text &text = m_texts[i];
        if (text.barsBefore > barsDrawn) {
            drawBars(painter, barsDrawn, text.barsBefore, rows);
            barsDrawn = text.barsBefore;
        }
        contained &= BarcodeTextTiles::draw(painter, text.glyphs, text.color);
    }
    drawBars(painter, barsDrawn, m_bars.size(), rows);
    if (!m_shapes.isEmpty())
        painter.fillPath(m_shapes, m_color);
    return contained;
}

void BarcodeSymbol::render(QImage &image, const QTransform &toImage, const QColor &background) const
{
    if (image.isNull() || renderOnPixels(image, toImage, background))
        return;
    image.fill(background);
    if (m_bars.isEmpty() && m_texts.isEmpty() && m_shapes.isEmpty())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toImage);
    draw(painter);
}

std::optional<QRect> BarcodeSymbol::deviceArea(const QTransform &toDevice) const
{
    QRectF covered;
    for (const Bar &bar : m_bars)
        covered |= toDevice.mapRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
    if (!m_shapes.isEmpty())
        covered |= toDevice.mapRect(m_shapes.controlPointRect());
    // A pixel more each way for what antialiasing touches.
    QRect area = covered.isEmpty() ? QRect() : covered.toAlignedRect().adjusted(-1, -1, 1, 1);
    for (const Text &text : m_texts) {
        const QRect glyphs = BarcodeTextTiles::area(text.glyphs, toDevice);
        if (glyphs.isEmpty())
            return std::nullopt;
        area |= glyphs;
    }
    return area;
}

bool BarcodeSymbol::renderOnPixels(QImage &image, const QTransform &toImage, const QColor &background) const
{
    if (m_bars.isEmpty() || toImage.type() > QTransform::TxScale || !BarcodePixelWriter::writable(image, m_color))
        return false;
    // The rows the texts may change. There, the bars drawn after a text go
    // over it, as draw puts them; in every other row the order makes no
    // difference, and all bars go with the background.
    Rows textRows{0, 0};
    for (const Text &text : m_texts) {
        const QRect area = BarcodeTextTiles::area(text.glyphs, toImage);
        if (area.isEmpty() || !image.rect().contains(area))
            return false;
        textRows = textRows.top == textRows.bottom
                       ? Rows{area.top(), area.bottom() + 1}
                       : Rows{std::min(textRows.top, area.top()), std::max(textRows.bottom, area.bottom() + 1)};
    }
    qsizetype barsDrawn = m_texts.isEmpty() ? m_bars.size() : m_texts.first().barsBefore;
    const std::shared_ptr<const BarcodePixelWriter::Plan> plan =
        pixelPlan(PixelPlanKey{0, barsDrawn, 0, m_bars.size(), textRows, toImage.m11(), toImage.m22(), toImage.dx(),
                               toImage.dy(), image.size()});
    if (!plan)
        return false;
    BarcodePixelWriter::writeOnBackground(image, *plan, m_color,
                                          BarcodePixelWriter::filledPixel(image.format(), background));

    // Texts drawn this way before are copied, with the bars between them
    // written straight; a painter takes over from the first text that is not.
    static const QPainter::RenderHints hints = [] {
        QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&one);
        painter.setRenderHint(QPainter::Antialiasing);
        return painter.renderHints();
    }();
    qsizetype textsDrawn = 0;
    for (; textsDrawn < m_texts.size(); ++textsDrawn) {
        const Text &text = m_texts[textsDrawn];
        if (text.barsBefore > barsDrawn) {
            writeBars(image, toImage, barsDrawn, text.barsBefore, textRows);
            barsDrawn = text.barsBefore;
        }
        if (!BarcodeTextTiles::replay(image, toImage, hints, text.glyphs, text.color))
            break;
    }
    if (textsDrawn == m_texts.size()) {
        writeBars(image, toImage, barsDrawn, m_bars.size(), textRows);
        if (m_shapes.isEmpty())
            return true;
        barsDrawn = m_bars.size();
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toImage);
    // A text that reached past its rows may lie under bars that were
    // written before it: then the image is drawn again from the start.
    return drawAfter(painter, barsDrawn, textsDrawn, textRows);
}

bool BarcodeSymbol::writeBars(QImage &image, const QTransform &toImage, qsizetype from, qsizetype to,
                              const Rows &rows) const
{
    if (from >= to)
        return true;
    const std::shared_ptr<const BarcodePixelWriter::Plan> plan = pixelPlan(
        PixelPlanKey{from, to, 0, 0, rows, toImage.m11(), toImage.m22(), toImage.dx(), toImage.dy(), image.size()});
    if (!plan)
        return false;
    BarcodePixelWriter::write(image, *plan, m_color);
    return true;
}

void BarcodeSymbol::drawBars(QPainter &painter, qsizetype from, qsizetype to, const Rows &rows) const
{
    if (from >= to || drawBarsOnPixels(painter, from, to, rows))
        return;
    // Only bars on pixels are ever kept to rows.
    Q_ASSERT(rows == Rows{});
    if (drawBarsAsCoverage(painter, from, to))
        return;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qsizetype i = from; i < to; ++i) {
        const Bar &bar = m_bars[i];
        path.addRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
    }
    painter.fillPath(path, m_color);
}

void BarcodeSymbol::drawOnPdf(QPainter &painter, qsizetype barsDrawn, qsizetype textsDrawn) const
{
    // Texts change only the pen, set back by hand rather than by restoring
    // a saved state: a state the painter goes back to is written into the
    // page again.
    const QPen pen = painter.pen();
    for (qsizetype i = textsDrawn; i < m_texts.size(); ++i) {
        const Text &text = m_texts[i];
        if (text.barsBefore > barsDrawn) {
            writePdfBars(painter, barsDrawn, text.barsBefore);
            barsDrawn = text.barsBefore;
        }
        painter.setPen(text.color);
        for (const QGlyphRun &run : text.glyphs)
            painter.drawGlyphRun(QPointF(), run);
        painter.setPen(pen);
    }
    writePdfBars(painter, barsDrawn, m_bars.size());
    if (!m_shapes.isEmpty())
        painter.fillPath(m_shapes, m_color);
}

void BarcodeSymbol::writePdfBars(QPainter &painter, qsizetype from, qsizetype to) const
{
    if (from >= to)
        return;
    // Rectangles in the page description, filled together in one go, their
    // edges in whole hundredths of a point: the page then holds short whole
    // numbers, much fewer bytes to write and compress.
    const auto unit = [](double points) { return std::round(points * kPdfUnitsPerPoint); };
    QVarLengthArray<QRectF, 512> rects;
    for (qsizetype i = from; i < to; ++i) {
        const Bar &bar = m_bars[i];
        rects.append(QRectF(QPointF(unit(bar.left), unit(bar.top)), QPointF(unit(bar.right), unit(bar.bottom))));
    }
    // The painter's state is set back by hand: saving and restoring it
    // copies all of it.
    const QTransform world = painter.worldTransform();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.scale(1 / kPdfUnitsPerPoint, 1 / kPdfUnitsPerPoint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRects(rects.constData(), int(rects.size()));
    painter.setWorldTransform(world);
    painter.setPen(pen);
    painter.setBrush(brush);
}

bool BarcodeSymbol::drawBarsOnPixels(QPainter &painter, qsizetype from, qsizetype to, const Rows &rows) const
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform toDevice = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || toDevice.type() > QTransform::TxScale)
        return false;
    if (QImage *image = BarcodePixelWriter::plainImage(painter, m_color))
        return writeBars(*image, toDevice, from, to, rows);
    QVarLengthArray<QRect, 512> rects;
    if (!pixelRects(PixelPlanKey{from, to, 0, 0, rows, toDevice.m11(), toDevice.m22(), toDevice.dx(), toDevice.dy(), {}},
                    rects))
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

bool BarcodeSymbol::drawBarsAsCoverage(QPainter &painter, qsizetype from, qsizetype to) const
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform toDevice = painter.deviceTransform();
    const QPaintDevice *device = painter.device();
    if (!engine || engine->type() != QPaintEngine::Raster || toDevice.type() > QTransform::TxScale || !device
        || !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    QVarLengthArray<QRectF, 512> rects;
    rects.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const Bar &bar = m_bars[i];
        rects.append(toDevice.mapRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom))));
    }
    const double ratio = std::max(1.0, device->devicePixelRatio());
    const QRect pixels(0, 0, int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)));
    const QRect area = BarcodeCoverage::area(rects.constData(), rects.size(), pixels);
    if (area.isEmpty())
        return true; // nothing of them lands on the device
    const QImage picture = BarcodeCoverage::picture(rects.constData(), rects.size(), m_color, area);
    if (picture.isNull())
        return false;
    painter.save();
    // The world transform that makes painter coordinates device pixels.
    const QTransform viewToDevice = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(viewToDevice.inverted());
    painter.drawImage(area.topLeft(), picture);
    painter.restore();
    return true;
}

std::shared_ptr<const BarcodePixelWriter::Plan> BarcodeSymbol::pixelPlan(const PixelPlanKey &key) const
{
    {
        QMutexLocker lock(&m_pixelPlans.mutex);
        for (const auto &[planKey, planned] : std::as_const(m_pixelPlans.plans)) {
            if (planKey == key)
                return planned;
        }
    }
    QVarLengthArray<QRect, 512> rects;
    if (!pixelRects(key, rects))
        return nullptr;
    auto plan = std::make_shared<const BarcodePixelWriter::Plan>(rects.constData(), rects.size(), key.imageSize);
    QMutexLocker lock(&m_pixelPlans.mutex);
    if (m_pixelPlans.plans.size() >= kMostPixelPlans)
        m_pixelPlans.plans.removeFirst();
    m_pixelPlans.plans.append({key, plan});
    return plan;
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
    // The bar's pixels as left, top, right, bottom; false when rounding
    // would change its widths too much: antialiasing keeps them.
    const auto place = [&](qsizetype i, int edges[4]) {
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
            return false;
        edges[0] = pixel(x1);
        edges[1] = pixel(y1);
        edges[2] = pixel(x2);
        edges[3] = pixel(y2);
        return true;
    };
    const auto append = [&rects](const int edges[4], int top, int bottom) {
        if (top < bottom)
            rects.append(QRect(edges[0], top, edges[2] - edges[0], bottom - top));
    };
    rects.reserve((key.insideTo - key.insideFrom) + (key.outsideTo - key.outsideFrom));
    int edges[4];
    for (qsizetype i = key.insideFrom; i < key.insideTo; ++i) {
        if (!place(i, edges))
            return false;
        append(edges, std::max(edges[1], key.rows.top), std::min(edges[3], key.rows.bottom));
    }
    for (qsizetype i = key.outsideFrom; i < key.outsideTo; ++i) {
        if (!place(i, edges))
            return false;
        append(edges, edges[1], std::min(edges[3], key.rows.top));
        append(edges, std::max(edges[1], key.rows.bottom), edges[3]);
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
