/*
 * Runs the sliding print options panel: it fills its controls from the stored settings, writes
 * each change back and asks the page to redraw. Lengths are stored in points and shown in the
 * user's unit; each length field keeps its last accepted number in its "value" property, and a
 * stepper mirrors it. updateFormatter has to run after a change of unit and before the offsets are
 * shown, as it sets the formats and ranges they use. Buttons carry a tag by which buttonPressed
 * chooses between preview, calibration print and print. Opening and closing go through animate,
 * with place keeping the panel at the parent's right edge.
 */
#include "PrintAnimationView.h"

#include "BaseColoredCheckBox.h"
#include "BaseColoredTextButton.h"
#include "BaseColoredTextButton_Orng_Bk.h"
#include "CustomPageView.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "Document.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "Measuring.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "PrintAlertDialog.h"
#include "PrintPropertiesView.h"
#include "PrintUnitStepper.h"
#include "PrintingView.h"
#include "QarUtils.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextField.h"
#include "UserDefaults.h"
#include "onlyTextClosedButton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace PrintAnimationViewDetail {
PrintAnimationView::CalibrationOpener &openerSlot()
{
    // One opener serves all panels; as a local static it exists from the first use, whatever the
    // order of other static objects.
    static PrintAnimationView::CalibrationOpener opener;
    return opener;
}

// The unit items: title and unit code (the item's tag).
const std::pair<const char *, qint32> kUnits[] = {
    {"Points", Measuring::Points},
    {"Inches", Measuring::Inches},
    {"Millimeters", Measuring::Millimetres},
    {"Centimeters", Measuring::Centimetres},
    {"Picas", Measuring::Picas},
};

QColor panelColor()
{
    return QarUtils::isDarkMode() ? QColor(40, 40, 40) : QColor(220, 220, 220);
}

// Light text on the dark panel, dark text on the light one.
QColor textColor()
{
    return QarUtils::isDarkMode() ? QColor(220, 220, 220) : QColor(36, 36, 36);
}

void setTextColour(QWidget *view, const QColor &color)
{
    QPalette colours = view->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        colours.setColor(role, color);
    view->setPalette(colours);
}
} // namespace PrintAnimationViewDetail

PrintAnimationView::PrintAnimationView(QWidget *parent)
    : AnimationView(parent)
{
    setObjectName(QStringLiteral("_printAniView"));
    // This runs before buildControls makes the progress bar, which is why setupView tests
    // prgrIndicator for null.
    PrintAnimationView::setupView();
    buildControls();
    // Start: the printers and the controls from the store.
    initPrinters();
    if (parent)
        parent->installEventFilter(this);
    applyColors();
}

PrintAnimationView::~PrintAnimationView() = default;

void PrintAnimationView::setupView()
{
    AnimationView::setupView();
    setMovement(kMoveLeft);
    setBackColor(QColor(220, 220, 220));
    setForeColor(QColor());
    if (prgrIndicator)
        prgrIndicator->hide();
}

