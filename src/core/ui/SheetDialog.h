#pragma once

#include <QDialog>

#include <functional>

class QKeyEvent;

// A dialog that runs as a sheet (window-modal over a window, the main window
// when none is given) or as a free application-modal window, either waiting
// for its end or reporting it to a completion. Return or Enter anywhere in
// the dialog presses its default button.
class SheetDialog : public QDialog {
    Q_OBJECT
public:
    using Completion = std::function<void(int result)>;

    // Shows the sheet and waits; the code it ended with.
    int runSheet(QWidget *window);
    // Shows the sheet and returns at once; done hears the code.
    void runSheet(QWidget *window, Completion done);
    // Shows a free window in front and waits; the code it ended with.
    int runFree();

    bool isRunning() const { return m_running; }

    // A dialog hidden by other means (its window closing under it) ends its
    // run with 0.
    void setVisible(bool visible) override;

protected:
    explicit SheetDialog(QWidget *parent = nullptr);

    // Ends the running dialog with the code; nothing when it is not running.
    void finishRun(int result);

    virtual void pressDefault() = 0;
    virtual void runStarted() {}
    virtual void runEnded() {}

    void keyPressEvent(QKeyEvent *event) override;

private:
    void start(Completion done);
    // Marks the run ended and hands back its completion.
    Completion stop();

    Completion m_done;
    bool m_running = false;
};
