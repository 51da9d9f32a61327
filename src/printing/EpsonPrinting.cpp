/*
 * Drives the printer maker's library up to the point of printing and keeps the error code and text
 * of what happened. Creating a controller reads the printer list once and makes the library
 * binding the other methods call. A printer has to be specified before its presets are selected,
 * and a preset made current before it is handed to the driver. One text member serves both
 * failures and the current preset's name, so it tells of an error only when the code is not 0.
 */
#include "EpsonPrinting.h"

#include "DiscPrintingPrompts.h"
#include "EpsonPrintingPanel.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace EpsonPrintingLocal {

// More presets than any printer offers are not read.
constexpr qint64 kMostPresets = 256;

QList<EpsonPrinting::Printer> printServerPrinters()
{
    QList<EpsonPrinting::Printer> printers;
    const QList<QPrinterInfo> available = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : available)
        printers.append({info.printerName(), info.isDefault(), info.makeAndModel()});
    return printers;
}

// An empty function stands for the print server's list.
EpsonPrinting::PrinterListSource &printerListSource()
{
    static EpsonPrinting::PrinterListSource source;
    return source;
}

} // namespace EpsonPrintingLocal

const QString EpsonPrinting::kMayNotSupportCheck =
    QStringLiteral("This printer may not support CD/DVD label printing or  EPSON EasyPrint CD/DVD preset.");
const QString EpsonPrinting::kMayNotSupportPreset =
    QStringLiteral("This printer may not support CD/DVD label printing or EPSON EasyPrint CD/DVD preset.");
const QString EpsonPrinting::kContinueOnPaper = QStringLiteral("Would you like to continue printng to Paper?");
const QString EpsonPrinting::kInitializing = QStringLiteral("Initializing Direct to Disc printing...");

QString EpsonPrinting::errorCodeText(qint64 code)
{
    // The format takes a long, so a platform with a shorter long stops the build instead of
    // cutting the code. The code 9004 gives "Error code:9004".
    static_assert(sizeof(long) == sizeof(qint64), "the code is shown whole");
    return QString::asprintf("Error code:%ld", long(code));
}

std::unique_ptr<EpsonPrinting> EpsonPrinting::init(EpsonPrintingPanel *panel, QWidget *window)
{
    return std::unique_ptr<EpsonPrinting>(new EpsonPrinting(panel, window));
}

EpsonPrinting::EpsonPrinting(EpsonPrintingPanel *panel, QWidget *window)
    : mPanel(panel)
    , mPrinterType(PIC_PRINTERTYPE_SIZE)
    , mWindow(window)
{
    initSDK();
}

EpsonPrinting::~EpsonPrinting() = default;

// Has to run before any call to the library, since the other methods use the binding without a
// null test; the constructor sees to that.
void EpsonPrinting::initSDK()
{
    const PrinterListSource &source = EpsonPrintingLocal::printerListSource();
    mPrinterList = source ? source() : EpsonPrintingLocal::printServerPrinters();
    mPicSDK = std::make_unique<CPicFunc>();
}

void EpsonPrinting::setPrinterListSource(PrinterListSource source)
{
    // Controllers that exist already keep the list they read; the new source counts from the next
    // initSDK().
    EpsonPrintingLocal::printerListSource() = std::move(source);
}

void EpsonPrinting::getCurrentPrinter(QString *outCurrentPrinter, int *outCurrentPrinterIndex) const
{
    // The printer chosen in the print options comes first; the system
    // default serves only when none is chosen.
    const QString chosen = mPanel ? mPanel->printerName() : QString();
    for (int index = 0; index < mPrinterList.size(); ++index) {
        const Printer &printer = mPrinterList.at(index);
        // The default flag counts only when nothing is chosen. For a list of A (default) and B,
        // the choice B gives index 1, no choice gives A with index 0, and the choice C falls
        // through to the code below, which gives C with -1.
        if (chosen.isEmpty() ? printer.isDefault : printer.identifier == chosen) {
            *outCurrentPrinter = printer.identifier;
            *outCurrentPrinterIndex = index;
            return;
        }
    }
    if (!chosen.isEmpty()) {
        *outCurrentPrinter = chosen;
        *outCurrentPrinterIndex = -1;
    }
}

qint64 EpsonPrinting::PrinterSpecifies(const QString &printerId)
{
    if (printerId.isEmpty())
        return kNoPrinterIdentifier;
    QStringEncoder macRoman("macintosh");
    // The encoder converts only when its result becomes a QByteArray, so the type is spelled out
    // here and hasError() is asked afterwards.
    const QByteArray bytes = macRoman(printerId);
    // A zero byte inside the name would cut it short. The size test leaves room for the
    // terminator: 511 bytes fit the buffer of 512, while 512 are refused.
    if (macRoman.hasError() || bytes.contains('\0') || bytes.size() >= kPrinterIdentifierBufferSize)
        return kNoPrinterIdentifier;
    char buffer[kPrinterIdentifierBufferSize] = {};
    std::copy(bytes.cbegin(), bytes.cend(), buffer);
    // The byte array ends at the first zero of the buffer, so the library gets the name without
    // the padding.
    return mPicSDK->printerSpecifies(mPrinterType, QByteArray(buffer));
}

