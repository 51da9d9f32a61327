/*
 * Draws a contact sheet of the toolbar controls and scrollers and checks that it changes with the
 * palette. sheetRows() is the table of recipes, cell() turns one recipe and a state number into a
 * picture, and sheet() lays those pictures out in a grid. Each picture comes from a newly made
 * control, so a press or a lost value cannot leak into the next one. The test runs the whole chain
 * twice, before and after switching the application palette, so whatever must look different has
 * to be built after the switch.
 */
#include "CustomScroller.h"
#include "MyCircleSliderView.h"
#include "MySliderCell.h"
#include "MyStepperCell.h"
#include "NewCustomScroller.h"
#include "OrangeScroller.h"
#include "RightToolbarBorderView.h"
#include "RightToolbarDashedPopup.h"
#include "RightToolbarMatrix.h"
#include "RightToolbarNSImage.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarStepperCell.h"
#include "RightToolbarTableView.h"
#include "RightToolbarTextField.h"
#include "RightToolbarTextView.h"
#include "ScrollerProxyStyle.h"
#include "TestSupport.h"
#include "TextScroller.h"

#include "MyImage.h"
#include "QarUtils.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {
// One control of the sheet: how it is made, and how it shows "pressed" and
// "no common value" (none when it has no such state).
struct SheetRow {
    const char *name;
    // Size of the control alone; cell() adds the margin around it.
    QSize size;
    // Must give the control the parent it receives, because cell() never deletes it: it goes when
    // the parent does.
    std::function<QWidget *(QWidget *parent)> make;
    // Called without a check, as is release, so a row with nothing to do passes an empty lambda. A
    // null function here would throw.
    std::function<void(QWidget *)> press;
    std::function<void(QWidget *)> release;
    // Null leaves the last column of the row blank.
    std::function<void(QWidget *)> noValue;
};

// The index is the state number that cell() tests, so the order here, the tests there and the
// count of 5 in sheet() must change together.
const char *const kStates[] = {"normal", "hover", "pressed", "disabled", "no value"};

// Lets a class that needs no set-up stand directly in the make column, in place of a lambda.
template <class Control>
Control *made(QWidget *parent)
{
    return new Control(parent);
}

// Leaves the left button held, so that the control can be grabbed while pressed; releaseAt() has
// to follow.
void pressAt(QWidget *widget, const QPoint &point)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
}

