/*
 * Builds a sheet of controls for each palette, pictures it, and checks that pressed and disabled
 * buttons differ from normal ones. A table of factories supplies a fresh button for each look; the
 * test lays these out in a grid, one row per kind and one column per look, then adds a row of
 * views and a row of images. The sheet is shown before the states are applied, and then the whole
 * sheet and each single button are grabbed. Columns, rows and grabbed images are matched by
 * position, so the order of the tables and of the enum matters.
 */
#include "AnimationView.h"
#include "BarabanAminationView.h"
#include "BaseColoredButton.h"
#include "BaseColoredButtonDisabled.h"
#include "BaseColoredCenteredButton.h"
#include "BaseColoredCheckBox.h"
#include "BaseColoredRepeatedButton.h"
#include "BaseColoredTextButton.h"
#include "BaseColoredTextButton_Orng_Bk.h"
#include "BorderView.h"
#include "ButtonImages.h"
#include "EditImageButton.h"
#include "FillView.h"
#include "ImageView.h"
#include "LabelField.h"
#include "LyricsAnimationView.h"
#include "MenuListBarabnButton.h"
#include "MenuListButton.h"
#include "PageFormatsButton.h"
#include "PaletteScope.h"
#include "Step2AnimationView.h"
#include "Step2Button.h"
#include "StopClickView.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace {
// The values double as list indexes: the test reads looks.at(int(Look::Disabled)), which is entry
// 4. They must therefore stay consecutive from 0, in the order of kLooks and kLookNames.
enum class Look { Normal, Hover, Pressed, On, Disabled, Mixed };
const Look kLooks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::On, Look::Disabled, Look::Mixed};
const char *const kLookNames[] = {"normal", "hover", "pressed", "on", "disabled", "mixed"};

// One kind of button on the sheet: how to make one, and whether it looks
// pressed in the dark appearance (the chooser owners show their state by
// their arrow there).
struct ButtonKind {
    const char *name;
    // Called once per look, so no state carries over from one picture to the next. The parent owns
    // the result, and any helper widget must be given the same parent to be laid out beside the
    // button.
    std::function<QAbstractButton *(QWidget *parent)> make;
    // A kind that leaves this out is compared pressed in both palettes; false skips only the dark
    // comparison.
    bool pressedLookInDark = true;
};

// Returns the concrete type rather than QAbstractButton, so that a factory can go on to call
// setters of its own class, such as setImgView(). The size set here is a default that a later
// setFixedSize() replaces.
template <typename Button> Button *imageButton(QWidget *parent, const char *title = "")
{
    auto *button = new Button(parent);
    button->setImageNamed(QStringLiteral("2_Step_Top_Menu_Off"));
    button->setAlternateImageNamed(QStringLiteral("2_Step_Top_Menu_On"));
    button->setAlternateTitle(QStringLiteral("off_buttonL"));
    button->setText(QString::fromLatin1(title));
    button->setFixedSize(100, 22);
    return button;
}

const ButtonKind kButtons[] = {
    {"BaseColoredButton",
     [](QWidget *parent) {
         auto *button = imageButton<BaseColoredButton>(parent);
         button->setShowsBorderOnlyWhileMouseInside(true);
         return button;
     }},
    {"BaseColoredButtonDisabled", [](QWidget *parent) { return imageButton<BaseColoredButtonDisabled>(parent); }},
    {"BaseColoredCenteredButton",
     [](QWidget *parent) {
         auto *button = imageButton<BaseColoredCenteredButton>(parent);
         button->setFixedSize(110, 30);
         return button;
     }},
    {"BaseColoredTextButton", [](QWidget *parent) { return imageButton<BaseColoredTextButton>(parent, "Apply"); }},
    {"BaseColoredTextButton_Orng_Bk",
     [](QWidget *parent) { return imageButton<BaseColoredTextButton_Orng_Bk>(parent, "Owner"); }},
    {"BaseColoredRepeatedButton",
     [](QWidget *parent) { return imageButton<BaseColoredRepeatedButton>(parent, "Repeat"); }},
    {"MenuListButton",
     [](QWidget *parent) {
         auto *button = imageButton<MenuListButton>(parent, "Categories");
         // The arrow is a sibling of the button, not its child, so it gets its own place in the
         // cell and does not appear when the button alone is grabbed.
         auto *arrow = new ImageView(parent);
         button->setImgView(arrow);
         return button;
     },
     false},
    {"PageFormatsButton", [](QWidget *parent) { return imageButton<PageFormatsButton>(parent, "Letter"); }, false},
    {"MenuListBarabnButton",
     [](QWidget *parent) { return imageButton<MenuListBarabnButton>(parent, "Backgrounds"); }},
    {"EditImageButton", [](QWidget *parent) { return imageButton<EditImageButton>(parent, "Crop"); }},
    {"Step2Button", [](QWidget *parent) { return imageButton<Step2Button>(parent, "Text"); }},
    {"BaseColoredCheckBox",
     [](QWidget *parent) {
         auto *box = new BaseColoredCheckBox(parent);
         box->setText(QStringLiteral("Crop marks"));
         box->setFixedSize(110, 22);
         return box;
     }},
};

