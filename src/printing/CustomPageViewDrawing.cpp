/*
 * Paints the page and offers its marks and rulers as separate static calls. A paint event goes to
 * drawPage, which leaves at once without a product or a paper, shows a stored picture in snapshot
 * mode, and otherwise sets zoom and origin, fills paper and shifted page, and draws the positions
 * with the selected one on top. Marks, position drawing and labels take no painter; they find it
 * through the current graphics context, so drawPage has to make one current before it calls them.
 * Rulers come last, after the offset shift and its clip are undone.
 */
#include "CustomPageView.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "Measuring.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "MyImage.h"
#include "PageFormat.h"
#include "QarUtils.h"
#include "UserDefaults.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace CustomPageViewDrawing {
QColor toQColor(const MyColor &color)
{
    return color.color();
}

// Null when no context is current; the marks and the rulers without a painter argument then draw
// nothing.
QPainter *currentPainter()
{
    GraphicsContext *context = GraphicsContext::currentContext();
    return context ? context->painter() : nullptr;
}

QColor rulerColor()
{
    return QarUtils::isDarkMode() ? Qt::white : Qt::black;
}

// One ruler: a base line of half length e about the centre and its ticks,
// drawn across the line (up for a horizontal ruler, right for a vertical).
// The inch style marks half inches and eighths of an inch; the metric style
// centimetres, half centimetres and millimetres (28.35 points a
// centimetre).
void drawRuler(QPainter &painter, const QPointF &centre, bool horizontal, float bigTick, const QColor &color)
{
    // The style is read from the user defaults on each call, so a changed setting shows at the
    // next repaint.
    const bool inch = CustomPageView::rulerIsInch();
    constexpr double kCentimetre = 72 / 2.54;
    // Half the length of the base line: 36 points gives a 72-point line, one inch; the metric line
    // is 3 centimetres long, about 85 points.
    const double e = inch ? 36 : 3 * kCentimetre / 2;
    QPainterPath path;
    // Adds one tick at a signed distance from the centre. Ticks of different lengths may fall on
    // the same place: they all start on the base line, so the longer one covers the shorter.
    const auto tick = [&](double at, double length) {
        if (horizontal) {
            path.moveTo(centre.x() + at, centre.y());
            path.lineTo(centre.x() + at, centre.y() - length);
        } else {
            path.moveTo(centre.x(), centre.y() + at);
            path.lineTo(centre.x() + length, centre.y() + at);
        }
    };
    if (horizontal) {
        path.moveTo(centre.x() - e, centre.y());
        path.lineTo(centre.x() + e, centre.y());
    } else {
        path.moveTo(centre.x(), centre.y() - e);
        path.lineTo(centre.x(), centre.y() + e);
    }
    if (inch) {
        for (double at : {-e, 0.0, e})
            tick(at, bigTick);
        // Sixteen short ticks from -36 to 31.5 in steps of 4.5 points. The loop stops before 36
        // because a big tick already closes that end.
        for (int k = -8; k <= 7; ++k)
            tick(k * 4.5, 3);
    } else {
        for (double at : {-kCentimetre, 0.0, kCentimetre})
            tick(at, bigTick);
        for (int k = -3; k <= 3; ++k)
            tick(k * kCentimetre / 2, 6);
        // Millimetre ticks run from -1.5 to 1.4 centimetres; the end at 1.5 has its 6-point tick
        // from the loop above.
        for (int k = -15; k <= 14; ++k)
            tick(k * kCentimetre / 10, 3);
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 0.5));
    painter.drawPath(path);
    painter.restore();
}

void drawRuler(const QPointF &centre, bool horizontal, float bigTick)
{
    if (QPainter *painter = currentPainter())
        drawRuler(*painter, centre, horizontal, bigTick, rulerColor());
}
} // namespace CustomPageViewDrawing

void CustomPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawPage(painter);
}

