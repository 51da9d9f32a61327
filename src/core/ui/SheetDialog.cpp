/*
 * Runs a dialog once at a time and delivers its result exactly once, as the return value of exec()
 * or through a completion. Each run attaches the window, calls start() and then shows it;
 * finishRun or an outside hide ends it through stop().
 */
#include "SheetDialog.h"

#include "DialogHost.h"

#include <QKeyEvent>

#include <utility>

SheetDialog::SheetDialog(QWidget *parent)
    : QDialog(parent)
{
}

// A dialog runs once at a time: asking it again while it is up answers 0.
int SheetDialog::runSheet(QWidget *window)
{
    if (m_running)
        return 0;
    DialogHost::attachAsSheet(this, window);
    start(nullptr);
    return exec();
}

void SheetDialog::runSheet(QWidget *window, Completion done)
{
    if (m_running) {
        if (done)
            done(0);
        return;
    }
    DialogHost::attachAsSheet(this, window);
    start(std::move(done));
    open();
}

int SheetDialog::runFree()
{
    if (m_running)
        return 0;
    DialogHost::attachAsFree(this);
    start(nullptr);
    raise();
    activateWindow();
    return exec();
}

void SheetDialog::start(Completion done)
{
    m_done = std::move(done);
    m_running = true;
    runStarted();
}

SheetDialog::Completion SheetDialog::stop()
{
    m_running = false;
    runEnded();
    return std::exchange(m_done, nullptr);
}

void SheetDialog::finishRun(int result)
{
    if (!m_running)
        return;
    // stop() must come before QDialog::done, which hides the dialog: with m_running still set,
    // setVisible would take that for an outside end and report 0. The completion comes last, so it
    // can start a new run.
    Completion done = stop();
    QDialog::done(result);
    if (done)
        done(result);
}

void SheetDialog::setVisible(bool visible)
{
    const bool endedElsewhere = !visible && m_running;
    QDialog::setVisible(visible);
    if (!endedElsewhere)
        return;
    Completion done = stop();
    setResult(0);
    if (done)
        done(0);
}

void SheetDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        pressDefault();
        return;
    }
    QDialog::keyPressEvent(event);
}
