/*
 * Keeps one program-wide set of prompt functions that the disc printing code looks up at the
 * moment it needs an answer. The set is filled with the program's own dialogs on first use, and
 * whatever is assigned into it afterwards holds for all later questions until it is reset.
 */
#include "DiscPrintingPrompts.h"

#include "QarAlert.h"

#include <QPrintDialog>
#include <QPrinter>

namespace DiscPrintingPromptsLocal {

DiscPrintingPrompts programsOwn()
{
    DiscPrintingPrompts prompts;
    prompts.offerPaper = [](QWidget *window, const QString &message, const QString &text) {
        return QarAlert::AlertSheetModalRes(window, message, text, QarAlert::FirstOK | QarAlert::SecondCancel);
    };
    prompts.displayAlert = [](QWidget *window, const QString &message, const QString &text) {
        QarAlert::Alert_OK(window, message, text);
    };
    prompts.printDialog = [](QPrinter *printer, QWidget *window) {
        QPrintDialog dialog(printer, window);
        // Copies, page range, paper size, orientation and scaling.
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
        // With a window the dialog blocks only that window; without one there is nothing to attach
        // to, so it blocks the whole application.
        dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        return dialog.exec() == QDialog::Accepted;
    };
    return prompts;
}

} // namespace DiscPrintingPromptsLocal

DiscPrintingPrompts &DiscPrintingPrompts::current()
{
    static DiscPrintingPrompts prompts = DiscPrintingPromptsLocal::programsOwn();
    return prompts;
}

void DiscPrintingPrompts::reset()
{
    // Assigns into the same object, so references already taken from current() stay valid.
    current() = DiscPrintingPromptsLocal::programsOwn();
}
