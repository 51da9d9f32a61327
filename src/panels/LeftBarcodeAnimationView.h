#pragma once

#include "AnimationView.h"
#include "PanelServices.h"
#include "TBarInfo.h"

#include <QPointer>

#include <functional>
#include <limits>
#include <memory>

class AddressBookController;
class BarcodeColorPalleteButton;
class BarcodeFillColorPalleteButton;
class BarcodePeopleModel;
class BarcodeTypeAnimationView;
class BaseColoredButton;
class BaseColoredCheckBox;
class BaseFrame;
class MenuListButton;
class MyColor;
class QLabel;
class QPropertyAnimation;
class QTableView;
class RightToolbarPopupButton;
class RightToolbarTextButton;
class RightToolbarTextField;
class RightToolbarTextView;
class Stepper;
class workView;

// The Step 2 barcode panel. It slides in from the left, creates barcode
// frames and edits the selected one: symbology, data, bar width and width
// adjustment (mils), bar height (inches), text offset (points), all shown in
// the user's unit, the human-readable text, the ISBN format and, for QR
// Code, the error level and the content templates with the card of a person
// of the address-card file. It also sets the bar colour, the fill, pin,
// visibility and deletion of the barcode frame.
//
// With one barcode frame selected the panel edits that frame's parameters,
// each change one undo step; with none it edits its own copy (the
// parameters last shown), which the next barcode it creates takes.
class LeftBarcodeAnimationView : public AnimationView, public Step2EditPanelInterface {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 280;
    // How far the parameter controls move out of the way of the open
    // symbology list, and how long that takes.
    static constexpr int kPopupShift = 144;
    static constexpr int kPopupMilliseconds = 200;
    // The side of the barcode made when visibility is switched on without one.
    static constexpr double kNewBarcodeSide = 100;
    // The smallest bar width (mils) and bar height (inches) the panel stores.
    static constexpr double kMinBarWidth = 1.0;
    static constexpr double kMinBarHeight = 0.01;
    static constexpr qint64 kMixedFill = std::numeric_limits<qint64>::max();
    static constexpr qint64 kCardTemplate = 6;

    static inline const QString kUseVCardKey = QStringLiteral("UseVCard");
    static inline const QString kQRCodeTemplateKey = QStringLiteral("QRCodeTemplate");
    static inline const QString kQRCodeErrorLevelKey = QStringLiteral("QRCodeErrorLevel");

    explicit LeftBarcodeAnimationView(QWidget *parent = nullptr);
    ~LeftBarcodeAnimationView() override;

    // ---- What the document asks of the panel --------------------------------
    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    void initValues() override { initBarEdits(); }
    void unitsChanged() override { initBarEdits(); }

    // Builds the controls and takes the default parameters.
    void awakeFromNib();
    // Refreshes every control from the selection (nothing while initing).
    void initBarEdits();
    // The barcode frame being edited: the first barcode frame, depth first,
    // of the selection when exactly one frame is selected; else null.
    BaseFrame *barInfo() const;
    // The parameters the panel shows: the frame's, or the panel's own.
    const TBarInfo &parameters() const;
    // The number format of the four length fields in the unit.
    static QString measureFormat(qint32 unit);
    // A value in that format ("#,###.000 in"), and a field's text read back.
    static QString formatMeasure(double value, qint32 unit);
    static double readMeasure(const QString &text, qint32 unit);
    // Shows or hides the QR and linear controls for the symbology.
    void adjustControls();
    // Before each slide of the symbology list: moves the controls down out
    // of its way when it is about to open (closing false), back when it is
    // about to close.
    Q_INVOKABLE void openBarcodeTypePopup(bool closing);
    // The controls of a closed panel: frame buttons off and disabled.
    void closePanel();

    // ---- Actions ------------------------------------------------------------
    void changeValue(QObject *sender);
    void controlTextDidEndEditing(QObject *sender);
    // The data text was edited.
    void changeEdit();
    void changeRightTooBarPopup(QObject *sender);
    void changeOnOff();
    void pinBarcode();
    void deleteBarcode();
    void fillBarcode();
    void setTextColor(const MyColor &color);
    void setBarcodeFillColor(const MyColor &color);
    void tableViewSelectionDidChange();

