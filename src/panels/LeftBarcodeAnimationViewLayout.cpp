// The barcode panel's controls, built in code, and their wiring.
#include "LeftBarcodeAnimationView.h"

#include "BarcodePanelArtwork.h"
#include "BarcodePeopleModel.h"
#include "BarcodeTypeAnimationView.h"
#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "ColorPalleteButton.h"
#include "MenuListButton.h"
#include "NotificationCenter.h"
#include "QarUtils.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTableView.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "RightToolbarTextView.h"
#include "Stepper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace BarcodePanelLayout {
constexpr int kTop = 10;
constexpr int kTypeButtonHeight = 26;
// 10 + 26 + 10 = 46: the controls begin ten pixels below the type button. placeControls uses the
// same value to work out the height left for them.
constexpr int kControlsTop = kTop + kTypeButtonHeight + 10;
constexpr int kFrameButtonSide = 32;
// The row is 16 taller than the 32-pixel buttons, which placeControls splits into 8 above and 8
// below them.
constexpr int kFrameRowHeight = 48;
constexpr int kControlHeight = 22;

// The symbologies of the type menu, by tag.
const std::pair<qint64, const char *> kBarTypes[] = {
    {TBarInfo::Code128, "Code 128"}, {TBarInfo::ISMN, "ISMN"}, {TBarInfo::QRCode, "QR Code"}};
// The hyphenations of ISBN numbers (tag = row of the hyphen table).
const char *const kIsbnFormats[] = {
    "#-#######-#-#", "#-######-##-#", "#-#####-###-#", "#-####-####-#", "#-###-#####-#",
    "#-##-######-#", "##-######-#-#", "##-#####-##-#", "##-####-###-#", "##-###-####-#",
    "##-##-#####-#", "###-#####-#-#", "###-####-##-#", "###-###-###-#", "###-##-####-#"};
// The content templates (tag = template number, 1 to 7).
const char *const kTemplates[] = {"Web Address",   "E-mail",          "Text Message", "Multimedia Message",
                                  "Telephone",     "Contact Card",    "Video Address"};
// The QR error-correction levels; the tag of each is its position.
const char *const kErrorLevels[] = {"Low (7%)", "Medium (15%)", "Quartile (25%)", "High (30%)"};

// The fixed width keeps the four length fields of the grid equally wide, whatever their contents;
// only the height may grow.
RightToolbarTextField *lengthField(QWidget *parent)
{
    auto *field = new RightToolbarTextField(parent);
    field->setFixedWidth(96);
    field->setMinimumHeight(kControlHeight);
    field->setAlignment(Qt::AlignRight);
    return field;
}

Stepper *lengthStepper(QWidget *parent)
{
    // Kept at 0 between steps: the direction of a step is all it tells.
    auto *stepper = new Stepper(parent);
    // One unit either side of 0 leaves room for exactly one step up or down from the resting
    // value, which is enough to carry a sign. The amount of a step has to come from whoever
    // handles it.
    stepper->setRange(-1, 1);
    stepper->setValue(0);
    return stepper;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

// The button has minimum sizes only, so in a grid cell it can grow with a long title or a wide
// panel. Items and tags are added by the caller.
RightToolbarPopupButton *popup(QWidget *parent)
{
    auto *button = new RightToolbarPopupButton(parent);
    button->setMinimumHeight(kControlHeight);
    button->setMinimumWidth(120);
    return button;
}

// Makes a flat, square, picture-only button. It has no picture yet: refreshArtwork supplies both
// of them, so a button made here must also be listed there, and in placeControls to get its row
// position.
BaseColoredButton *frameButton(QWidget *parent, const QString &name, const QString &tip)
{
    auto *button = new BaseColoredButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(kFrameButtonSide, kFrameButtonSide);
    button->setImagePosition(BaseColoredButton::ImagePosition::ImageOnly);
    button->setFlat(true);
    return button;
}

// A two-state button's click: the state turns over before the action.
void connectTwoState(BaseColoredButton *button, const std::function<void()> &action)
{
    // The button is also the context object, so the connection ends with it. The action is copied
    // into the lambda and may outlive the caller's temporary. Any state other than on, not just
    // off, turns to on.
    QObject::connect(button, &QAbstractButton::clicked, button, [button, action] {
        button->setState(button->state() == BaseColoredButton::kStateOn ? BaseColoredButton::kStateOff
                                                                         : BaseColoredButton::kStateOn);
        // Runs after the turn, so an action that reads the button's state sees the new one, not
        // the one that was clicked.
        action();
    });
}
} // namespace BarcodePanelLayout

