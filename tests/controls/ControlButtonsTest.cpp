#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "BaseColoredRepeatedButton.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Lets the event loop run until the condition holds or two seconds pass.
bool eventually(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 2000)
        QTest::qWait(5);
    return condition();
}

// One click at the press, more while held, none after the release, which
// also switches the button off.
TEST(RepeatedButton, clicksWhileHeld)
{
    BaseColoredRepeatedButton button;
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.setState(1);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(eventually([&clicks] { return clicks >= 3; }));
    QTest::mouseRelease(&button, Qt::LeftButton);
    const int released = clicks;
    EXPECT_EQ(button.state(), 0);
    QTest::qWait(5 * BaseColoredRepeatedButton::kRepeatMilliseconds);
    EXPECT_EQ(clicks, released);
}

// The mixed state lies over the on/off state; a click clears it before the
// action goes out.
TEST(CheckBox, mixedStateKeepsTheStateBeneath)
{
    BaseColoredCheckBox box;
    box.show();
    box.setState(1);
    box.setState(BaseColoredCheckBox::kStateMixed);
    EXPECT_TRUE(box.getMixed());
    EXPECT_TRUE(box.isChecked());
    bool mixedAtAction = true;
    QObject::connect(&box, &QCheckBox::clicked, [&] { mixedAtAction = box.getMixed(); });
    box.click();
    EXPECT_FALSE(mixedAtAction);
    EXPECT_FALSE(box.isChecked());
    box.setState(0);
    EXPECT_FALSE(box.getMixed());
}

// A button that allows the mixed state is selected only while pressed.
TEST(ColoredButton, selectedByStateOnlyWithoutMixedState)
{
    BaseColoredButton button;
    button.show();
    button.setState(1);
    EXPECT_TRUE(button.isSelected());
    button.setAllowsMixedState(true);
    EXPECT_FALSE(button.isSelected());
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isSelected());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isSelected());
}
} // namespace
