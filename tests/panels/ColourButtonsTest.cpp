/*
 * Drives the colour buttons with synthetic mouse events and checks both ends of a pick: the picker
 * a press opens, and the notification a button posts when the picker's colour changes. A press
 * makes the button the action target of the one shared picker, so the order of presses decides
 * which button hears the next change. That button posts the colour under its own name, and the
 * observers here record it or apply it to a document's selection. The fixture releases the picker
 * before and after a test, so none is left over from an earlier one.
 */
#include "ColourPickerFixture.h"

#include "BorderColorPalleteButton.h"
#include "BorderWidthViewController.h"
#include "ColorPalleteButton.h"
#include "NotificationCenter.h"

#include <QCursor>
#include <QSlider>

#include <functional>
#include <memory>

namespace {
// What the notifications of one name brought, in order.
struct ColourButtonsPosts {
    // The callback below captures this, so the recorder has to stay at one address; the QObject
    // member already rules out copying.
    QObject observer;
    // The payloads stay std::any so that one recorder serves colours and plain floats alike; a
    // test casts to the type it expects.
    QList<std::any> objects;
    explicit ColourButtonsPosts(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const Notification &note) {
            objects.append(note.object);
        });
    }
};

// A document window holding one colour button, and the colour its panel
// last applied to its selection.
struct ColourButtonsDocument {
    // Held by pointer so that a test can destroy the window alone and still read the selection
    // afterwards. It must be declared before the button, whose initializer uses it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The window owns the button as its Qt parent, so this pointer dangles once the window is
    // reset.
    FillColorPalleteButton *button = new FillColorPalleteButton(window.get());
    MyColor selection;

    explicit ColourButtonsDocument(const MyColor &start)
        : selection(start)
    {
        button->setGeometry(10, 10, 60, 40);
        window->resize(200, 100);
        window->show();
        NotificationCenter::defaultCenter().addObserver(
            window.get(), ColorPalleteButton::kFillColorNotification, [this](const Notification &note) {
                // Every open document's panel hears the notification; each
                // applies it to its own selection.
                if (const MyColor *color = note.objectAs<MyColor>())
                    selection = *color;
            });
    }
};

QPoint colourButtonsMiddle(QWidget *button)
{
    return button->rect().center();
}
} // namespace