void PrintAnimationView::buildControls()
{
    using namespace PrintAnimationViewDetail;
    setFixedWidth(kPanelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto *title = new QLabel(tr("Print Options"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_captions.append(title);
    column->addWidget(title);

    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(8);
    choices->setVerticalSpacing(6);
    const auto caption = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        m_captions.append(label);
        return label;
    };
    const auto popup = [this](const char *name) {
        auto *button = new RightToolbarPopupButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(22);
        return button;
    };
    pbDestination = popup("pbDestination");
    // The order of these two items is a rule: destination() returns the index, and
    // changeDestination takes 1 as the disc.
    pbDestination->addItemWithTitle(tr("Paper"));
    pbDestination->addItemWithTitle(tr("Directly onto the disc"));
    pbDestination->setSelected(0);
    pbPrinter = popup("pbPrinter");
    pbMeasure = popup("pbMeasure");
    // The unit code travels as the item's tag, so setMeasure does not depend on the order or the
    // translated titles.
    for (const auto &[unitTitle, code] : kUnits)
        RightToolbarPopupButton::setItemTag(pbMeasure->addItemWithTitle(tr(unitTitle)), code);
    choices->addWidget(caption(tr("Print on:")), 0, 0);
    choices->addWidget(pbDestination, 0, 1);
    choices->addWidget(caption(tr("Printer:")), 1, 0);
    choices->addWidget(pbPrinter, 1, 1);
    choices->addWidget(caption(tr("Units:")), 2, 0);
    choices->addWidget(pbMeasure, 2, 1);
    choices->setColumnStretch(1, 1);
    column->addLayout(choices);

    m_properties = new PrintPropertiesView(this);
    auto *grid = new QGridLayout(m_properties);
    grid->setContentsMargins(4, 12, 4, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // The field and stepper come in as references to the member pointers, so each call both
    // creates the controls and assigns the members.
    const auto lengthRow = [&](int row, const QString &text, const char *fieldName, RightToolbarTextField *&field,
                               PrintUnitStepper *&stepper) {
        auto *label = new QLabel(text, m_properties);
        m_captions.append(label);
        field = new RightToolbarTextField(m_properties);
        field->setObjectName(QString::fromLatin1(fieldName));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stepper = new PrintUnitStepper(m_properties);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(stepper, row, 2);
    };
    lengthRow(0, tr("Offset X:"), "tfOffsetX", tfOffsetX, spOffsetX);
    lengthRow(1, tr("Offset Y:"), "tfOffsetY", tfOffsetY, spOffsetY);
    lengthRow(2, tr("Bleeds:"), "tfBleeds", tfBleeds, spBleeds);
    bnCrop = new BaseColoredCheckBox(m_properties);
    bnCrop->setText(tr("Crop marks"));
    bnCrop->setObjectName(QStringLiteral("bnCrop"));
    bnTrim = new BaseColoredCheckBox(m_properties);
    bnTrim->setText(tr("Trim marks"));
    bnTrim->setObjectName(QStringLiteral("bnTrim"));
    grid->addWidget(bnCrop, 3, 0, 1, 3);
    grid->addWidget(bnTrim, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    column->addWidget(m_properties);

    auto *infoRow = new QHBoxLayout;
    prgrIndicator = new QProgressBar(this);
    prgrIndicator->setObjectName(QStringLiteral("prgrIndicator"));
    // An empty range makes the bar a busy indicator without a percentage.
    prgrIndicator->setRange(0, 0);
    prgrIndicator->setTextVisible(false);
    prgrIndicator->setFixedSize(40, 10);
    prgrIndicator->hide();
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    infoRow->addWidget(prgrIndicator, 0, Qt::AlignTop);
    infoRow->addWidget(lblInfo, 1);
    column->addLayout(infoRow);
    column->addStretch(1);

    // The tag is what buttonPressed reads. The close button is recognised by its pointer and the
    // calibrate button has its own handler, so both pass 0.
    const auto textButton = [this](const QString &text, qint64 tag, const char *name) {
        auto *button = new BaseColoredTextButton(this);
        button->setText(text);
        button->setObjectName(QString::fromLatin1(name));
        button->setProperty("tag", tag);
        button->setFixedHeight(26);
        return button;
    };
    auto *calibration = textButton(tr("Calibration Print"), kCalibrationTag, "calibrationPrintButton");
    calibration->setToolTip(tr("Prints the outlines of the labels with rulers, to find the offsets"));
    m_calibrateButton = textButton(tr("Calibrate..."), 0, "calibrateButton");
    m_calibrateButton->setToolTip(tr("Finds the print offsets on a preview of the first label"));
    auto *previewButton = textButton(tr("Preview..."), kPreviewTag, "previewButton");
    auto *print = textButton(tr("Print..."), kPrintTag, "printButton");
    m_closeButton = textButton(tr("Close"), 0, "closeButton");
    // These are the buttons setPrintable switches; the close and calibrate buttons stay usable
    // when nothing can be printed.
    m_printButtons = {calibration, previewButton, print};
    auto *upper = new QHBoxLayout;
    upper->addWidget(calibration);
    upper->addWidget(m_calibrateButton);
    column->addLayout(upper);
    auto *lower = new QHBoxLayout;
    lower->addWidget(m_closeButton);
    lower->addStretch(1);
    lower->addWidget(previewButton);
    lower->addWidget(print);
    column->addLayout(lower);
    m_calibrateButton->setVisible(bool(openerSlot()));

    // The signals are connected last, so nothing done while building reaches the handlers that
    // write the settings.
    for (QAbstractButton *button : m_printButtons)
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonPressed(button); });
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { buttonPressed(m_closeButton); });
    connect(m_calibrateButton, &QAbstractButton::clicked, this, [this] {
        // The opener is looked up at the click, so one set after the panel was built is used too.
        if (const CalibrationOpener &opener = openerSlot())
            opener(this, window());
    });
    connect(pbDestination, &QAbstractButton::clicked, this, &PrintAnimationView::changeDestination);
    connect(pbPrinter, &QAbstractButton::clicked, this, &PrintAnimationView::changePrinter);
    connect(pbMeasure, &QAbstractButton::clicked, this, &PrintAnimationView::setMeasure);
    connect(spOffsetX, &PrintUnitStepper::valueStepped, this, &PrintAnimationView::setOffsetX);
    connect(spOffsetY, &PrintUnitStepper::valueStepped, this, &PrintAnimationView::setOffsetY);
    // Passing the stepper as sender tells setBleed to take the stepper's number and not the
    // field's.
    connect(spBleeds, &PrintUnitStepper::valueStepped, this, [this] { setBleed(spBleeds); });
    connect(bnCrop, &QAbstractButton::clicked, this, &PrintAnimationView::setCrop);
    connect(bnTrim, &QAbstractButton::clicked, this, &PrintAnimationView::setTrim);
    // Qt sends editingFinished on Return and when the field loses focus, so leaving a field
    // commits it as well.
    for (RightToolbarTextField *field : {tfOffsetX, tfOffsetY, tfBleeds})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
}

// ---- the calibration dialog's opener

void PrintAnimationView::setCalibrationOpener(CalibrationOpener opener)
{
    PrintAnimationViewDetail::openerSlot() = std::move(opener);
    // Panels that exist show or hide their button at their next opening.
}

PrintAnimationView::CalibrationOpener PrintAnimationView::calibrationOpener()
{
    return PrintAnimationViewDetail::openerSlot();
}

// ---- filling

void PrintAnimationView::initPrinters()
{
    initPrinters(QPrinterInfo::availablePrinterNames());
}

// Refills the printer list and loads all controls from the stored settings. The buttons and fields
// have to exist already. The unit comes first, then the formats and ranges, then the offsets, as
// each step uses the one before.
void PrintAnimationView::initPrinters(const QStringList &printerNames)
{
    setIniting(true);
    pbPrinter->removeAllItems();
    for (const QString &name : printerNames)
        pbPrinter->addItemWithTitle(name);
    if (!printerNames.isEmpty()) {
        // The printer chosen before, else the system's default, else the
        // first one.
        const QString chosen = UserDefaults::standardUserDefaults().stringForKey(kPrinterNameKey);
        qint64 index = printerNames.indexOf(chosen);
        // indexOf gives -1 for a name that is not in the list, so an unknown default printer
        // becomes index 0.
        if (index < 0)
            index = std::max<qint64>(0, printerNames.indexOf(QPrinterInfo::defaultPrinterName()));
        pbPrinter->setSelected(index);
    }
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    bnCrop->setChecked(defaults.boolForKey(kCropMarksKey));
    bnTrim->setChecked(defaults.boolForKey(kTrimMarksKey));
    initMeasure();
    updateFormatter();
    updateOffsets();
    setIniting(false);
}

qint32 PrintAnimationView::measure() const
{
    const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
    const qint32 unit = preferences ? preferences->units() : 0;
    // A stored unit outside the known codes falls back to inches. The test relies on Points being
    // the lowest code and Picas the highest.
    return unit >= Measuring::Points && unit <= Measuring::Picas ? unit : qint32(Measuring::Inches);
}

// The step of one click in the given unit, small enough for fine placing: at 72 points to the
// inch, 0.025 inch is 1.8 points and 0.1 pica is 1.2 points. Inches take the default branch.
double PrintAnimationView::incrementOf(qint32 unit)
{
    switch (unit) {
    case Measuring::Points:
        return 1;
    case Measuring::Millimetres:
        return 0.1;
    case Measuring::Centimetres:
        return 0.05;
    case Measuring::Picas:
        return 0.1;
    default:
        return 0.025;
    }
}

void PrintAnimationView::initMeasure()
{
    pbMeasure->setEnabled(true);
    pbMeasure->setSelectedTag(measure());
}

// Rebuilds the formats, ranges and steps for the current unit. The limits are constants in points
// and are converted here, so the permitted physical length is the same in each unit.
void PrintAnimationView::updateFormatter()
{
    const qint32 unit = measure();
    const QString name = Measuring::getUnitStringShort(unit);
    const double bleedsMax = convertValueFromPixels(float(kMaxBleeds));
    const double offsetMax = convertValueFromPixels(float(kMaxOffset));
    m_bleedsFormat = PrintNumberFormat(0, bleedsMax, name);
    m_offsetFormat = PrintNumberFormat(-offsetMax, offsetMax, name);
    spBleeds->setDoubleRange(0, bleedsMax);
    for (PrintUnitStepper *stepper : {spOffsetX, spOffsetY})
        stepper->setDoubleRange(-offsetMax, offsetMax);
    for (PrintUnitStepper *stepper : {spBleeds, spOffsetX, spOffsetY})
        stepper->setIncrement(incrementOf(unit));
    // The bleeds are reloaded from their stored points, which gives the right number in the new
    // unit.
    showBleeds(UserDefaults::standardUserDefaults().doubleForKey(kBleedsKey));
    // These two lines repeat the steppers' present numbers in the new format without converting
    // them. Both callers therefore go on to updateOffsets, which reads the offsets in points and
    // converts them.
    setField(tfOffsetX, m_offsetFormat, spOffsetX->doubleValue());
    setField(tfOffsetY, m_offsetFormat, spOffsetY->doubleValue());
}

// Writes the formatted text and keeps the number itself in the "value" property. Code that fills a
// length field should go through here, because refused input is replaced from that property.
void PrintAnimationView::setField(RightToolbarTextField *field, const PrintNumberFormat &format, double value)
{
    field->setText(format.format(value));
    field->setProperty("value", value);
}

void PrintAnimationView::showBleeds(double points)
{
    // A stored NaN or infinity would spread into the field and the stepper, so it counts as 0.
    if (!std::isfinite(points))
        points = 0;
    const double shown = convertValueFromPixels(float(points));
    setField(tfBleeds, m_bleedsFormat, shown);
    spBleeds->setDoubleValue(shown);
}

// Takes points and shows them in the current unit; m_calibrationOffset holds the converted
// numbers, not points.
void PrintAnimationView::showOffsets(const QPointF &points)
{
    m_calibrationOffset = QPointF(convertValueFromPixels(float(points.x())), convertValueFromPixels(float(points.y())));
    setField(tfOffsetX, m_offsetFormat, m_calibrationOffset.x());
    setField(tfOffsetY, m_offsetFormat, m_calibrationOffset.y());
    spOffsetX->setDoubleValue(m_calibrationOffset.x());
    spOffsetY->setDoubleValue(m_calibrationOffset.y());
}

void PrintAnimationView::updateOffsets()
{
    showOffsets(offsets());
}

// Shows the offsets without storing them: the next updateOffsets replaces them with those the page
// view reports.
void PrintAnimationView::setCalibrationOffset(const QPointF &points)
{
    showOffsets(points);
}

void PrintAnimationView::setPreview(const QImage &image)
{
    // A null image is ignored, so the last good preview stays.
    if (!image.isNull())
        m_preview = image;
}

// ---- readers

qint32 PrintAnimationView::destination() const
{
    return qint32(pbDestination->getSelected());
}

qint32 PrintAnimationView::printer() const
{
    return qint32(pbPrinter->getSelected());
}

QString PrintAnimationView::printerName() const
{
    if (pbPrinter->numberOfItems() == 0)
        return {};
    // QList::value returns a null pointer for an index outside the list, so a missing selection
    // gives an empty name.
    const QAction *item = pbPrinter->itemArray().value(pbPrinter->getSelected());
    return item ? item->text() : QString();
}

QPointF PrintAnimationView::offsets() const
{
    return CustomPageView::printOffsets();
}

// Returns the bleeds in points from the text now in the field, so an edit not yet committed
// counts. Text the format refuses gives way to the last accepted number.
float PrintAnimationView::bleed() const
{
    const std::optional<double> shown = m_bleedsFormat.parse(tfBleeds->text());
    const double value = shown ? *shown : tfBleeds->property("value").toDouble();
    return convertValueToPixels(float(value));
}

bool PrintAnimationView::crop() const
{
    return bnCrop->isChecked();
}

bool PrintAnimationView::trim() const
{
    return bnTrim->isChecked();
}

float PrintAnimationView::convertValueFromPixels(float points) const
{
    return Measuring::Point2Unit(measure(), points);
}

float PrintAnimationView::convertValueToPixels(float value) const
{
    return Measuring::Unit2Point(measure(), value);
}

// ---- the information line

void PrintAnimationView::showSpinView()
{
    prgrIndicator->show();
    // repaint() paints at once, so the bar appears even if the caller then keeps the event loop
    // busy.
    prgrIndicator->repaint();
}

void PrintAnimationView::hideSpinView()
{
    prgrIndicator->hide();
}

void PrintAnimationView::setInfo(const QString &text)
{
    lblInfo->setText(text);
    lblInfo->repaint();
}

// Switches the printing buttons together and explains why they are off. When printing becomes
// possible again, the information line is cleared only if it still shows the nothing-to-print
// message, so other information stays.
void PrintAnimationView::setPrintable(bool printable, const QString &why)
{
    m_printable = printable;
    m_whyNotPrintable = printable ? QString() : why;
    for (QAbstractButton *button : m_printButtons) {
        button->setEnabled(printable);
        button->setToolTip(printable ? QString() : why);
    }
    if (!printable)
        setInfo(why);
    else if (lblInfo->text() == Document::kNothingToPrint)
        setInfo(QString());
}

// ---- actions

void PrintAnimationView::store(const QString &key, double points)
{
    // The value is already in points, as the callers convert it, so a later change of unit leaves
    // the stored length alone.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(points), key);
    defaults.synchronize();
}

void PrintAnimationView::redrawPage()
{
    if (customPageView)
        customPageView->redraw();
}

void PrintAnimationView::setMeasure()
{
    const qint64 tag = pbMeasure->getSelectedTag();
    if (tag < Measuring::Points || tag > Measuring::Picas)
        return;
    if (const std::shared_ptr<DocPref> preferences = DocPref::getDocPref()) {
        preferences->setUnits(int(tag));
        DocPref::saveDocPref();
    }
    updateFormatter();
    updateOffsets();
    redrawPage();
    NotificationCenter::defaultCenter().postNotificationName(Document::kUpdateUnitsNotification);
}

// Carries a stepper click to the field, the calibration offset and the store. The store has to be
// written before the page is redrawn, since the offsets are read back from outside the panel.
void PrintAnimationView::setOffsetX()
{
    const double value = spOffsetX->doubleValue();
    m_calibrationOffset.setX(value);
    setField(tfOffsetX, m_offsetFormat, value);
    store(CustomPageView::kOffsetXKey, convertValueToPixels(float(value)));
    redrawPage();
}

void PrintAnimationView::setOffsetY()
{
    const double value = spOffsetY->doubleValue();
    m_calibrationOffset.setY(value);
    setField(tfOffsetY, m_offsetFormat, value);
    store(CustomPageView::kOffsetYKey, convertValueToPixels(float(value)));
    redrawPage();
}

// Brings the bleeds field and its stepper together; the sender decides which of them wins. When it
// is the field, its "value" property must already hold the new number, which
// controlTextDidEndEditing sees to before it calls.
void PrintAnimationView::setBleed(QObject *sender)
{
    double value = tfBleeds->property("value").toDouble();
    if (sender == tfBleeds)
        spBleeds->setDoubleValue(value);
    else
        value = spBleeds->doubleValue();
    setField(tfBleeds, m_bleedsFormat, value);
    store(kBleedsKey, convertValueToPixels(float(value)));
    redrawPage();
}

// Commits a typed length. The format first accepts or refuses the text; an accepted number is
// written back in its formatted form and passed to the stepper and the store. The bleeds take
// their own way through setBleed, so the code after that handles the two offsets.
void PrintAnimationView::controlTextDidEndEditing(RightToolbarTextField *field)
{
    if (!field)
        return;
    const PrintNumberFormat &format = field == tfBleeds ? m_bleedsFormat : m_offsetFormat;
    const std::optional<double> value = format.parse(field->text());
    if (!value) {
        // Refused by the format: the field shows the value it had.
        setField(field, format, field->property("value").toDouble());
        return;
    }
    setField(field, format, *value);
    if (field == tfBleeds) {
        setBleed(tfBleeds);
        return;
    }
    const bool x = field == tfOffsetX;
    PrintUnitStepper *stepper = x ? spOffsetX : spOffsetY;
    stepper->setDoubleValue(*value);
    if (x)
        m_calibrationOffset.setX(*value);
    else
        m_calibrationOffset.setY(*value);
    store(x ? CustomPageView::kOffsetXKey : CustomPageView::kOffsetYKey, convertValueToPixels(float(*value)));
    redrawPage();
}

void PrintAnimationView::setCrop()
{
    // The marks are stored as a plain boolean under the same key that initPrinters reads.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(bnCrop->isChecked()), kCropMarksKey);
    defaults.synchronize();
    redrawPage();
}

void PrintAnimationView::setTrim()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(bnTrim->isChecked()), kTrimMarksKey);
    defaults.synchronize();
    redrawPage();
}

