/*
 * Drives BaseDialog through a small sample dialog that is registered under a name and loaded by
 * it. The tests cover which buttons get skinned, how they light up under the pointer, and how long
 * isOpened() stays true. Pointer events are sent straight to the widgets, and a blocking
 * doSheetModal() is steered by steps queued with whenShown() before the call.
 */
#include "BaseDialog.h"

#include "ButtonSkin.h"
#include "ModalDriver.h"

#include <QEnterEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A small layout: a plain button, a tagged one, a tagged one inside a plain
// view, and a tagged one inside a frame (a view of another kind).
class SampleDialog : public BaseDialog {
public:
    SampleDialog()
    {
        auto *layout = new QVBoxLayout(this);
        plain = addButton(this, "Plain", 0);
        tagged = addButton(this, "Tagged", 7);
        auto *group = new QWidget(this);
        // The view needs its layout before addButton() runs, which adds the button only to a
        // layout that is already there.
        new QVBoxLayout(group);
        nested = addButton(group, "Nested", 8);
        auto *frame = new QFrame(this);
        new QVBoxLayout(frame);
        framed = addButton(frame, "Framed", 9);
        layout->addWidget(plain);
        layout->addWidget(tagged);
        layout->addWidget(group);
        layout->addWidget(frame);
    }

    QPushButton *plain;
    QPushButton *tagged;
    QPushButton *nested;
    QPushButton *framed;
    // Counts the initParam() calls, to show that loading runs the hook exactly once.
    int initRuns = 0;

protected:
    void initParam() override { ++initRuns; }

private:
    static QPushButton *addButton(QWidget *parent, const char *title, int tag)
    {
        auto *button = new QPushButton(QString::fromLatin1(title), parent);
        ButtonSkin::setTag(button, tag);
        if (parent->layout())
            parent->layout()->addWidget(button);
        return button;
    }
};

// Registers the layout on the first call only and builds a new dialog on every call, which the
// caller owns. The cast holds because the registered function makes a SampleDialog.
SampleDialog *loadSample()
{
    static const bool registered = [] {
        BaseDialog::registerLayout("SampleDialog", [] { return new SampleDialog; });
        return true;
    }();
    Q_UNUSED(registered);
    return static_cast<SampleDialog *>(BaseDialog::loadDialog("SampleDialog"));
}

void enter(QWidget *widget)
{
    // sendEvent() delivers before it returns, so the event can live on the stack and the effect
    // can be checked on the next line.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

TEST(BaseDialog, UnknownLayoutGivesNoDialog)
{
    EXPECT_EQ(BaseDialog::loadDialog("NoSuchLayout"), nullptr);
}

TEST(BaseDialog, TaggedButtonsInPlainViewsAreSkinnedAndLitUnderThePointer)
{
    std::unique_ptr<SampleDialog> dialog(loadSample());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->initRuns, 1);
    // The nested button is expected first, although the tagged one was created before it.
    const QList<QAbstractButton *> skinned{dialog->nested, dialog->tagged};
    EXPECT_EQ(dialog->buttons(), skinned);
    EXPECT_FALSE(dialog->plain->isFlat());
    EXPECT_TRUE(dialog->tagged->isFlat());
    EXPECT_FALSE(dialog->framed->isFlat());

    enter(dialog->tagged);
    EXPECT_TRUE(ButtonSkin::isOn(dialog->tagged));
    // No leave event is sent to the first button: entering another one has to switch it off.
    enter(dialog->nested);
    EXPECT_TRUE(ButtonSkin::isOn(dialog->nested));
    EXPECT_FALSE(ButtonSkin::isOn(dialog->tagged));
    leave(dialog->nested);
    EXPECT_FALSE(ButtonSkin::isOn(dialog->nested));

    // One has tag 0 and the other sits in a frame, so neither reacts.
    enter(dialog->plain);
    enter(dialog->framed);
    EXPECT_FALSE(ButtonSkin::isOn(dialog->plain));
    EXPECT_FALSE(ButtonSkin::isOn(dialog->framed));
}

// A dialog opened from another must leave the outer one counted as open.
TEST(BaseDialog, OpenedStaysSetUntilTheOutermostDialogCloses)
{
    ModalGuard guard;
    std::unique_ptr<SampleDialog> outer(loadSample());
    std::unique_ptr<SampleDialog> inner(loadSample());
    ASSERT_TRUE(outer && inner);
    // Loading alone does not count as open.
    EXPECT_FALSE(BaseDialog::isOpened());

    bool openedInside = false;
    bool openedAfterInner = false;
    int innerResult = -1;
    // Each step is queued before the call that blocks. The outer loop runs the first step, which
    // opens the inner dialog; the inner loop runs the second, which cancels it; then Return closes
    // the outer one.
    whenShown([&] {
        whenShown([&] {
            openedInside = BaseDialog::isOpened();
            inner->pressCancel();
        });
        innerResult = inner->doSheetModal();
        openedAfterInner = BaseDialog::isOpened();
        pressKey(outer.get(), Qt::Key_Return);
    });
    EXPECT_EQ(outer->doSheetModal(), BaseDialog::ResultOK);
    EXPECT_EQ(innerResult, BaseDialog::ResultCancel);
    EXPECT_TRUE(openedInside);
    EXPECT_TRUE(openedAfterInner);
    EXPECT_FALSE(BaseDialog::isOpened());
}

TEST(BaseDialog, DialogHiddenUnderItsCallerNoLongerCountsAsOpen)
{
    std::unique_ptr<SampleDialog> dialog(loadSample());
    int answered = -1;
    // With a completion the call returns at once, so the dialog is still up on the next line.
    // Hiding it ends the session and answers 0.
    dialog->doSheetModal([&](int result) { answered = result; });
    EXPECT_TRUE(BaseDialog::isOpened());
    dialog->hide();
    EXPECT_FALSE(BaseDialog::isOpened());
    EXPECT_EQ(answered, 0);
}