TEST_F(ColourPickerTest, FirstPressPlacesTheNewPickerAtThePointer)
{
    ColourButtonsDocument a(MyColor::redColor());
    ColourButtonsDocument b(MyColor::blueColor());
    // The button's green differs from the red of its document, so the check on the picker's colour
    // tells which of the two it took.
    a.button->SetColor(MyColor::greenColor());
    QCursor::setPos(QPoint(300, 200));
    colourPickerMouse(a.button, QEvent::MouseButtonPress, colourButtonsMiddle(a.button));
    colourPickerMouse(a.button, QEvent::MouseButtonRelease, colourButtonsMiddle(a.button));
    DK_CPController *cp = DK_CPController::cPickerController();
    ASSERT_TRUE(cp);
    EXPECT_TRUE(cp->isVisible());
    EXPECT_EQ(cp->window()->frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(cp->getActionTarget(), a.button);
    EXPECT_EQ(cp->color().color().rgb(), QColor(Qt::green).rgb());

    // The user moves the picker; the next press leaves it there.
    cp->window()->move(40, 30);
    // The pointer is far from (40, 30), so a second placement of the window would show in its
    // position.
    QCursor::setPos(QPoint(500, 400));
    colourPickerMouse(b.button, QEvent::MouseButtonPress, colourButtonsMiddle(b.button));
    EXPECT_EQ(cp->window()->frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(cp->getActionTarget(), b.button);
    // A disabled button does nothing.
    a.button->setEnabled(false);
    // B's button is the target at this point; if the disabled button reacted, the target would
    // change to A's.
    colourPickerMouse(a.button, QEvent::MouseButtonPress, colourButtonsMiddle(a.button));
    EXPECT_EQ(cp->getActionTarget(), b.button);
}

TEST_F(ColourPickerTest, EachKindPostsItsOwnNotificationOnAPick)
{
    struct Case {
        // A factory and not an instance, because a button is made in its own round and destroyed
        // at the end of it.
        std::function<ColorPalleteButton *()> make;
        QString name;
    };
    const Case cases[] = {
        {[] { return new ColorPalleteButton; }, QStringLiteral("changeTextColorPalleteColorNotification")},
        {[] { return new FillColorPalleteButton; }, QStringLiteral("changeFillColorPalleteColorNotification")},
        {[] { return new BorderColorPalleteButton; }, QStringLiteral("changeBorderColorPalleteColorNotification")},
        {[] { return new BarcodeColorPalleteButton; },
         QStringLiteral("changeBarcodeColorPalleteColorNotification")},
        {[] { return new BarcodeFillColorPalleteButton; },
         QStringLiteral("changeBarcodeFillColorPalleteColorNotification")},
    };
    DK_CPController *cp = picker();
    for (const Case &c : cases) {
        std::unique_ptr<ColorPalleteButton> button(c.make());
        ColourButtonsPosts posts(c.name);
        // In the round whose name is the text notification itself both recorders fill, which is
        // why the last check leaves that round out.
        ColourButtonsPosts text(ColorPalleteButton::kTextColorNotification);
        button->SetColor(MyColor::whiteColor());
        EXPECT_TRUE(posts.objects.isEmpty()) << "SetColor posts nothing";
        button->initColorPickerAction();
        EXPECT_EQ(cp->color().color().rgb(), QColor(Qt::white).rgb());
        // White has saturation 0, so the new hue leaves the colour white and still counts as a
        // change. The brightness then makes it a mid grey, which is the second and last post.
        cp->setHue(0.5f);
        cp->setBrightness(0.5f);
        ASSERT_EQ(posts.objects.size(), 2) << c.name.toStdString();
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // payload ends in a failed assertion.
        const MyColor *last = std::any_cast<MyColor>(&posts.objects.last());
        ASSERT_TRUE(last);
        EXPECT_EQ(last->color(), cp->color().color());
        EXPECT_EQ(button->GetColor()->color(), cp->color().color()) << "the button shows the pick";
        if (c.name != ColorPalleteButton::kTextColorNotification) {
            EXPECT_TRUE(text.objects.isEmpty()) << c.name.toStdString();
        }
    }
}

TEST_F(ColourPickerTest, BorderButtonOpensTheWidthPopoverNearItsEdge)
{
    QWidget window;
    auto *button = new BorderColorPalleteButton(&window);
    button->setGeometry(10, 10, 60, 44);
    window.show();
    ColourButtonsPosts widths(BorderWidthViewController::kBorderWidthNotification);

    struct Case {
        float width;
        float shown;
    };
    // A mixed width has no single value to show, so the slider stands at 0; 3.5 is shown as it is.
    // Hiding the popover at the end of a round lets the next press open it afresh.
    for (const Case c : {Case{BorderColorPalleteButton::kMixedWidth, 0}, Case{3.5f, 3.5f}}) {
        button->set_borderWidth(c.width);
        colourPickerMouse(button, QEvent::MouseButtonPress, QPointF(2, 2));
        ASSERT_TRUE(button->borderPopover());
        EXPECT_TRUE(button->borderPopover()->isVisible());
        EXPECT_EQ(button->borderWidthViewController()->sliderValue(), c.shown);
        EXPECT_TRUE(widths.objects.isEmpty()) << "opening posts nothing";
        button->borderPopover()->hide();
    }
    EXPECT_FALSE(DK_CPController::cPickerController()) << "the edge does not open the picker";

    QSlider *slider = button->borderWidthViewController()->slider();
    // The slider counts in steps, not in widths: three steps take 3.5 to 5.0, so one step is worth
    // 0.5.
    slider->setValue(slider->value() + 3);
    ASSERT_EQ(widths.objects.size(), 1);
    ASSERT_TRUE(std::any_cast<float>(&widths.objects[0]));
    EXPECT_EQ(std::any_cast<float>(widths.objects[0]), 5.0f);
    EXPECT_EQ(button->_borderWidth(), 3.5f) << "the panel sets the button's width, not the slider";

    // The middle opens the picker instead.
    colourPickerMouse(button, QEvent::MouseButtonPress, button->rect().center());
    ASSERT_TRUE(DK_CPController::cPickerController());
    EXPECT_EQ(DK_CPController::cPickerController()->getActionTarget(), button);
}

TEST_F(ColourPickerTest, PicksAfterADocumentClosesReachNoDocument)
{
    ColourButtonsDocument a(MyColor::redColor());
    ColourButtonsDocument b(MyColor::blueColor());
    a.button->SetColor(MyColor::redColor());
    colourPickerMouse(a.button, QEvent::MouseButtonPress, colourButtonsMiddle(a.button));
    DK_CPController *cp = DK_CPController::cPickerController();
    ASSERT_TRUE(cp);
    // The picker took pure red from the button, hue 0 at full saturation and brightness, so a
    // third of a turn gives pure green.
    cp->setHue(1.0f / 3.0f);
    EXPECT_EQ(a.selection.color().rgb(), QColor(Qt::green).rgb()) << "picks reach the open document";
    // Both documents heard the green pick, so both selections are set back; otherwise a stray
    // change later on could not be told from this one.
    a.selection = MyColor::redColor();
    b.selection = MyColor::blueColor();

    // Document A closes: its window goes, then the object itself.
    a.window->hide();
    // Hiding the window is enough to end the binding. Had A's button still posted this cyan, B's
    // selection would have changed as well, since both documents observe the same name.
    cp->setHue(0.5f);
    EXPECT_EQ(a.selection.color().rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(b.selection.color().rgb(), QColor(Qt::blue).rgb());
    EXPECT_FALSE(cp->getActionTarget());
    // The button is destroyed along with its window, so the next change of hue shows that the
    // picker no longer depends on it.
    a.window.reset();
    cp->setHue(0.75f);
    EXPECT_EQ(b.selection.color().rgb(), QColor(Qt::blue).rgb());

    // B's button takes the picker over as before.
    colourPickerMouse(b.button, QEvent::MouseButtonPress, colourButtonsMiddle(b.button));
    cp->setHue(0);
    EXPECT_EQ(b.selection.color().rgb(), QColor(Qt::red).rgb());

    // A button in a popover of B's window stays bound when the popover
    // closes (the user has moved on to the picker), not when B's window does.
    QWidget *popover = new QWidget(b.window.get(), Qt::Popup);
    // Qt::Popup makes the popover a window of its own, so the button's window() is the popover and
    // not B's window, although B's window is the popover's parent.
    auto *inPopover = new FillColorPalleteButton(popover);
    inPopover->setGeometry(0, 0, 60, 40);
    popover->show();
    colourPickerMouse(inPopover, QEvent::MouseButtonPress, colourButtonsMiddle(inPopover));
    popover->hide();
    cp->setHue(0.5f);
    EXPECT_EQ(b.selection.color().rgb(), QColor(Qt::cyan).rgb());
    b.window->hide();
    EXPECT_FALSE(cp->getActionTarget());
}
