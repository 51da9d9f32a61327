#pragma once

#include <functional>

class EpsonPrintingPanel;
class QWidget;

// The print command's road onto the disc: prepares the printer maker's
// library for the printer of the print options, makes the printer's first
// CD/DVD preset current and prints the disc view. When the library, the
// printer or the print fails, an alert on the document's window tells why
// and offers to print on paper instead.
class DirectToDiscPrinting {
public:
    enum class Outcome {
        OnDisc,        // printed onto the disc, or the user cancelled the print dialog
        OnPaper,       // the disc road failed and the user chose paper
        NothingPrinted // the disc road failed and the user cancelled
    };

    DirectToDiscPrinting() = delete;

    // Runs the road for the document window with the panel's settings;
    // printOnPaper prints the document on paper.
    static Outcome print(QWidget *window, EpsonPrintingPanel &panel, const std::function<void()> &printOnPaper);
};
