#pragma once

#include "ButtonSkin.h"
#include "SheetDialog.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAbstractButton;

// The base of the program's small dialogs. A subclass builds its window (its
// "layout") in its constructor and registers a factory under the layout's
// name; loadDialog() makes it, gives its buttons their look and runs the
// subclass's initParam(). Buttons with a tag other than 0 (ButtonSkin::setTag)
// that sit on the dialog or on plain views inside it are skinned and lit
// under the pointer; the others keep the platform's bezel.
//
// OK ends the dialog with 1, Cancel (and Escape, and closing the window)
// with 2; Return or Enter anywhere in the dialog means OK. Before it closes,
// applayParam() may check and take the entered values, or keep it open.
class BaseDialog : public SheetDialog {
    Q_OBJECT
public:
    enum Result { ResultOK = 1, ResultCancel = 2 };
    using Factory = std::function<BaseDialog *()>;

    ~BaseDialog() override;

    static void registerLayout(const QString &name, Factory factory);
    // Makes the dialog of the named layout; null for an unknown layout or
    // when the program has no widget application.
    static BaseDialog *loadDialog(const QString &name);
    // The one dialog of a kind, made from its layout the first time it is
    // asked for and again once the last one was deleted; make builds it.
    template <class Dialog>
    static Dialog *sharedDialog(const QString &name, const Factory &make)
    {
        static QPointer<Dialog> dialog;
        if (!dialog) {
            static const bool registered = (registerLayout(name, make), true);
            Q_UNUSED(registered);
            dialog = qobject_cast<Dialog *>(loadDialog(name));
        }
        return dialog;
    }

    // True while any dialog runs; a dialog opened from another keeps it
    // true until the outer one closes too.
    static bool isOpened();

    // As a sheet over the main window, waiting; the code it ended with.
    int doSheetModal();
    // As a sheet over the main window, returning at once.
    void doSheetModal(Completion done);
    // As a free window in front, waiting; the code it ended with.
    int doModal();

    // Ends the dialog with the code when applayParam() agrees.
    void endSheetModal(int result);
    void pressOK();
    void pressCancel();

    const QList<QAbstractButton *> &buttons() const { return m_btns; }
    void unHiliteButtons();

    void accept() override;
    void reject() override;

protected:
    explicit BaseDialog(QWidget *parent = nullptr);

    // Runs once, when the dialog comes out of its layout.
    virtual void initParam() {}
    // Runs before the dialog closes with the code; false keeps it open.
    virtual bool applayParam(int result);

    void applayAllButtons(QWidget *view);
    virtual void applayButtonAttr(QAbstractButton *button);
    virtual ButtonSkin::TextAttributes getBtnTextAttributes() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void pressDefault() override;
    void runStarted() override;
    void runEnded() override;

private:
    void prepare();

    QList<QAbstractButton *> m_btns;
};
