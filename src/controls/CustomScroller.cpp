/*
 * A scroll bar style whose geometry comes from one method, rectForPart, fed by the sizes of the
 * control images. Qt asks subControlRect for the areas the pointer can hit and drawComplexControl
 * for the picture; both use those rectangles, so what is seen and what is hit agree. The layout is
 * worked out upright and transposed for a lying bar. Rectangles count from the scroller's own
 * corner, and the callers add the origin of option->rect.
 */
#include "CustomScroller.h"

#include "ControlImages.h"
#include "QarUtils.h"
#include "drawThreePartImage.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {
// The images of one direction, in the order of the roles.
struct ScrollerImages {
    QString slotStart, slotMiddle, slotEnd;
    QString knobStart, knobMiddle, knobEnd;
    QString decrement, decrementPressed, increment, incrementPressed;
};

const ScrollerImages &scrollerImages(bool vertical)
{
    // Both tables are filled by position, so their names must keep the order of the fields in
    // ScrollerImages.
    static const ScrollerImages upright{"srcl_top", "scrl_mid", "scrl_bot", "knob_top", "knob_mid", "knob_bot",
                                        "btn_down", "btn_down_on", "btn_up", "btn_up_on"};
    static const ScrollerImages lying{"up_round_side", "middle_round_side", "down_round_side", "down_slider_part",
                                      "middle_slider_part", "up_slider_part", "off_pointer_up", "on_pointer_up",
                                      "off_pointer_down", "on_pointer_down"};
    return vertical ? upright : lying;
}

qreal imageWidth(const QString &name)
{
    return ControlImages::sizeOf(name).width();
}

qreal imageHeight(const QString &name)
{
    return ControlImages::sizeOf(name).height();
}

bool uprightBar(const QStyleOptionSlider *option)
{
    return option->orientation == Qt::Vertical;
}

// Exchanges x and y, width and height: a lying scroller's rectangles are an
// upright one's with the axes exchanged.
QRectF transposed(const QRectF &rect)
{
    // Applying it twice gives the rectangle back: (10, 0, 20, 5) becomes (0, 10, 5, 20) and
    // returns.
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

// The knob is drawn 5 after the start of its share of the slot and 6 shorter, so it ends 1 before
// that share does. track() relies on the same two numbers.
constexpr qreal kKnobStartGap = 5;
constexpr qreal kKnobShortening = 6;
} // namespace

CustomScroller::CustomScroller() = default;

qreal CustomScroller::scrollerWidth()
{
    return imageWidth(QStringLiteral("scrl_mid"));
}

qreal CustomScroller::minKnobHeight()
{
    const ScrollerImages &images = scrollerImages(true);
    return imageHeight(images.knobStart) + imageHeight(images.knobMiddle) + imageHeight(images.knobEnd) + kKnobSlack;
}

qreal CustomScroller::minKnobWidth()
{
    const ScrollerImages &images = scrollerImages(false);
    return imageWidth(images.knobStart) + imageWidth(images.knobMiddle) + imageWidth(images.knobEnd) + kKnobSlack;
}

float CustomScroller::knobProportion(const QStyleOptionSlider *option)
{
    // Widened to 64 bits first, as the difference of two ints can overflow an int.
    const qint64 range = qint64(option->maximum) - option->minimum;
    if (range <= 0)
        return 1;
    // The whole document is the range plus one page: a range of 300 with a page of 100 gives 100 /
    // 400 = 0.25.
    return float(double(option->pageStep) / double(range + option->pageStep));
}

float CustomScroller::floatValue(const QStyleOptionSlider *option)
{
    const qint64 range = qint64(option->maximum) - option->minimum;
    if (range <= 0)
        return 0;
    // Position 75 in a range from 0 to 300 gives 0.25. The slider position is used rather than the
    // value, so the knob follows a drag even when the value is updated only on release.
    return std::clamp(float(double(qint64(option->sliderPosition) - option->minimum) / double(range)), 0.0f, 1.0f);
}

QColor CustomScroller::backgroundColor()
{
    return QarUtils::isDarkMode() ? QColor::fromRgbF(0.3f, 0.3f, 0.3f) : QColor::fromRgbF(0.92f, 0.92f, 0.92f);
}

