/*
 * Drives the toolbar's colour control through Qt events and its context menus, and checks the
 * colour list it shares with other controls. The list lives in the user defaults, so the fixture
 * removes its key before and after each test. Two rows of 13 squares show at a time, and the
 * stepper's value says how many rows are scrolled past. Tests that click the swatch first install
 * a double for the shared picker, which keeps the callback so that the test can make colours
 * itself.
 */
#include "NotificationCenter.h"
#include "PowerTextColorPicking.h"
#include "RightToolbarColorView.h"
#include "RightToolbarStepperCell.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A colour control with its stepper, on an empty stored list.
struct ColorControl {
    // No layout sizes the view, so it gets its hinted size by hand before tests aim points at it.
    // The stepper comes after that; from then on the list sets its range, its value and whether it
    // is enabled.
    ColorControl()
    {
        view.setFixedSize(view.sizeHint());
        view.setStepper(&stepper);
    }
    RightToolbarColorView view;
    RightToolbarStepperCell stepper;
};

class ColorListTest : public ::testing::Test {
protected:
    // Must run before a control is built, so that the control starts with no colours. Running it
    // again afterwards keeps one test's list from reaching the next.
    void SetUp() override { UserDefaults::standardUserDefaults().removeObjectForKey(RightToolbarColorView::kColorTypeKey); }
    void TearDown() override { SetUp(); }
};

QColor grey(int level)
{
    return QColor(level, level, level);
}

// Tops the list up to count, so calls with rising counts extend it. Each colour's grey level is
// the index it is added at, which lets a test tell a colour's place from its value; levels end at
// 255, so count must not pass 256.
void fill(RightToolbarColorView &view, int count)
{
    while (view.colorList().size() < count)
        view.insertColor(grey(int(view.colorList().size())));
}

// Where the upper (0) or lower (1) row's square in a column takes clicks.
QPointF squareCentre(int column, int row)
{
    // Squares are 12 by 12 and adding 6 reaches the middle: column 1 of the upper row is at
    // kListLeft + 18, 6.
    return QPointF(RightToolbarColorView::kListLeft + column * 12 + 6, row * 12 + 6);
}

TEST_F(ColorListTest, StepperFollowsTheListAsItGrowsAndShrinks)
{
    ColorControl control;
    // The maximum is the number of rows beyond the two that show. 26 colours fill two rows of 13,
    // 27 need a third, and 40 need four because three hold only 39, which gives 0, 1 and 2.
    struct Case {
        int count;
        bool enabled;
        int maximum;
    } cases[] = {{26, false, 0}, {27, true, 1}, {40, true, 2}};
    for (const Case &c : cases) {
        fill(control.view, c.count);
        EXPECT_EQ(control.stepper.isEnabled(), c.enabled) << c.count;
        EXPECT_EQ(control.stepper.maximum(), c.maximum) << c.count;
    }
    // Shrinking back to 26 while the second pair of rows shows leaves no colour hidden.
    control.stepper.setValue(2);
    // Each pass removes the colour in the upper left square, whichever index scrolling has put
    // there. At 39 colours one further row is left and at 26 none, so the stepper's value has to
    // come down from 2 to 0 with the list.
    while (control.view.colorList().size() > 26) {
        control.view.menuForPoint(squareCentre(0, 0))->actions().first()->trigger();
    }
    EXPECT_FALSE(control.stepper.isEnabled());
    EXPECT_EQ(control.stepper.value(), 0);
    EXPECT_EQ(control.view.firstShown(), 0);
}