// Creates the widgets and lays them out, but connects no signals; connectControls does that and
// needs the widgets made here. Each widget gets a Qt parent, which deletes it, so the members are
// plain references. The artwork and the placement come last because both reach for the frame
// buttons.
void LeftBarcodeAnimationView::buildControls()
{
    using namespace BarcodePanelLayout;
    setMinimumWidth(kPanelWidth);

    btBarType = new MenuListButton(this);
    btBarType->setObjectName(QStringLiteral("btBarType"));
    btBarType->setHilite(false);
    btBarType->setText(QStringLiteral("Code 128"));
    btAnimationView = new BarcodeTypeAnimationView(this);
    btAnimationView->setObjectName(QStringLiteral("btAnimationView"));

    // Not part of the visible layout: the tagged symbology list the menu
    // button stands for.
    popupBarType = popup(this);
    // The tag, not the position or the title, identifies a symbology, so entries can be reordered
    // in the table without changing their meaning.
    for (const auto &[tag, title] : kBarTypes)
        RightToolbarPopupButton::setItemTag(popupBarType->addItemWithTitle(QString::fromLatin1(title)), tag);
    popupBarType->hide();

    // Holds everything between the type button and the bottom row in one widget, so placeControls
    // can shift all of it by moving a single rectangle.
    barControlsView = new QWidget(this);
    barControlsView->setObjectName(QStringLiteral("barControlsView"));
    auto *column = new QVBoxLayout(barControlsView);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(6);

    tvBarData = new RightToolbarTextView(barControlsView);
    tvBarData->setObjectName(QStringLiteral("tvBarData"));
    // Pasted or dropped text loses its formatting, so the box holds plain characters only.
    tvBarData->setAcceptRichText(false);
    tvBarData->setFixedHeight(66);
    column->addWidget(tvBarData);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // Fills one grid row: caption, field, stepper in columns 0, 1 and 2. The pointers are taken by
    // reference because the lambda assigns the members themselves; by value the members would stay
    // unset.
    const auto addLength = [this, grid](int row, QLabel *&label, const QString &title, RightToolbarTextField *&field,
                                        Stepper *&stepper) {
        label = caption(title, barControlsView);
        field = lengthField(barControlsView);
        stepper = lengthStepper(barControlsView);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(stepper, row, 2);
    };
    addLength(0, lblBarWidth, tr("Bar Width"), tfWidth, spWidth);
    addLength(1, lblBarWidthAdjust, tr("Width Adjust"), tfWidthAdjust, spWidthAdjust);
    addLength(2, lblBarHeight, tr("Bar Height"), tfHeight, spHeight);
    addLength(3, lblTextOffset, tr("Text Offset"), tfTextOffset, spTextOffset);
    bnHRT = new BaseColoredCheckBox(barControlsView);
    bnHRT->setText(tr("Human-Readable Text"));
    // Spans all three columns, as this row has neither field nor stepper.
    grid->addWidget(bnHRT, 4, 0, 1, 3);
    popupIsbnFormatLabel = caption(tr("ISBN Format"), barControlsView);
    popupIsbnFormat = popup(barControlsView);
    for (int row = 0; row < int(std::size(kIsbnFormats)); ++row)
        popupIsbnFormat->addItemWithTitle(QString::fromLatin1(kIsbnFormats[row]));
    grid->addWidget(popupIsbnFormatLabel, 5, 0);
    grid->addWidget(popupIsbnFormat, 5, 1, 1, 2);
    // Spare width goes to the caption column, so fields and steppers stay together at the right
    // edge when the panel widens.
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);

    qrCodeView = new QWidget(barControlsView);
    qrCodeView->setObjectName(QStringLiteral("qrCodeView"));
    auto *qr = new QGridLayout(qrCodeView);
    qr->setContentsMargins(0, 0, 0, 0);
    qr->setVerticalSpacing(5);
    popupQRCodeErrorLevel = popup(qrCodeView);
    for (const char *level : kErrorLevels)
        popupQRCodeErrorLevel->addItemWithTitle(tr(level));
    qr->addWidget(caption(tr("Error Level"), qrCodeView), 0, 0);
    qr->addWidget(popupQRCodeErrorLevel, 0, 1, 1, 2);
    bnUseTemplate = new BaseColoredCheckBox(qrCodeView);
    bnUseTemplate->setText(tr("Template"));
    popupTemplateType = popup(qrCodeView);
    // Tags start at 1 while the table starts at 0: k = 0, "Web Address", gets tag 1 and k = 6,
    // "Video Address", gets tag 7. Reordering the table would therefore change the template
    // numbers.
    for (int k = 0; k < int(std::size(kTemplates)); ++k)
        RightToolbarPopupButton::setItemTag(popupTemplateType->addItemWithTitle(tr(kTemplates[k])), k + 1);
    qr->addWidget(bnUseTemplate, 1, 0);
    qr->addWidget(popupTemplateType, 1, 1, 1, 2);
    bnUseVCard = new RightToolbarTextButton(qrCodeView);
    bnUseVCard->setText(tr("vCard"));
    bnUsePlain = new RightToolbarTextButton(qrCodeView);
    bnUsePlain->setText(tr("Plain Text"));
    for (RightToolbarTextButton *form : {bnUseVCard, bnUsePlain}) {
        form->setMinimumHeight(kControlHeight);
        form->setSelectedColor(QColor::fromRgbF(36 / 255.0, 36 / 255.0, 36 / 255.0, 1));
    }
    qr->addWidget(caption(tr("Card"), qrCodeView), 2, 0);
    qr->addWidget(bnUseVCard, 2, 1);
    qr->addWidget(bnUsePlain, 2, 2);
    // The local pointer keeps the concrete type, which is needed below for stripeHeight.
    auto *table = new RightToolbarTableView(qrCodeView);
    tableView = table;
    tableView->setObjectName(QStringLiteral("tableView"));
    // A view does not take ownership of its model, so the panel is made the parent and deletes it.
    m_people = new BarcodePeopleModel(this);
    tableView->setModel(m_people);
    tableView->horizontalHeader()->hide();
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->verticalHeader()->hide();
    // The vertical header sets the row height even while hidden; using the stripe height makes
    // each row as tall as one stripe.
    tableView->verticalHeader()->setDefaultSectionSize(int(table->stripeHeight()));
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setShowGrid(false);
    tableView->setMinimumHeight(120);
    qr->addWidget(tableView, 3, 0, 1, 3);
    qr->setColumnStretch(0, 1);
    // With stretch 1 the QR controls take the spare height and the table grows with the panel.
    // Should this widget be hidden, the empty stretch after it takes the space instead and keeps
    // the other controls at the top.
    column->addWidget(qrCodeView, 1);
    column->addStretch(0);

    // These buttons are children of the panel, not of barControlsView, so they stay in the bottom
    // row while the controls shift.
    bnVisibility = frameButton(this, QStringLiteral("bnVisibility"), tr("Create Barcode"));
    btnPin = frameButton(this, QStringLiteral("btnPin"), tr("Pin"));
    btnDelete = frameButton(this, QStringLiteral("btnDelete"), tr("Delete"));
    btnColor = new BarcodeColorPalleteButton(this);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->setToolTip(tr("Bar Color"));
    btnColor->setFixedSize(kFrameButtonSide, kFrameButtonSide);
    btnFill = frameButton(this, QStringLiteral("btnFill"), tr("Fill"));
    btnFillColor = new BarcodeFillColorPalleteButton(this);
    btnFillColor->setObjectName(QStringLiteral("btnFillColor"));
    btnFillColor->setToolTip(tr("Fill Color"));
    btnFillColor->setFixedSize(kFrameButtonSide, kFrameButtonSide);
    refreshArtwork();
    placeControls();
}