void PrintAnimationView::changePrinter()
{
    // The name chosen, kept in the program's own settings: the system's
    // default printer stays as it is.
    const QString name = printerName();
    // With no printer in the list the name is empty, and the choice saved earlier is kept.
    if (name.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(name), kPrinterNameKey);
    defaults.synchronize();
}

// Reacts to the choice between paper and disc. For the disc it saves the printer, shows the notice
// if it is still wanted, and makes sure the document has the disc tray product, selecting its
// page. Going back to paper removes nothing and just redraws.
void PrintAnimationView::changeDestination()
{
    if (destination() == 1) {
        changePrinter();
        // What printing onto a disc needs, until the user asks not to be told.
        if (const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
            preferences && preferences->showCDDirectPrintAlert())
            PrintAlertDialog::showDialog(window());
        DocElement *content = docElement();
        if (content) {
            LabelItem *tray = content->getLabelItemByMedia(kDiscTrayProduct, std::nullopt);
            if (!tray)
                if (const LabelElement::ConstPtr product = LabelElement::findLabelElementByName(kDiscTrayProduct);
                    product && product->getID() == kDiscTrayProduct)
                    tray = content->addLabelElement2(product.get());
            if (tray && m_document) {
                // The page buttons are refreshed before the search, so that a tray just added can
                // have a button whose tag is its index.
                m_document->updateLabelsElementButtons();
                const qint64 index = content->getLabelItemIndexBy(tray);
                for (onlyTextClosedButton *button : m_document->pageButtons())
                    if (button->property("tag").toLongLong() == index)
                        m_document->pageSelected(button);
            }
        }
    }
    redrawPage();
}

