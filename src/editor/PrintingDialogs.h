#pragma once

#include <functional>

class QDialog;

// Runs the dialogs of printing: the print dialog, its preview and the
// questions of the print road. The program runs each one modally; tests
// install their own runner and answer them.
class PrintingDialogs {
public:
    PrintingDialogs() = delete;

    // Gives the dialog's result: the QDialog code, or for a message box the
    // standard button chosen.
    using Runner = std::function<int(QDialog &dialog)>;
    // Null brings back the modal run.
    static void setRunner(Runner runner);
    static int run(QDialog &dialog);
};
