/*
 * Turns the library's printing information into a finished print job. The information is fetched
 * and its extents checked, then a view is built from it and a printer object is configured from
 * the library's session data. The print dialog comes after that, so it opens on the configured
 * printer, and the view is painted only once the user accepts. Each stage returns its own code on
 * failure, while 0 stands for both a print and a cancelled dialog.
 */
#include "EpsonPrinting.h"

#include "CustomPrintInfo.h"
#include "DiscPrintingPrompts.h"
#include "EpsonPrintingPanel.h"
#include "EpsonPrintingView.h"

#include <QLoggingCategory>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace EpsonPrintingPrintLocal {
Q_LOGGING_CATEGORY(lcDiscPrint, "tessaly.printing.disc")
} // namespace EpsonPrintingPrintLocal

// Both extents must lie between 1 and 14400: 14400 is accepted, 14401 refused. An empty text means
// the page can be made.
QString EpsonPrinting::refusalOfPrintingInfo(const PicRecord &printingInfo)
{
    const qint64 width = printingInfo.int64At(CPicFunc::kPrintableWidthOffset);
    const qint64 height = printingInfo.int64At(CPicFunc::kPrintableHeightOffset);
    if (width <= 0 || height <= 0)
        return QStringLiteral("the disc-printing library reports an empty printable area (%1 x %2)")
            .arg(width)
            .arg(height);
    if (width > kLargestPrintableExtent || height > kLargestPrintableExtent)
        return QStringLiteral("the disc-printing library reports a printable area of %1 x %2, larger than any tray")
            .arg(width)
            .arg(height);
    return {};
}

std::unique_ptr<EpsonPrintingView> EpsonPrinting::makePrintingView(const PicRecord &printingInfo) const
{
    const QRectF frame(0, 0, double(printingInfo.int64At(CPicFunc::kPrintableWidthOffset)),
                       double(printingInfo.int64At(CPicFunc::kPrintableHeightOffset)));
    std::unique_ptr<EpsonPrintingView> view = EpsonPrintingView::initWithFrame(frame);
    if (mPanel) {
        view->setPreview(mPanel->createObjectImage(5));
        view->setOutline(mPanel->outline());
        view->setDocElement(mPanel->docElement());
        view->setOffsets(mPanel->offsets());
    }
    view->SetCDCenterPoint(QPointF(double(printingInfo.int64At(CPicFunc::kDiscCentreXOffset)),
                                   double(printingInfo.int64At(CPicFunc::kDiscCentreYOffset))));
    return view;
}

qint64 EpsonPrinting::OpenPrintDialogAndPrint()
{
    PicRecord printingInfo(PIC_PRINTINGINF_SIZE);
    const qint64 infoCode = GetPICPrintingInfo(printingInfo);
    if (infoCode != 0)
        return infoCode;
    // Checked before the view is built, because the same two values become its frame.
    const QString refusal = refusalOfPrintingInfo(printingInfo);
    if (!refusal.isEmpty()) {
        qCWarning(EpsonPrintingPrintLocal::lcDiscPrint, "%s", qPrintable(refusal));
        return kUnusablePrintingInfo;
    }
    const std::unique_ptr<EpsonPrintingView> view = makePrintingView(printingInfo);
    qint64 code = 0;
    const std::unique_ptr<CustomPrintInfo> printInfo = GetPMPrintObjectFromPIC_Cocoa(printingInfo, &code);
    if (!printInfo)
        return code;

    const DiscPrintingPrompts &prompts = DiscPrintingPrompts::current();
    // A missing dialog function counts as a cancelled dialog.
    if (!prompts.printDialog || !prompts.printDialog(printInfo.get(), mWindow))
        return 0; // cancelled: nothing printed, nothing to tell

    QPainter painter;
    if (!painter.begin(printInfo.get())) {
        qCWarning(EpsonPrintingPrintLocal::lcDiscPrint, "the disc print job cannot be started");
        return kPrintJobFailed;
    }
    // The view is made smaller to fit the page when it is larger.
    const QSizeF page = printInfo->pageLayout().paintRect(QPageLayout::Point).size();
    const QRectF bounds(QPointF(), view->size());
    // The 1.0 keeps a smaller view from being enlarged, and one factor for both directions keeps
    // the disc round. A page of 400 x 600 and a view of 500 x 600 give min(1, 0.8, 1) = 0.8.
    const double fit = std::min({1.0, page.width() / bounds.width(), page.height() / bounds.height()});
    // A point is 1/72 inch, so at 360 dots per inch one point covers 5 device dots; with a fit of
    // 0.8 the painter scales by 4.
    const double devicePerPoint = printInfo->resolution() / 72.0;
    painter.scale(devicePerPoint * fit, devicePerPoint * fit);
    view->drawRect(painter, bounds);
    // Ending the painter closes the job, so a failure at this late stage is reported too.
    return painter.end() ? qint64(0) : qint64(kPrintJobFailed);
}

std::unique_ptr<CustomPrintInfo> EpsonPrinting::GetPMPrintObjectFromPIC_Cocoa(const PicRecord &printingInfo,
                                                                               qint64 *code)
{
    auto printInfo = std::make_unique<CustomPrintInfo>();
    const QMarginsF margins = printInfo->pageLayout().margins(QPageLayout::Point);
    qCInfo(EpsonPrintingPrintLocal::lcDiscPrint, "left = %f, top = %f", margins.left(), margins.top());
    *code = mPicSDK->getPrintSessionData(&printInfo->printJob());
    if (*code != 0)
        return nullptr;
    // Reads the printer name out of the session data, so it can only follow the successful call
    // above.
    setCurrentPrinterForCocoaPrinting(*printInfo);
    printInfo->updateFromPMPageFormat();
    operatePrintingInfoForPrintingForCocoaPrinting(*printInfo, printingInfo);
    return printInfo;
}

void EpsonPrinting::setCurrentPrinterForCocoaPrinting(CustomPrintInfo &printInfo)
{
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // not read past its end.
    const PIC_PRINTJOB &job = printInfo.printJob();
    const QString session = QString::fromUtf8(job.printerName, qsizetype(::strnlen(job.printerName,
                                                                                  sizeof job.printerName)));
    if (session.isEmpty())
        return;
    // The print server's printer of the session, by name or else by make
    // and model.
    QString name = session;
    // An exact name ends the search at once. A match by make and model is only noted, since a
    // later entry may still match by name; among several such matches the last one stays. With no
    // match the session's own name is used.
    for (const Printer &printer : std::as_const(mPrinterList)) {
        if (printer.identifier == session) {
            name = printer.identifier;
            break;
        }
        if (!printer.makeAndModel.isEmpty() && printer.makeAndModel == session)
            name = printer.identifier;
    }
    printInfo.setPrinterName(name);
}

void EpsonPrinting::operatePrintingInfoForPrintingForCocoaPrinting(CustomPrintInfo &printInfo,
                                                                   const PicRecord &printingInfo)
{
    Q_UNUSED(printingInfo);
    // Margins 0; the page is fitted when it is printed.
    printInfo.setFullPage(true);
    // Set after full page mode, because in the standard mode Qt refuses margins below the
    // printer's minimum.
    printInfo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}