// Handles the close, preview and printing buttons. Closing comes before the document test, so the
// panel can be closed with no document set.
void PrintAnimationView::buttonPressed(QAbstractButton *button)
{
    if (!button)
        return;
    if (button == m_closeButton) {
        if (canAnimate())
            animate();
        return;
    }
    if (!m_document)
        return;
    const qint64 tag = button->property("tag").toLongLong();
    if (tag == kPreviewTag) {
        // A preview needs both a printing view and a document that can print; otherwise the click
        // does nothing.
        if (m_printingView && m_document->canPrint()) {
            m_printingView->update();
            m_printingView->runPreview(printerName(), m_document->printJobName(), window());
        }
        return;
    }
    // The flag is off again however the print ends.
    struct CalibrationScope {
        // The flag is static, not part of one panel, and is set for each print: true for the
        // calibration button, false for an ordinary one.
        explicit CalibrationScope(bool on) { s_outline = on; }
        ~CalibrationScope() { s_outline = false; }
    } scope(tag == kCalibrationTag);
    // The scope object lives until the method returns, so the flag holds during this call.
    m_document->print(button);
}

// ---- the preview of the first position

QImage PrintAnimationView::createObjectImage(qint32 scale)
{
    DocElement *content = docElement();
    LabelElement *product = content ? content->getSelectedLabelElement() : nullptr;
    if (!product || scale <= 0)
        return {};
    const DesignElement::Ptr first = product->getDesignElementByIndex(0, false);
    if (!first)
        return {};
    auto *item = dynamic_cast<DesignItem *>(first->getParentPrintingDesignItem());
    if (!item)
        return {};
    // The panel's bleeds for this rendering only.
    const float own = item->setPrintBleeds(bleed());
    const std::shared_ptr<MyImage> image = item->createPreviewMyImageScale(0, true, float(scale), true);
    item->setPrintBleeds(own);
    return image ? image->image() : QImage();
}

