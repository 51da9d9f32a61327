#pragma once

#include <QProxyStyle>
#include <QScrollBar>

// The base of the program's scroller styles: a style of its own put on a
// scroll bar, and the hit test over the style's part rectangles (the knob
// first, then the arrows, the pages and the slot).
class ScrollerProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Gives the scroll bar a style of its own of the kind, owned by the bar.
    template <class Style>
    static Style *install(QScrollBar *bar)
    {
        auto *style = new Style;
        style->setParent(bar);
        bar->setStyle(style);
        return style;
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget = nullptr) const override;
};