// Lets go at the centre wherever the press landed, so one function serves the steppers, the dial
// and the scrollers.
void releaseAt(QWidget *widget)
{
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Makes a bar that is neither at its start nor at its end. In Qt's terms the content is 600 + 200
// = 800 long, so a page is a quarter of it, and the value 200 is a third of the way along.
QScrollBar *scroller(QWidget *parent, Qt::Orientation orientation, const std::function<void(QScrollBar *)> &style)
{
    auto *bar = new QScrollBar(orientation, parent);
    style(bar);
    bar->setRange(0, 600);
    bar->setPageStep(200);
    bar->setValue(200);
    return bar;
}

QList<SheetRow> sheetRows()
{
    // Sets the look without a mouse event, which is why these rows need no release.
    const auto pressButton = [](QWidget *w) { static_cast<QAbstractButton *>(w)->setDown(true); };
    const auto openPopup = [](QWidget *w) { static_cast<BaseColoredButton *>(w)->setState(1); };
    // Five pixels above the middle falls in the upper half: (11, 15) on the 22 x 40 stepper and
    // (11, 10) on the 22 x 30 one.
    const auto pressTop = [](QWidget *w) { pressAt(w, QPoint(w->width() / 2, w->height() / 2 - 5)); };
    // An empty range leaves nothing to scroll, and Qt pulls the value from 200 back to 0 with it.
    const auto fitDocument = [](QWidget *w) { static_cast<QScrollBar *>(w)->setRange(0, 0); };
    // Asks the bar's own style where the forward arrow lies, so the press follows the installed
    // scroller and its orientation instead of a fixed point.
    const auto pressIncrementArrow = [](QWidget *w) {
        auto *bar = static_cast<QScrollBar *>(w);
        QStyleOptionSlider option;
        option.initFrom(bar);
        // initFrom() fills in only what all widgets share. The slider fields are copied by hand,
        // as QScrollBar keeps its own initStyleOption() protected; the minimum can stay at its
        // default of 0, where scroller() starts the range.
        option.orientation = bar->orientation();
        option.maximum = bar->maximum();
        option.pageStep = bar->pageStep();
        option.sliderPosition = bar->value();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
        pressAt(bar, arrow.center());
    };
    const auto nothing = [](QWidget *) {};
    return {
        {"Text button", QSize(90, 22),
         [](QWidget *p) {
             auto *b = new RightToolbarTextButton(p);
             b->setText(QStringLiteral("Shadow"));
             return b;
         },
         pressButton, nothing, nullptr},
        {"Cropped title", QSize(60, 22),
         [](QWidget *p) {
             auto *b = new RightToolbarTextButton(p);
             b->setText(QStringLiteral("Outline colour"));
             b->setCropTitle(true);
             return b;
         },
         pressButton, nothing, nullptr},
        {"Pop-up", QSize(110, 22),
         [](QWidget *p) {
             auto *b = new RightToolbarPopupButton(p);
             for (const char *t : {"Left", "Centre", "Right"})
                 b->addItemWithTitle(QString::fromLatin1(t));
             b->setSelected(1);
             return b;
         },
         openPopup, nothing,
         [](QWidget *w) { static_cast<RightToolbarPopupButton *>(w)->setSelected(RightToolbarPopupButton::kNoSelection); }},
        {"Dash pop-up", QSize(110, 22),
         [](QWidget *p) {
             auto *b = new RightToolbarDashedPopup(p);
             b->setSelected(3);
             return b;
         },
         openPopup, nothing,
         [](QWidget *w) { static_cast<RightToolbarPopupButton *>(w)->setSelected(RightToolbarPopupButton::kNoSelection); }},
        {"Text field", QSize(80, 22),
         [](QWidget *p) {
             auto *f = new RightToolbarTextField(p);
             f->setObjectValue(12);
             return f;
         },
         [](QWidget *w) { static_cast<QLineEdit *>(w)->selectAll(); }, nothing,
         [](QWidget *w) { static_cast<RightToolbarTextField *>(w)->setObjectValue(RightToolbarTextField::kNoValue); }},
        {"Text view", QSize(110, 44),
         [](QWidget *p) {
             auto *v = new RightToolbarTextView(p);
             v->setPlainText(QStringLiteral("Tessaly\nLabels"));
             return v;
         },
         [](QWidget *w) { static_cast<QTextEdit *>(w)->selectAll(); }, nothing, nullptr},
        {"Colour stepper", QSize(22, 40), made<RightToolbarStepperCell>, pressTop, releaseAt, nullptr},
        {"Slider", QSize(120, 20),
         [](QWidget *p) {
             auto *s = new MySliderCell(p);
             s->setRange(0, 100);
             s->setValue(40);
             return s;
         },
         [](QWidget *w) { static_cast<QSlider *>(w)->setSliderDown(true); }, nothing, nullptr},
        {"Stepper", QSize(22, 30), made<MyStepperCell>, pressTop, releaseAt, nullptr},
        {"Dial", QSize(40, 40),
         [](QWidget *p) {
             auto *d = new MyCircleSliderView(p);
             // The press for this row lands at (35, 35), which is 15 right of and 15 below the
             // centre of the 40 x 40 dial.
             d->setRotate(135);
             return d;
         },
         [](QWidget *w) { pressAt(w, QPoint(35, 35)); }, releaseAt,
         [](QWidget *w) { static_cast<MyCircleSliderView *>(w)->setRotate(MyCircleSliderView::kNoValue); }},
        {"Image well", QSize(60, 60),
         [](QWidget *p) {
             auto *well = new RightToolbarNSImage(p);
             QImage picture(40, 30, QImage::Format_ARGB32);
             // A new QImage holds undefined pixels, so it is cleared first. The ellipse then
             // leaves a 2 pixel margin and see-through corners.
             picture.fill(Qt::transparent);
             QPainter painter(&picture);
             QLinearGradient sky(0, 0, 40, 30);
             sky.setColorAt(0, QColor(0x3a, 0x8d, 0xde));
             sky.setColorAt(1, QColor(0xf0, 0xa0, 0x30));
             painter.setBrush(sky);
             painter.setPen(Qt::NoPen);
             painter.drawEllipse(QRectF(2, 2, 36, 26));
             // The painter must let go of the picture before it is handed on.
             painter.end();
             well->setImage(MyImage::initWithTImage(picture));
             return well;
         },
         nothing, nothing, [](QWidget *w) { static_cast<ImageWell *>(w)->setImage(nullptr); }},
        {"Table", QSize(120, 80),
         [](QWidget *p) {
             auto *table = new RightToolbarTableView(p);
             // The table does not take ownership of a model set on it, so the model is made its
             // child.
             auto *model = new QStandardItemModel(3, 1, table);
             for (int row = 0; row < 3; ++row)
                 model->setItem(row, new QStandardItem(QStringLiteral("Style %1").arg(row + 1)));
             table->setModel(model);
             table->horizontalHeader()->hide();
             table->verticalHeader()->hide();
             table->horizontalHeader()->setStretchLastSection(true);
             // Has to follow setModel(), which replaces the selection model and would lose an
             // earlier selection.
             table->selectRow(1);
             return table;
         },
         [](QWidget *w) { w->setFocus(); }, nothing, nullptr},
        {"Radio matrix", QSize(120, 44),
         [](QWidget *p) {
             auto *matrix = new RightToolbarMatrix(p);
             matrix->addCell(QStringLiteral("Inches"), 0, 0, 0);
             matrix->addCell(QStringLiteral("Millimetres"), 1, 0, 1);
             matrix->selectCellWithTag(1);
             return matrix;
         },
         nothing, nothing, nullptr},
        {"Border view", QSize(80, 40),
         [](QWidget *p) {
             auto *border = new RightToolbarBorderView(p);
             auto *layout = new QVBoxLayout(border);
             layout->addWidget(new QLabel(QStringLiteral("Inside"), border));
             return border;
         },
         nothing, nothing, nullptr},
        {"Image scroller", QSize(15, 120),
         [](QWidget *p) {
             return scroller(p, Qt::Vertical, [](QScrollBar *b) { ScrollerProxyStyle::install<CustomScroller>(b); });
         },
         pressIncrementArrow, releaseAt, fitDocument},
        {"Image scroller, lying", QSize(160, 15),
         [](QWidget *p) {
             return scroller(p, Qt::Horizontal, [](QScrollBar *b) { ScrollerProxyStyle::install<CustomScroller>(b); });
         },
         pressIncrementArrow, releaseAt, fitDocument},
        {"Thin scroller", QSize(14, 120),
         [](QWidget *p) {
             return scroller(p, Qt::Vertical, [](QScrollBar *b) { ScrollerProxyStyle::install<NewCustomScroller>(b); });
         },
         nothing, nothing, fitDocument},
        {"Grey scroller", QSize(14, 120),
         [](QWidget *p) {
             return scroller(p, Qt::Vertical, [](QScrollBar *b) { ScrollerProxyStyle::install<OrangeScroller>(b); });
         },
         nothing, nothing, fitDocument},
        {"Text scroller", QSize(14, 120),
         [](QWidget *p) {
             return scroller(p, Qt::Vertical, [](QScrollBar *b) { ScrollerProxyStyle::install<TextScroller>(b); });
         },
         nothing, nothing, fitDocument},
    };
}

// The control in the state, as it draws itself.
QPixmap cell(const SheetRow &row, int state)
{
    // Owns the control through the parent link, so both are gone when the function returns; only
    // the pixmap survives.
    QWidget stage;
    // Four pixels on each side: a 90 x 22 button stands on a 98 x 30 stage.
    stage.resize(row.size + QSize(8, 8));
    QWidget *control = row.make(&stage);
    control->setGeometry(QRect(QPoint(4, 4), row.size));
    // Comes after make(), since a child added to a window already shown would stay hidden. It
    // comes before the states, so that they act on a visible control.
    stage.show();
    // Sets the flag Qt's style options read for hover, so the real pointer need not move.
    if (state == 1)
        control->setAttribute(Qt::WA_UnderMouse);
    if (state == 2)
        row.press(control);
    if (state == 3)
        control->setEnabled(false);
    if (state == 4)
        row.noValue(control);
    // Grabs the control without the stage, so the picture has the row's size.
    const QPixmap picture = control->grab();
    // Only after the grab, or the picture would show the control let go. Without it the next
    // control would begin with the mouse button still held.
    if (state == 2)
        row.release(control);
    return picture;
}

// A window with one row for each control and one column for each state.
QImage sheet()
{
    QWidget page;
    auto *grid = new QGridLayout(&page);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    // Row 0 holds the headings and column 0 the names, hence state + 1 here and line starting at
    // 1.
    for (int state = 0; state < 5; ++state)
        grid->addWidget(new QLabel(QString::fromLatin1(kStates[state]), &page), 0, state + 1, Qt::AlignHCenter);
    int line = 1;
    for (const SheetRow &row : sheetRows()) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.name), &page), line, 0);
        for (int state = 0; state < 5; ++state) {
            // The grid cell stays empty, and cell() is never asked to call a null noValue.
            if (state == 4 && !row.noValue)
                continue;
            auto *shown = new QLabel(&page);
            shown->setPixmap(cell(row, state));
            grid->addWidget(shown, line, state + 1, Qt::AlignCenter);
        }
        ++line;
    }
    // The page is never shown, so it has to be brought to its layout's size by hand before the
    // grab.
    page.adjustSize();
    return page.grab().toImage();
}

