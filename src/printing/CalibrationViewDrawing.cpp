#include "CalibrationView.h"

#include "MyBezierPath.h"
#include "PrintingPanel.h"
#include "QarUtils.h"
#include "UserDefaults.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace CalibrationViewDrawing {
// The backdrop the label lies on.
QColor deskColor()
{
    return QarUtils::isDarkMode() ? QColor(0x3c, 0x3c, 0x3c) : QColor(0xd3, 0xd3, 0xd3);
}

// The stored bleeds, within what a print draws.
double storedBleeds()
{
    const double bleeds = UserDefaults::standardUserDefaults().doubleForKey(PrintingPanel::kBleedsKey);
    return std::isfinite(bleeds) ? std::clamp(bleeds, 0.0, 72.0) : 0.0;
}

// A pen with dashes given in points (Qt counts them in pen widths), its
// dashes ending where they end.
QPen dashedPen(const QColor &colour, double width, double dash, double gap)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    pen.setDashPattern({dash / width, gap / width});
    return pen;
}

// One ruler: a base line of half length margin about the centre with its
// ticks, standing up from a horizontal ruler, right of a vertical one. The
// inch style marks half inches and sixteenths; the metric style centimetres,
// half centimetres and millimetres.
void drawRuler(QPainter &painter, const QPointF &centre, bool horizontal, bool inch, double margin, double bigTick,
               const QColor &colour)
{
    QPainterPath path;
    const auto tick = [&](double at, double length) {
        if (horizontal) {
            path.moveTo(centre.x() + at, centre.y());
            path.lineTo(centre.x() + at, centre.y() - length);
        } else {
            path.moveTo(centre.x(), centre.y() - at);
            path.lineTo(centre.x() + length, centre.y() - at);
        }
    };
    if (horizontal) {
        path.moveTo(centre.x() - margin, centre.y());
        path.lineTo(centre.x() + margin, centre.y());
    } else {
        path.moveTo(centre.x(), centre.y() - margin);
        path.lineTo(centre.x(), centre.y() + margin);
    }
    const double big = inch ? margin : margin / 1.5;
    for (int i = -1; i <= 1; ++i)
        tick(i * big, bigTick);
    if (!inch) {
        for (int i = -3; i <= 3; ++i)
            tick(i * margin / 3, 6);
    }
    const int n = inch ? 16 : 30;
    for (int k = 0; k < n; ++k)
        tick((k - n / 2) * margin / (n / 2), 3);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 0.5));
    painter.drawPath(path);
    painter.restore();
}
} // namespace CalibrationViewDrawing

QColor CalibrationView::inkColor() const
{
    return QarUtils::isDarkMode() ? QColor(Qt::white) : QColor(Qt::black);
}

void CalibrationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw(painter);
}

void CalibrationView::draw(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillRect(bounds, CalibrationViewDrawing::deskColor());
    painter.setPen(QPen(QColor(Qt::gray), 1));
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    drawCropMarks(painter);
    drawImage(painter);
    drawTrimMarks(painter);
    drawOutlines(painter);
    drawHorizontalRuler(painter);
    drawVerticalRuler(painter);
    painter.restore();
}

void CalibrationView::drawCropMarks(QPainter &painter)
{
    if (mImage.isNull() || moutlinePath.isEmpty() || !mPanel || !mPanel->crop())
        return;
    const QRectF r = placedOutline().boundingRect();
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QLineF strokes[] = {{x - 5, y, x - 15, y},
                              {x, y - 5, x, y - 15},
                              {x + w, y - 5, x + w, y - 15},
                              {x + w + 5, y, x + w + 15, y},
                              {x + w + 5, y + h, x + w + 15, y + h},
                              {x + w, y + h + 5, x + w, y + h + 15},
                              {x, y + h + 5, x, y + h + 15},
                              {x - 5, y + h, x - 15, y + h}};
    painter.save();
    painter.setPen(QPen(inkColor(), 0.5));
    painter.drawLines(strokes, 8);
    painter.restore();
}

void CalibrationView::drawImage(QPainter &painter)
{
    if (mImage.isNull() || !mPosition)
        return;
    const double w = mPosition->getWidth();
    const double h = mPosition->getHeight();
    // A label without size has nothing to show the design in.
    if (!(w > 0) || !(h > 0))
        return;
    const bool paper = !mPanel || mPanel->destination() == PrintingPanel::kPaper;
    const double bleeds = paper ? CalibrationViewDrawing::storedBleeds() : 0.0;
    const auto grown = mPosition->getBezierPathWithBleeds(float(bleeds));
    if (!grown || !grown->path())
        return;
    const QPainterPath clip = grown->path()->toPainterPath().translated(mOffset);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillPath(clip, Qt::white);
    painter.setOpacity(0.5);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRectF target(mOffset.x() - kImageMargin, mOffset.y() - kImageMargin, w + 2 * kImageMargin,
                        h + 2 * kImageMargin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, mImage);
    painter.restore();
}

void CalibrationView::drawTrimMarks(QPainter &)
{
    // The outline shows the trim line: it turns red while trim marks are on.
}

void CalibrationView::drawOutlines(QPainter &painter)
{
    if (moutlinePath.isEmpty())
        return;
    using namespace CalibrationViewDrawing;
    const bool trimMarks = mPanel && mPanel->trim();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(trimMarks ? dashedPen(Qt::red, 0.8, 3, 3) : QPen(QColor(Qt::gray), 0.3));
    painter.drawPath(placedOutline());
    const double margin = rulerMargin();
    const QRectF outline = moutlinePath.boundingRect();
    const double bw = width(), bh = height();
    painter.setPen(dashedPen(inkColor(), 0.5, 6, 3));
    if (outline.width() > bw - 2 * margin && mCurvedH)
        painter.drawLine(QPointF(margin, mOffset.y()), QPointF(bw - margin, mOffset.y()));
    if (outline.height() > bh - 2 * margin && mCurvedV)
        painter.drawLine(QPointF(mOffset.x(), margin), QPointF(mOffset.x(), bh - margin));
    painter.restore();
}

// The horizontal ruler stays at the label's first left edge; it goes down
// and up with the label, except under a round label taller than the view.
void CalibrationView::drawHorizontalRuler(QPainter &painter)
{
    const double margin = rulerMargin();
    const double bh = height();
    const bool tallRound = moutlinePath.boundingRect().height() > bh - 2 * margin && mCurvedV;
    const double v = tallRound ? mOffsetOriginal.y() : mOffset.y();
    const QPointF centre(mOffsetOriginal.x(), bh / 2 + v - mOffsetOriginal.y());
    const bool inch = !mPanel || mPanel->measure() != PrintingPanel::kCentimetres;
    CalibrationViewDrawing::drawRuler(painter, centre, true, inch, margin, 9, inkColor());
}

// The vertical ruler stays at the label's first top edge; it goes right and
// left with the label, except under a round label wider than the view.
void CalibrationView::drawVerticalRuler(QPainter &painter)
{
    const double margin = rulerMargin();
    const double bw = width();
    const bool wideRound = moutlinePath.boundingRect().width() > bw - 2 * margin && mCurvedH;
    const double u = wideRound ? mOffsetOriginal.x() : mOffset.x();
    const QPointF centre(bw / 2 + u - mOffsetOriginal.x(), mOffsetOriginal.y());
    const bool inch = !mPanel || mPanel->measure() != PrintingPanel::kCentimetres;
    CalibrationViewDrawing::drawRuler(painter, centre, false, inch, margin, 8, inkColor());
}