void CustomPageView::drawPage(QPainter &painter)
{
    using namespace CustomPageViewDrawing;
    LabelElement *product = labelElement();
    const PageFormat *paper = getPageFormat();
    if (!product || !paper)
        return;
    // In snapshot mode the page is rendered into an image once and later paints only copy that
    // image, so model changes do not show meanwhile.
    if (m_stopDraw) {
        if (!m_drawImage) {
            // The page once, as it is now; shown until snapshot mode ends.
            QImage snapshot(size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it must be cleared before the page, which
            // does not cover the whole view, is drawn into it.
            snapshot.fill(Qt::transparent);
            {
                QPainter into(&snapshot);
                // The flag is off during the nested call so that it takes the normal drawing path;
                // left on, drawPage would call itself without end. It is set again right after, or
                // snapshot mode would be over.
                m_stopDraw = false;
                drawPage(into);
                m_stopDraw = true;
            }
            m_drawImage = std::make_shared<MyImage>(snapshot);
        }
        painter.drawImage(QPoint(0, 0), m_drawImage->image());
        return;
    }

    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const bool cropMarks = defaults.boolForKey(QStringLiteral("CropMarks"));
    const bool trimMarks = defaults.boolForKey(QStringLiteral("TrimMarks"));
    const QPointF offsets = printOffsets();
    double bleeds = defaults.doubleForKey(QStringLiteral("Printing Bleeds"));
    // NaN would pass through std::clamp unchanged, so a value that is not finite becomes 0 first.
    // The rest is held to 0 to 72 points: -3 gives 0 and 100 gives 72.
    bleeds = std::isfinite(bleeds) ? std::clamp(bleeds, 0.0, 72.0) : 0.0;
    product->setPreviewZoom(m_zoomValue);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_zoomValue, m_zoomValue);
    // Together with the scale this maps a page point p to (p - top left) * zoom, the inverse of
    // toPage. With the top left at (-20, -20) and zoom 2, the paper's corner (0, 0) lands at view
    // point (40, 40).
    painter.translate(-m_bounds.topLeft());
    const QRectF frame = paper->getFrame();
    {
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        GraphicsContextScope scope(&context);
        painter.save();
        // The grey paper stays in place while the page on it moves with the offsets: an offset of
        // 10 points to the right leaves a grey strip 10 points wide at the left.
        painter.fillRect(frame, QColor(0xd3, 0xd3, 0xd3));
        painter.translate(offsets);
        painter.fillRect(frame, QarUtils::isDarkMode() ? QColor(180, 180, 180) : QColor(Qt::white));
        // Set after the translation, so the clip moves with the page and cuts off whatever
        // positions, bleeds or marks reach beyond its shifted edges.
        painter.setClipRect(frame, Qt::IntersectClip);
        const auto positions = getDesignElements();
        for (const auto &position : positions)
            drawOnePosition(position.get(), cropMarks, trimMarks, float(bleeds));
        // Drawn a second time so that the selected position lies above neighbours that overlap it,
        // then its mark and guides above that.
        if (DesignElement *selected = selectedDesignElement()) {
            drawOnePosition(selected, cropMarks, trimMarks, float(bleeds));
            drawSelectionMark(painter, *selected);
            drawGudes(painter);
        }
        painter.restore();
        // Outside the saved state, so the rulers stay on the unshifted paper and the half of each
        // that lies beyond the paper's edge is not clipped.
        drawCalibrationRulers(frame);
    }
    painter.restore();
}

void CustomPageView::drawSelectionMark(QPainter &painter, const DesignElement &position) const
{
    // The design printed there covers the shape's own outline: the
    // selected position gets a band in the highlight colour along its
    // edges, on a light edging so that it shows on any design.
    const auto outline = position.getBezierPathWithBleeds(0);
    if (!outline || !outline->path())
        return;
    const QPainterPath edges = outline->path()->toPainterPath();
    // Pen widths are divided by the zoom to stay the same on screen: at zoom 0.5 the 3-unit band
    // is 6 points wide on the page. The white pen is 5 wide, which leaves 1 visible on either side
    // of the band.
    const double zoom = m_zoomValue > 0 ? m_zoomValue : 1;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Qt::white), 5 / zoom));
    painter.drawPath(edges);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3 / zoom));
    painter.drawPath(edges);
    painter.restore();
}

void CustomPageView::drawOnePosition(DesignElement *position, bool cropMarks, bool trimMarks, float bleeds)
{
    position->drawWithPreview(bleeds, 1);
    if (!cropMarks && !trimMarks)
        return;
    // The marks follow the outline without bleeds, whatever bleed the design was drawn with.
    const auto outline = position->getBezierPathWithBleeds(0);
    if (!outline)
        return;
    if (cropMarks)
        drawCropMarks(*outline, MyColor::blackColor());
    if (trimMarks)
        drawTrimMarks(*outline, MyColor::blueColor());
}

void CustomPageView::drawCropMarks(const MyBezierPath &path, const MyColor &color)
{
    QPainter *painter = CustomPageViewDrawing::currentPainter();
    if (!painter)
        return;
    const QRectF r = path.bounds();
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Two strokes at each corner, 10 points long and starting 5 points outside the bounds. For
    // bounds at (100, 50) the top left corner gets (95, 50) to (85, 50) and (100, 45) to (100,
    // 35).
    const QLineF strokes[] = {{x - 5, y, x - 15, y},         {x, y - 5, x, y - 15},
                              {x + w, y - 5, x + w, y - 15}, {x + w + 5, y, x + w + 15, y},
                              {x + w + 5, y + h, x + w + 15, y + h}, {x + w, y + h + 5, x + w, y + h + 15},
                              {x, y + h + 5, x, y + h + 15}, {x - 5, y + h, x - 15, y + h}};
    painter->save();
    painter->setPen(QPen(CustomPageViewDrawing::toQColor(color), 0.4));
    painter->drawLines(strokes, 8);
    painter->restore();
}