// ---- look and place

void PrintAnimationView::applyColors()
{
    using namespace PrintAnimationViewDetail;
    const QColor text = textColor();
    for (QLabel *label : m_captions)
        setTextColour(label, text);
    // The casts give the list one element type, which a braced list in a for loop needs.
    for (QWidget *view : {static_cast<QWidget *>(lblInfo), static_cast<QWidget *>(bnCrop),
                          static_cast<QWidget *>(bnTrim)})
        setTextColour(view, text);
    setBackColor(panelColor());
    update();
}

void PrintAnimationView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // Our own palette changes, too, would come back here.
        static bool applying = false;
        if (!applying) {
            applying = true;
            applyColors();
            applying = false;
        }
    }
    // The base class gets the event in each case, also when the colours are not applied.
    AnimationView::changeEvent(event);
}

void PrintAnimationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background is taken from the current mode at each paint, so it does not depend on the
    // colour set in applyColors.
    painter.fillRect(rect(), PrintAnimationViewDetail::panelColor());
    painter.setPen(QarUtils::isDarkMode() ? QColor(70, 70, 70) : QColor(180, 180, 180));
    painter.drawLine(0, 0, 0, height());
}

// Fits the panel to its parent's height. Open, it ends at the parent's right edge; closed, it
// starts there and is clipped away: in a parent 1000 wide its x is 1000. A running animation is
// left alone, as moving the panel would disturb it.
void PrintAnimationView::place()
{
    QWidget *parent = parentWidget();
    if (!parent || isanimating())
        return;
    resize(kPanelWidth, parent->height());
    move(opened() ? parent->width() - kPanelWidth : parent->width(), 0);
    raise();
}

