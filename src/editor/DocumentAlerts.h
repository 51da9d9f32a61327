#pragma once

#include "AlertSheetInterface.h"
#include "ModalAlertInterface.h"

// The alerts the model asks for, shown with the program's alert panel: a
// waiting alert over the active window, and a sheet over the main window that
// does not wait. Installed for the run by the first document window.
class DocumentAlerts : public ModalAlertInterface, public AlertSheetInterface {
public:
    void runModalAlert(const QString &title, const QString &message, const QString &informativeText,
                       const QString &button) override;
    void showAlertSheet(const QString &message, const QString &button) override;

    // Installs one object as both kinds of alert, unless one is installed.
    static void installForRun();
};
