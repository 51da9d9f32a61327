/*
 * Chooses the window a dialog belongs to and sets the matching modality. Sheets take a usable
 * given window or search for one; free dialogs have no parent.
 */
#include "DialogHost.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

bool usable(const QWidget *window, const QDialog *dialog)
{
    // The dialog itself or a widget inside it would make the dialog its own parent.
    return window && window->isVisible() && window != dialog && !dialog->isAncestorOf(window);
}

void reparent(QDialog *dialog, QWidget *parent)
{
    // setParent() hides the widget and replaces its window flags, so it runs only for a real
    // change and passes the flags back in.
    if (dialog->parentWidget() != parent)
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
}

} // namespace

QWidget *DialogHost::mainWindow(const QDialog *dialog)
{
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (usable(candidate, dialog))
            return candidate->window();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (usable(candidate, dialog) && !qobject_cast<QDialog *>(candidate))
            return candidate;
    }
    return nullptr;
}

void DialogHost::attachAsSheet(QDialog *dialog, QWidget *window)
{
    QWidget *host = usable(window, dialog) ? window->window() : mainWindow(dialog);
    reparent(dialog, host);
    dialog->setWindowModality(Qt::WindowModal);
}

void DialogHost::attachAsFree(QDialog *dialog)
{
    reparent(dialog, nullptr);
    dialog->setWindowModality(Qt::ApplicationModal);
}
