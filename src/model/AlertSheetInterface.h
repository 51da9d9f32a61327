#pragma once

#include <QString>

#include <memory>

// What the model asks of the windows: an alert shown as a sheet on the
// program's main window, closed by its single button, without waiting for
// it. The layer with windows installs one object for the run; until then
// the model only logs the message.
class AlertSheetInterface {
public:
    virtual ~AlertSheetInterface() = default;

    virtual void showAlertSheet(const QString &message, const QString &button) = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<AlertSheetInterface> alerts) { slot() = std::move(alerts); }
    static std::shared_ptr<AlertSheetInterface> installed() { return slot(); }

private:
    static std::shared_ptr<AlertSheetInterface> &slot()
    {
        static std::shared_ptr<AlertSheetInterface> alerts;
        return alerts;
    }
};
