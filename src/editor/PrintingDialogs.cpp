/*
 * Passes each dialog to one shared, replaceable runner, falling back to the dialog's own exec.
 */
#include "PrintingDialogs.h"

#include <QDialog>

namespace PrintingDialogsDetail {
PrintingDialogs::Runner &runnerSlot()
{
    // Built on first use, so static initialisers elsewhere can set it.
    static PrintingDialogs::Runner runner;
    return runner;
}
} // namespace PrintingDialogsDetail

void PrintingDialogs::setRunner(Runner runner)
{
    PrintingDialogsDetail::runnerSlot() = std::move(runner);
}

int PrintingDialogs::run(QDialog &dialog)
{
    if (const Runner &runner = PrintingDialogsDetail::runnerSlot())
        return runner(dialog);
    return dialog.exec();
}