bool PrintAnimationView::eventFilter(QObject *watched, QEvent *event)
{
    // A Resize event arrives after the parent has its new size, so place can read it. The event is
    // passed on, not swallowed.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return AnimationView::eventFilter(watched, event);
}

// Opens a closed panel and closes an open one; a call during a running animation is ignored.
void PrintAnimationView::animate()
{
    if (isanimating())
        return;
    // The owner shows again as the panel starts to close.
    if (opened())
        if (BaseColoredTextButton_Orng_Bk *owner = getButton())
            owner->show();
    if (!opened()) {
        // The opener may have been set or removed since the last opening, so the button's
        // visibility is settled again here.
        m_calibrateButton->setVisible(bool(PrintAnimationViewDetail::openerSlot()));
        // The panel is put at its closed position before it is shown, so it slides in from the
        // present edge of the parent and not from an old place.
        place();
        show();
    }
    AnimationView::animate();
}

void PrintAnimationView::animationDidFinish()
{
    // The base class finishes first, and opened() is asked after that.
    AnimationView::animationDidFinish();
    // The owner hides while the panel is open.
    if (opened())
        if (BaseColoredTextButton_Orng_Bk *owner = getButton())
            owner->hide();
}

void PrintAnimationView::setDocument(Document *document)
{
    m_document = document;
    // The document element is taken over once, here; a null document clears it.
    setDocElement(document ? document->curDocElement() : nullptr);
}

void PrintAnimationView::setCustomPageView(CustomPageView *page)
{
    customPageView = page;
    // The link goes both ways: the page gets a pointer to this panel, and the panel uses the page
    // for its redraws.
    if (page)
        page->setPrintAnimationView(this);
}
