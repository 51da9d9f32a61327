#include "MyWindow.h"

#include "MySpinView.h"
#include "SpinAnimation.h"
#include "UndoManager.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

bool spinShown(const MyWindow &window)
{
    return window.spinIndicator()->isVisibleTo(&window);
}

TEST(MyWindowSpin, NestedBusyPeriodsShowOneIndicatorFromFirstStartToLastStop)
{
    MyWindow window;
    window.resize(1300, 800);
    MySpinView *spin = window.spinIndicator();
    spin->title(QStringLiteral("Ready"));

    SpinAnimation::startSpin(&window);
    spin->title(QStringLiteral("Printing"));
    window.startSpin();
    spin->title(QStringLiteral("Saving"));
    EXPECT_TRUE(spinShown(window));
    EXPECT_TRUE(spin->isAnimating());
    EXPECT_EQ(spin->x(), 650 - spin->width() / 2);

    window.stopSpin();
    QApplication::processEvents();
    EXPECT_TRUE(spinShown(window));
    EXPECT_TRUE(SpinAnimation::isUpdateSpin(&window));
    EXPECT_EQ(spin->caption(), QStringLiteral("Printing"));

    SpinAnimation::stopSpin(&window);
    EXPECT_TRUE(spinShown(window)); // hidden once the current event is handled
    EXPECT_EQ(spin->caption(), QStringLiteral("Ready"));
    QApplication::processEvents();
    EXPECT_FALSE(spinShown(window));
    EXPECT_FALSE(spin->isAnimating());
    EXPECT_FALSE(window.isUpdateSpin());

    window.stopSpin();
    QApplication::processEvents();
    EXPECT_EQ(window.spinCount(), 0);
    EXPECT_EQ(spin->caption(), QStringLiteral("Ready"));
    window.startSpin();
    EXPECT_EQ(window.spinCount(), 1);
}

TEST(MyWindowSpin, ABusyPeriodStartedBeforeTheDeferredHideKeepsTheIndicator)
{
    MyWindow window;
    window.startSpin();
    window.stopSpin();
    window.startSpin();
    QApplication::processEvents();
    EXPECT_TRUE(spinShown(window));
    EXPECT_TRUE(window.spinIndicator()->isAnimating());
}

TEST(MyWindowSpin, WindowsWithoutAnIndicatorAreLeftAlone)
{
    QWidget plain;
    SpinAnimation::startSpin(&plain);
    EXPECT_FALSE(SpinAnimation::isUpdateSpin(&plain));
    SpinAnimation::stopSpin(&plain);
    SpinAnimation::updateSpin(&plain);
}

TEST(MyWindowUndo, UndoAndRedoRefreshWithoutAddingUndoSteps)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    int value = 0;
    // A change that registers its inverse, as the model's setters do.
    std::function<void(int)> setValue = [&](int next) {
        const int previous = value;
        manager.registerUndoWithTarget(&value, [&setValue, previous] { setValue(previous); });
        value = next;
    };
    setValue(5);

    int refreshes = 0;
    MyWindow window;
    window.setUndoManager(&manager);
    // A refresh that touches the model, as redrawing the panels may.
    window.setRefreshHandler([&] {
        ++refreshes;
        EXPECT_FALSE(manager.isUndoRegistrationEnabled());
        setValue(value);
    });

    window.undo();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    EXPECT_FALSE(manager.canUndo());
    EXPECT_TRUE(manager.canRedo());

    window.redo();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    window.undo();
    EXPECT_EQ(value, 0);
}

TEST(MyWindowUndo, WithoutAnUndoManagerNothingHappens)
{
    MyWindow window;
    int refreshes = 0;
    window.setRefreshHandler([&] { ++refreshes; });
    window.undo();
    window.redo();
    EXPECT_EQ(refreshes, 0);
}

} // namespace
