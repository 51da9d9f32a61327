#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The questions the disc road puts to the user, each on the printing
// document's window. Tests answer them with functions of their own.
struct DiscPrintingPrompts {
    // The alert that offers paper: the message, the informative text, "OK"
    // (default) and "Cancel" as a window-modal sheet; 1 for OK, 2 for Cancel.
    std::function<int(QWidget *window, const QString &message, const QString &text)> offerPaper;
    // A plain alert with the message, the informative text and "OK".
    std::function<void(QWidget *window, const QString &message, const QString &text)> displayAlert;
    // The print dialog for the printer; true when the user chose to print.
    std::function<bool(QPrinter *printer, QWidget *window)> printDialog;

    // The installed prompts (the program's own dialogs until replaced).
    static DiscPrintingPrompts &current();
    // Puts the program's own dialogs back.
    static void reset();
};
