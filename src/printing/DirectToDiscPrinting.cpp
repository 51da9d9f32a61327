/*
 * Runs one disc print from preparation to result. The controller takes the printer through three
 * steps in a fixed order: specify it, select its first preset, hand that to the driver. A non-zero
 * code skips the remaining steps and the print. Every failure ends as a non-empty message, which
 * is what leads to the offer of paper.
 */
#include "DirectToDiscPrinting.h"

#include "DiscPrintingPrompts.h"
#include "EpsonPrinting.h"
#include "EpsonPrintingPanel.h"

DirectToDiscPrinting::Outcome DirectToDiscPrinting::print(QWidget *window, EpsonPrintingPanel &panel,
                                                          const std::function<void()> &printOnPaper)
{
    panel.showSpinView();
    panel.setInfo(EpsonPrinting::kInitializing);
    // Outlives the controller's block, so the alert and a print on paper run after the controller
    // is gone.
    QString message;
    {
        const std::unique_ptr<EpsonPrinting> printing = EpsonPrinting::init(&panel, window);
        // Initialised: without a chosen or default printer the check fails
        // as for a printer the library does not know.
        QString printer;
        int printerIndex = -1;
        printing->getCurrentPrinter(&printer, &printerIndex);
        qint64 code = printing->PrinterSpecifies(printer);
        if (code == 0)
            code = printing->SelectPICPresetCD();
        if (code == 0)
            code = printing->SetPICToDriver();
        if (code != 0) {
            message = EpsonPrinting::kMayNotSupportCheck;
        } else {
            panel.hideSpinView();
            printing->doPrint();
            panel.setInfo(QString());
            if (printing->error() != 0)
                message = printing->message();
        }
        // The controller goes here, and the library with it.
    }
    // A cancelled print dialog also ends here, since it leaves the error at 0 and the message
    // empty.
    Outcome outcome = Outcome::OnDisc;
    if (!message.isEmpty()) {
        const DiscPrintingPrompts &prompts = DiscPrintingPrompts::current();
        // Without an installed prompt the answer counts as Cancel.
        const int answer = prompts.offerPaper ? prompts.offerPaper(window, message, EpsonPrinting::kContinueOnPaper)
                                              : 2;
        outcome = Outcome::NothingPrinted;
        if (answer == 1) {
            outcome = Outcome::OnPaper;
            if (printOnPaper)
                printOnPaper();
        }
    }
    panel.hideSpinView();
    return outcome;
}
