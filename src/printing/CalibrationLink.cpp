#include "CalibrationLink.h"

#include "PrintAnimationView.h"
#include "PrintingPanel.h"
#include "RightToolbarPopupButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

namespace CalibrationLinkDetail {
// The print options whose dialog is open: the dialog runs modally, so
// there is at most one.
QPointer<PrintAnimationView> &openedFrom()
{
    static QPointer<PrintAnimationView> options;
    return options;
}
} // namespace CalibrationLinkDetail

void CalibrationLink::install()
{
    using CalibrationLinkDetail::openedFrom;
    PrintAnimationView::setCalibrationOpener([](PrintAnimationView *options, QWidget *window) {
        if (!options)
            return;
        openedFrom() = options;
        PrintingPanel::runCalibration(options->docElement(), window);
        openedFrom() = nullptr;
        // The dialog stored what it found; the options show it.
        if (options) {
            options->initMeasure();
            options->updateOffsets();
        }
    });
    PrintingPanel::setPrintRoad([](PrintingPanel &dialog) {
        PrintAnimationView *options = openedFrom();
        if (!options)
            return false;
        options->initMeasure();
        options->updateOffsets();
        // The print goes where the dialog says, through the printer it names.
        options->pbDestination->setSelected(dialog.destination());
        const QList<QAction *> printers = options->pbPrinter->itemArray();
        for (qsizetype index = 0; index < printers.size(); ++index)
            if (printers.at(index)->text() == dialog.printerName())
                options->pbPrinter->setSelected(index);
        const char *name = dialog.outline() ? "calibrationPrintButton" : "printButton";
        auto *button = options->findChild<QAbstractButton *>(QLatin1String(name));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    });
}

void CalibrationLink::uninstall()
{
    PrintAnimationView::setCalibrationOpener(nullptr);
    PrintingPanel::setPrintRoad(nullptr);
}