// The offset picks which of the record's texts is read; each is taken as a field of fixed length
// in Shift_JIS.
QString EpsonPrinting::presetString(const PicRecord &preset, qsizetype offset)
{
    QStringDecoder shiftJis("Shift_JIS");
    return shiftJis(preset.stringAt(offset, CPicFunc::kPresetStringLength));
}

// Returns the first failing code of selecting the presets or making the first one current. An
// empty preset list has no library code, so it is reported as 1.
qint64 EpsonPrinting::SelectPICPresetCD()
{
    qint64 count = 0;
    const qint64 code = mPicSDK->selectPreset(&count);
    if (code != 0) {
        caption = errorCodeText(code);
        return code;
    }
    if (count < 1) {
        caption = kMayNotSupportPreset;
        return 1;
    }
    PicRecord preset(PIC_PRESETDATA_SIZE);
    qint64 madeCurrent = 0;
    for (qint64 index = 0; index < std::min(count, EpsonPrintingLocal::kMostPresets); ++index) {
        // One record serves all indexes, so it is emptied before each read to keep the previous
        // preset's data out.
        preset.clear();
        GetPICPresetOfIndexCD(preset, index);
        if (index == 0) {
            // Only the first preset is made current, and the result of that is what the method
            // returns. With 3 presets, 0 to 2 are read and 0 is set; with 300, reading stops after
            // index 255.
            madeCurrent = SetPICPresetOfIndexCD(0);
            caption = presetString(preset, CPicFunc::kPresetNameOffset);
        }
    }
    return madeCurrent;
}

qint64 EpsonPrinting::GetPICPresetOfIndexCD(PicRecord &preset, qint64 index)
{
    return mPicSDK->getPresetOfIndex(preset, index);
}

qint64 EpsonPrinting::SetPICPresetOfIndexCD(qint64 index)
{
    return mPicSDK->setPresetOfIndex(index);
}

qint64 EpsonPrinting::GetPICPrintingInfo(PicRecord &printingInfo)
{
    printingInfo.clear();
    return mPicSDK->getPrintingInfo(printingInfo);
}

qint64 EpsonPrinting::SetPICToDriver()
{
    return mPicSDK->setToDriver();
}

// An error left by printerPopup() prevents the print and is only put into words here. Otherwise
// the first failing step sets the code, and success leaves the text as it was.
void EpsonPrinting::doPrint()
{
    if (mError == 0) {
        mError = SetPICToDriver();
        if (mError == 0) {
            mError = OpenPrintDialogAndPrint();
            if (mError == 0)
                return;
        }
    }
    caption = errorCodeText(mError);
}

bool EpsonPrinting::checkEpsonPrinterExist()
{
    // Fills the list that getPrinters() returns, which is empty until this has run. It keeps the
    // order of the printer list, as printerPopup() needs.
    mEpsonPrinters.clear();
    for (const Printer &printer : std::as_const(mPrinterList))
        mEpsonPrinters.append(printer.identifier);
    return !mEpsonPrinters.isEmpty();
}

void EpsonPrinting::printerPopup(QComboBox *popup)
{
    if (!popup || popup->count() == 0)
        return;
    const int index = popup->currentIndex();
    if (index < 0 || index >= mPrinterList.size())
        return;
    // The pop-up's index is used directly as an index of the printer list, so its entries must
    // stand in the same order. The new code replaces an earlier error.
    mError = PrinterSpecifies(mPrinterList.at(index).identifier);
    if (mError == 0)
        mError = SelectPICPresetCD();
}

// Does more than read: the library is left with this printer specified and its first preset
// current. Any failure gives an empty list and touches neither the error nor the text.
QStringList EpsonPrinting::getPrinterPresets(const QString &printerId)
{
    if (PrinterSpecifies(printerId) != 0)
        return {};
    qint64 count = 0;
    if (mPicSDK->selectPreset(&count) != 0 || count < 1)
        return {};
    QStringList names;
    PicRecord preset(PIC_PRESETDATA_SIZE);
    for (qint64 index = 0; index < std::min(count, EpsonPrintingLocal::kMostPresets); ++index) {
        preset.clear();
        GetPICPresetOfIndexCD(preset, index);
        names.append(presetString(preset, CPicFunc::kPresetEntryOffset));
        if (index == 0)
            SetPICPresetOfIndexCD(0);
    }
    return names;
}

void EpsonPrinting::picPresetPopup(QComboBox *popup)
{
    if (!popup || popup->currentIndex() < 0)
        return;
    PicRecord preset(PIC_PRESETDATA_SIZE);
    // The pop-up's index is taken as the library's preset index, so the entries must keep the
    // order of getPrinterPresets().
    GetPICPresetOfIndexCD(preset, popup->currentIndex());
    caption = presetString(preset, CPicFunc::kPresetNameOffset);
    SetPICPresetOfIndexCD(popup->currentIndex());
}

void EpsonPrinting::DisplayAlert(const QString &message, const QString &infomativeText)
{
    if (DiscPrintingPrompts::current().displayAlert)
        DiscPrintingPrompts::current().displayAlert(mWindow, message, infomativeText);
}
