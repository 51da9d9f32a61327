#include "DocumentAlerts.h"

#include "Log.h"
#include "QarAlert.h"

#include <QApplication>
#include <QPushButton>

namespace {
// The alert panel with its single button named as asked; null without a
// widget application, or while the panel shows another alert (the message
// then goes to the log).
QarAlert *preparedAlert(const QString &title, const QString &message, const QString &text, const QString &button)
{
    QarAlert *alert = QarAlert::shared();
    if (!alert || alert->isRunning()) {
        Log::write(message);
        return nullptr;
    }
    alert->setMessage(message, text);
    alert->setButtons(QarAlert::FirstOK);
    if (!button.isEmpty())
        alert->button(1)->setText(button);
    alert->setWindowTitle(title);
    return alert;
}
} // namespace

void DocumentAlerts::runModalAlert(const QString &title, const QString &message, const QString &informativeText,
                                   const QString &button)
{
    if (QarAlert *alert = preparedAlert(title, message, informativeText, button))
        alert->doSheetModal(QApplication::activeWindow());
}

void DocumentAlerts::showAlertSheet(const QString &message, const QString &button)
{
    if (QarAlert *alert = preparedAlert(QString(), message, QString(), button))
        alert->doSheetModal(nullptr, [](int) {});
}

void DocumentAlerts::installForRun()
{
    if (ModalAlertInterface::installed() && AlertSheetInterface::installed())
        return;
    const auto alerts = std::make_shared<DocumentAlerts>();
    if (!ModalAlertInterface::installed())
        ModalAlertInterface::install(alerts);
    if (!AlertSheetInterface::installed())
        AlertSheetInterface::install(alerts);
}
