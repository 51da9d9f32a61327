/*
 * Sends the selected sheet to the disc printer or to paper. The print view's printer name and
 * destination decide which, and each paper route ends in printCommon, including the fallbacks when
 * disc printing isn't possible.
 */
#include "Document.h"

#include "LabelElement.h"
#include "MyWindow.h"
#include "PrintingDialogs.h"
#include "PrintingServices.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Needs both a selected label element and its page format. The reason is written only on refusal,
// and why may be null.
bool Document::canPrint(QString *why) const
{
    const LabelElement *product = _docElement ? _docElement->getSelectedLabelElement() : nullptr;
    if (product && product->getPageFormat())
        return true;
    if (why)
        *why = kNothingToPrint;
    return false;
}

QString Document::printJobName() const
{
    // The extension stays in the name: "/docs/Party.abc" gives "Party.abc".
    return fileName().isEmpty() ? displayName() : QFileInfo(fileName()).fileName();
}

void Document::printDocument(QAction *)
{
    print(nullptr);
}

void Document::print(QObject *)
{
    if (isInVersionBrowser())
        return;
    if (!canPrint()) {
        // A blank page would print as if all were well: say why instead.
        QMessageBox box(QMessageBox::Information, QString(), kNothingToPrint, QMessageBox::Ok, m_window.get());
        box.setInformativeText(kChooseASheet);
        box.setWindowModality(Qt::WindowModal);
        PrintingDialogs::run(box);
        return;
    }
    const QString printer = _printAniView ? _printAniView->printerName() : QString();
    const qint32 destination = _printAniView ? _printAniView->destination() : 0;
    // Paper for every destination but the disc, and for the disc without
    // a printer to print it.
    if (printer.isEmpty() || destination != 1) {
        // Destination 1 with a named printer is the one case that goes on. Destination 1 without a
        // printer, or destination 0 with one, prints on paper.
        printCommon();
        return;
    }
    // A printer name that isn't empty can only have come from _printAniView, so the view exists
    // here and may be dereferenced.
    if (const std::shared_ptr<DiscPrintingInterface> disc = DiscPrintingInterface::installed()) {
        // The callback is the disc service's way back to paper printing.
        disc->printOnDisc(*_printAniView, _docElement.get(), printer, m_window.get(), [this] {
            if (_printAniView)
                _printAniView->hideSpinView();
            printCommon();
        });
        if (_printAniView)
            _printAniView->hideSpinView();
        return;
    }
    const QString message = kDiscNotSupported;
    if (!message.isEmpty()) {
        // The question belongs to the window of the document that prints.
        QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok | QMessageBox::Cancel,
                        m_window.get());
        box.setInformativeText(kContinueOnPaper);
        box.setDefaultButton(QMessageBox::Ok);
        box.setWindowModality(Qt::WindowModal);
        const int answer = PrintingDialogs::run(box);
        // The busy indicator goes before the paper print dialog shows.
        _printAniView->hideSpinView();
        // Cancel ends the job here with nothing printed.
        alertDidEnd(answer);
    }
    if (_printAniView)
        _printAniView->hideSpinView();
}

void Document::alertDidEnd(int returnCode)
{
    if (returnCode == QMessageBox::Ok)
        printCommon();
}

void Document::printCommon()
{
    if (!_printingView)
        return;
    // update only schedules a repaint; it doesn't draw before the print operation starts.
    _printingView->update();
    const QString printer = _printAniView ? _printAniView->printerName() : QString();
    _printingView->runPrintOperation(printer, printJobName(), m_window.get());
}
