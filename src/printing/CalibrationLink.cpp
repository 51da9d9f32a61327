#include "CalibrationLink.h"

#include "PrintAnimationView.h"
#include "PrintingPanel.h"

#include <QAbstractButton>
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
