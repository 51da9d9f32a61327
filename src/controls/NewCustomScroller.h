#pragma once

#include <QColor>
#include "ScrollerProxyStyle.h"

class QStyleOptionSlider;

// The thin scroller style: no arrows, a rounded knob 4 points inside the
// knob's place, and (in some kinds) a flat slot. Put it on a scroll bar
// with ScrollerProxyStyle::install<NewCustomScroller>(bar); the kinds differ
// only in slot and knob colour.
class NewCustomScroller : public ScrollerProxyStyle {
    Q_OBJECT
public:
    static constexpr int kThickness = 14;
    static constexpr int kMinimumKnobLength = 20;

    NewCustomScroller();

    // The share of the document the view shows (pageStep / (range +
    // pageStep), in single precision); 1 or more when it all fits.
    static float knobProportion(const QStyleOptionSlider *option);
    static bool isVertical(const QStyleOptionSlider *option);

    virtual QColor knobColor() const;
    // The slot behind the knob; not drawn by this kind.
    virtual void drawKnobSlot(QPainter *painter, const QRect &bounds) const;
    void drawKnob(QPainter *painter, const QStyleOptionSlider *option, const QWidget *widget) const;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
