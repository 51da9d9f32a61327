/*
 * Builds the dialog's controls in code, arranges them in nested layouts and keeps its colours in
 * step with the application palette. The constructor makes the widgets first and connects them
 * afterwards, since the connections use the member pointers set here. The calibration view and its
 * hint stand on the left, the settings grid on the right, and the information line with the
 * buttons below. The pop-ups' item order is part of the logic, because the rest of the class
 * compares their selected index with constants.
 */
#include "PrintingPanel.h"

#include "BaseColoredCheckBox.h"
#include "ButtonSkin.h"
#include "CalibrationLengthField.h"
#include "CalibrationStepper.h"
#include "CalibrationView.h"
#include "QarUtils.h"
#include "RightToolbarPopupButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace PrintingPanelLayout {
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

RightToolbarPopupButton *popup(const char *name, const QStringList &items, QWidget *parent)
{
    auto *button = new RightToolbarPopupButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    for (const QString &item : items)
        button->addItemWithTitle(item);
    // The printer pop-up is made without items; initPrinters fills it and selects again.
    button->setSelected(0);
    button->setCropTitle(true);
    button->setTextOffset(QPointF(0, 10));
    button->setMinimumSize(180, 24);
    return button;
}

// A length row: caption, field and stepper.
void lengthRow(QGridLayout *grid, int row, const QString &text, const char *name, CalibrationLengthField *&field,
               CalibrationStepper *&stepper, QWidget *parent, QList<QLabel *> &captions)
{
    QLabel *label = caption(text, parent);
    captions.append(label);
    // The field and the stepper are references to the panel's members, so this call is what sets
    // tfOffsetX, spOffsetX and the like.
    field = new CalibrationLengthField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(110);
    stepper = new CalibrationStepper(parent);
    // Swaps the first two characters, so tfOffsetX gives spOffsetX. The name passed in must begin
    // with a two-letter prefix.
    stepper->setObjectName(QString::fromLatin1(name).replace(0, 2, QStringLiteral("sp")));
    label->setBuddy(field);
    auto *box = new QHBoxLayout;
    box->setSpacing(4);
    box->addWidget(field, 1);
    box->addWidget(stepper);
    grid->addWidget(label, row, 0);
    grid->addLayout(box, row, 1);
}
} // namespace PrintingPanelLayout

PrintingPanel::PrintingPanel()
{
    // The order matters: connecting a control that is still null would make Qt print a warning and
    // leave the control without effect.
    buildLayout();
    connectControls();
}

