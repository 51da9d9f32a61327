#pragma once

#include "AnimationView.h"
#include "PrintAnimationViewInterface.h"
#include "PrintNumberFormat.h"
#include "PrintingServices.h"

#include <QPointF>
#include <QPointer>

#include <functional>

class BaseColoredCheckBox;
class BaseColoredTextButton;
class CustomPageView;
class PrintPropertiesView;
class PrintUnitStepper;
#include "PrintingView.h"
class QAbstractButton;
class QLabel;
class QProgressBar;
class RightToolbarPopupButton;
class RightToolbarTextField;

// The print options of Step 3, sliding in from the right over the page:
// where to print (paper or directly onto the disc), the printer, the
// display unit, the print offsets and bleeds with their steppers, crop and
// trim marks, an information line with a busy indicator, and the print
// buttons. It writes the print settings that the page and the paper print
// read at every drawing, and starts printing through the document.
class PrintAnimationView : public AnimationView, public PrintAnimationViewInterface, public PrintOptionsInterface {
    Q_OBJECT

public:
    static inline const QString kBleedsKey = QStringLiteral("Printing Bleeds");
    static inline const QString kCropMarksKey = QStringLiteral("CropMarks");
    static inline const QString kTrimMarksKey = QStringLiteral("TrimMarks");
    // The printer chosen here; the system's default printer is left alone.
    static inline const QString kPrinterNameKey = QStringLiteral("PrinterName");
    // The printer's disc tray, a product of the label catalogue.
    static inline const QString kDiscTrayProduct = QStringLiteral("Epson Tray Type 2 (CD Tray)");
    static inline const QString kInitializingDisc = QStringLiteral("Initializing Direct to Disc printing...");
    // The print buttons' tags: printing, the calibration print, the preview.
    static constexpr qint64 kPrintTag = 1;
    static constexpr qint64 kCalibrationTag = 10;
    static constexpr qint64 kPreviewTag = 11;
    // The lengths a user may enter, in points.
    static constexpr double kMaxOffset = 72;
    static constexpr double kMaxBleeds = 72;
    static constexpr int kPanelWidth = 300;

    explicit PrintAnimationView(QWidget *parent = nullptr);
    ~PrintAnimationView() override;

    // The views it works with (not owned).
    void setCustomPageView(CustomPageView *page);
    void setPrintingView(PrintingView *view) { m_printingView = view; }
    Document *document() const { return m_document; }

    // PrintOptionsInterface
    void setDocument(Document *document) override;
    qint32 destination() const override;
    QString printerName() const override;
    QPointF offsets() const override;
    bool outline() const override { return s_outline; }
    float bleed() const override;
    QImage createObjectImage(qint32 scale) override;
    void initMeasure() override;
    void updateFormatter() override;
    void showSpinView() override;
    void hideSpinView() override;
    void setInfo(const QString &text) override;
    void setPrintable(bool printable, const QString &why) override;
    // PrintAnimationViewInterface
    void updateOffsets() override;

    // The calibration flag: on only while a calibration print runs.
    static bool calibrationFlag() { return s_outline; }

    // Readers.
    qint32 printer() const;
    bool crop() const;
    bool trim() const;
    // The display unit code (1 points, 2 inches, 3 millimetres, 4
    // centimetres, 5 picas); inches when the preference holds none.
    qint32 measure() const;
    QPointF calibrationOffset() const { return m_calibrationOffset; }
    // Shows the offsets (points) in the display unit in the fields and the
    // steppers, without storing them.
    void setCalibrationOffset(const QPointF &points);
    QImage preview() { return createObjectImage(5); }
    void setPreview(const QImage &image);
    float convertValueFromPixels(float points) const;
    float convertValueToPixels(float value) const;
    // The stepper increment of the display unit.
    static double incrementOf(qint32 unit);

    // Actions of the controls.
    void buttonPressed(QAbstractButton *button);
    void changeDestination();
    void changePrinter();
    void setMeasure();
    void setOffsetX();
    void setOffsetY();
    void setBleed(QObject *sender);
    void setCrop();
    void setTrim();
    // A field's editing ended: its value is taken when the format accepts
    // it, else the field shows the value it had.
    void controlTextDidEndEditing(RightToolbarTextField *field);
    // Operations that do nothing here.
    void changePreset() {}
    void doPrint() {}
    void checkEnabled() {}

    // Opens the print calibration dialog for the panel; the calibration
    // panel installs it. Without one the calibration button stays hidden.
    using CalibrationOpener = std::function<void(PrintAnimationView *panel, QWidget *window)>;
    static void setCalibrationOpener(CalibrationOpener opener);
    static CalibrationOpener calibrationOpener();

    // The controls, for the window's tests and the calibration dialog.
    RightToolbarPopupButton *pbDestination = nullptr;
    RightToolbarPopupButton *pbPrinter = nullptr;
    RightToolbarPopupButton *pbMeasure = nullptr;
    RightToolbarTextField *tfOffsetX = nullptr;
    RightToolbarTextField *tfOffsetY = nullptr;
    RightToolbarTextField *tfBleeds = nullptr;
    PrintUnitStepper *spOffsetX = nullptr;
    PrintUnitStepper *spOffsetY = nullptr;
    PrintUnitStepper *spBleeds = nullptr;
    BaseColoredCheckBox *bnCrop = nullptr;
    BaseColoredCheckBox *bnTrim = nullptr;
    QLabel *lblInfo = nullptr;
    QProgressBar *prgrIndicator = nullptr;
    QList<QAbstractButton *> printButtons() const { return m_printButtons; }
    QAbstractButton *calibrateButton() const { return m_calibrateButton; }
    PrintNumberFormat offsetFormat() const { return m_offsetFormat; }
    PrintNumberFormat bleedsFormat() const { return m_bleedsFormat; }

    // Fills the printer list from the printers the system offers (the
    // names in their order; tests give their own).
    void initPrinters();
    void initPrinters(const QStringList &printerNames);

    // Keeps the panel at the right edge of its parent: just outside while
    // closed, inside while open.
    void place();

protected:
    void setupView() override;
    void animate() override;
    void animationDidFinish() override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyColors();
    void redrawPage();
    void store(const QString &key, double points);
    void showOffsets(const QPointF &points);
    void showBleeds(double points);
    static void setField(RightToolbarTextField *field, const PrintNumberFormat &format, double value);

    Document *m_document = nullptr;
    QPointer<CustomPageView> customPageView;
    QPointer<PrintingView> m_printingView;
    PrintPropertiesView *m_properties = nullptr;
    QList<QAbstractButton *> m_printButtons;
    QAbstractButton *m_calibrateButton = nullptr;
    QAbstractButton *m_closeButton = nullptr;
    QList<QLabel *> m_captions;
    PrintNumberFormat m_offsetFormat;
    PrintNumberFormat m_bleedsFormat;
    QPointF m_calibrationOffset;
    QImage m_preview;
    QString m_whyNotPrintable;
    bool m_printable = true;

    static inline bool s_outline = false;
};