TEST_F(ColorListTest, ScrolledListShowsAndPicksTheRowsBelow)
{
    ColorControl control;
    fill(control.view, 40);
    control.stepper.setValue(1);
    // One step scrolls one row of 13. Column 1 of the upper row is then 13 + 1 = 14, and column 12
    // of the lower row 13 + 13 + 12 = 38.
    EXPECT_EQ(control.view.firstShown(), 13);
    EXPECT_EQ(control.view.indexAt(squareCentre(1, 0)), 14);
    EXPECT_EQ(control.view.indexAt(squareCentre(12, 1)), 38);
    EXPECT_EQ(control.view.indexAt(QPointF(20, 6)), -1) << "the swatch is no square";

    // Red is in none of the squares, so the grey read afterwards can only come from the press.
    control.view.setColor(Qt::red);
    QMouseEvent press(QEvent::MouseButtonPress, squareCentre(1, 0), control.view.mapToGlobal(squareCentre(1, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control.view, &press);
    EXPECT_EQ(control.view.getColor(), grey(14));

    // A wheel that did not turn leaves the rows; a turn steps one row.
    const auto wheel = [&](int dy) {
        // The turn goes into the angle delta, where 120 is one notch of a common wheel; the pixel
        // delta stays empty.
        QWheelEvent event(QPointF(80, 10), control.view.mapToGlobal(QPointF(80, 10)), QPoint(), QPoint(0, dy),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&control.view, &event);
    };
    wheel(0);
    EXPECT_EQ(control.stepper.value(), 1);
    // A negative turn lowers the stepper's value, here from 1 back to 0.
    wheel(-120);
    EXPECT_EQ(control.stepper.value(), 0);
}

TEST_F(ColorListTest, SwatchMenuAddsTheCurrentColourAndSquareMenuRemovesItsOwn)
{
    ColorControl control;
    fill(control.view, 3);
    control.view.setColor(Qt::green);
    auto add = control.view.menuForPoint(QPointF(20, 10));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->actions().first()->text(), QStringLiteral("Add Color"));
    add->actions().first()->trigger();
    EXPECT_EQ(control.view.colorList().last(), QColor(Qt::green));

    auto remove = control.view.menuForPoint(squareCentre(1, 0));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->actions().first()->text(), QStringLiteral("Remove Color"));
    remove->actions().first()->trigger();
    EXPECT_EQ(control.view.colorList(), (QList<QColor>{grey(0), grey(2), QColor(Qt::green)}));
    // Column 8 of the lower row would be index 13 + 8 = 21, while the list holds three colours.
    EXPECT_FALSE(control.view.menuForPoint(squareCentre(8, 1))) << "no menu past the list";
}

// Counts the colour changes a control reports.
class ColorReceiver : public QObject {
    Q_OBJECT
public:
    int changes = 0;
    // Reached by its name through Qt's meta-object system, so it has to stay invokable and match
    // the name given to setActionTarget.
    Q_INVOKABLE void setValue(RightToolbarColorView *) { ++changes; }
};

TEST_F(ColorListTest, DropOnSwatchSetsTheColourAndOnTheListAppendsIt)
{
    ColorControl control;
    ColorReceiver receiver;
    control.view.setActionTarget(&receiver, "setValue");
    // Qt delivers a drop only after the drag's enter event was accepted, so the helper sends both
    // in that order. An ASSERT in here leaves just the lambda; the test itself goes on.
    const auto drop = [&](const QPointF &at, const QColor &color) {
        QMimeData data;
        data.setColorData(color);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control.view, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control.view, &event);
    };
    drop(QPointF(10, 10), Qt::blue);
    EXPECT_EQ(control.view.getColor(), QColor(Qt::blue));
    EXPECT_EQ(receiver.changes, 1);
    // A drop on the list only appends: the current colour stays blue and the count stays at the
    // one change of the swatch drop.
    drop(QPointF(100, 10), Qt::yellow);
    EXPECT_EQ(control.view.colorList(), QList<QColor>{QColor(Qt::yellow)});
    EXPECT_EQ(control.view.getColor(), QColor(Qt::blue));
    EXPECT_EQ(receiver.changes, 1);
}

// Stands in for the shared colour picker: remembers what it was asked to
// show and where the colours made go.
class PickerDouble : public PowerTextColorPicking {
public:
    // The callback is stored and not called, so the test decides when a colour is made and how
    // many come from one opening.
    void pickColor(const QColor &initial, std::function<void(const QColor &)> done) override
    {
        shown.append(initial);
        make = std::move(done);
    }
    QList<QColor> shown;
    std::function<void(const QColor &)> make;
};

// Installs the double for as long as it lives and clears it afterwards, so that later tests do not
// inherit it. The member initialiser runs before the constructor's body, so picker already exists
// when it is installed.
struct InstalledPicker {
    InstalledPicker() { PowerTextColorPicking::install(picker); }
    ~InstalledPicker() { PowerTextColorPicking::install(nullptr); }
    std::shared_ptr<PickerDouble> picker = std::make_shared<PickerDouble>();
};

