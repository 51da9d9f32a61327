#pragma once

#include "BaseDialog.h"
#include "DesignElement.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class BaseColoredCheckBox;
class CalibrationLengthField;
class CalibrationStepper;
class CalibrationView;
class DocElement;
class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class RightToolbarPopupButton;

// The print calibration dialog: the print settings of Step 3 (destination,
// printer, offsets, unit, outline printing, bleeds, crop and trim marks)
// beside a calibration view, in which the user moves the first label's
// design over its outline to find the print offsets. It reads and writes the
// same print settings as the Step 3 print options and answers the same
// questions, so the printing code can print from either.
//
// Lengths show in inches or centimetres, the dialog's own unit, stored as
// "inch" or "cm" under "Printing Measure", which the rulers read too.
class PrintingPanel : public BaseDialog {
    Q_OBJECT
public:
    // The layout the dialog is made from.
    static inline const QString kLayoutName = QStringLiteral("epsonprinting");
    // The print settings.
    static inline const QString kOffsetXKey = QStringLiteral("Printing OffsetX");
    static inline const QString kOffsetYKey = QStringLiteral("Printing OffsetY");
    static inline const QString kBleedsKey = QStringLiteral("Printing Bleeds");
    static inline const QString kMeasureKey = QStringLiteral("Printing Measure");
    static inline const QString kCropMarksKey = QStringLiteral("CropMarks");
    static inline const QString kTrimMarksKey = QStringLiteral("TrimMarks");
    // The printer chosen here; the system's default printer is left alone.
    static inline const QString kPrinterNameKey = QStringLiteral("PrinterName");
    // The stored unit tokens.
    static inline const QString kInchToken = QStringLiteral("inch");
    static inline const QString kCentimetreToken = QStringLiteral("cm");
    static inline const QString kUpdateUnitsNotification = QStringLiteral("updateUnitsNotification");
    // Units (items of the unit pop-up) and destinations.
    static constexpr qint32 kInches = 0;
    static constexpr qint32 kCentimetres = 1;
    static constexpr qint32 kPaper = 0;
    static constexpr qint32 kDiscTray = 1;
    // The buttons' tags, which end the dialog's run.
    static constexpr int kPrintTag = ResultOK;
    static constexpr int kCancelTag = ResultCancel;
    // What a user may enter, in points.
    static constexpr double kMaxOffset = 72;
    static constexpr double kMaxBleeds = 36;

    // Prints with the dialog's settings once the user chose Print; false
    // when nothing was printed. The document side installs it.
    using PrintRoad = std::function<bool(PrintingPanel &panel)>;
    static void setPrintRoad(PrintRoad road);
    static PrintRoad printRoad();

    // The dialog of the run, made from its layout on first use; null without
    // a widget application.
    static PrintingPanel *printingPanel();
    // Opens the dialog for the document content over the window and waits:
    // on Print the offsets found are stored and the print road prints. The
    // code the dialog ended with.
    static int runCalibration(DocElement *content, QWidget *window);

    // Ties the dialog to the content (not owned): outline printing off, the
    // Print button on.
    void initWithWorkViewController(DocElement *content);
    DocElement *docEl() const { return m_docEl; }
    void setDocEl(DocElement *content) { m_docEl = content; }

    // Fills the printers (the system's, or the names given, with the
    // system's default) and every control from the stored settings.
    void initPrinters();
    void initPrinters(const QStringList &printerNames, const QString &defaultPrinter);
    // The bleed field's format and range, and the steppers' increments, for
    // the unit.
    void updateFormatter();
    // Printer pop-up with printers only; bleeds and marks for paper only.
    void checkEnabled();

    // Ends the run with the button's tag.
    void buttonPressed(QAbstractButton *button);

    // The readers the printing code asks.
    qint32 destination() const;
    qint32 printer() const;
    // The chosen printer's name; empty without printers.
    QString printerName() const;
    qint32 measure() const;
    // On while outline printing is asked for (the calibration print).
    bool outline() const;
    bool crop() const;
    bool trim() const;
    // The bleeds in points, as the field shows them.
    float bleed() const;
    // The print offsets in points, as stored.
    QPointF offsets() const;
    // The offsets in the unit, as last entered or found.
    QPointF calibrationOffset() const { return calibrationOffsetValue; }
    // Shows the offsets (points) in the unit in both fields and steppers,
    // without storing them.
    void setCalibrationOffset(const QPointF &points);
    float convertValueFromPixels(float points) const;
    float convertValueToPixels(float value) const;

    // Control actions.
    void changeDestination();
    void changePrinter();
    void changePreset() {}
    void doPrint() {}
    void setOffsetX();
    void setOffsetY();
    void setMeasure();
    void setBleed(QObject *sender);
    void setCrop();
    void setTrim();
    // A field's editing ended: its value is taken when the format accepts
    // it, else it shows the value it had.
    void controlTextDidEndEditing(CalibrationLengthField *field);

    // The first label's design, from the position's printing design item at
    // the scale, with 36 points round the label; null without one.
    QImage createObjectImage(qint32 scale);
    // TIFF data (LZW) of the design at scale 1.
    QByteArray createObjectImageData();
    // Keeps the image and gives the calibration view a fresh design.
    void setPreview(const QImage &image);
    QImage preview() { return createObjectImage(5); }
    // The first position of the shown label product, a copy at the origin;
    // null without one.
    DesignElement::Ptr firstPosition() const;

    void showSpinView();
    void hideSpinView();
    void setInfo(const QString &text);
    // Drops the kept image.
    void clear();

    // The controls, for tests.
    QPushButton *okButton = nullptr;
    QPushButton *btnCancel = nullptr;
    RightToolbarPopupButton *pbDestination = nullptr;
    RightToolbarPopupButton *pbPrinter = nullptr;
    CalibrationView *viewCalibration = nullptr;
    CalibrationLengthField *tfOffsetX = nullptr;
    CalibrationLengthField *tfOffsetY = nullptr;
    CalibrationStepper *spOffsetX = nullptr;
    CalibrationStepper *spOffsetY = nullptr;
    RightToolbarPopupButton *pbMeasure = nullptr;
    BaseColoredCheckBox *btnOutline = nullptr;
    CalibrationLengthField *tfBleeds = nullptr;
    CalibrationStepper *spBleeds = nullptr;
    BaseColoredCheckBox *bnCrop = nullptr;
    BaseColoredCheckBox *bnTrim = nullptr;
    QLabel *lblInfo = nullptr;
    QProgressBar *prgrIndicator = nullptr;

protected:
    PrintingPanel();

    void initParam() override;
    void applayButtonAttr(QAbstractButton *button) override;
    // Return in a length field takes the field's value; elsewhere it prints.
    void pressDefault() override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();
    void connectControls();
    void applyColors();
    // The stored unit: inches unless another token is stored.
    static qint32 storedMeasure();
    // Points to the unit and back.
    double toUnit(double points) const;
    double toPoints(double value) const;
    void store(const QString &key, double points);
    void storeBool(const QString &key, bool value);
    void showOffsets(const QPointF &points);
    // Stores the offsets found in the view, within range.
    void storeCalibration();
    QImage renderPosition(double scale, double bleeds);

    DocElement *m_docEl = nullptr;
    QPointF calibrationOffsetValue;
    QImage mImage;
    QList<QLabel *> m_captions;
    QLabel *m_hint = nullptr;
};
