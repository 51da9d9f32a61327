// The pointer over a view: the part of QarUtils' input operations that needs
// widgets.

#include "QarUtils.h"

#include <QWidget>

QPointF QarUtils::getViewMouseLocation(const QWidget *view)
{
    const QPointF screen = getScreenMouseLocation();
    if (!view)
        return screen;
    return view->mapFromGlobal(screen);
}
