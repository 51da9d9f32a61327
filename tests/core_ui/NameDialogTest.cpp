/*
 * Tests the name dialog in its blocking form and as a sheet with a completion. All tests use the
 * one dialog from NameDialog::shared(), so its text and parent carry over from one showing to the
 * next.
 */
#include "NameDialog.h"

#include "ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QPushButton *dialogButton(const char *name)
{
    return NameDialog::shared()->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

TEST(NameDialog, EmptyNameIsRefusedAndReturnConfirms)
{
    ModalGuard guard;
    bool openAfterEmptyOK = false;
    whenShown([&] {
        NameDialog *dialog = NameDialog::shared();
        dialog->field()->clear();
        dialog->field()->setFocus();
        // The click is handled before it returns, so visibility can be read right away.
        dialogButton("ok")->click();
        openAfterEmptyOK = dialog->isVisible();
        dialog->field()->setText("My Label");
        pressKey(dialog->field(), Qt::Key_Return);
    });
    EXPECT_EQ(NameDialog::showDialog(), "My Label");
    EXPECT_TRUE(openAfterEmptyOK);
    EXPECT_FALSE(NameDialog::shared()->isVisible());
    EXPECT_FALSE(BaseDialog::isOpened());
}

TEST(NameDialog, CancelGivesNothingEvenAfterAnEarlierName)
{
    ModalGuard guard;
    whenShown([] {
        NameDialog::shared()->field()->setText("Kept");
        // Return means OK wherever the focus is, even on Cancel.
        dialogButton("cancel")->setFocus();
        pressKey(dialogButton("cancel"), Qt::Key_Return);
    });
    ASSERT_EQ(NameDialog::showDialog(), "Kept");

    QString shown;
    whenShown([&] {
        // The earlier name is still in the field, yet Escape must return an empty string and not
        // that text.
        shown = NameDialog::shared()->field()->text();
        pressKey(NameDialog::shared()->field(), Qt::Key_Escape);
    });
    EXPECT_EQ(NameDialog::showDialog(), "");
    EXPECT_EQ(shown, "Kept");
}

TEST(NameDialog, SheetOnTheMainWindowAnswersThroughItsCompletion)
{
    QWidget window;
    window.show();
    // The sheet takes the active window as its parent.
    QApplication::setActiveWindow(&window);
    QString answered = "unset";
    NameDialog::showDialog([&](const QString &name) { answered = name; });
    NameDialog *dialog = NameDialog::shared();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(BaseDialog::isOpened());

    dialog->field()->setText("Sheet");
    dialogButton("ok")->click();
    EXPECT_EQ(answered, "Sheet");
    EXPECT_FALSE(BaseDialog::isOpened());
    // A widget deletes its children, so the shared dialog must be detached before the local window
    // goes out of scope.
    dialog->setParent(nullptr, Qt::Dialog);
}
