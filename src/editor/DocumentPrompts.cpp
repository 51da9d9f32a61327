#include "DocumentPrompts.h"

#include "Document.h"
#include "NameDialog.h"
#include "PackageOpenDialog.h"
#include "QarAlert.h"

#include <QFileDialog>

namespace {
DocumentPrompts programDialogs()
{
    DocumentPrompts prompts;
    prompts.alert = [](QWidget *window, const QString &message, const QString &text, int buttons) {
        return QarAlert::AlertSheetModalRes(window, message, text, buttons);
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
    current() = programDialogs();
}
