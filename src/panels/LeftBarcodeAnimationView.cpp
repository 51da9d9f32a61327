/*
 * Edits barcode parameters in a side panel that works on the selected frame's values or, without
 * one, on a private set. Control actions turn their input into a small change function and pass it
 * to changeParameters, which picks the target and handles undo, repaint and the dirty mark;
 * visibility, pin, delete and colours go to the frame or the selection directly. The way back is
 * initBarEdits, which reloads the controls while the initing flag is up, so that signals from the
 * controls don't start another edit. A single address book builder, shared by all panels, supplies
 * the template texts and must be given a person before card content is asked for.
 */
#include "LeftBarcodeAnimationView.h"

#include "AddressBookController.h"
#include "BarcodePeopleModel.h"
#include "BarcodeTypeAnimationView.h"
#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "BaseFrame.h"
#include "ColorPalleteButton.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "Measuring.h"
#include "MenuListButton.h"
#include "MyBezierPath.h"
#include "QarUtils.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "RightToolbarTextView.h"
#include "Stepper.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace BarcodePanelParts {
const QString kAddressCardPathKey = QStringLiteral("AddressCardPath");
const QString kCode128 = QStringLiteral("Code 128");
const QString kISMN = QStringLiteral("ISMN");
const QString kQRCode = QStringLiteral("QR Code");
constexpr double kDarkGrey = 50 / 255.0;

// Any type other than the two tested gets the Code 128 name, so this is not a strict inverse of
// typeOfName, which answers 0 for a name it doesn't know.
QString typeName(qint64 type)
{
    if (type == TBarInfo::ISMN)
        return kISMN;
    if (type == TBarInfo::QRCode)
        return kQRCode;
    return kCode128;
}

qint64 typeOfName(const QString &name)
{
    if (name == kCode128)
        return TBarInfo::Code128;
    if (name == kISMN)
        return TBarInfo::ISMN;
    if (name == kQRCode)
        return TBarInfo::QRCode;
    // Zero means no known symbology; changeRightTooBarPopup then keeps the type already set.
    return 0;
}

bool isOn(const BaseColoredButton *button)
{
    return button->state() == BaseColoredButton::kStateOn;
}

// Groups of three digits, as "#,###" writes the whole part; a zero whole
// part is left out.
QString groupedWhole(const QString &digits)
{
    // A value such as 0.25 therefore shows as ".25"; readMeasure puts the zero back before
    // parsing.
    if (digits == QLatin1String("0"))
        return QString();
    QString grouped;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        // A comma goes before a digit when the digits left are a multiple of three: "1234567" gets
        // one at k = 1 (6 left) and k = 4 (3 left), giving "1,234,567". The test on k keeps "123"
        // from starting with a comma.
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += u',';
        grouped += digits.at(k);
    }
    return grouped;
}

// One undo group around a change, when there is an undo manager.
class UndoStep {
public:
    // The group opens here and closes in the destructor, so the object's scope decides which
    // changes are undone together, early returns included.
    explicit UndoStep(UndoManager *undo)
        : m_undo(undo)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    ~UndoStep()
    {
        if (m_undo)
            m_undo->endUndoGrouping();
    }
    // A copy would end the same group a second time.
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

private:
    UndoManager *m_undo;
};

// Returns the owning pointer itself, not the controller, so that awakeFromNib can replace the
// controller. References taken from addressBook() before such a replacement dangle.
std::unique_ptr<AddressBookController> &addressBookSlot()
{
    static std::unique_ptr<AddressBookController> controller;
    return controller;
}
} // namespace BarcodePanelParts

using namespace BarcodePanelParts;

LeftBarcodeAnimationView::LeftBarcodeAnimationView(QWidget *parent)
    : AnimationView(parent)
{
    // Virtual calls in a constructor don't reach a derived class; the qualified name makes that
    // plain.
    LeftBarcodeAnimationView::setupView();
    buildControls();
}

LeftBarcodeAnimationView::~LeftBarcodeAnimationView() = default;

void LeftBarcodeAnimationView::setupView()
{
    setOpened(false);
    setMovement(kMoveRight);
    setBackColor(QColor());
    setForeColor(QColor());
}

