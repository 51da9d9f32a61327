#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "BaseColoredRepeatedButton.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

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

// A repeat button on a clock of the test's own: advance() moves the clock
// and fires the repeat that falls due.
class ClockedRepeatButton : public BaseColoredRepeatedButton {
public:
    void advance(int milliseconds)
    {
        const int end = m_now + milliseconds;
        while (m_due && *m_due <= end) {
            m_now = *m_due;
            m_due.reset();
            timerAnimate();
        }
        m_now = end;
    }

protected:
    void scheduleRepeat(int milliseconds) override { m_due = m_now + milliseconds; }
    void cancelRepeat() override { m_due.reset(); }

private:
    int m_now = 0;
    std::optional<int> m_due;
};

// One click at the press; held past the delay, one more then and one at
// every interval after it; none after the release, which also switches the
// button off. An ordinary click counts once.
TEST(RepeatedButton, clicksAtThePressThenAfterTheDelayAtEveryInterval)
{
    ClockedRepeatButton button;
    button.show();
    const int delay = button.autoRepeatDelay();
    const int interval = button.autoRepeatInterval();
    EXPECT_GE(delay, 300);
    EXPECT_LE(delay, 500);
    EXPECT_GE(interval, 50);
    EXPECT_LE(interval, 100);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    for (const int held : {0, 50, delay - 1, delay, delay + interval, 1000}) {
        SCOPED_TRACE(held);
        clicks = 0;
        button.setState(1);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(button.isDown());
        button.advance(held);
        QTest::mouseRelease(&button, Qt::LeftButton);
        const int expected = held < delay ? 1 : 2 + (held - delay) / interval;
        EXPECT_EQ(clicks, expected);
        EXPECT_EQ(button.state(), 0);
        EXPECT_FALSE(button.isDown());
        button.advance(5000);
        EXPECT_EQ(clicks, expected);
    }
}

// On Qt's own timers: the repeats come while the button is held and stop
// when it is let go; a button its action disables is let go.
TEST(RepeatedButton, repeatsOnRealTimersUntilLetGo)
{
    BaseColoredRepeatedButton button;
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(eventually([&clicks] { return clicks >= 3; }));
    QTest::mouseRelease(&button, Qt::LeftButton);
    const int released = clicks;
    QTest::qWait(3 * button.autoRepeatInterval());
    EXPECT_EQ(clicks, released);

    QObject::connect(&button, &QPushButton::clicked, [&button, &clicks] {
        if (clicks >= 2)
            button.setEnabled(false);
    });
    clicks = 0;
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(eventually([&clicks] { return clicks >= 2; }));
    EXPECT_FALSE(button.isHeld());
    QTest::qWait(3 * button.autoRepeatInterval());
    EXPECT_EQ(clicks, 2);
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
