/*
 * Lays out and paints a scroll bar that consists of a slot and a knob only. subControlRect() works
 * out the geometry from the option's range, page step and position, and drawKnob() asks it for the
 * knob's place, so drawing and layout agree. drawComplexControl() paints the slot and then the
 * knob. Both knobColor() and drawKnobSlot() are virtual, which lets a subclass change the look
 * without touching the layout. Controls other than scroll bars go to the base style.
 */
#include "NewCustomScroller.h"

#include "QarUtils.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kThinKnobInset = 4;
} // namespace

NewCustomScroller::NewCustomScroller() = default;

float NewCustomScroller::knobProportion(const QStyleOptionSlider *option)
{
    // Widened to 64 bits first, so that the difference of two extreme ints cannot overflow.
    const qint64 range = qint64(option->maximum) - option->minimum;
    if (range <= 0)
        return 1;
    // With a range of 300 and a page step of 100 the share is 100 / 400 = 0.25.
    return float(double(option->pageStep) / double(range + option->pageStep));
}

bool NewCustomScroller::isVertical(const QStyleOptionSlider *option)
{
    return option->orientation == Qt::Vertical;
}

QColor NewCustomScroller::knobColor() const
{
    // White at 0.3 on the dark appearance; its dark twin on the light one.
    return QarUtils::isDarkMode() ? QColor::fromRgbF(1, 1, 1, 0.3f) : QColor::fromRgbF(0, 0, 0, 0.3f);
}

void NewCustomScroller::drawKnobSlot(QPainter *, const QRect &) const
{
}

void NewCustomScroller::drawKnob(QPainter *painter, const QStyleOptionSlider *option, const QWidget *widget) const
{
    const QRectF knob = QRectF(subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget))
                            .adjusted(kThinKnobInset, kThinKnobInset, -kThinKnobInset, -kThinKnobInset);
    // The insets take 8 off each dimension: a bar 14 thick leaves a knob 6 thick with end radius
    // 3, and a rectangle of 8 or less leaves nothing to draw.
    if (knob.width() <= 0 || knob.height() <= 0)
        return;
    const qreal radius = (isVertical(option) ? knob.width() : knob.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(knobColor());
    painter->drawRoundedRect(knob, radius, radius);
    painter->restore();
}

void NewCustomScroller::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                           QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        ScrollerProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    drawKnobSlot(painter, bar->rect);
    // When everything fits there is nothing to scroll, so the slot stays empty.
    if (knobProportion(bar) < 1)
        drawKnob(painter, bar, widget);
}

QRect NewCustomScroller::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                        const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return ScrollerProxyStyle::subControlRect(control, option, part, widget);
    // No arrows: the knob travels the whole length.
    const QRect bounds = bar->rect;
    const bool vertical = isVertical(bar);
    const int length = vertical ? bounds.height() : bounds.width();
    const float proportion = knobProportion(bar);
    int knobLength = proportion >= 1 ? length : int(std::lround(proportion * length));
    // The lower bound shrinks with a bar shorter than 20, because std::clamp needs its bounds in
    // order. On a length of 200, a share of 0.05 gives 10, which is raised to 20.
    knobLength = std::clamp(knobLength, std::min(kMinimumKnobLength, length), std::max(length, 0));
    // The position is mapped onto the length the knob leaves free: with length 200, knob 50 and
    // position 150 of 0 to 300, the start is 75.
    const int start = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      std::max(length - knobLength, 0), bar->upsideDown);
    auto along = [&](int from, int size) {
        return vertical ? QRect(bounds.x(), bounds.y() + from, bounds.width(), size)
                        : QRect(bounds.x() + from, bounds.y(), size, bounds.height());
    };
    switch (part) {
    case SC_ScrollBarSlider:
        return along(start, knobLength);
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        // What remains after the knob: in the same example 200 - 75 - 50 = 75.
        return along(start + knobLength, length - start - knobLength);
    case SC_ScrollBarGroove:
        return bounds;
    default:
        return QRect();
    }
}

int NewCustomScroller::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollBarExtent)
        return kThickness;
    // The same minimum that subControlRect() applies, so both answers agree.
    if (metric == PM_ScrollBarSliderMin)
        return kMinimumKnobLength;
    return ScrollerProxyStyle::pixelMetric(metric, option, widget);
}