AddressBookController &LeftBarcodeAnimationView::addressBook()
{
    std::unique_ptr<AddressBookController> &slot = addressBookSlot();
    if (!slot)
        slot = std::make_unique<AddressBookController>();
    return *slot;
}

void LeftBarcodeAnimationView::awakeFromNib()
{
    // A second call would make the connections again and discard both the panel's parameters and
    // the shared address book.
    if (property("awake").toBool())
        return;
    setProperty("awake", true);
    setIniting(true);
    m_own = TBarInfo::initWithData();
    connectControls();
    // Must come before loadPeople, which hands the user's own card to this controller; in the
    // other order the new controller would start without it.
    addressBookSlot() = std::make_unique<AddressBookController>();
    loadPeople();
    setIniting(false);
    closePanel();
    rearangeButtons({bnVisibility, btnPin, btnDelete, btnColor, btnFill, btnFillColor});
}

qint32 LeftBarcodeAnimationView::units() const
{
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    return pref ? pref->units() : Measuring::Points;
}

// ---- Formatting lengths -----------------------------------------------------

QString LeftBarcodeAnimationView::measureFormat(qint32 unit)
{
    // The space after the zeros is part of the format: formatMeasure counts the decimals between
    // the point and that space, so a translation has to keep both.
    const bool twoPlaces = unit == 0 || unit == Measuring::Points || unit == Measuring::Millimetres;
    const QString format = twoPlaces ? tr("#,###.00 ") : tr("#,###.000 ");
    return format + Measuring::getUnitStringShort(unit);
}

QString LeftBarcodeAnimationView::formatMeasure(double value, qint32 unit)
{
    const QString format = measureFormat(unit);
    const qsizetype point = format.indexOf(u'.');
    // For "#,###.000 in" the point is at 5 and the space at 9, which gives 9 - 5 - 1 = 3 decimals.
    const qsizetype places = format.indexOf(u' ', point) - point - 1;
    // Only the magnitude is formatted, so that grouping never meets a sign; the minus is added at
    // the end.
    QString number = QString::number(std::abs(value), 'f', int(places));
    const qsizetype dot = number.indexOf(u'.');
    const QString whole = groupedWhole(number.left(dot));
    const QString fraction = number.mid(dot);
    // The sign is judged on the rounded digits: -0.001 at two places becomes "0.00" and shows as
    // ".00", not "-.00".
    const bool negative = value < 0 && std::any_of(number.cbegin(), number.cend(), [](QChar c) {
                              return c.isDigit() && c != u'0';
                          });
    // With three places and inches, 1234.5 becomes "1,234.500 in".
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction + format.mid(format.indexOf(u' ', point));
}

double LeftBarcodeAnimationView::readMeasure(const QString &text, qint32 unit)
{
    QString plain = text;
    // Commas count only as grouping marks: "1,234.5" is read as 1234.5.
    plain.remove(u',');
    plain = plain.trimmed();
    // Undoes the dropped zero of groupedWhole, for negative values too: ".250 in" becomes "0.250
    // in" and "-.5" becomes "-0.5".
    if (plain.startsWith(u'.') || plain.startsWith(QLatin1String("-.")))
        plain.insert(plain.indexOf(u'.'), u'0');
    const float value = Measuring::leadingFloat(plain);
    if (!Measuring::isStringHasUnits(plain))
        return value;
    // Another unit typed in: converted to the panel's.
    const qint32 typed = Measuring::getStringUnit(plain);
    if (typed == Measuring::Unknown || typed == unit)
        return value;
    // Points are the common step between any two units, so no direct conversion between pairs is
    // needed.
    return Measuring::Point2Unit(unit, Measuring::Unit2Point(typed, value));
}

// ---- The selection and the parameters -----------------------------------------------

BaseFrame *LeftBarcodeAnimationView::barInfo() const
{
    // Looked up afresh on each call and not owned here. The frame returned may still have no
    // parameters of its own, which is why callers also test frame->barInfo().
    DesignItem *item = curDesignItem();
    if (!item || item->getCountSelectedFrames() != 1)
        return nullptr;
    BaseFrame *selection = item->getSelectedFrame();
    return selection ? selection->get1FrameByType(BaseFrame::Barcode) : nullptr;
}

