/*
 * Finds the scroll bar part under a point by walking the rectangles subControlRect gives, and
 * leaves other controls to the base style.
 */
#include "ScrollerProxyStyle.h"

#include <QStyleOptionComplex>

QStyle::SubControl ScrollerProxyStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                             const QPoint &point, const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    // The first match wins, so the order matters: the groove can enclose the other parts and would
    // take their hits if tested earlier.
    static const SubControl kOrder[] = {SC_ScrollBarSlider,  SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                                        SC_ScrollBarSubPage, SC_ScrollBarAddPage, SC_ScrollBarGroove};
    for (const SubControl part : kOrder) {
        const QRect area = subControlRect(CC_ScrollBar, option, part, widget);
        if (area.isValid() && area.contains(point))
            return part;
    }
    return SC_None;
}
