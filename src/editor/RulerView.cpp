/*
 * Draws a ruler strip beside the canvas and turns a drag out of it into a new guide. Marks are
 * computed afresh on each call: unit() and pixelsPerPoint() give the scale, zeroPosition() the
 * start, and marksFor() turns these into positions, which labels() and paintEvent() both read. A
 * press asks the canvas's tool to begin a guide; later moves and the release are sent on to the
 * canvas until m_draggingGuide is cleared.
 */
#include "RulerView.h"

#include "DesignItem.h"
#include "DocPref.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "Measuring.h"
#include "ToolInterface.h"
#include "workView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Both gaps are in ruler pixels, so the spacing on screen stays readable at any zoom.
constexpr double kMinLabelGap = 40;
constexpr double kMinTickGap = 4;

double along(const QPointF &point, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? point.x() : point.y();
}
} // namespace

RulerView::RulerView(Qt::Orientation orientation, workView *canvas, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_canvas(canvas)
{
    // Qt then leaves the background unerased, so paintEvent() must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize RulerView::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100);
}

void RulerView::setOriginOffset(double offset)
{
    // zeroPosition() does not use this offset; it reads the canvas position directly. What changes
    // the drawing here is the repaint.
    m_originOffset = offset;
    update();
}

qint32 RulerView::unit() const
{
    const DesignItem *item = m_canvas ? m_canvas->curDesignItem() : nullptr;
    // A zero code means the item's unit name was not recognised, and the preference decides
    // instead.
    if (item && !item->getUnits().isEmpty())
        if (const qint32 code = Measuring().getUnit(item->getUnits()))
            return code;
    const qint32 code = DocPref::getDocPref()->units();
    // A preference outside the range Points to Picas counts as Points.
    return code >= Measuring::Points && code <= Measuring::Picas ? code : qint32(Measuring::Points);
}

double RulerView::pixelsPerPoint() const
{
    if (!m_canvas)
        return 1;
    const QRectF bounds = m_canvas->bounds();
    const double extent = m_orientation == Qt::Horizontal ? bounds.width() : bounds.height();
    const double pixels = m_orientation == Qt::Horizontal ? m_canvas->width() : m_canvas->height();
    // A canvas 1200 pixels wide showing bounds 600 wide gives 2. An empty extent or canvas gives
    // 1, which avoids a division by zero and a scale of nothing.
    return extent > 0 && pixels > 0 ? pixels / extent : 1;
}

double RulerView::zeroPosition() const
{
    if (!m_canvas)
        return 0;
    const DesignItem *item = m_canvas->curDesignItem();
    const QPointF origin = item ? item->getRulerZerro() : QPointF();
    // The canvas sits in the clip view at its scroll offset; the ruler spans
    // the clip view.
    return along(m_canvas->widgetPoint(origin) + QPointF(m_canvas->pos()), m_orientation);
}

QList<RulerView::Mark> RulerView::marksFor(double zeroPos, double pixelsPerUnit, double length)
{
    QList<Mark> marks;
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(pixelsPerUnit > 0) || !(length > 0))
        return marks;
    // The labelled step: 1, 2 or 5 times a power of ten units.
    double step = std::pow(10.0, std::floor(std::log10(kMinLabelGap / pixelsPerUnit)));
    // At 2 pixels per unit, 40 / 2 = 20 rounds down to the power 10. Factor 1 gives 20 pixels, too
    // few; factor 2 gives 40, so the step becomes 20 units.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (step * factor * pixelsPerUnit >= kMinLabelGap) {
            step *= factor;
            break;
        }
    }
    int ticks = 10;
    // Thins the ticks from 10 to 5, 2 and then 1, all divisors of ten. With the step of 20 at 2
    // pixels per unit, ten ticks lie 20 / 10 * 2 = 4 pixels apart and stay.
    while (ticks > 1 && step / ticks * pixelsPerUnit < kMinTickGap)
        ticks = ticks == 10 ? 5 : ticks == 5 ? 2 : 1;
    const double tick = step / ticks;
    // Rounds outwards, so the end indexes may lie just off the ruler. With zeroPos 30, 2 pixels
    // per unit and a tick of 2, the first index is floor(-7.5) = -8, at pixel -2; the range check
    // in the loop drops it.
    const long long first = (long long)std::floor(-zeroPos / pixelsPerUnit / tick);
    const long long last = (long long)std::ceil((length - zeroPos) / pixelsPerUnit / tick);
    // Positions come from a whole index rather than a running sum, so rounding errors do not build
    // up and i % ticks finds the labelled marks exactly, also for negative i.
    for (long long i = first; i <= last; ++i) {
        const double pos = zeroPos + double(i) * tick * pixelsPerUnit;
        if (pos < 0 || pos > length)
            continue;
        marks.append({pos, double(i) * tick, i % ticks == 0});
    }
    return marks;
}

QList<RulerView::Mark> RulerView::marks() const
{
    // Pixels per point times points per unit.
    const double pixelsPerUnit = pixelsPerPoint() * Measuring::Unit2Point(unit(), 1.0f);
    const double length = m_orientation == Qt::Horizontal ? width() : height();
    return marksFor(zeroPosition(), pixelsPerUnit, length);
}

QFont RulerView::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(9);
    return font;
}