TEST_F(ColorListTest, AClickOnTheSwatchOpensThePickerOnItsColour)
{
    // Declared before the control, so it is destroyed after it and the double stays installed for
    // the control's whole life.
    InstalledPicker installed;
    ColorControl control;
    ColorReceiver receiver;
    control.view.setColor(Qt::green);
    control.view.setActionTarget(&receiver, "setValue");
    // The left button is the one that changed in both cases, but a release reports no button as
    // still held, as Qt itself does.
    const auto send = [&](QEvent::Type type, const QPointF &at) {
        QMouseEvent event(type, at, control.view.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control.view, &event);
    };
    const auto click = [&](const QPointF &at) {
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
    };
    click(QPointF(20, 12));
    ASSERT_EQ(installed.picker->shown, QList<QColor>{QColor(Qt::green)});
    // Each colour made in the picker becomes the swatch's and is reported.
    installed.picker->make(QColor(Qt::magenta));
    installed.picker->make(QColor(10, 20, 30));
    EXPECT_EQ(control.view.getColor(), QColor(10, 20, 30));
    EXPECT_EQ(receiver.changes, 2);
    installed.picker->shown.clear();
    click(QPointF(10, 12));
    // Qt sends a double click as press, release, double click, release. The plain click and the
    // double click event each ask for the picker, hence two entries.
    send(QEvent::MouseButtonDblClick, QPointF(10, 12));
    send(QEvent::MouseButtonRelease, QPointF(10, 12));
    EXPECT_EQ(installed.picker->shown.size(), 2) << "a double click opens it too";

    // Clicks on the list, and on a disabled control, leave the picker alone.
    installed.picker->shown.clear();
    click(squareCentre(3, 0));
    control.view.setEnabled(false);
    click(QPointF(20, 12));
    EXPECT_TRUE(installed.picker->shown.isEmpty());
}

TEST_F(ColorListTest, EveryControlShowsTheSharedListAndItComesBackAfterARestart)
{
    ColorControl first, second;
    fill(first.view, 3);
    EXPECT_EQ(second.view.colorList(), first.view.colorList());
    second.view.menuForPoint(squareCentre(0, 0))->actions().first()->trigger();
    EXPECT_EQ(first.view.colorList(), (QList<QColor>{grey(1), grey(2)}));

    // The control that changed the list does not load it again.
    UserDefaults::standardUserDefaults().removeObjectForKey(RightToolbarColorView::kColorTypeKey);
    // With the stored list gone, second appends cyan to the two greys it holds itself and reaches
    // three. The store is then replaced by red alone and announced in second's name, so first
    // loads red while second keeps its three.
    second.view.insertColor(Qt::cyan);
    UserDefaults::standardUserDefaults().setObject(PlistValue(RightToolbarColorView::archivedColors({Qt::red})),
                                                   RightToolbarColorView::kColorTypeKey);
    NotificationCenter::defaultCenter().postNotificationName(RightToolbarColorView::kColorListChanged, &second.view,
                                                             &second.view);
    EXPECT_EQ(second.view.colorList().size(), 3);
    EXPECT_EQ(first.view.colorList(), QList<QColor>{QColor(Qt::red)});

    // After a restart the stored list comes back in order, the stepper set for it.
    QList<QColor> many;
    // No two colours are equal, so a changed order would show. At i = 29 the parts are 232 and 23,
    // still in range.
    for (int i = 0; i < 30; ++i)
        many.append(QColor(i * 8, 255 - i * 8, 7));
    UserDefaults::standardUserDefaults().setObject(PlistValue(RightToolbarColorView::archivedColors(many)),
                                                   RightToolbarColorView::kColorTypeKey);
    // The list is written out before the reload that stands for the restart, so that the new
    // control can read it back from the store.
    UserDefaults::standardUserDefaults().synchronize();
    UserDefaults::standardUserDefaults().reloadForTesting();
    ColorControl restarted;
    EXPECT_EQ(restarted.view.colorList(), many);
    EXPECT_TRUE(restarted.stepper.isEnabled());
    // 30 colours take three rows of 13, one more than shows.
    EXPECT_EQ(restarted.stepper.maximum(), 1);
}

TEST_F(ColorListTest, DamagedStoredListGivesAnEmptyOneThatGrowsAgain)
{
    // The first data has the header of a binary property list and nothing valid behind it; the
    // second is a proper archive of an empty list cut off after 20 bytes.
    for (const QByteArray &data : {QByteArray("bplist00garbage"), RightToolbarColorView::archivedColors({}).left(20)}) {
        UserDefaults::standardUserDefaults().setObject(PlistValue(data), RightToolbarColorView::kColorTypeKey);
        ColorControl control;
        EXPECT_TRUE(control.view.colorList().isEmpty());
        control.view.insertColor(Qt::red);
        EXPECT_EQ(control.view.colorList().size(), 1);
    }
}

