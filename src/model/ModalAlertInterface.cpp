/*
 * Keeps the installed alert object in a function-local static and passes an alert to it, or logs
 * the message when none is installed.
 */
#include "ModalAlertInterface.h"

#include "Log.h"

namespace {
std::shared_ptr<ModalAlertInterface> &slot()
{
    static std::shared_ptr<ModalAlertInterface> alerts;
    return alerts;
}
} // namespace

void ModalAlertInterface::install(std::shared_ptr<ModalAlertInterface> alerts)
{
    slot() = std::move(alerts);
}

std::shared_ptr<ModalAlertInterface> ModalAlertInterface::installed()
{
    return slot();
}

void ModalAlertInterface::show(const QString &title, const QString &message, const QString &informativeText,
                               const QString &button)
{
    // The local shared_ptr keeps the object alive while the modal call waits.
    if (const std::shared_ptr<ModalAlertInterface> alerts = slot())
        alerts->runModalAlert(title, message, informativeText, button);
    else
        Log::write(message);
}
