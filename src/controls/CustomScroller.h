#pragma once

#include "ScrollerProxyStyle.h"
#include <QRectF>

class QStyleOptionSlider;

// The image-skinned scroller style: slot, knob and arrow buttons drawn from
// the control images, laid out from the images' sizes. Both arrows sit at
// the end (the increment arrow before the decrement arrow), or, with
// setArrowsTogether(false), the increment arrow at the start. Put it on a
// scroll bar with ScrollerProxyStyle::install<CustomScroller>(bar).
class CustomScroller : public ScrollerProxyStyle {
    Q_OBJECT
public:
    // The parts, numbered as the scroller's parts are.
    enum Part { NoPart = 0, DecrementPage = 1, Knob = 2, IncrementPage = 3, DecrementLine = 4, IncrementLine = 5,
                KnobSlot = 6 };
    // What a knob is longer than its three images together.
    static constexpr qreal kKnobSlack = 10;

    CustomScroller();

    // The scroller's thickness: the width of the slot's middle image.
    static qreal scrollerWidth();
    static qreal scrollerWidthForControlSize(int) { return scrollerWidth(); }
    // The shortest knob of an upright and of a lying scroller: its three
    // images and 10.
    static qreal minKnobHeight();
    static qreal minKnobWidth();
    // The share of the document shown, in single precision; 1 or more when
    // it all fits.
    static float knobProportion(const QStyleOptionSlider *option);
    // The scroll position from 0 to 1.
    static float floatValue(const QStyleOptionSlider *option);

    bool arrowsTogether() const { return m_arrowsTogether; }
    void setArrowsTogether(bool together) { m_arrowsTogether = together; }

    // The rectangle of the part in the scroll bar the option describes;
    // empty for any other number.
    QRectF rectForPart(int part, const QStyleOptionSlider *option) const;
    // The background colour behind every part.
    static QColor backgroundColor();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    void drawKnobSlot(QPainter *painter, const QStyleOptionSlider *option) const;
    void drawKnob(QPainter *painter, const QStyleOptionSlider *option) const;
    void drawArrow(QPainter *painter, const QStyleOptionSlider *option, Part part, bool highlight) const;
    // The knob's place along the slot: from its start to its end, 5 after
    // the knob's start and 1 before its end, as the scroll bar maps the
    // pointer to a value.
    QRectF track(const QStyleOptionSlider *option) const;

    bool m_arrowsTogether = true;
};