// Gives the frame buttons their pictures for the current light or dark mode. It reads bnVisibility
// without a check, so it may run only after the buttons exist; buildControls calls it once,
// changeEvent again on a palette change.
void LeftBarcodeAnimationView::refreshArtwork()
{
    const bool dark = QarUtils::isDarkMode();
    const auto images = [dark](BaseColoredButton *button, const char *off, const char *on) {
        button->setImage(BarcodePanelArtwork::image(QString::fromLatin1(off), dark));
        button->setAlternateImage(BarcodePanelArtwork::image(QString::fromLatin1(on), dark));
    };
    // The button's "imageName" property tells which of its two roles it has. A property that was
    // never set reads as an empty string, so the button starts out with the create picture and
    // changes to the eye only once the property is "eye_off.png".
    const bool creates = bnVisibility->property("imageName").toString() != QLatin1String("eye_off.png");
    // Creating has a single picture, so it serves for both states and the turn of the button does
    // not show.
    if (creates)
        images(bnVisibility, "add_barcode_on", "add_barcode_on");
    else
        images(bnVisibility, "eye_off", "eye_on");
    images(btnPin, "pin_off", "pin_on");
    images(btnDelete, "delete", "delete");
    images(btnFill, "fill_off", "fill_on");
}

// Places everything that no layout manages, from the current panel size. It can be called
// repeatedly: it sets positions from scratch, apart from the x of the frame buttons, and leaves
// alone what an animation is moving.
void LeftBarcodeAnimationView::placeControls()
{
    using namespace BarcodePanelLayout;
    // A resize can arrive before buildControls has made the widgets.
    if (!btBarType)
        return;
    const int w = width();
    btBarType->setGeometry(20, kTop, w - 40, kTypeButtonHeight);
    // At rest and closed, the animation view lies exactly behind the type button. Once it is open
    // or moving, its geometry belongs to the animation, and setting it here would make it jump.
    if (btAnimationView && !btAnimationView->opened() && !btAnimationView->isanimating())
        btAnimationView->setGeometry(btBarType->geometry());
    // Centres the buttons in the bottom row: a panel 400 high gives 400 - 48 + 8 = 360.
    const int rowY = height() - kFrameRowHeight + (kFrameRowHeight - kFrameButtonSide) / 2;
    // What remains between the type button and the bottom row: 400 - 46 - 48 = 306. The lower
    // bound of 0 covers panels less than 94 high.
    const int controlsHeight = std::max(0, height() - kControlsTop - kFrameRowHeight);
    // While the shift animation runs it controls the position, so only the size follows the panel;
    // otherwise the position is restored from m_controlsShift.
    if (!m_shiftAnimation)
        barControlsView->setGeometry(0, kControlsTop + m_controlsShift, w, controlsHeight);
    else
        barControlsView->resize(w, controlsHeight);
    for (QWidget *button : std::initializer_list<QWidget *>{bnVisibility, btnPin, btnDelete, btnColor, btnFill,
                                                           btnFillColor}) {
        // Only y is set here; x keeps its present value.
        button->move(button->x(), rowY);
        button->raise();
    }
    // The order of the raises sets the stacking: the animation view ends up above the controls and
    // the frame buttons, and the type button above the animation view.
    btAnimationView->raise();
    btBarType->raise();
    rearangeButtons({bnVisibility, btnPin, btnDelete, btnColor, btnFill, btnFillColor});
}