void PrintingPanel::buildLayout()
{
    using namespace PrintingPanelLayout;
    setObjectName(kLayoutName);
    setWindowTitle(tr("Print Calibration"));

    viewCalibration = new CalibrationView(this);
    // The view can reach the panel from here on, while the panel's fields and pop-ups are still
    // null until they are made below.
    viewCalibration->setPanel(this);
    viewCalibration->setFixedSize(viewCalibration->sizeHint());
    m_hint = new QLabel(tr("Drag the design, or move it with the arrow keys, until it lies where the printer "
                           "put it on the calibration print."),
                        this);
    m_hint->setWordWrap(true);
    // Taken after the view got its fixed size, so the hint wraps at the view's width and does not
    // widen the left column.
    m_hint->setMaximumWidth(viewCalibration->width());

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // The index is the value: Paper must stay at kPaper, 0, and Disc tray at kDiscTray, 1. The
    // unit pop-up below is tied to kInches and kCentimetres in the same way, so a new item belongs
    // at the end.
    pbDestination = popup("pbDestination", {tr("Paper"), tr("Disc tray")}, this);
    pbPrinter = popup("pbPrinter", {}, this);
    pbMeasure = popup("pbMeasure", {tr("Inches"), tr("Centimeters")}, this);
    const std::pair<QString, QWidget *> choices[] = {
        {tr("Print on:"), pbDestination}, {tr("Printer:"), pbPrinter}, {tr("Units:"), pbMeasure}};
    int row = 0;
    for (const auto &choice : choices) {
        QLabel *label = caption(choice.first, this);
        m_captions.append(label);
        grid->addWidget(label, row, 0);
        // Caption and control share a row, so the counter moves on in the second call. Counting in
        // the first would put the control one row lower.
        grid->addWidget(choice.second, row++, 1);
    }
    lengthRow(grid, row++, tr("Offset X:"), "tfOffsetX", tfOffsetX, spOffsetX, this, m_captions);
    lengthRow(grid, row++, tr("Offset Y:"), "tfOffsetY", tfOffsetY, spOffsetY, this, m_captions);
    btnOutline = new BaseColoredCheckBox(this);
    btnOutline->setObjectName(QStringLiteral("btnOutline"));
    btnOutline->setText(tr("Print the outline only"));
    grid->addWidget(btnOutline, row++, 1);
    lengthRow(grid, row++, tr("Bleeds:"), "tfBleeds", tfBleeds, spBleeds, this, m_captions);
    bnCrop = new BaseColoredCheckBox(this);
    bnCrop->setObjectName(QStringLiteral("bnCrop"));
    bnCrop->setText(tr("Crop marks"));
    bnTrim = new BaseColoredCheckBox(this);
    bnTrim->setObjectName(QStringLiteral("bnTrim"));
    bnTrim->setText(tr("Trim marks"));
    grid->addWidget(bnCrop, row++, 1);
    grid->addWidget(bnTrim, row++, 1);
    // The rows above use 0 to 8, so this is the empty row 9. It takes up the spare height and
    // keeps the controls together at the top.
    grid->setRowStretch(row, 1);

    prgrIndicator = new QProgressBar(this);
    prgrIndicator->setObjectName(QStringLiteral("prgrIndicator"));
    // Equal limits of 0 make Qt show a moving busy bar instead of a percentage.
    prgrIndicator->setRange(0, 0);
    prgrIndicator->setTextVisible(false);
    prgrIndicator->setFixedSize(60, 10);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    auto *info = new QHBoxLayout;
    info->addWidget(prgrIndicator);
    info->addWidget(lblInfo, 1);

    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // buttonPressed ends the run with this tag, and runCalibration compares the result with
    // kPrintTag, so a button without the right tag would not print.
    ButtonSkin::setTag(btnCancel, kCancelTag);
    okButton = new QPushButton(tr("Print"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    ButtonSkin::setTag(okButton, kPrintTag);
    for (QPushButton *button : {btnCancel, okButton})
        button->setMinimumSize(96, 28);
    auto *buttons = new QHBoxLayout;
    // The stretch gives the spare width to the information line, which keeps the buttons at the
    // right edge.
    buttons->addLayout(info, 1);
    buttons->addSpacing(12);
    buttons->addWidget(btnCancel);
    buttons->addWidget(okButton);

    auto *left = new QVBoxLayout;
    left->addWidget(viewCalibration);
    left->addWidget(m_hint);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->setSpacing(20);
    top->addLayout(left);
    top->addLayout(grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(14);
    // The inner layouts were made without a parent; adding them here and below passes their
    // ownership to the dialog's layout.
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setMinimumWidth(760);
}

void PrintingPanel::applayButtonAttr(QAbstractButton *button)
{
    // Only Print and Cancel wear the dialog's button skin; the pop-ups and
    // check boxes keep their own look.
    if (button == okButton || button == btnCancel)
        BaseDialog::applayButtonAttr(button);
}

void PrintingPanel::applyColors()
{
    // The dialog follows the appearance, unlike the program's small white
    // dialogs.
    setPalette(QPalette());
    viewCalibration->update();
}

void PrintingPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange) {
        // Stops applyColors from being entered again if setting the palette brings this event back
        // during the call. Being static, the flag is shared by all panels.
        static bool applying = false;
        if (!applying) {
            applying = true;
            applyColors();
            applying = false;
        }
    }
    // The base class gets each event, including the one handled above.
    BaseDialog::changeEvent(event);
}
