#include "ListButtonFactory.h"
#include "onlyTextClosedButton.h"
#include "onlyTextEditButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// What a popped-up menu offered, and the choice made in it.
struct MenuSeen {
    bool shown = false;
    QStringList items;
    qreal fontSize = 0;
};

// Answers the next popup menu: records it, then picks the item or closes it.
void answerNextMenu(MenuSeen *seen, const QString &pick)
{
    QTimer::singleShot(0, [seen, pick] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen->shown = true;
        seen->fontSize = menu->font().pointSizeF();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            seen->items << action->text();
            if (action->text() == pick)
                chosen = action;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
}

class ClosedButton : public ::testing::Test {
protected:
    ClosedButton()
        : m_state(ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Front")))
        , m_button(m_state.get())
    {
        m_button.show();
        QObject::connect(&m_button, &QPushButton::clicked, [this] { ++m_clicks; });
    }

    std::unique_ptr<OnlyTextClosedButtonState> m_state;
    onlyTextClosedButton m_button;
    int m_clicks = 0;
};

// A right click, or a click with Control alone, offers "Remove" only on a
// removable entry with a remove operation; "Remove" hands the operation the
// entry. Control with another key is a plain click.
TEST_F(ClosedButton, rightClickOffersRemoveOnlyWhenRemovable)
{
    struct Case {
        bool removable;
        bool withSel;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool menu;
        int clicks;
    };
    const Case cases[] = {
        {true, true, Qt::RightButton, Qt::NoModifier, true, 0},
        {true, true, Qt::LeftButton, Qt::MetaModifier, true, 0},
        {true, true, Qt::LeftButton, Qt::MetaModifier | Qt::ShiftModifier, false, 1},
        {true, true, Qt::LeftButton, Qt::ControlModifier, false, 1},
        {false, true, Qt::RightButton, Qt::NoModifier, false, 0},
        {false, true, Qt::LeftButton, Qt::MetaModifier, false, 0},
        {true, false, Qt::RightButton, Qt::NoModifier, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "removable " << c.removable << " sel " << c.withSel << " button "
                                          << c.button << " modifiers " << c.modifiers.toInt());
        OnlyTextClosedButtonState *removed = nullptr;
        m_button.setRemovable(c.removable);
        m_button.setSel(c.withSel ? OnlyTextClosedButtonState::RemoveAction(
                                        [&removed](OnlyTextClosedButtonState &entry) { removed = &entry; })
                                  : nullptr);
        m_clicks = 0;
        MenuSeen seen;
        answerNextMenu(&seen, QStringLiteral("Remove"));
        QTest::mouseClick(&m_button, c.button, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.shown, c.menu);
        EXPECT_EQ(m_clicks, c.clicks);
        if (c.menu) {
            EXPECT_EQ(seen.items, QStringList{QStringLiteral("Remove")});
            EXPECT_EQ(seen.fontSize, 10);
            EXPECT_EQ(removed, m_state.get());
        } else {
            EXPECT_EQ(removed, nullptr);
        }
    }
}

TEST_F(ClosedButton, closingTheMenuRemovesNothing)
{
    bool removed = false;
    m_button.setRemovable(true);
    m_button.setSel([&removed](OnlyTextClosedButtonState &) { removed = true; });
    MenuSeen seen;
    answerNextMenu(&seen, QString());
    QTest::mouseClick(&m_button, Qt::RightButton);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(ListButtonState::listButtonTracking());
}

// A removal that deletes the entry's widget and state leaves nothing behind.
TEST(ClosedButtonRemoval, removingTheEntryItselfIsSafe)
{
    auto state = ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Page"));
    auto *button = new onlyTextClosedButton(state.get());
    button->show();
    QPointer<onlyTextClosedButton> watched(button);
    button->setRemovable(true);
    button->setSel([&state, button](OnlyTextClosedButtonState &) {
        delete button;
        state.reset();
    });
    MenuSeen seen;
    answerNextMenu(&seen, QStringLiteral("Remove"));
    QTest::mousePress(button, Qt::RightButton);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(state, nullptr);
    EXPECT_FALSE(ListButtonState::listButtonTracking());
    // The entry went with the press: the button is let go elsewhere, so that
    // later tests begin with no mouse button held.
    QWidget elsewhere;
    QTest::mouseRelease(&elsewhere, Qt::RightButton);
}

// The flag is on while the mouse button is held on an entry and off after.
TEST_F(ClosedButton, trackingIsOnOnlyWhileTheMouseIsDown)
{
    bool duringPress = false;
    bool duringAction = false;
    QObject::connect(&m_button, &QPushButton::pressed, [&] { duringPress = ListButtonState::listButtonTracking(); });
    QObject::connect(&m_button, &QPushButton::clicked,
                     [&] { duringAction = ListButtonState::listButtonTracking(); });
    EXPECT_FALSE(ListButtonState::listButtonTracking());
    QTest::mousePress(&m_button, Qt::LeftButton);
    EXPECT_TRUE(duringPress);
    EXPECT_TRUE(ListButtonState::listButtonTracking());
    QTest::mouseRelease(&m_button, Qt::LeftButton);
    EXPECT_TRUE(duringAction);
    EXPECT_FALSE(ListButtonState::listButtonTracking());
    EXPECT_EQ(m_clicks, 1);
}

// The widget shows what the model changes, from any thread, and outlives
// its state.
TEST_F(ClosedButton, followsItsState)
{
    m_state->setTitle(QStringLiteral("Back"));
    m_state->setState(1);
    EXPECT_EQ(m_button.text(), QStringLiteral("Back"));
    EXPECT_EQ(m_button.state(), 1);
    EXPECT_TRUE(m_button.isSelected());

    QThread *worker = QThread::create([this] { m_state->setToolTip(QStringLiteral("Back cover")); });
    worker->start();
    worker->wait();
    delete worker;
    QCoreApplication::processEvents();
    EXPECT_EQ(m_button.toolTip(), QStringLiteral("Back cover"));

    m_state.reset();
    EXPECT_EQ(m_button.buttonState(), nullptr);
    EXPECT_FALSE(m_button.removable());
    QTest::mouseClick(&m_button, Qt::RightButton);
    m_button.rightmenu();
    m_button.grab();
}

class EditButton : public ::testing::Test {
protected:
    EditButton()
        : m_state(ListButtonFactory::createOnlyTextEditButton(QStringLiteral("Layer1")))
        , m_button(m_state.get())
    {
        m_button.resize(m_button.sizeHint());
        m_button.show();
        QObject::connect(&m_button, &onlyTextEditButton::titleEdited, [this] { ++m_edits; });
    }

    // The open title editor (a closed one is on its way out).
    QLineEdit *editor() const
    {
        for (QLineEdit *field : m_button.findChildren<QLineEdit *>())
            if (field->isVisible())
                return field;
        return nullptr;
    }

    std::unique_ptr<OnlyTextEditButtonState> m_state;
    onlyTextEditButton m_button;
    int m_edits = 0;
};

// A double click on an editable layer entry edits its title in place;
// Return keeps the new title in the state, Escape drops it, and a title that
// is not editable cannot be edited.
TEST_F(EditButton, editingTheTitleWritesTheState)
{
    QTest::mouseDClick(&m_button, Qt::LeftButton);
    ASSERT_TRUE(m_button.isEditingTitle());
    QLineEdit *field = editor();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Layer1"));
    field->setText(QStringLiteral("Titles"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(m_button.isEditingTitle());
    EXPECT_EQ(m_state->title(), QStringLiteral("Titles"));
    EXPECT_EQ(m_button.text(), QStringLiteral("Titles"));
    EXPECT_EQ(m_edits, 1);

    QTest::mouseDClick(&m_button, Qt::LeftButton);
    ASSERT_TRUE(m_button.isEditingTitle());
    editor()->setText(QStringLiteral("Dropped"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_FALSE(m_button.isEditingTitle());
    EXPECT_EQ(m_state->title(), QStringLiteral("Titles"));
    EXPECT_EQ(m_edits, 1);

    m_button.setEditable(false);
    EXPECT_FALSE(m_state->isEditable());
    QTest::mouseDClick(&m_button, Qt::LeftButton);
    EXPECT_FALSE(m_button.isEditingTitle());
}

TEST_F(EditButton, flagsLiveInTheState)
{
    EXPECT_TRUE(m_button.isVisibleBtn());
    EXPECT_TRUE(m_button.isEditable());
    m_button.setVisibleBtn(false);
    EXPECT_FALSE(m_state->isVisibleBtn());
    m_state->setVisibleBtn(true);
    EXPECT_TRUE(m_button.isVisibleBtn());
}
} // namespace
