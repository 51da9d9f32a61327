/*
 * Checks the one shared alert panel: its buttons, its answers, its keys and its use as a sheet.
 * Without a parent window the call blocks, so a test first hands whenShown a callback that
 * inspects the panel and presses a button or key; the call then returns the position of the
 * answering button, counted from 1. With a parent window the call returns at once and the answer
 * comes through a callback. Because the panel is reused, texts and buttons of an earlier run could
 * show in a later one.
 */
#include "QarAlert.h"

#include "ButtonSkin.h"
#include "ModalDriver.h"

#include <QEnterEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Preset = int (*)(QWidget *, const QString &, const QString &);

// What the three buttons show: a title, or nullptr for a hidden button.
struct PresetCase {
    const char *name;
    Preset preset;
    // Indexed from 0, while the alert counts its buttons from 1: button 3 has titles[2].
    const char *titles[3];
};

const PresetCase Presets[] = {
    {"OK", &QarAlert::Alert_OK, {"OK", nullptr, nullptr}},
    {"OKCancel", &QarAlert::Alert_OKCancel, {"OK", "Cancel", nullptr}},
    {"YESNO", &QarAlert::Alert_YESNO, {"Yes", "No", nullptr}},
    {"YESNOCancel", &QarAlert::Alert_YESNOCancel, {"Yes", "No", "Cancel"}},
    {"SAVECANCEL", &QarAlert::Alert_SAVECANCEL, {"Save...", "Cancel", nullptr}},
    {"SAVEDONTSAVECANCEL", &QarAlert::Alert_SAVEDONTSAVECANCEL, {"Save...", "Don't Save", "Cancel"}},
};

} // namespace

// Runs every preset once per visible button, one after the other on the
// same panel, so each run also shows that nothing of the previous one stays.
TEST(QarAlert, PresetsShowTheirButtonsAndAnswerWithTheirPosition)
{
    ModalGuard guard;
    for (const PresetCase &preset : Presets) {
        for (int pressed = 1; pressed <= 3; ++pressed) {
            // A hidden button cannot answer. Alert_OK thus runs once and Alert_YESNOCancel three
            // times, thirteen runs in all.
            if (!preset.titles[pressed - 1])
                continue;
            SCOPED_TRACE(std::string(preset.name) + " button " + std::to_string(pressed));
            whenShown([&] {
                QarAlert *alert = QarAlert::shared();
                ASSERT_TRUE(alert->isVisible());
                EXPECT_EQ(alert->message(), "Message");
                EXPECT_EQ(alert->text(), "Explanation");
                for (int index = 1; index <= 3; ++index) {
                    const char *title = preset.titles[index - 1];
                    EXPECT_EQ(alert->button(index)->isVisible(), title != nullptr) << "button " << index;
                    if (title) {
                        EXPECT_EQ(alert->button(index)->text(), QString::fromUtf8(title)) << "button " << index;
                    }
                    // Whichever button is about to be pressed, the first is the one lit when the
                    // panel comes up.
                    EXPECT_EQ(ButtonSkin::isOn(alert->button(index)), index == 1) << "button " << index;
                }
                // Ends the blocking call below, which then returns this button's position.
                alert->button(pressed)->click();
            });
            EXPECT_EQ(preset.preset(nullptr, "Message", "Explanation"), pressed);
            EXPECT_FALSE(QarAlert::shared()->isVisible());
        }
    }
}

TEST(QarAlert, KeysAnswerWithTheFirstOrTheLastShownButton)
{
    ModalGuard guard;
    struct Case {
        int buttons;
        int key;
        int result;
    };
    // Return and Enter give 1. Escape gives the last button shown: 3 of three, 2 of two, and 1
    // where OK stands alone.
    const Case cases[] = {
        {QarAlert::FirstSave | QarAlert::SecondDontSave | QarAlert::ThirdCancel, Qt::Key_Return, 1},
        {QarAlert::FirstYes | QarAlert::SecondNo, Qt::Key_Enter, 1},
        {QarAlert::FirstSave | QarAlert::SecondDontSave | QarAlert::ThirdCancel, Qt::Key_Escape, 3},
        {QarAlert::FirstOK | QarAlert::SecondCancel, Qt::Key_Escape, 2},
        {QarAlert::FirstOK, Qt::Key_Escape, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.buttons);
        // The focus sits on a button that is not the first: keys still go by position.
        whenShown([&] {
            QarAlert::shared()->button(2)->setFocus();
            // With OK alone, button 2 is not part of the alert and may not take the focus; if no
            // widget has it, the key goes to the panel itself.
            pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : QarAlert::shared(), c.key);
        });
        EXPECT_EQ(QarAlert::AlertSheetModalRes(nullptr, "Message", QString(), c.buttons), c.result);
    }
}

TEST(QarAlert, NullTextsShowEmptyFields)
{
    ModalGuard guard;
    QString shownMessage = "unset";
    QString shownText = "unset";
    whenShown([&] {
        shownMessage = QarAlert::shared()->message();
        shownText = QarAlert::shared()->text();
        QarAlert::shared()->button(1)->click();
    });
    // Fills both fields first, so the null texts of the second run have something to replace.
    QarAlert::AlertSheetModalRes(nullptr, "Earlier", "Earlier", QarAlert::FirstOK);
    whenShown([&] {
        shownMessage = QarAlert::shared()->message();
        shownText = QarAlert::shared()->text();
        QarAlert::shared()->button(1)->click();
    });
    EXPECT_EQ(QarAlert::Alert_OK(nullptr, QString(), QString()), 1);
    EXPECT_EQ(shownMessage, "");
    EXPECT_EQ(shownText, "");
}

TEST(QarAlert, FirstButtonIsLitWheneverThePointerIsOverNone)
{
    QarAlert *alert = QarAlert::shared();
    // No modal run is needed here: the buttons are set directly and the pointer events are sent by
    // hand.
    alert->setButtons(QarAlert::FirstYes | QarAlert::SecondNo | QarAlert::ThirdCancel);
    QPushButton *first = alert->button(1);
    QPushButton *third = alert->button(3);

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The light moves from the first button to the third, and the leave event below gives it back.
    QCoreApplication::sendEvent(third, &enter);
    EXPECT_TRUE(ButtonSkin::isOn(third));
    EXPECT_FALSE(ButtonSkin::isOn(first));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(third, &leave);
    EXPECT_FALSE(ButtonSkin::isOn(third));
    EXPECT_TRUE(ButtonSkin::isOn(first));
}

TEST(QarAlert, SheetGoesOnTheGivenWindowAndReportsWhenItEnds)
{
    ModalGuard guard;
    QWidget window;
    window.show();
    // -1 is no button position, so it shows that the callback has not run yet.
    int answered = -1;
    // The call returns while the sheet is still up, so answered has to live until a button is
    // pressed.
    QarAlert::AlertSheetModalRes(&window, "Message", "Text", QarAlert::FirstOK | QarAlert::SecondCancel,
                                 [&](int result) { answered = result; });
    QarAlert *alert = QarAlert::shared();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(answered, -1);
    alert->button(2)->click();
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(alert->isVisible());
}
