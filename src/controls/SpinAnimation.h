#pragma once

class QWidget;

// Shows a window's busy indicator from code that knows nothing of the
// window class: each operation takes a window, or null for the
// application's main window, and does nothing for a window without an
// indicator.
class SpinAnimation {
public:
    SpinAnimation() = delete;

    // What a window with a busy indicator offers.
    class Target {
    public:
        virtual ~Target() = default;
        virtual void startSpin() = 0;
        virtual void stopSpin() = 0;
        virtual void updateSpin() = 0;
        virtual bool isUpdateSpin() const = 0;
    };

    // Start and stop may be called from any thread: off the main thread
    // they are queued to it.
    static void startSpin(QWidget *window);
    static void stopSpin(QWidget *window);
    static void updateSpin(QWidget *window);
    // False for a window without an indicator.
    static bool isUpdateSpin(QWidget *window);

    // The indicator of the window, or of the main window for null: the
    // active window, else the first visible top-level window that has one.
    static Target *target(QWidget *window);
};