QList<RulerView::Label> RulerView::labels() const
{
    QList<Label> labels;
    const QFontMetricsF metrics(labelFont());
    const bool horizontal = m_orientation == Qt::Horizontal;
    const QRectF ruler{QPointF(), QSizeF(size())};
    for (const Mark &mark : marks()) {
        if (!mark.major)
            continue;
        // Values before the origin are shown without a minus sign.
        const QString text = QString::number(std::abs(mark.value), 'g', 6);
        // The same rounding as in paintEvent(), so the label keeps its distance from the line as
        // drawn.
        const double p = std::floor(mark.pos) + 0.5;
        const double textWidth = metrics.horizontalAdvance(text);
        const double textHeight = metrics.height();
        // Beside the mark: right of it on the top ruler, above it on the left one.
        const QRectF rect = horizontal ? QRectF(p + 2, 0, textWidth, textHeight)
                                       : QRectF(0, p - 2 - textWidth, textHeight, textWidth);
        if (ruler.contains(rect))
            labels.append({text, rect});
    }
    return labels;
}

void RulerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    const bool horizontal = m_orientation == Qt::Horizontal;
    painter.fillRect(rect(), colours.color(QPalette::Window));
    const QColor ink = colours.color(QPalette::WindowText);
    painter.setPen(colours.color(QPalette::Mid));
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());

    const int thick = kThickness;
    painter.setPen(ink);
    for (const Mark &mark : marks()) {
        // With a thickness of 20, labelled marks are 12 pixels long and the others 5, growing from
        // the edge at the canvas.
        const double length = mark.major ? thick * 0.6 : thick * 0.25;
        const double p = std::floor(mark.pos) + 0.5;
        if (horizontal)
            painter.drawLine(QPointF(p, thick - length), QPointF(p, thick));
        else
            painter.drawLine(QPointF(thick - length, p), QPointF(thick, p));
    }
    painter.setFont(labelFont());
    for (const Label &label : labels()) {
        if (horizontal) {
            painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop, label.text);
        } else {
            // Read from the bottom up, the text's top towards the ruler's outer edge.
            painter.save();
            // The origin moves to the label's bottom left corner before the turn, so the text runs
            // upwards from there. The turned rectangle therefore swaps width and height.
            painter.translate(label.rect.left(), label.rect.bottom());
            painter.rotate(-90);
            painter.drawText(QRectF(0, 0, label.rect.height(), label.rect.width()), Qt::AlignLeft | Qt::AlignTop,
                             label.text);
            painter.restore();
        }
    }

    // The guides of this ruler's axis: vertical guides on the horizontal
    // ruler, horizontal ones on the vertical ruler.
    const DesignItem *item = m_canvas ? m_canvas->curDesignItem() : nullptr;
    const Guide *guides = item ? item->getGuide() : nullptr;
    if (!guides)
        return;
    const qint32 type = horizontal ? GuideAttr::kVertical : GuideAttr::kHorizontal;
    // The same scroll shift as in zeroPosition(), which keeps guide markers in line with the
    // marks.
    const double offset = along(QPointF(m_canvas->pos()), m_orientation);
    for (const GuideAttr::Ptr &guide : guides->getGuideLines()) {
        if (!guide || guide->type() != type || guide->pos() == GuideAttr::kNotPlaced)
            continue;
        const QPointF at = m_canvas->widgetPoint(horizontal ? QPointF(guide->pos(), 0) : QPointF(0, guide->pos()));
        const double p = along(at, m_orientation) + offset;
        const QColor colour = guide->locked() ? QColor(Qt::darkGray) : QColor(Qt::cyan).darker(120);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        QPolygonF marker;
        if (horizontal)
            marker << QPointF(p - 4, thick - 6) << QPointF(p + 4, thick - 6) << QPointF(p, thick);
        else
            marker << QPointF(thick - 6, p - 4) << QPointF(thick - 6, p + 4) << QPointF(thick, p);
        painter.drawPolygon(marker);
    }
}

void RulerView::mousePressEvent(QMouseEvent *event)
{
    ToolInterface *tool = m_canvas ? m_canvas->tool() : nullptr;
    // Past this check m_canvas is not null, and the move and release handlers rely on that while
    // m_draggingGuide is set.
    if (event->button() != Qt::LeftButton || !tool || !m_canvas->curDesignItem())
        return QWidget::mousePressEvent(event);
    m_draggingGuide = true;
    // The new guide runs parallel to this ruler, so its marker appears on the other ruler, not
    // this one.
    tool->beginGuideDrag(m_orientation == Qt::Horizontal ? GuideAttr::kHorizontal : GuideAttr::kVertical);
}

void RulerView::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the widget that was pressed, even when the pointer is over the
    // canvas, so the canvas sees the drag only if it is forwarded.
    if (!m_draggingGuide)
        return QWidget::mouseMoveEvent(event);
    // The canvas turns the point into design coordinates and hands it on.
    QMouseEvent moved(QEvent::MouseMove, m_canvas->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                      Qt::NoButton, event->buttons(), event->modifiers());
    QApplication::sendEvent(m_canvas, &moved);
}

void RulerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_draggingGuide)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the release is sent, so the ruler is already out of the drag while the canvas
    // handles it.
    m_draggingGuide = false;
    QMouseEvent released(QEvent::MouseButtonRelease, m_canvas->mapFromGlobal(event->globalPosition()),
                         event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(m_canvas, &released);
    update();
}
