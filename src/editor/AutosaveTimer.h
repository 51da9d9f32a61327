#pragma once

#include <functional>
#include <memory>

class QTimer;

// The clock of a document's autosave: fires once, a number of seconds after
// it is started, on the main loop (also while a menu is tracked or a dialog
// runs). Tests install a clock of their own with setFactory.
class AutosaveTimer {
public:
    using Factory = std::function<std::unique_ptr<AutosaveTimer>()>;

    virtual ~AutosaveTimer() = default;
    // Fires action once, seconds from now; a running countdown starts anew.
    virtual void start(double seconds, std::function<void()> action) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // A new clock: the installed factory's, else a QTimer on the main loop.
    static std::unique_ptr<AutosaveTimer> make();
    // Null puts the QTimer clock back.
    static void setFactory(Factory factory);
};

// The QTimer clock.
class MainLoopAutosaveTimer : public AutosaveTimer {
public:
    MainLoopAutosaveTimer();
    ~MainLoopAutosaveTimer() override;
    void start(double seconds, std::function<void()> action) override;
    void stop() override;
    bool isActive() const override;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_action;
};
