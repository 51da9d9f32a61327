/*
 * Runs the calibration dialog: each control's signal updates its partner control or the
 * calibration view and, where it stands for a setting, the stored defaults at once. Settings and
 * the view hold lengths in points, while the fields, the steppers and calibrationOffsetValue hold
 * them in the unit chosen in the pop-up, so toUnit and toPoints stand between the two. A run needs
 * its steps in order: content, then printers and settings, then the preview, which reads the bleed
 * field and the offsets those steps filled in. The offsets found in the view reach the defaults
 * when the run ends with Print.
 */
#include "PrintingPanel.h"

#include "BaseColoredCheckBox.h"
#include "ButtonSkin.h"
#include "CalibrationLengthField.h"
#include "CalibrationStepper.h"
#include "CalibrationView.h"
#include "NotificationCenter.h"
#include "RightToolbarPopupButton.h"
#include "UserDefaults.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace PrintingPanelDetail {
PrintingPanel::PrintRoad &road()
{
    // Made on the first call, so a road can be installed whatever order the program's files are
    // initialised in. Until then it is empty, which callers must test for.
    static PrintingPanel::PrintRoad installed;
    return installed;
}

constexpr double kPointsPerInch = 72;
// An inch is 2.54 cm, so a centimetre is about 28.35 points.
constexpr double kPointsPerCentimetre = 72 / 2.54;

double withinOffsets(double points)
{
    // Finiteness is tested first because clamp would let NaN through. 100 points become 72, -100
    // become -72, and NaN or an infinity becomes 0.
    return std::isfinite(points) ? std::clamp(points, -PrintingPanel::kMaxOffset, PrintingPanel::kMaxOffset) : 0.0;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}
} // namespace PrintingPanelDetail

void PrintingPanel::setPrintRoad(PrintRoad road)
{
    PrintingPanelDetail::road() = std::move(road);
}

PrintingPanel::PrintRoad PrintingPanel::printRoad()
{
    return PrintingPanelDetail::road();
}

PrintingPanel *PrintingPanel::printingPanel()
{
    // The constructor is protected; the lambda may call it because it is written inside a member.
    return sharedDialog<PrintingPanel>(kLayoutName, [] { return new PrintingPanel; });
}

int PrintingPanel::runCalibration(DocElement *content, QWidget *window)
{
    PrintingPanel *panel = printingPanel();
    if (!panel)
        return 0;
    panel->initWithWorkViewController(content);
    panel->initPrinters();
    panel->setPreview(panel->createObjectImage(1));
    const int result = panel->runSheet(window);
    // The offsets are stored before the road runs, because offsets() answers from the defaults and
    // the road would otherwise print with the old ones. The road's own result does not alter the
    // returned code.
    if (result == kPrintTag) {
        panel->storeCalibration();
        if (const PrintRoad road = printRoad())
            road(*panel);
    }
    // Outline printing is asked for one print at a time.
    panel->btnOutline->setChecked(false);
    // The dialog outlives the run, so the image would stay in memory until the next one.
    panel->clear();
    return result;
}

// Comes out of the layout: the unit as stored, the busy indicator hidden.
void PrintingPanel::initParam()
{
    applyColors();
    pbMeasure->setSelected(storedMeasure());
    hideSpinView();
}