// Puts the button in the state.
void apply(QAbstractButton *button, Look look)
{
    // A cast gives null when the button is not of that class, so On and Mixed change only the
    // buttons that have the matching setState().
    auto *drawn = qobject_cast<BaseColoredButton *>(button);
    auto *box = qobject_cast<BaseColoredCheckBox *>(button);
    switch (look) {
    case Look::Normal:
        break;
    case Look::Hover:
        // No real pointer is over the button, so the attribute that underMouse() reads is set by
        // hand.
        button->setAttribute(Qt::WA_UnderMouse, true);
        break;
    case Look::Pressed:
        // setDown() emits neither pressed() nor clicked(), so the button looks held without
        // sending its action.
        button->setDown(true);
        break;
    case Look::On:
        if (drawn)
            drawn->setState(BaseColoredButton::kStateOn);
        if (box)
            box->setState(1);
        break;
    case Look::Disabled:
        button->setEnabled(false);
        break;
    case Look::Mixed:
        if (drawn) {
            drawn->setAllowsMixedState(true);
            drawn->setState(BaseColoredButton::kStateMixed);
        }
        if (box)
            box->setState(BaseColoredCheckBox::kStateMixed);
        break;
    }
    // Setting a widget attribute such as WA_UnderMouse does not itself ask for a repaint.
    button->update();
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

// The panels and small views, each once.
QWidget *viewsRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Captures the row and layout pointers by value. The view comes in without a parent and is
    // handed to the cell, which then deletes it with the sheet.
    const auto framed = [row, layout](QWidget *view, const char *name) {
        auto *cell = new QWidget(row);
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        view->setParent(cell);
        view->setFixedSize(110, 70);
        column->addWidget(caption(QString::fromLatin1(name), cell));
        column->addWidget(view);
        layout->addWidget(cell);
    };
    framed(new AnimationView, "AnimationView");
    auto *step2 = new Step2AnimationView;
    step2->setOpened(true);
    framed(step2, "Step2AnimationView (open)");
    auto *drums = new BarabanAminationView;
    // The size has to be set before awakeFromNib(), which makes the background image as large as
    // the panel at that moment; framed() fixes the size only afterwards.
    drums->resize(110, 70);
    auto *drumBackground = new ImageView(drums);
    drumBackground->setTag(BarabanAminationView::kBackgroundTag);
    drumBackground->setGeometry(0, 0, 110, 70);
    drums->awakeFromNib();
    framed(drums, "BarabanAminationView");
    framed(new LyricsAnimationView, "LyricsAnimationView");
    auto *under = new QWidget;
    auto *covered = new QLabel(QStringLiteral("covered"), under);
    covered->setGeometry(10, 20, 90, 20);
    // Created after the label, so it lies above it: later siblings are stacked on top.
    auto *overlay = new StopClickView(under);
    overlay->setGeometry(0, 0, 110, 70);
    framed(under, "StopClickView");
    auto *border = new BorderView;
    border->setAutoFillBackground(true);
    QPalette grey = border->palette();
    grey.setColor(QPalette::Window, Qt::darkGray);
    border->setPalette(grey);
    framed(border, "BorderView");
    framed(new FillView, "FillView");
    auto *label = new LabelField(QStringLiteral("LabelField text"));
    framed(label, "LabelField");
    return row;
}

