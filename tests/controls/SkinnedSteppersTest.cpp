/*
 * Sends mouse presses to two skinned steppers and a skinned slider and checks the state they
 * report back. Press points come from the widgets' own rectangles, so they follow the layout
 * instead of fixed pixels. Range ends are tested separately by stepping in code.
 */
#include "MySliderCell.h"
#include "MyStepperCell.h"
#include "RightToolbarStepperCell.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// Where a press lands decides the half shown pressed and the way the value
// steps; the release clears the pressed look.
TEST(SkinnedSteppers, pressedHalfAndStep)
{
    RightToolbarStepperCell toolbar;
    MyStepperCell panel;
    struct Case {
        const char *what;
        Stepper *stepper;
        std::function<int()> st;
        QPoint point;
        int pressed;
        int step;
    };
    // Sizes are set first because the table's points are computed once, from the rectangles at
    // that moment.
    toolbar.resize(20, 40);
    panel.resize(20, 30);
    const QRectF tracked = toolbar.trackingRect();
    // The sign of st() need not match the step: the toolbar's upper half gives -1 but adds 1,
    // while the panel's plus gives 1 and adds 1.
    const Case cases[] = {
        {"toolbar, upper half", &toolbar, [&] { return toolbar.st(); },
         QPointF(tracked.center().x(), tracked.top() + 2).toPoint(), -1, 1},
        {"toolbar, lower half", &toolbar, [&] { return toolbar.st(); },
         QPointF(tracked.center().x(), tracked.bottom() - 2).toPoint(), 1, -1},
        {"panel, plus", &panel, [&] { return panel.st(); }, panel.plusRect().center().toPoint(), 1, 1},
        {"panel, minus", &panel, [&] { return panel.st(); }, panel.minusRect().center().toPoint(), -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share widgets, so each starts again from 10 and must reach 11 or 9.
        c.stepper->setValue(10);
        QTest::mousePress(c.stepper, Qt::LeftButton, Qt::NoModifier, c.point);
        EXPECT_EQ(c.st(), c.pressed);
        EXPECT_EQ(c.stepper->value(), 10 + c.step);
        QTest::mouseRelease(c.stepper, Qt::LeftButton, Qt::NoModifier, c.point);
        EXPECT_EQ(c.st(), 0);
    }
}

TEST(SkinnedSteppers, valueStopsOrWrapsAtTheEnds)
{
    MyStepperCell stepper;
    stepper.setRange(0, 5);
    stepper.setValue(5);
    stepper.stepBy(1);
    EXPECT_EQ(stepper.value(), 5);
    // With wrapping on, a step up from 5 lands on 0 and a step down from 0 returns to 5.
    stepper.setValueWraps(true);
    stepper.stepBy(1);
    EXPECT_EQ(stepper.value(), 0);
    stepper.stepBy(-1);
    EXPECT_EQ(stepper.value(), 5);
}

// The slider's handle is the knob image, where it is drawn: a press on the
// drawn knob takes hold of it.
TEST(SkinnedSlider, handleIsTheKnobImage)
{
    MySliderCell slider;
    slider.resize(150, 20);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.show();
    // Read after size, range and value are set, so the press meets the knob at 50.
    const QRect knob = slider.knobRect();
    EXPECT_EQ(knob.size(), QSize(14, 14));
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, knob.center());
    EXPECT_TRUE(slider.isSliderDown());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, knob.center());
}
} // namespace