void PrintingPanel::connectControls()
{
    connect(okButton, &QPushButton::clicked, this, [this] { buttonPressed(okButton); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { buttonPressed(btnCancel); });
    connect(pbDestination, &QAbstractButton::clicked, this, &PrintingPanel::changeDestination);
    connect(pbPrinter, &QAbstractButton::clicked, this, &PrintingPanel::changePrinter);
    connect(pbMeasure, &QAbstractButton::clicked, this, &PrintingPanel::setMeasure);
    connect(spOffsetX, &CalibrationStepper::valueStepped, this, &PrintingPanel::setOffsetX);
    connect(spOffsetY, &CalibrationStepper::valueStepped, this, &PrintingPanel::setOffsetY);
    // The stepper is passed as the sender so that setBleed knows which of the two bleed controls
    // to copy from.
    connect(spBleeds, &CalibrationStepper::valueStepped, this, [this] { setBleed(spBleeds); });
    connect(bnCrop, &QAbstractButton::clicked, this, &PrintingPanel::setCrop);
    connect(bnTrim, &QAbstractButton::clicked, this, &PrintingPanel::setTrim);
    for (CalibrationLengthField *field : {tfOffsetX, tfOffsetY, tfBleeds})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
}

void PrintingPanel::initWithWorkViewController(DocElement *content)
{
    m_docEl = content;
    btnOutline->setChecked(false);
    okButton->setDefault(true);
}

void PrintingPanel::initPrinters()
{
    initPrinters(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

void PrintingPanel::initPrinters(const QStringList &printerNames, const QString &defaultPrinter)
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The program's own choice first, then the system's default printer.
    pbPrinter->removeAllItems();
    for (const QString &name : printerNames)
        pbPrinter->addItemWithTitle(name);
    // A stored printer that is not in the list gives -1, and so does a missing default; max then
    // turns the latter into 0, the first printer. An empty list is handled apart, since index 0
    // would name no item.
    qsizetype chosen = printerNames.indexOf(defaults.stringForKey(kPrinterNameKey));
    if (chosen < 0)
        chosen = std::max<qsizetype>(0, printerNames.indexOf(defaultPrinter));
    pbPrinter->setSelected(printerNames.isEmpty() ? RightToolbarPopupButton::kNoSelection : chosen);

    bnCrop->setChecked(defaults.boolForKey(kCropMarksKey));
    bnTrim->setChecked(defaults.boolForKey(kTrimMarksKey));
    // The unit must be chosen before updateFormatter, which converts by the pop-up's selection: a
    // bleed of 36 points is 0.5 in inches but 1.27 in centimetres.
    pbMeasure->setSelected(storedMeasure());
    updateFormatter();
    checkEnabled();

    // Non-finite values become 0 here, but the range is not applied; offsets() applies it when the
    // printing code asks.
    const QPointF stored(PrintingPanelDetail::finiteOrZero(defaults.doubleForKey(kOffsetXKey)),
                         PrintingPanelDetail::finiteOrZero(defaults.doubleForKey(kOffsetYKey)));
    showOffsets(stored);
    viewCalibration->setOffsetX(stored.x());
    viewCalibration->setOffsetY(stored.y());
}

qint32 PrintingPanel::storedMeasure()
{
    const QString token = UserDefaults::standardUserDefaults().stringForKey(kMeasureKey);
    return token.isEmpty() || token == kInchToken ? kInches : kCentimetres;
}

// Sets formats, ranges and increments for the chosen unit, and takes the bleed afresh from the
// defaults. The offset values are left as they were, so both callers go on to showOffsets; without
// it the old unit's numbers would stand beside the new unit's name.
void PrintingPanel::updateFormatter()
{
    const bool metric = measure() == kCentimetres;
    const QString unit = metric ? QStringLiteral("cm") : QStringLiteral("in");
    const double maxBleeds = toUnit(kMaxBleeds);
    tfBleeds->setFormat(0, maxBleeds, unit);
    spBleeds->setDoubleRange(0, maxBleeds);
    // One click is 0.05 cm, about 1.4 points, or 0.025 inch, 1.8 points.
    spBleeds->setIncrement(metric ? 0.05 : 0.025);
    const double bleeds = toUnit(PrintingPanelDetail::finiteOrZero(
        UserDefaults::standardUserDefaults().doubleForKey(kBleedsKey)));
    tfBleeds->setDoubleValue(bleeds);
    spBleeds->setDoubleValue(bleeds);

    // 72 points give a range of 1 inch or 2.54 cm either way.
    const double maxOffset = toUnit(kMaxOffset);
    for (CalibrationLengthField *field : {tfOffsetX, tfOffsetY})
        field->setFormat(-maxOffset, maxOffset, unit);
    for (CalibrationStepper *stepper : {spOffsetX, spOffsetY}) {
        stepper->setDoubleRange(-maxOffset, maxOffset);
        stepper->setIncrement(metric ? 0.02 : 0.01);
    }
}

void PrintingPanel::checkEnabled()
{
    pbPrinter->setEnabled(pbPrinter->numberOfItems() > 0);
    const bool paper = destination() == kPaper;
    for (QWidget *control : {static_cast<QWidget *>(tfBleeds), static_cast<QWidget *>(spBleeds),
                             static_cast<QWidget *>(bnCrop), static_cast<QWidget *>(bnTrim)})
        control->setEnabled(paper);
}

void PrintingPanel::buttonPressed(QAbstractButton *button)
{
    // A disabled button does nothing, so Return cannot print through pressDefault while Print is
    // switched off.
    if (button && button->isEnabled())
        endSheetModal(ButtonSkin::tag(button));
}

void PrintingPanel::pressDefault()
{
    // Return in a length field ends its editing, which took the value.
    QWidget *focus = focusWidget();
    for (CalibrationLengthField *field : {tfOffsetX, tfOffsetY, tfBleeds}) {
        if (focus == field)
            return;
    }
    buttonPressed(okButton);
}

// ---- readers

qint32 PrintingPanel::destination() const
{
    return qint32(pbDestination->getSelected());
}

qint32 PrintingPanel::printer() const
{
    return pbPrinter->numberOfItems() > 0 ? qint32(pbPrinter->getSelected()) : -1;
}

QString PrintingPanel::printerName() const
{
    return pbPrinter->numberOfItems() > 0 ? pbPrinter->title() : QString();
}

qint32 PrintingPanel::measure() const
{
    // A selection other than centimetres, none included, counts as inches, so the conversions
    // always have a unit.
    return pbMeasure->getSelected() == kCentimetres ? kCentimetres : kInches;
}

bool PrintingPanel::outline() const
{
    return btnOutline->isChecked();
}

bool PrintingPanel::crop() const
{
    return bnCrop->isChecked();
}

bool PrintingPanel::trim() const
{
    return bnTrim->isChecked();
}

float PrintingPanel::bleed() const
{
    // Taken from the field, not from the defaults, and converted by the unit now chosen: 0.5 inch
    // gives 36 points. Field and unit must therefore agree when this is called.
    return float(toPoints(tfBleeds->doubleValue()));
}

QPointF PrintingPanel::offsets() const
{
    // Answers from the defaults, so offsets that setCalibrationOffset has merely put on show do
    // not count until something stores them.
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    return {PrintingPanelDetail::withinOffsets(defaults.doubleForKey(kOffsetXKey)),
            PrintingPanelDetail::withinOffsets(defaults.doubleForKey(kOffsetYKey))};
}

// ---- units

double PrintingPanel::toUnit(double points) const
{
    using namespace PrintingPanelDetail;
    return points / (measure() == kCentimetres ? kPointsPerCentimetre : kPointsPerInch);
}

double PrintingPanel::toPoints(double value) const
{
    using namespace PrintingPanelDetail;
    return value * (measure() == kCentimetres ? kPointsPerCentimetre : kPointsPerInch);
}

float PrintingPanel::convertValueFromPixels(float points) const
{
    return float(toUnit(points));
}

float PrintingPanel::convertValueToPixels(float value) const
{
    return float(toPoints(value));
}

// ---- offsets

void PrintingPanel::showOffsets(const QPointF &points)
{
    // Kept in the unit, not in points, so it has to be set again whenever the unit changes;
    // setPreview converts it back with toPoints.
    calibrationOffsetValue = QPointF(toUnit(points.x()), toUnit(points.y()));
    tfOffsetX->setDoubleValue(calibrationOffsetValue.x());
    spOffsetX->setDoubleValue(calibrationOffsetValue.x());
    tfOffsetY->setDoubleValue(calibrationOffsetValue.y());
    spOffsetY->setDoubleValue(calibrationOffsetValue.y());
}

void PrintingPanel::setCalibrationOffset(const QPointF &points)
{
    showOffsets(points);
}

void PrintingPanel::setOffsetX()
{
    // The stepper holds the new value already. At 0.25 inch the field shows 0.25, while the view
    // and the defaults get 18 points.
    const double value = spOffsetX->doubleValue();
    calibrationOffsetValue.setX(value);
    viewCalibration->setOffsetX(toPoints(value));
    tfOffsetX->setDoubleValue(value);
    // Converting to the unit and back may end a hair beyond 72 points, which the clamp takes off.
    store(kOffsetXKey, PrintingPanelDetail::withinOffsets(toPoints(value)));
}

void PrintingPanel::setOffsetY()
{
    const double value = spOffsetY->doubleValue();
    calibrationOffsetValue.setY(value);
    viewCalibration->setOffsetY(toPoints(value));
    tfOffsetY->setDoubleValue(value);
    store(kOffsetYKey, PrintingPanelDetail::withinOffsets(toPoints(value)));
}

void PrintingPanel::controlTextDidEndEditing(CalibrationLengthField *field)
{
    if (field == tfBleeds) {
        if (tfBleeds->takeTypedValue())
            setBleed(tfBleeds);
        return;
    }
    const bool x = field == tfOffsetX;
    // Another field is turned away before its text is touched. When the typed value is not taken,
    // the view, the stepper and the defaults keep what they had.
    if ((!x && field != tfOffsetY) || !field->takeTypedValue())
        return;
    // The field shows this value itself, so just the stepper and the view need to follow.
    const double value = field->doubleValue();
    const double points = toPoints(value);
    if (x) {
        calibrationOffsetValue.setX(value);
        viewCalibration->setOffsetX(points);
        spOffsetX->setDoubleValue(value);
    } else {
        calibrationOffsetValue.setY(value);
        viewCalibration->setOffsetY(points);
        spOffsetY->setDoubleValue(value);
    }
    store(x ? kOffsetXKey : kOffsetYKey, PrintingPanelDetail::withinOffsets(points));
}

void PrintingPanel::storeCalibration()
{
    // The view keeps its offsets in points, so no unit is involved. A design moved 80 points is
    // stored as 72.
    store(kOffsetXKey, PrintingPanelDetail::withinOffsets(viewCalibration->offsetX()));
    store(kOffsetYKey, PrintingPanelDetail::withinOffsets(viewCalibration->offsetY()));
}

// ---- unit, bleeds, marks, destination, printer

void PrintingPanel::setMeasure()
{
    // The formats change first, then the offsets are worked out again from the view's points
    // instead of from the numbers shown, so switching back and forth builds up no rounding. 18
    // points go from 0.25 inch to 0.635 cm. The bleed survives because setBleed stores each change
    // in points.
    updateFormatter();
    showOffsets(viewCalibration->offset());
    viewCalibration->update();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(measure() == kCentimetres ? kCentimetreToken : kInchToken), kMeasureKey);
    defaults.synchronize();
    // Posted after the unit is stored, so that a listener reading the setting finds the new one.
    NotificationCenter::defaultCenter().postNotificationName(kUpdateUnitsNotification);
}

void PrintingPanel::setBleed(QObject *sender)
{
    // A sender other than the field is taken for the stepper. Once the copy is made both hold the
    // same value, and the field can serve for storing.
    if (sender == tfBleeds)
        spBleeds->setDoubleValue(tfBleeds->doubleValue());
    else
        tfBleeds->setDoubleValue(spBleeds->doubleValue());
    store(kBleedsKey, toPoints(tfBleeds->doubleValue()));
    viewCalibration->update();
}

void PrintingPanel::setCrop()
{
    storeBool(kCropMarksKey, bnCrop->isChecked());
    viewCalibration->update();
}

void PrintingPanel::setTrim()
{
    storeBool(kTrimMarksKey, bnTrim->isChecked());
    viewCalibration->update();
}

void PrintingPanel::changeDestination()
{
    // The disc tray needs a printer, so Print is off while the list is empty; paper leaves it on.
    if (destination() == kDiscTray) {
        // Stores the printer on show, which initPrinters may have selected without storing it.
        changePrinter();
        okButton->setEnabled(pbPrinter->numberOfItems() > 0);
    } else {
        okButton->setEnabled(true);
    }
    viewCalibration->update();
    checkEnabled();
}

void PrintingPanel::changePrinter()
{
    const QString name = printerName();
    // Without printers the stored name is kept, so an earlier choice can come back once its
    // printer is listed again.
    if (name.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(name), kPrinterNameKey);
    defaults.synchronize();
}

void PrintingPanel::store(const QString &key, double points)
{
    // Written through at each change, so Cancel does not take back what the fields, steppers and
    // check boxes have stored.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(points), key);
    defaults.synchronize();
}

void PrintingPanel::storeBool(const QString &key, bool value)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(value), key);
    defaults.synchronize();
}

// ---- busy indicator and information line

void PrintingPanel::showSpinView()
{
    prgrIndicator->show();
    // Paints at once instead of waiting for the event loop, which gets no turn while the caller is
    // busy. setInfo does the same.
    prgrIndicator->repaint();
}

void PrintingPanel::hideSpinView()
{
    prgrIndicator->hide();
}

void PrintingPanel::setInfo(const QString &text)
{
    lblInfo->setText(text);
    lblInfo->repaint();
}

void PrintingPanel::clear()
{
    mImage = QImage();
}
