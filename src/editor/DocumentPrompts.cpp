/*
 * Supplies the program's own dialogs as a set of replaceable functions and keeps the one set that
 * callers share. Code that asks the user goes through current, so a function assigned there takes
 * effect for the next question.
 */
#include "DocumentPrompts.h"

#include "Document.h"
#include "NameDialog.h"
#include "PackageOpenDialog.h"
#include "QarAlert.h"

#include <QFileDialog>
#include <QPushButton>

namespace {
DocumentPrompts programDialogs()
{
    DocumentPrompts prompts;
    prompts.alert = [](QWidget *window, const QString &message, const QString &text, int buttons) {
        return QarAlert::AlertSheetModalRes(window, message, text, buttons);
    };
    prompts.choice = [](QWidget *window, const QString &message, const QString &first, const QString &second) {
        QarAlert *alert = QarAlert::shared();
        // 0 matches neither button, so a caller that tests for 1 takes a missing alert as a
        // refusal.
        if (!alert)
            return 0;
        // The alert is shared, so its message, buttons and titles are set anew for each question.
        alert->setMessage(message, QString());
        alert->setButtons(QarAlert::FirstOK | QarAlert::SecondCancel);
        alert->button(1)->setText(first);
        alert->button(2)->setText(second);
        return alert->doSheetModal(window);
    };
    prompts.savePath = [](QWidget *window, const QString &suggested) {
        return QFileDialog::getSaveFileName(window, QObject::tr("Save As"), suggested,
                                            PackageOpenDialog::nameFilter());
    };
    prompts.openPaths = [](QWidget *window) { return PackageOpenDialog::getOpenPaths(window); };
    prompts.exportPanel = [](QFileDialog *panel) { return panel->exec() == QDialog::Accepted; };
    prompts.templateName = [](QWidget *) { return NameDialog::showDialog(); };
    return prompts;
}
} // namespace

DocumentPrompts &DocumentPrompts::current()
{
    static DocumentPrompts prompts = programDialogs();
    return prompts;
}

void DocumentPrompts::reset()
{
    // Assigns into the shared object, so references obtained earlier from current stay valid.
    current() = programDialogs();
}
