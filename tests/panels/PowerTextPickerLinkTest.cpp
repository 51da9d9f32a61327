#include "DK_CPController.h"
#include "MyColor.h"
#include "PowerTextPickerLink.h"

#include <QColor>

#include <gtest/gtest.h>

// The panel's gradient stops get the colours made in the shared picker.
TEST(PowerTextPickerLink, PickerColoursReachTheStop)
{
    PowerTextPickerLink link;
    QList<QColor> received;
    link.pickColor(QColor(Qt::red), [&received](const QColor &color) { received.append(color); });
    DK_CPController *picker = DK_CPController::cPickerController();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(DK_CPController::isVisibleColorPicker());
    EXPECT_TRUE(received.isEmpty()); // showing the stop's colour sends nothing
    picker->setColor(MyColor::initWithTColor(QColor(Qt::blue)));
    picker->sendColorChanges();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().rgb(), QColor(Qt::blue).rgb());
    DK_CPController::releaseColorPicker();
}