QRectF CustomScroller::rectForPart(int part, const QStyleOptionSlider *option) const
{
    const bool vertical = uprightBar(option);
    const ScrollerImages &images = scrollerImages(vertical);
    // Worked out for an upright scroller; a lying one exchanges the axes.
    const QSizeF size = vertical ? QSizeF(option->rect.size()) : QSizeF(option->rect.size()).transposed();
    const qreal W = size.width(), H = size.height();
    // The images are not transposed, just the layout, so these pick the image side that runs along
    // the scroller and the one across it.
    auto length = [vertical](const QString &name) { return vertical ? imageHeight(name) : imageWidth(name); };
    auto thickness = [vertical](const QString &name) { return vertical ? imageWidth(name) : imageHeight(name); };
    auto oriented = [vertical](const QRectF &rect) { return vertical ? rect : transposed(rect); };
    const qreal decrement = length(images.decrement);
    const qreal increment = length(images.increment);

    // With H = 200 and arrows 20 long, arrows together put the slot at 0 to 160, the increment
    // arrow at 160 to 180 and the decrement arrow at 180 to 200. Apart, the increment arrow takes
    // 0 to 20 and the slot 20 to 180.
    switch (part) {
    case NoPart:
        return oriented(QRectF(0, 0, W, H));
    case DecrementLine:
        return oriented(QRectF(0, H - decrement, W, decrement));
    case IncrementLine:
        if (m_arrowsTogether)
            return oriented(QRectF(0, H - increment - decrement, W, increment));
        return oriented(QRectF(0, 0, W, increment));
    case KnobSlot:
        return oriented(QRectF(0, m_arrowsTogether ? 0 : increment, W, H - increment - decrement));
    case Knob: {
        // The inner call answers in the bar's real orientation, so a lying slot is turned back
        // upright before it is used.
        const QRectF slot = vertical ? rectForPart(KnobSlot, option) : transposed(rectForPart(KnobSlot, option));
        const float minimum = float(vertical ? minKnobHeight() : minKnobWidth());
        // A slot shorter than the shortest knob holds a knob as long as itself.
        const float knobLength = std::min(std::max(minimum, std::round(knobProportion(option) * float(slot.height()))),
                                          float(slot.height()));
        // In a slot of 160 from 0, a proportion of 0.25 gives a knob share of 40 if the minimum is
        // no longer. At value 0.5 the share starts at round(0.5 * 120) = 60, and the knob is drawn
        // from 65 to 99.
        const float start = std::round(floatValue(option) * float(slot.height() - knobLength)) + float(slot.y())
                            + float(kKnobStartGap);
        // Centres the knob across the slot: a slot image 16 thick and a knob image 12 thick leave
        // 2 on both sides.
        const qreal inset = (thickness(images.slotMiddle) - thickness(images.knobMiddle)) / 2;
        const qreal knobThickness = slot.width() - 2 * inset;
        const qreal drawnLength = knobLength - kKnobShortening;
        // Too little room gives an empty rectangle; drawKnob then draws nothing and both page
        // areas are empty too.
        if (drawnLength <= 0 || knobThickness <= 0)
            return QRectF();
        return oriented(QRectF(inset, start, knobThickness, drawnLength));
    }
    case DecrementPage: {
        // From the slot's start to the knob, across the slot.
        const QRectF slot = vertical ? rectForPart(KnobSlot, option) : transposed(rectForPart(KnobSlot, option));
        const QRectF knob = vertical ? rectForPart(Knob, option) : transposed(rectForPart(Knob, option));
        if (knob.isEmpty())
            return QRectF();
        return oriented(QRectF(slot.x(), slot.y(), slot.width(), knob.y() - slot.y()));
    }
    case IncrementPage: {
        // From the knob to the slot's end, across the slot.
        const QRectF slot = vertical ? rectForPart(KnobSlot, option) : transposed(rectForPart(KnobSlot, option));
        const QRectF knob = vertical ? rectForPart(Knob, option) : transposed(rectForPart(Knob, option));
        if (knob.isEmpty())
            return QRectF();
        // QRectF::bottom() is y plus height, so the area starts exactly where the knob ends: with
        // a slot of 0 to 160 and a knob of 65 to 99 it covers 99 to 160.
        return oriented(QRectF(slot.x(), knob.bottom(), slot.width(), slot.bottom() - knob.bottom()));
    }
    default:
        return QRectF();
    }
}

