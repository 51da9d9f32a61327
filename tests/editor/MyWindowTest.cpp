#include "MyWindow.h"

#include "MySpinView.h"
#include "SpinAnimation.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window whose window system reports the frame the test sets.
class FramedWindow : public MyWindow {
public:
    QMargins reported;
    QMargins reportedFrameMargins() const override { return reported; }
};

// Runs the event loop until the condition holds, at most the milliseconds.
bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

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

// Some window managers first report an estimate of the frame (here a title
// bar alone) and the real, taller one a moment later: the first window,
// measured against the estimate, is measured again, so that with its real
// frame it still lies within what the screen leaves, as does its smallest
// size.
TEST(MyWindowStartSize, TheFirstWindowFitsTheScreenWhenItsFrameGrowsAfterTheFirstReport)
{
    const QString name = QStringLiteral("Frame test");
    UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Window Frame ") + name);
    FramedWindow window;
    window.restoreFrameOrStartSize(name);
    window.setFrameAutosaveName(QString());
    window.show();
    const QRect area = window.screen()->availableGeometry();
    const auto fitsWith = [&](const QMargins &frame) {
        return area.contains(QRect(window.pos(), window.size().grownBy(frame)))
               && window.minimumSize().grownBy(frame).height() <= area.height()
               && window.minimumSize().grownBy(frame).width() <= area.width();
    };
    window.reported = QMargins(0, 25, 0, 0);
    ASSERT_TRUE(waitFor([&] { return window.height() == area.height() - 25; }, 2000)) << window.height();
    EXPECT_TRUE(fitsWith(window.reported));

    window.reported = QMargins(4, 36, 4, 4);
    EXPECT_TRUE(waitFor([&] { return fitsWith(window.reported); }, 3000))
        << window.x() << "," << window.y() << " " << window.width() << "x" << window.height() << " min "
        << window.minimumHeight() << " in " << area.height();
    EXPECT_EQ(window.minimumSize(), window.size());
}

} // namespace