void CustomPageView::drawTrimMarks(const MyBezierPath &path, const MyColor &color)
{
    QPainter *painter = CustomPageViewDrawing::currentPainter();
    if (!painter || !path.path())
        return;
    const QPainterPath outline = path.path()->toPainterPath();
    painter->save();
    painter->setBrush(Qt::NoBrush);
    for (const QColor &stroke : {QColor(Qt::white), CustomPageViewDrawing::toQColor(color)}) {
        // The flat cap keeps the dashes at their exact length; a square cap would lengthen each
        // one and narrow the gaps.
        QPen pen(stroke, 1, Qt::SolidLine, Qt::FlatCap);
        // Dashes of 4 and gaps of 6 points (Qt counts them in pen widths).
        pen.setDashPattern({4, 6});
        painter->setPen(pen);
        painter->drawPath(outline);
    }
    painter->restore();
}

void CustomPageView::drawHorizontalRuler(const QRectF &rect)
{
    // Centred on the middle of the rectangle's left edge, so half of the ruler lies to the left of
    // it.
    CustomPageViewDrawing::drawRuler(QPointF(rect.x(), rect.y() + rect.height() / 2), true, 9);
}

void CustomPageView::drawVerticalRuler(const QRectF &rect)
{
    // Centred on the middle of the top edge, with half of the ruler above it.
    CustomPageViewDrawing::drawRuler(QPointF(rect.x() + rect.width() / 2, rect.y()), false, 8);
}

void CustomPageView::drawCalibrationRulers(const QRectF &rect)
{
    drawHorizontalRuler(rect);
    drawVerticalRuler(rect);
}

void CustomPageView::drawCalibrationRulers(QPainter &painter, const QRectF &rect, const QColor &color)
{
    CustomPageViewDrawing::drawRuler(painter, QPointF(rect.x(), rect.y() + rect.height() / 2), true, 9, color);
    CustomPageViewDrawing::drawRuler(painter, QPointF(rect.x() + rect.width() / 2, rect.y()), false, 8, color);
}

bool CustomPageView::rulerIsInch()
{
    const QString measure = UserDefaults::standardUserDefaults().stringForKey(kMeasureKey);
    return measure.isEmpty() || measure == kMeasureInch;
}

void CustomPageView::drawGudes(QPainter &painter)
{
    DesignElement *selected = selectedDesignElement();
    const PageFormat *paper = getPageFormat();
    // The guides and margin labels belong to layout editing; outside edit mode a selected position
    // shows only its selection mark.
    if (!m_editMode || !selected || !paper)
        return;
    const QRectF f = selected->getFrameT();
    const double pw = paper->getWidth();
    const double ph = paper->getHeight();
    const double z = m_zoomValue;
    const MyColor color = MyColor::colorWithDeviceRed(0.243f, 0.22f, 0.525f, 1);
    QPen pen(CustomPageViewDrawing::toQColor(color), 1 / z, Qt::SolidLine, Qt::FlatCap);
    pen.setDashPattern({7, 3});
    painter.save();
    painter.setPen(pen);
    const double cx = f.x() + f.width() / 2;
    const double cy = f.y() + f.height() / 2;
    // The guides run from the page's top and left edges to the position's frame, each along the
    // frame's centre line, and so show the two distances the labels name.
    painter.drawLine(QPointF(cx, 0), QPointF(cx, f.y()));
    painter.drawLine(QPointF(0, cy), QPointF(f.x(), cy));
    painter.restore();
    const auto label = [&](float value) {
        return QStringLiteral(" %1 %2").arg(Measuring::Point2Unit(m_Units, value), 0, 'f', 2).arg(m_Units);
    };
    // Pulls a label that starts beyond the right or bottom edge back onto the page. The 40 and 15
    // are screen sizes: with a width of 612 and zoom 0.5, an x of 650 becomes 612 - 80 = 532.
    const auto place = [&](double x, double y) {
        if (x > pw)
            x = pw - 40 / z;
        if (y > ph)
            y = ph - 15 / z;
        return QPointF(x, y);
    };
    // Each label sits near the middle of its guide. At zoom 1, a frame at (100, 60) of size 200 by
    // 100 puts the top margin at (200, 30) and the left margin at (10, 95).
    QarUtils::drawStringSizeColor(label(selected->getTopMargin()),
                                  place(std::max(0.0, cx), std::max(0.0, f.y() / 2)), float(12 / z), color);
    QarUtils::drawStringSizeColor(label(selected->getLeftMargin()),
                                  place(std::max(0.0, f.x() / 2 - 40 / z), std::max(0.0, cy - 15 / z)),
                                  float(12 / z), color);
}