// The opened menu of a dash pop-up with a pattern chosen.
QImage dashMenu()
{
    RightToolbarDashedPopup popup;
    popup.resize(110, 22);
    popup.setSelected(3);
    popup.updateMenuItems();
    QMenu *menu = popup.menu();
    // popup() returns at once, where exec() would wait for a choice that nobody makes.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage picture = menu->grab().toImage();
    menu->hide();
    return picture;
}

// Every control in every state, in the light and the dark palette: PNGs in
// "screenshots" beside the test program (and where TESSALY_KEEP_PICTURES
// says). The two sheets must differ: every control follows the palette.
TEST(ControlSheet, everyControlInEveryStateInBothPalettes)
{
    // Kept to be put back at the end, as the palette belongs to the whole application and later
    // tests share it.
    const QPalette light = QApplication::palette();
    // Starting out dark would leave nothing to compare, so the test stops here.
    ASSERT_FALSE(QarUtils::isDarkMode());
    const QImage lightSheet = sheet();
    EXPECT_TRUE(TestSupport::keepPicture(lightSheet, QStringLiteral("controls-light.png")));
    EXPECT_TRUE(TestSupport::keepPicture(dashMenu(), QStringLiteral("dash-menu-light.png")));

    QApplication::setPalette(TestSupport::darkPalette());
    ASSERT_TRUE(QarUtils::isDarkMode());
    const QImage darkSheet = sheet();
    EXPECT_TRUE(TestSupport::keepPicture(darkSheet, QStringLiteral("controls-dark.png")));
    EXPECT_TRUE(TestSupport::keepPicture(dashMenu(), QStringLiteral("dash-menu-dark.png")));
    QApplication::setPalette(light);

    ASSERT_FALSE(lightSheet.isNull());
    // Images of different sizes also count as unequal, so without this check a mere shift in
    // layout could satisfy the comparison below.
    EXPECT_EQ(lightSheet.size(), darkSheet.size());
    EXPECT_NE(lightSheet, darkSheet);
}
} // namespace