void LeftBarcodeAnimationView::resizeEvent(QResizeEvent *event)
{
    AnimationView::resizeEvent(event);
    placeControls();
}

// The button pictures follow the light and dark palette.
void LeftBarcodeAnimationView::changeEvent(QEvent *event)
{
    AnimationView::changeEvent(event);
    // The palette can change before the buttons are built, when there is nothing to repaint yet.
    if (event->type() == QEvent::PaletteChange && bnVisibility)
        refreshArtwork();
}

// Wires the widgets that buildControls made, so it must run after it, and only once, as a second
// run would make each handler fire twice.
void LeftBarcodeAnimationView::connectControls()
{
    using namespace BarcodePanelLayout;
    btBarType->setAnimationView(btAnimationView);
    btAnimationView->setBav(this);
    btAnimationView->setGeometry(btBarType->geometry());
    btAnimationView->awakeFromNib();
    connect(btBarType, &QAbstractButton::clicked, this, [this] { changeRightTooBarPopup(btBarType); });
    for (RightToolbarPopupButton *popupButton : {popupBarType, popupIsbnFormat, popupTemplateType,
                                                 popupQRCodeErrorLevel})
        connect(popupButton, &QAbstractButton::clicked, this,
                [this, popupButton] { changeRightTooBarPopup(popupButton); });

    const std::pair<RightToolbarTextField *, Stepper *> lengths[] = {
        {tfWidth, spWidth}, {tfWidthAdjust, spWidthAdjust}, {tfHeight, spHeight}, {tfTextOffset, spTextOffset}};
    // The pointers are copied into locals for the lambdas to capture by value; the array itself is
    // gone when this method returns.
    for (const auto &length : lengths) {
        RightToolbarTextField *field = length.first;
        Stepper *stepper = length.second;
        // Sent on Return or when the field loses focus, not with each typed character, so a
        // half-typed number is not applied.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
        // The handler gets the field too, since the stepper carries only a direction and no
        // length.
        connect(stepper, &Stepper::stepped, this, [this, field, stepper] { stepped(stepper, field); });
    }
    connect(bnHRT, &QAbstractButton::clicked, this, [this] { changeValue(bnHRT); });
    connect(bnUseTemplate, &QAbstractButton::clicked, this, [this] { changeValue(bnUseTemplate); });
    for (RightToolbarTextButton *form : {bnUseVCard, bnUsePlain})
        connectTwoState(form, [this, form] { changeValue(form); });
    connect(tvBarData, &QTextEdit::textChanged, this, [this] {
        // The signal also comes when code sets the text. The two flags keep such changes from
        // being taken for typing and written back.
        if (!m_dataDetached && !initing())
            changeEdit();
    });
    // The selection model belongs to the model set in buildControls. Calling setModel again would
    // create a new one and leave this connection on the old.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });

    connectTwoState(bnVisibility, [this] { changeOnOff(); });
    connectTwoState(btnPin, [this] { pinBarcode(); });
    // Deleting has no on or off state, so this click is connected directly.
    connect(btnDelete, &QAbstractButton::clicked, this, [this] { deleteBarcode(); });
    connectTwoState(btnFill, [this] { fillBarcode(); });

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, ColorPalleteButton::kBarcodeColorNotification, [this](const Notification &note) {
        // A notification that yields no colour leaves the bars as they are; the fill observer does
        // the same.
        if (const MyColor *color = note.objectAs<MyColor>())
            setTextColor(*color);
    });
    center.addObserver(this, ColorPalleteButton::kBarcodeFillColorNotification, [this](const Notification &note) {
        if (const MyColor *color = note.objectAs<MyColor>())
            setBarcodeFillColor(*color);
    });
}
