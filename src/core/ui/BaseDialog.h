#pragma once

#include "ButtonSkin.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;

// The base of the program's small dialogs. A subclass builds its window (its
// "layout") in its constructor and registers a factory under the layout's
// name; loadDialog() makes it, gives its buttons their look and runs the
// subclass's initParam(). Buttons with a tag other than 0 (ButtonSkin::setTag)
// are skinned and lit under the pointer; the others keep the platform's bezel.
//
// The dialog runs as a sheet (window-modal over the main window) or as a free
// window. OK ends it with 1, Cancel (and Escape, and closing the window) with
// 2; Return or Enter anywhere in the dialog means OK. Before it closes,
// applayParam() may check and take the entered values, or keep it open.
class BaseDialog : public QDialog {
    Q_OBJECT
public:
    enum Result { ResultOK = 1, ResultCancel = 2 };
    using Factory = std::function<BaseDialog *()>;
    using Completion = std::function<void(int result)>;

    ~BaseDialog() override;

    static void registerLayout(const QString &name, Factory factory);
    // Makes the dialog of the named layout; null for an unknown layout or
    // when the program has no widget application.
    static BaseDialog *loadDialog(const QString &name);

    // True while any dialog is running; a dialog opened from another keeps
    // it true until the outer one closes too.
    static bool isOpened();

    // Shows the dialog as a sheet and waits until it ends; the result code.
    int doSheetModal();
    // Shows the dialog as a sheet and returns at once; done gets the result
    // code when the dialog ends.
    void doSheetModal(Completion done);
    // Shows the dialog as a free window in front and waits until it ends.
    int doModal();

    // Ends the dialog with the code when applayParam() agrees.
    void endSheetModal(int result);
    void pressOK();
    void pressCancel();

    const QList<QAbstractButton *> &buttons() const { return m_btns; }
    void unHiliteButtons();

    void accept() override;
    void reject() override;
    // A dialog hidden by other means (its window closing under it) no
    // longer counts as open, and its completion hears 0.
    void setVisible(bool visible) override;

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    void prepare();
    void markOpened();
    void markClosed();

    QList<QAbstractButton *> m_btns;
    Completion m_done;
    bool m_opened = false;
};