QRectF CustomScroller::track(const QStyleOptionSlider *option) const
{
    const QRectF slot = rectForPart(KnobSlot, option);
    // Qt maps the pointer over the groove's length less the knob's. Trimming 5 and 1 makes that
    // equal the knob's real travel: for a slot of 160 and a drawn knob of 34, 154 - 34 = 120, the
    // same as 160 - 40 in rectForPart.
    if (uprightBar(option))
        return slot.adjusted(0, kKnobStartGap, 0, -(kKnobShortening - kKnobStartGap));
    return slot.adjusted(kKnobStartGap, 0, -(kKnobShortening - kKnobStartGap), 0);
}

void CustomScroller::drawKnobSlot(QPainter *painter, const QStyleOptionSlider *option) const
{
    const bool vertical = uprightBar(option);
    const ScrollerImages &images = scrollerImages(vertical);
    drawThreePartImage(*painter, images.slotStart, images.slotMiddle, images.slotEnd, vertical,
                       rectForPart(KnobSlot, option).translated(option->rect.topLeft()));
}

void CustomScroller::drawKnob(QPainter *painter, const QStyleOptionSlider *option) const
{
    const QRectF knob = rectForPart(Knob, option);
    if (knob.isEmpty())
        return;
    const bool vertical = uprightBar(option);
    const ScrollerImages &images = scrollerImages(vertical);
    drawThreePartImage(*painter, images.knobStart, images.knobMiddle, images.knobEnd, vertical,
                       knob.translated(option->rect.topLeft()));
}

void CustomScroller::drawArrow(QPainter *painter, const QStyleOptionSlider *option, Part part, bool highlight) const
{
    const ScrollerImages &images = scrollerImages(uprightBar(option));
    const QString name = part == DecrementLine ? (highlight ? images.decrementPressed : images.decrement)
                                               : (highlight ? images.incrementPressed : images.increment);
    // Drawn at the image's own size from the part's corner, not stretched across the scroller.
    ControlImages::drawAt(*painter, name, rectForPart(part, option).topLeft() + option->rect.topLeft());
}

void CustomScroller::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        ScrollerProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(bar->rect, backgroundColor());
    // knobProportion returns 1 when there is nothing to scroll; the bar then shows its background
    // alone.
    if (knobProportion(bar) < 1) {
        // activeSubControls can also name a part the pointer merely hovers over, so an arrow
        // lights up only when the sunken state is set as well.
        const bool pressed = bar->state & State_Sunken;
        drawKnobSlot(painter, bar);
        drawKnob(painter, bar);
        drawArrow(painter, bar, IncrementLine, pressed && (bar->activeSubControls & SC_ScrollBarAddLine));
        drawArrow(painter, bar, DecrementLine, pressed && (bar->activeSubControls & SC_ScrollBarSubLine));
    }
    painter->restore();
}

QRect CustomScroller::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                     const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Controls other than scroll bars, and options of another type, keep the base style's layout.
    if (control != CC_ScrollBar || !bar)
        return ScrollerProxyStyle::subControlRect(control, option, part, widget);
    QRectF area;
    switch (part) {
    case SC_ScrollBarSubLine:
        area = rectForPart(DecrementLine, bar);
        break;
    case SC_ScrollBarAddLine:
        area = rectForPart(IncrementLine, bar);
        break;
    case SC_ScrollBarSubPage:
        area = rectForPart(DecrementPage, bar);
        break;
    case SC_ScrollBarAddPage:
        area = rectForPart(IncrementPage, bar);
        break;
    case SC_ScrollBarSlider:
        area = rectForPart(Knob, bar);
        break;
    case SC_ScrollBarGroove:
        area = track(bar);
        break;
    default:
        // Parts without a place here, such as the first and last page areas, get an empty
        // rectangle.
        return QRect();
    }
    // Rounds outwards so that a fractional area is fully covered: 10.5 to 20.2 becomes 10 to 21.
    return area.translated(bar->rect.topLeft()).toAlignedRect();
}

int CustomScroller::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Rounded up, since a whole number below the image's size would cut it off.
    if (metric == PM_ScrollBarExtent)
        return int(std::ceil(scrollerWidth()));
    if (metric == PM_ScrollBarSliderMin)
        return int(std::ceil(minKnobHeight()));
    return ScrollerProxyStyle::pixelMetric(metric, option, widget);
}