// The reference points into the frame or into m_own, depending on the selection at the time of the
// call. Fetch it again after changeParameters rather than holding it across the change.
const TBarInfo &LeftBarcodeAnimationView::parameters() const
{
    const BaseFrame *frame = barInfo();
    return frame && frame->barInfo() ? *frame->barInfo() : m_own;
}

void LeftBarcodeAnimationView::changeParameters(const std::function<void(TBarInfo &)> &change)
{
    BaseFrame *frame = barInfo();
    DesignItem *item = curDesignItem();
    if (!frame || !frame->barInfo() || !item) {
        // The document isn't touched in this case, so there is no undo step, no repaint and no
        // dirty mark.
        change(m_own);
        return;
    }
    // The frame takes a changed copy, so that the step it registers holds
    // the parameters it had before.
    TBarInfo next = *frame->barInfo();
    change(next);
    // Keeps the panel's own set in step, so the same values remain once the frame is deselected.
    m_own = next;
    {
        // The frame's parameters and the text change share one group, which the inner scope closes
        // before the canvas is repainted.
        const UndoStep step(item->undoManager());
        frame->applyBarInfo(&next);
        item->changeSelectedTextByType(next.barStr());
    }
    redrawCanvas();
    markChanged();
}

void LeftBarcodeAnimationView::redrawCanvas()
{
    if (DocElement *content = docElement())
        content->refreshWorkView();
}

void LeftBarcodeAnimationView::markChanged()
{
    if (DesignItem *item = curDesignItem()) {
        item->setPreviewImageDirty(true, 0);
        item->setDirty(true);
    }
}

void LeftBarcodeAnimationView::showData(const QString &text)
{
    // Carriage returns are left out of the comparison because the text view holds line breaks as
    // line feeds; data with "\r\n" would otherwise look different each time and be set again.
    // Skipping equal text also leaves the cursor where the user is typing.
    if (tvBarData->toPlainText() == QString(text).remove(u'\r'))
        return;
    // The earlier value is restored rather than cleared, because initBarEdits calls this with the
    // flag already up and needs it to stay up for the rest of the refresh.
    const bool detached = m_dataDetached;
    m_dataDetached = true;
    tvBarData->setPlainText(text);
    m_dataDetached = detached;
}

std::optional<QString> LeftBarcodeAnimationView::templateContent(qint64 templateType, bool vCard)
{
    // The second argument selects the card form: 1 for vCard, 2 for plain. Callers leave the
    // barcode data unchanged when nothing comes back.
    const QString content = addressBook().templateByType(templateType, vCard ? 1 : 2);
    // An unknown template answers an empty text: no content.
    if (content.isEmpty())
        return std::nullopt;
    return content;
}

// ---- Refreshing -----------------------------------------------------------------------

