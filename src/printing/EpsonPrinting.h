#pragma once

#include "CPicFunc.h"
#include "PicRecord.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CustomPrintInfo;
class EpsonPrintingPanel;
class EpsonPrintingView;
class QComboBox;
class QWidget;

// Prints a design directly onto a disc in the printer's CD/DVD tray through
// the printer maker's library: checks that the library knows the printer,
// makes the printer's first CD/DVD preset current, hands it to the driver
// and prints the disc view with the library's page and tray geometry. Lives
// for one print command; the library is unloaded when it goes.
class EpsonPrinting {
public:
    // A printer of the local print server.
    struct Printer {
        QString identifier;
        bool isDefault = false;
        QString makeAndModel;
    };
    using PrinterListSource = std::function<QList<Printer>()>;

    // Codes of our own, beside the library's and the binding's.
    enum : qint64 {
        kNoPrinterIdentifier = 9004,  // no printer, or a name Mac Roman cannot hold
        kUnusablePrintingInfo = 9005, // the printable area is empty or larger than any tray
        kPrintJobFailed = 9006,       // the print job could not be started
    };
    // The largest printable width or height that a real tray page has, in
    // the library's units (1/360 inch): 40 inches.
    static constexpr qint64 kLargestPrintableExtent = 14400;
    static constexpr qsizetype kPrinterIdentifierBufferSize = 512;

    // The texts the road shows.
    static const QString kMayNotSupportCheck;
    static const QString kMayNotSupportPreset;
    static const QString kContinueOnPaper;
    static const QString kInitializing;
    static QString errorCodeText(qint64 code);

    // A controller for the panel, its binding made, the library not loaded.
    static std::unique_ptr<EpsonPrinting> init(EpsonPrintingPanel *panel, QWidget *window = nullptr);
    ~EpsonPrinting();
    EpsonPrinting(const EpsonPrinting &) = delete;
    EpsonPrinting &operator=(const EpsonPrinting &) = delete;

    void initSDK();
    // The printer chosen in the print options, else the system default:
    // its identifier and place in the printer list (-1 when not listed).
    // Both are left as they are when there is neither.
    void getCurrentPrinter(QString *outCurrentPrinter, int *outCurrentPrinterIndex) const;

    qint64 PrinterSpecifies(const QString &printerId);
    qint64 SelectPICPresetCD();
    qint64 GetPICPresetOfIndexCD(PicRecord &preset, qint64 index);
    qint64 SetPICPresetOfIndexCD(qint64 index);
    qint64 GetPICPrintingInfo(PicRecord &printingInfo);
    qint64 SetPICToDriver();

    // Hands the preset to the driver again and prints; the code is error().
    void doPrint();
    qint64 error() const { return mError; }
    QString message() const { return caption; }

    // Asks for the printing information, shows the print dialog and prints
    // the disc view; 0 also when the user cancels.
    qint64 OpenPrintDialogAndPrint();
    // The print information the library configured; null with the code
    // when the library fails.
    std::unique_ptr<CustomPrintInfo> GetPMPrintObjectFromPIC_Cocoa(const PicRecord &printingInfo, qint64 *code);
    void setCurrentPrinterForCocoaPrinting(CustomPrintInfo &printInfo);
    void operatePrintingInfoForPrintingForCocoaPrinting(CustomPrintInfo &printInfo, const PicRecord &printingInfo);
    // The disc view for the printing information, with the panel's preview,
    // outline flag, content and offsets.
    std::unique_ptr<EpsonPrintingView> makePrintingView(const PicRecord &printingInfo) const;
    // Why the printing information cannot make a page, or empty.
    static QString refusalOfPrintingInfo(const PicRecord &printingInfo);

    // The printer and preset pop-ups.
    bool checkEpsonPrinterExist();
    QStringList getPrinters() const { return mEpsonPrinters; }
    void printerPopup(QComboBox *popup);
    QStringList getPrinterPresets(const QString &printerId);
    void picPresetPopup(QComboBox *popup);
    void DisplayAlert(const QString &message, const QString &infomativeText);

    const QList<Printer> &printerList() const { return mPrinterList; }
    CPicFunc *picSDK() const { return mPicSDK.get(); }
    const PicRecord &printerType() const { return mPrinterType; }

    // Where the printer list comes from (the print server's until replaced;
    // null puts it back).
    static void setPrinterListSource(PrinterListSource source);

private:
    EpsonPrinting(EpsonPrintingPanel *panel, QWidget *window);
    static QString presetString(const PicRecord &preset, qsizetype offset);

    EpsonPrintingPanel *mPanel = nullptr;
    std::unique_ptr<CPicFunc> mPicSDK;
    QList<Printer> mPrinterList;
    PicRecord mPrinterType;
    qint64 mError = 0;
    QStringList mEpsonPrinters;
    QString caption;
    QPointer<QWidget> mWindow;
};