TEST_F(ColorListTest, DisabledControlDrawsVeiledAndIgnoresTheMouse)
{
    ColorControl control;
    fill(control.view, 2);
    control.view.setColor(QColor(255, 0, 0));
    control.view.setEnabled(false);
    QImage picture(control.view.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the picture
    // and hide the alpha measured below.
    control.view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The swatch's red over the checkerboard shows at alpha 0.3.
    const QColor swatch = picture.pixelColor(22, 12);
    EXPECT_GT(swatch.red(), swatch.green() + 30);
    // An opaque swatch at 0.3 comes out near alpha 77 (0.3 × 255), so 160 leaves ample room while
    // still failing for an unveiled one.
    EXPECT_LT(swatch.alpha(), 160);
    const QColor frameLine = picture.pixelColor(0, 12);
    EXPECT_LT(frameLine.alpha(), 100);
    EXPECT_FALSE(control.view.menuForPoint(QPointF(20, 10)));
    QMouseEvent press(QEvent::MouseButtonPress, squareCentre(1, 0), control.view.mapToGlobal(squareCentre(1, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The list has a colour at index 1, so on an enabled control this press would pick grey(1).
    QApplication::sendEvent(&control.view, &press);
    EXPECT_EQ(control.view.getColor(), QColor(255, 0, 0));
}

TEST_F(ColorListTest, ListArchivedByTheClassicFormatReads)
{
    // An array of an RGB and a white colour, written by Python's plistlib in
    // the keyed archive form the list is stored in.
    QFile file(TestSupport::fixturePath(QStringLiteral("panels/colour-list.bplist")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QColor> colors = RightToolbarColorView::colorsWithData(file.readAll());
    ASSERT_EQ(colors.size(), 2);
    EXPECT_EQ(colors.at(0).rgb(), QColor(255, 0, 0).rgb());
    // A white colour carries a single level, so once read as RGB its parts have to be equal.
    EXPECT_NEAR(colors.at(1).redF(), 0.5, 0.01);
    EXPECT_EQ(colors.at(1).red(), colors.at(1).blue());
}

TEST_F(ColorListTest, ColourTypesNameTheirStoredLists)
{
    // Types 1 and 2 share the fill list, and a number without a list of its own, such as 9, falls
    // back to the key of type 0.
    ColorControl control;
    const std::pair<int, QString> cases[] = {{0, "RightToolbarColorTypeKey"},      {1, "RightToolbarFillColorTypeKey"},
                                             {2, "RightToolbarFillColorTypeKey"},  {3, "RightToolbarShadowColorTypeKey"},
                                             {4, "RightToolbarTextColorTypeKey"},  {9, "RightToolbarColorTypeKey"}};
    for (const auto &[type, key] : cases) {
        control.view.setColorType(type);
        EXPECT_EQ(control.view.colorTypeKey(), key) << type;
    }
}

TEST_F(ColorListTest, PicturesOfAScrolledList)
{
    // The palette belongs to the whole application, so it is kept here and put back after the
    // loop.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        ColorControl control;
        QWidget holder;
        holder.setAutoFillBackground(true);
        control.view.setParent(&holder);
        control.stepper.setParent(&holder);
        control.stepper.move(int(control.view.width()) + 2, 0);
        holder.resize(control.view.width() + 30, control.view.height());
        // The hues are nine degrees apart and end at 39 × 9 = 351, inside the 0 to 359 that
        // fromHsv takes.
        for (int i = 0; i < 40; ++i)
            control.view.insertColor(QColor::fromHsv(i * 9, 200, 230));
        control.stepper.setValue(1);
        control.view.setColor(QColor(30, 120, 250, 160));
        QImage picture = holder.grab().toImage();
        EXPECT_TRUE(TestSupport::keepPicture(picture, dark ? "color-list-dark.png" : "color-list-light.png"));
        // A QWidget deletes its children, and these two are members of a local object, so they
        // must leave the holder before it is destroyed.
        control.view.setParent(nullptr);
        control.stepper.setParent(nullptr);
    }
    QApplication::setPalette(light);
}
} // namespace

#include "RightToolbarColorViewTest.moc"