void LeftBarcodeAnimationView::initBarEdits()
{
    if (initing())
        return;
    // Each path below must reach the matching setIniting(false): while the flag is up, later
    // refreshes, typed data and finished field edits are ignored.
    setIniting(true);
    BaseFrame *frame = barInfo();
    const bool hasFrame = frame != nullptr;
    if (frame && frame->barInfo())
        m_own = *frame->barInfo(); // kept for when the frame is deselected
    const TBarInfo &info = parameters();

    m_dataDetached = true;
    setEnable(true);
    // The people table and the card form buttons matter only when templates are on and the card
    // template is chosen. adjustControls applies this flag further down.
    setEnableVCard(info.useTemplate() && info.templateType() == kCardTemplate);
    showData(info.barStr());

    const qint32 unit = units();
    // Widths are stored in thousandths of an inch, hence the 0.001: 15 becomes 0.015 inch before
    // conversion to the user's unit. The height is already in inches and the offset in points.
    const std::pair<RightToolbarTextField *, double> lengths[] = {
        {tfWidth, Measuring::Inch2Unit(unit, float(info.barW() * 0.001))},
        {tfWidthAdjust, Measuring::Inch2Unit(unit, float(info.widthAdjust() * 0.001))},
        {tfHeight, Measuring::Inch2Unit(unit, float(info.barH()))},
        {tfTextOffset, Measuring::Point2Unit(unit, float(info.textOffset()))}};
    for (const auto &length : lengths) {
        length.first->setProperty("format", measureFormat(unit));
        length.first->setText(formatMeasure(length.second, unit));
    }

    // Has to be set before adjustControls, which shows or hides the controls by this flag.
    setInvisible(info.type() == TBarInfo::QRCode);
    bnUseTemplate->setChecked(info.useTemplate());
    bnHRT->setChecked(info.HRT());
    // The two buttons are a pair in which exactly one is on.
    bnUseVCard->setState(info.useVCard() ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    bnUsePlain->setState(info.useVCard() ? BaseColoredButton::kStateOff : BaseColoredButton::kStateOn);
    popupQRCodeErrorLevel->setSelectedTag(info.errorLevel());
    popupBarType->setSelectedTag(info.type());

    const QString name = typeName(info.type());
    btBarType->setText(name);
    btAnimationView->saveDefaults(name);

    adjustControls();
    popupIsbnFormat->setSelectedTag(info.isbnFormat());
    popupIsbnFormat->setVisible(info.type() == TBarInfo::ISMN);
    popupIsbnFormatLabel->setVisible(info.type() == TBarInfo::ISMN);
    popupTemplateType->setSelectedTag(info.templateType());

    // Without a barcode frame this button serves to create one, so it gets another image and
    // tooltip; changeOnOff makes the same distinction.
    bnVisibility->setProperty("imageName", frame ? QStringLiteral("eye_off.png") : QStringLiteral("add_barcode_on.png"));
    bnVisibility->setState(frame && frame->isVisible1() ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    bnVisibility->setToolTip(frame ? tr("Visibility") : tr("Create Barcode"));
    refreshArtwork();

    btnPin->setEnabled(hasFrame);
    btnPin->setState(frame && frame->isFramePinned() ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    m_dataDetached = false;

    btnColor->SetColor(frame ? frame->getBarcodeColor1() : MyColor::colorWithDeviceRed(0, 0, 0, 1));
    btnColor->setEnabled(hasFrame);
    btnColor->initColorPickerAction();
    btnDelete->setEnabled(hasFrame);

    const qint64 fill = frame ? frame->getFill1() : 0;
    // A mixed fill counts as off here, so the fill colour can be picked only when the frame has a
    // definite fill.
    const bool fillOn = frame && fill != 0 && fill != kMixedFill;
    btnFill->setState(fillOn ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    btnFill->setEnabled(hasFrame);
    const MyColor white = MyColor::colorWithDeviceRed(1, 1, 1, 1);
    btnFillColor->SetColor(fillOn ? frame->getFrameFillColor1().value_or(white) : white);
    btnFillColor->setEnabled(fillOn);

    rearangeButtons({bnVisibility, btnPin, btnDelete, btnColor, btnFill, btnFillColor});
    loadPeople();
    setIniting(false);
}

void LeftBarcodeAnimationView::adjustControls()
{
    qrCodeView->setVisible(m_invisible);
    // Walks the direct children only. The QR group is handled above and the data view serves every
    // symbology, so both are skipped; top-level windows are skipped because setVisible(true) would
    // pop them up.
    for (QObject *child : barControlsView->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (!view || view == qrCodeView || view == tvBarData || view->isWindow())
            continue;
        view->setVisible(!m_invisible);
    }
    // The loop has just shown the format popup and its label along with everything else, so they
    // are hidden again for linear codes other than ISMN.
    if (!m_invisible) {
        const bool ismn = parameters().type() == TBarInfo::ISMN;
        popupIsbnFormat->setVisible(ismn);
        popupIsbnFormatLabel->setVisible(ismn);
    }
    popupTemplateType->setEnabled(parameters().useTemplate());
    // Uses the stored flag, so callers set it with setEnableVCard before calling this method.
    for (QWidget *card : std::initializer_list<QWidget *>{bnUseVCard, bnUsePlain, tableView})
        card->setEnabled(m_enableVCard);
}

void LeftBarcodeAnimationView::loadPeople()
{
    const QString path = UserDefaults::standardUserDefaults().stringForKey(kAddressCardPathKey);
    // Each refresh comes through here, and the file is read again only when its path changes. The
    // property covers the first call, when an empty path would equal the initial m_peoplePath.
    if (path == m_peoplePath && property("peopleLoaded").toBool())
        return;
    setProperty("peopleLoaded", true);
    m_peoplePath = path;
    m_people->load(path);
    // The user's own card is chosen once, as the table loads; the data
    // stays as it is.
    const int row = m_people->ownCardRow();
    // Without an own card no row is selected and no person is passed to the address book.
    if (row < 0)
        return;
    QItemSelectionModel *selection = tableView->selectionModel();
    // Keeps the selection from being reported as a user's choice, which would replace the barcode
    // data with that person's card.
    const QSignalBlocker blocker(selection);
    selection->select(m_people->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without altering the selection just made.
    selection->setCurrentIndex(m_people->index(row, 0), QItemSelectionModel::NoUpdate);
    // Done by hand because the blocked signal can't trigger the usual handler.
    addressBook().setPerson(m_people->personAt(row));
}

// ---- Sliding ----------------------------------------------------------------------------

void LeftBarcodeAnimationView::animationDidStart()
{
    // The controls are refreshed as the panel starts to open, not as it starts to close.
    if (!opened())
        initBarEdits();
}

void LeftBarcodeAnimationView::animationDidFinish()
{
    AnimationView::animationDidFinish();
    closePanel();
}

void LeftBarcodeAnimationView::closePanel()
{
    // An open panel is left alone, so the end of an opening slide doesn't wipe what initBarEdits
    // has set.
    if (opened())
        return;
    bnVisibility->setState(BaseColoredButton::kStateOff);
    btnPin->setEnabled(false);
    btnPin->setState(BaseColoredButton::kStateOff);
    btnColor->SetColor(MyColor::colorWithDeviceRed(0, 0, 0, 1));
    btnColor->setEnabled(false);
    btnDelete->setEnabled(false);
    btnDelete->setState(BaseColoredButton::kStateOff);
    btnFill->setState(BaseColoredButton::kStateOff);
    btnFill->setEnabled(false);
    btnFillColor->SetColor(MyColor::colorWithDeviceRed(1, 1, 1, 1));
    btnFillColor->setEnabled(false);
}

void LeftBarcodeAnimationView::openBarcodeTypePopup(bool closing)
{
    // Down out of the way of the list as it opens, back up as it closes.
    m_controlsShift = closing ? 0 : kPopupShift;
    // A finished animation deletes itself and the guarded pointer becomes null, so this only stops
    // one still running, when the list is toggled quickly.
    if (m_shiftAnimation)
        m_shiftAnimation->stop();
    auto *move = new QPropertyAnimation(barControlsView, QByteArrayLiteral("pos"), this);
    move->setDuration(kPopupMilliseconds);
    // Starting from the present position lets an interrupted move turn round without a jump.
    move->setStartValue(barControlsView->pos());
    // The controls rest 11 pixels below the type button: with its bottom at 60 they end at y = 71
    // when the list is closed and at 215 when it is open.
    move->setEndValue(QPoint(0, btBarType->geometry().bottom() + 11 + m_controlsShift));
    m_shiftAnimation = move;
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

void LeftBarcodeAnimationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QarUtils::isDarkMode() ? QColor::fromRgbF(kDarkGrey, kDarkGrey, kDarkGrey, 1)
                                                    : QColor(Qt::white));
}

// ---- Parameter controls ----------------------------------------------------------------

void LeftBarcodeAnimationView::stepped(Stepper *stepper, RightToolbarTextField *field)
{
    // The stepper's value serves only as a direction. It is put back to zero after each click so
    // that the next one again reads as up or down; the blocker keeps that reset from coming back
    // as another step.
    const int direction = stepper->value();
    {
        const QSignalBlocker blocker(stepper);
        stepper->setValue(0);
    }
    if (direction == 0)
        return;
    const qint32 unit = units();
    double step = Measuring::getIncriment(Measuring::getUnitStringShort(unit));
    if (field == tfWidth || field == tfWidthAdjust) {
        // Widths step by the last place the field shows.
        const QString format = measureFormat(unit);
        const qsizetype point = format.indexOf(u'.');
        // Three decimals give a step of 0.001 and two give 0.01.
        step = std::pow(10.0, -double(format.indexOf(u' ', point) - point - 1));
    }
    // Starts from the text in the field, so a typed value that hasn't been committed yet is
    // counted: ".015 in" stepped up once becomes ".016 in".
    const double value = readMeasure(field->text(), unit) + direction * step;
    field->setText(formatMeasure(value, unit));
    lengthChanged(field, value);
}

void LeftBarcodeAnimationView::controlTextDidEndEditing(QObject *sender)
{
    if (initing())
        return;
    if (auto *field = qobject_cast<RightToolbarTextField *>(sender);
        field && (field == tfWidth || field == tfWidthAdjust || field == tfHeight || field == tfTextOffset)) {
        lengthChanged(field, readMeasure(field->text(), units()));
        return;
    }
    // An empty change still applies the current parameters again and, with a frame, marks the
    // document changed.
    changeParameters([](TBarInfo &) {});
}

void LeftBarcodeAnimationView::lengthChanged(QObject *control, double value)
{
    const qint32 unit = units();
    const float amount = float(value);
    // Values arrive in the user's unit and are stored as mils, inches or points. A width of 0 is
    // raised to 1 mil and a height of 0 to 0.01 inch; the width adjustment has no lower limit, so
    // it can be negative.
    changeParameters([this, control, unit, amount](TBarInfo &info) {
        if (control == tfWidth)
            info.setBarW(std::max(kMinBarWidth, double(Measuring::Unit2Inch(unit, amount)) * 1000));
        else if (control == tfWidthAdjust)
            info.setWidthAdjust(double(Measuring::Unit2Inch(unit, amount)) * 1000);
        else if (control == tfHeight)
            info.setBarH(std::max(kMinBarHeight, double(Measuring::Unit2Inch(unit, amount))));
        else if (control == tfTextOffset)
            info.setTextOffset(Measuring::Unit2Point(unit, amount));
    });
    // The field shows what was stored (a clamped value included).
    const TBarInfo &info = parameters();
    double shown = 0;
    if (control == tfWidth)
        shown = Measuring::Inch2Unit(unit, float(info.barW() * 0.001));
    else if (control == tfWidthAdjust)
        shown = Measuring::Inch2Unit(unit, float(info.widthAdjust() * 0.001));
    else if (control == tfHeight)
        shown = Measuring::Inch2Unit(unit, float(info.barH()));
    else
        shown = Measuring::Point2Unit(unit, float(info.textOffset()));
    // The cast relies on callers passing one of the four length fields; the last branch above
    // takes anything that isn't one of the first three as the text offset.
    auto *field = static_cast<RightToolbarTextField *>(control);
    const QSignalBlocker blocker(field);
    field->setText(formatMeasure(shown, unit));
}

void LeftBarcodeAnimationView::changeValue(QObject *sender)
{
    if (sender == spWidth || sender == spWidthAdjust || sender == spHeight || sender == spTextOffset) {
        const std::pair<Stepper *, RightToolbarTextField *> pairs[] = {
            {spWidth, tfWidth}, {spWidthAdjust, tfWidthAdjust}, {spHeight, tfHeight}, {spTextOffset, tfTextOffset}};
        // Finds the field that belongs to the stepper, since stepped needs both.
        for (const auto &pair : pairs)
            if (pair.first == sender)
                stepped(pair.first, pair.second);
        return;
    }
    if (sender == bnHRT) {
        const bool on = bnHRT->isChecked();
        changeParameters([on](TBarInfo &info) { info.setHRT(on); });
    } else if (sender == bnUseTemplate) {
        useTemplateChanged();
    } else if (sender == bnUseVCard || sender == bnUsePlain) {
        cardFormChanged(sender);
    } else {
        changeParameters([](TBarInfo &) {});
    }
}

void LeftBarcodeAnimationView::changeEdit()
{
    if (initing())
        return;
    const QString text = tvBarData->toPlainText();
    changeParameters([&text](TBarInfo &info) {
        info.setBarStr(text);
        // Without a template the typed text is the user's own data.
        if (!info.useTemplate())
            info.setSaveStr(text);
    });
}

void LeftBarcodeAnimationView::useTemplateChanged()
{
    const bool on = bnUseTemplate->isChecked();
    changeParameters([on](TBarInfo &info) {
        // Both branches compare the old setting with the new one, so setUseTemplate has to come
        // last. Switching on puts the typed text aside, say "ABC", and switching off brings "ABC"
        // back. The test is for null, not empty: a saved empty text is restored too.
        if (!info.useTemplate() && on) {
            info.setSaveStr(info.barStr());
            if (const std::optional<QString> content = templateContent(info.templateType(), info.useVCard()))
                info.setBarStr(*content);
        } else if (info.useTemplate() && !on && !info.saveStr().isNull()) {
            info.setBarStr(info.saveStr());
        }
        info.setUseTemplate(on);
    });
    showData(parameters().barStr());
    // The flag comes first because adjustControls reads it to enable the card buttons and the
    // table.
    setEnableVCard(enable() && on && popupTemplateType->getSelectedTag() == kCardTemplate);
    adjustControls();
}

void LeftBarcodeAnimationView::cardFormChanged(QObject *sender)
{
    auto *button = static_cast<RightToolbarTextButton *>(sender);
    RightToolbarTextButton *other = button == bnUseVCard ? bnUsePlain : bnUseVCard;
    // States are 0 and 1, so this turns the other button to the opposite state.
    other->setState(1 - button->state());
    const bool vCard = isOn(bnUseVCard);
    // Stored once the pair shows the new form.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(vCard), kUseVCardKey);
    defaults.synchronize();
    changeParameters([vCard](TBarInfo &info) {
        info.setUseVCard(vCard);
        // With a template the content is built again in the new form; without one the saved text
        // is put back. If neither yields anything, the data stays as it is.
        std::optional<QString> content;
        if (info.useTemplate())
            content = templateContent(info.templateType(), vCard);
        else if (!info.saveStr().isEmpty())
            content = info.saveStr();
        if (content)
            info.setBarStr(*content);
    });
    showData(parameters().barStr());
}

void LeftBarcodeAnimationView::symbologyChanged(TBarInfo &info)
{
    // The data takes the text the field is about to show.
    std::optional<QString> shown;
    // Runs after the new type has been set. Templates feed QR codes only, so a linear code falls
    // back to the saved text, while useTemplate stays on and brings the template content back when
    // QR is chosen again.
    if (info.useTemplate() && info.type() == TBarInfo::QRCode)
        shown = templateContent(info.templateType(), info.useVCard());
    else if (!info.saveStr().isNull())
        shown = info.saveStr();
    if (shown)
        info.setBarStr(*shown);
}

void LeftBarcodeAnimationView::changeRightTooBarPopup(QObject *sender)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (sender == btBarType || sender == popupBarType) {
        const qint64 type =
            sender == btBarType ? typeOfName(btBarType->text()) : popupBarType->getSelectedTag();
        changeParameters([this, type](TBarInfo &info) {
            // An unknown name or an empty popup selection leaves the type unchanged.
            if (type != 0 && type != RightToolbarPopupButton::kNoSelection)
                info.setType(type);
            symbologyChanged(info);
        });
        setInvisible(parameters().type() == TBarInfo::QRCode);
        // A new symbology changes which controls are shown, so the whole panel is reloaded rather
        // than a single field.
        initBarEdits();
    } else if (sender == popupIsbnFormat) {
        const qint64 format = popupIsbnFormat->getSelectedTag();
        changeParameters([format](TBarInfo &info) { info.setIsbnFormat(format); });
    } else if (sender == popupTemplateType) {
        const qint64 templateType = popupTemplateType->getSelectedTag();
        // The choice is also kept in the user defaults, whether a frame or the panel's own set is
        // being edited.
        defaults.setObject(PlistValue(templateType), kQRCodeTemplateKey);
        defaults.synchronize();
        changeParameters([templateType](TBarInfo &info) {
            info.setTemplateType(templateType);
            if (const std::optional<QString> content = templateContent(templateType, info.useVCard()))
                info.setBarStr(*content);
        });
        showData(parameters().barStr());
        setEnableVCard(enable() && parameters().useTemplate() && templateType == kCardTemplate);
        adjustControls();
    } else if (sender == popupQRCodeErrorLevel) {
        const qint64 level = popupQRCodeErrorLevel->getSelected();
        defaults.setObject(PlistValue(level), kQRCodeErrorLevelKey);
        defaults.synchronize();
        changeParameters([level](TBarInfo &info) { info.setErrorLevel(level); });
    }
}

void LeftBarcodeAnimationView::tableViewSelectionDidChange()
{
    // The selected person affects the data only while the card template is in use.
    if (!bnUseTemplate->isChecked() || popupTemplateType->getSelectedTag() != kCardTemplate)
        return;
    const QModelIndexList rows = tableView->selectionModel()->selectedRows();
    // The template text is built from the person held by the shared address book, so this must
    // come before templateContent. A cleared selection passes no person.
    addressBook().setPerson(rows.isEmpty() ? std::nullopt : m_people->personAt(rows.first().row()));
    const std::optional<QString> content = templateContent(kCardTemplate, isOn(bnUseVCard));
    if (!content)
        return;
    showData(*content);
    changeParameters([&content](TBarInfo &info) { info.setBarStr(*content); });
}

// ---- Frame commands ------------------------------------------------------------------------

void LeftBarcodeAnimationView::changeOnOff()
{
    BaseFrame *frame = barInfo();
    // Read before initBarEdits, which sets the button again from the frame.
    const bool on = isOn(bnVisibility);
    if (frame && frame->barInfo()) {
        if (DesignItem *item = curDesignItem())
            item->setSelectedFramesToVisible(on);
    } else if (!frame && on) {
        createBarcode();
    }
    // Also returns the button to its off state when no barcode could be created.
    initBarEdits();
    redrawCanvas();
}

void LeftBarcodeAnimationView::createBarcode()
{
    DesignItem *item = curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape)
        return;
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(shape->getNewFrameRect(kNewBarcodeSide));
    DocElement *content = docElement();
    // Deselecting, adding the frame and giving it its parameters are undone together.
    const UndoStep step(item->undoManager());
    // Paired with refreshMode(false) below; nothing in between may return early.
    if (content)
        content->refreshMode(true);
    item->unselectSelectedFrames(std::nullopt);
    // While this is up initBarEdits does nothing, so changes of selection during creation can't
    // overwrite m_own with another frame's values.
    setIniting(true);
    // A copy, so the new frame gets the values held before the selection changes.
    const TBarInfo info = m_own;
    if (const BaseFrame::Ptr frame =
            item->addSelectedNewFrame(path.get(), BaseFrame::Barcode, info.type(), DesignItem::kNoIndex))
        frame->applyBarInfo(&info);
    if (content)
        content->refreshMode(false);
    markChanged();
    setIniting(false);
}

void LeftBarcodeAnimationView::pinBarcode()
{
    DesignItem *item = curDesignItem();
    // Acts on the whole selection, whatever the type or number of frames.
    if (item && item->getSelectedFrame())
        item->setSelectedFramesPinned(isOn(btnPin));
}

void LeftBarcodeAnimationView::deleteBarcode()
{
    DesignItem *item = curDesignItem();
    // The deletion works on the selection, so barInfo first makes sure that it is a single frame
    // with a barcode.
    if (item && barInfo())
        item->deleteSelectedFrames();
    initBarEdits();
}

void LeftBarcodeAnimationView::fillBarcode()
{
    const MyColor white = MyColor::colorWithDeviceRed(1, 1, 1, 1);
    if (BaseFrame *frame = barInfo()) {
        const qint64 fill = frame->getFill1();
        // A mixed fill counts as none, so the first click fills: 0 and mixed become 1, anything
        // else becomes 0.
        const qint64 next = fill == 0 || fill == kMixedFill ? 1 : 0;
        frame->setFill(next);
        btnFillColor->setEnabled(next == 1);
        btnFillColor->SetColor(frame->getFrameFillColor1().value_or(white));
        markChanged();
    } else {
        btnFillColor->SetColor(white);
    }
    initBarEdits();
    redrawCanvas();
}

void LeftBarcodeAnimationView::setTextColor(const MyColor &color)
{
    // Only the open panel acts: the colour was picked in its window.
    DesignItem *item = curDesignItem();
    // Any selection will do here, several frames included, while setBarcodeFillColor needs a
    // single frame that barInfo can find.
    if (!opened() || !item || !item->hasSelectedFrames())
        return;
    item->changeSelectedBarcodeColorByType(color);
    redrawCanvas();
    btnColor->SetColor(color);
}

void LeftBarcodeAnimationView::setBarcodeFillColor(const MyColor &color)
{
    BaseFrame *frame = barInfo();
    // A colour arriving while the panel is closed is ignored, as in setTextColor.
    if (!opened() || !frame)
        return;
    frame->setFrameFillColor(color);
    markChanged();
    redrawCanvas();
    btnFillColor->SetColor(color);
}