    bool enable() const { return m_enable; }
    void setEnable(bool on) { m_enable = on; }
    bool enableVCard() const { return m_enableVCard; }
    void setEnableVCard(bool on) { m_enableVCard = on; }
    bool invisible() const { return m_invisible; }
    void setInvisible(bool on) { m_invisible = on; }
    workView *getWorkView() const { return _workView; }
    void setWorkView(workView *view) { _workView = view; }
    // The people of the address-card file, as the table shows them.
    BarcodePeopleModel *peopleModel() const { return m_people; }
    // The shared builder of QR contents.
    static AddressBookController &addressBook();

    // ---- Controls (public for the window layout and its tests) ---------------
    RightToolbarTextView *tvBarData = nullptr;
    RightToolbarTextField *tfWidth = nullptr;
    Stepper *spWidth = nullptr;
    RightToolbarTextField *tfWidthAdjust = nullptr;
    Stepper *spWidthAdjust = nullptr;
    RightToolbarTextField *tfHeight = nullptr;
    Stepper *spHeight = nullptr;
    RightToolbarTextField *tfTextOffset = nullptr;
    Stepper *spTextOffset = nullptr;
    QLabel *lblBarWidth = nullptr;
    QLabel *lblBarWidthAdjust = nullptr;
    QLabel *lblBarHeight = nullptr;
    QLabel *lblTextOffset = nullptr;
    RightToolbarPopupButton *popupBarType = nullptr;
    RightToolbarPopupButton *popupIsbnFormat = nullptr;
    QLabel *popupIsbnFormatLabel = nullptr;
    QWidget *qrCodeView = nullptr;
    RightToolbarPopupButton *popupTemplateType = nullptr;
    RightToolbarPopupButton *popupQRCodeErrorLevel = nullptr;
    BaseColoredCheckBox *bnUseTemplate = nullptr;
    RightToolbarTextButton *bnUseVCard = nullptr;
    RightToolbarTextButton *bnUsePlain = nullptr;
    BaseColoredCheckBox *bnHRT = nullptr;
    QWidget *barControlsView = nullptr;
    QTableView *tableView = nullptr;
    BaseColoredButton *bnVisibility = nullptr;
    BarcodeTypeAnimationView *btAnimationView = nullptr;
    MenuListButton *btBarType = nullptr;
    BaseColoredButton *btnPin = nullptr;
    BaseColoredButton *btnDelete = nullptr;
    BaseColoredButton *btnFill = nullptr;
    BarcodeColorPalleteButton *btnColor = nullptr;
    BarcodeFillColorPalleteButton *btnFillColor = nullptr;

protected:
    void setupView() override;
    void animationDidStart() override;
    void animationDidFinish() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Built in the layout file.
    void buildControls();
    void connectControls();
    void placeControls();
    void refreshArtwork();

    // Changes the parameters: a barcode frame's in one undo step (its data
    // reaching the selected texts), or the panel's own copy.
    void changeParameters(const std::function<void(TBarInfo &)> &change);
    // Shows the text in the data view without it counting as typing.
    void showData(const QString &text);
    // A template's content in the card form, none for an empty answer.
    static std::optional<QString> templateContent(qint64 templateType, bool vCard);
    void symbologyChanged(TBarInfo &info);
    void useTemplateChanged();
    void cardFormChanged(QObject *sender);
    void templateChosen();
    void createBarcode();
    void lengthChanged(QObject *control, double value);
    void stepped(Stepper *stepper, RightToolbarTextField *field);
    void redrawCanvas();
    void markChanged();
    void loadPeople();
    qint32 units() const;

    TBarInfo m_own;
    bool m_enable = false;
    bool m_enableVCard = false;
    bool m_invisible = false;
    bool m_dataDetached = false;
    int m_controlsShift = 0;
    QPointer<QPropertyAnimation> m_shiftAnimation;
    BarcodePeopleModel *m_people = nullptr;
    QString m_peoplePath;
    workView *_workView = nullptr;
};