// The arrow images, light or dark as the palette is, at three times their
// size to see them well.
QWidget *imagesRow(QWidget *parent)
{
    auto *images = new QWidget(parent);
    auto *imageRow = new QHBoxLayout(images);
    for (const char *name :
         {"List_Arrow_Off", "List_Arrow_On", "List_Arrow_Over", "CheckBox_line", "Color_choose_button",
          "Color_choose_button_arrow_off", "Color_choose_button_arrow_on", "Color_choose_button_arrow_off_down",
          "Color_choose_button_arrow_on_down"}) {
        const QPixmap shown = ButtonImages::named(QString::fromLatin1(name));
        // The target is counted in device pixels: an image of 20 by 20 pixels at ratio 2 measures
        // 10 by 10, so it is scaled to 30 by 30.
        QPixmap zoomed = shown.scaled(shown.deviceIndependentSize().toSize() * 3, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
        // With ratio 1 those 30 pixels also take up 30 units of layout; a ratio of 2 kept from the
        // source would halve them to 15.
        zoomed.setDevicePixelRatio(1);
        auto *image = new ImageView(images);
        image->setImage(zoomed);
        image->setToolTip(QString::fromLatin1(name));
        imageRow->addWidget(image);
    }
    imageRow->addStretch(1);
    return images;
}

// One of each control in every state, light and dark, as PNGs: the sheet
// to look at. Every button draws something in every state, and looks
// different pressed and disabled from its normal look.
TEST(ButtonSheet, everyButtonAndViewInEveryStateInBothPalettes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Set before any widget or image is made, and declared before the sheet so that the sheet
        // is destroyed first, while this palette still holds.
        PaletteScope palette(dark);
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        auto *grid = new QGridLayout(&sheet);
        grid->setHorizontalSpacing(14);
        // Column 0 is kept for the names of the kinds, and row 0 for the names of the looks.
        int column = 1;
        for (const char *name : kLookNames)
            grid->addWidget(caption(QString::fromLatin1(name), &sheet), 0, column++);
        QList<QList<QAbstractButton *>> rows;
        int row = 1;
        for (const ButtonKind &kind : kButtons) {
            grid->addWidget(caption(QString::fromLatin1(kind.name), &sheet), row, 0);
            QList<QAbstractButton *> buttons;
            column = 1;
            for (std::size_t i = 0; i < std::size(kLooks); ++i) {
                auto *cell = new QWidget(&sheet);
                auto *cellLayout = new QHBoxLayout(cell);
                cellLayout->setContentsMargins(0, 0, 0, 0);
                cellLayout->setSpacing(2);
                QAbstractButton *button = kind.make(cell);
                // Takes whatever the factory put in the cell, in order of creation, so an arrow
                // follows its button. Direct children only, or the inner parts of a control would
                // be pulled out into the layout.
                for (QWidget *part : cell->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    cellLayout->addWidget(part);
                cellLayout->addStretch(1);
                grid->addWidget(cell, row, column++);
                buttons.append(button);
            }
            rows.append(buttons);
            ++row;
        }
        // After six looks column is 7, which is exactly the span needed: the name column and the
        // six looks.
        grid->addWidget(viewsRow(&sheet), row++, 0, 1, column);
        grid->addWidget(imagesRow(&sheet), row, 0, 1, column);
        sheet.show();
        for (const QList<QAbstractButton *> &buttons : rows)
            for (int i = 0; i < buttons.size(); ++i)
                apply(buttons.at(i), kLooks[i]);
        const QImage picture = sheet.grab().toImage();
        TestSupport::keepPicture(picture, QStringLiteral("buttons-%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        // Each new kind adds a row to the height, and each new view or image widens its own row,
        // so additions count against these limits.
        EXPECT_LE(picture.width(), 1366);
        EXPECT_LE(picture.height(), 768);

        // rows was filled in the order of kButtons, so the same k finds a kind's name, its flag
        // and its buttons.
        for (qsizetype k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(kButtons[k].name);
            QList<QImage> looks;
            for (QAbstractButton *button : rows.at(k))
                looks.append(button->grab().toImage());
            if (!dark || kButtons[k].pressedLookInDark) {
                EXPECT_NE(looks.at(int(Look::Pressed)), looks.at(int(Look::Normal)));
            }
            EXPECT_NE(looks.at(int(Look::Disabled)), looks.at(int(Look::Normal)));
        }
    }
}
} // namespace
