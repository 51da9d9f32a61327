#include "QarUtils.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

// The pointer in a view's own coordinates: screen position less the view's
// place on the screen, inside a window and a child view alike.
TEST(QarUtilsMouse, ViewLocationIsThePointerInTheViewsCoordinates)
{
    QWidget window;
    window.setGeometry(100, 80, 300, 200);
    auto *view = new QWidget(&window);
    view->setGeometry(20, 30, 100, 100);
    window.show();
    QCursor::setPos(150, 140);
    ASSERT_EQ(QarUtils::getScreenMouseLocation(), QPointF(150, 140)) << "the platform cannot move the pointer";
    EXPECT_EQ(QarUtils::getViewMouseLocation(&window), QPointF(50, 60));
    EXPECT_EQ(QarUtils::getViewMouseLocation(view), QPointF(30, 30));
}
