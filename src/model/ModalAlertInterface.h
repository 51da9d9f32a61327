#pragma once

#include <QString>

#include <memory>

// What the model asks of the windows for an alert that waits: a window with
// its title, a message, an informative text and a single button, shown
// modally and closed by that button before the call returns. The layer with
// windows installs one object for the run; until then the model only logs
// the message.
class ModalAlertInterface {
public:
    virtual ~ModalAlertInterface() = default;

    virtual void runModalAlert(const QString &title, const QString &message, const QString &informativeText,
                               const QString &button) = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<ModalAlertInterface> alerts);
    static std::shared_ptr<ModalAlertInterface> installed();
    // Shows the alert through the installed object; without one the message
    // goes to the log.
    static void show(const QString &title, const QString &message, const QString &informativeText,
                     const QString &button);
};
