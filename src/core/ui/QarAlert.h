#pragma once

#include "ButtonSkin.h"
#include "SheetDialog.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

// The program's alert panel: a message, an explanatory text, the program's
// icon and up to three buttons chosen by flags. The first button ends it
// with 1, the second with 2, the third with 3; Return or Enter presses the
// first, and Escape (or closing the window) the last button shown. The first
// button is lit whenever the pointer is over none.
class QarAlert : public SheetDialog {
    Q_OBJECT
public:
    enum Button {
        FirstOK = 0x01,
        FirstYes = 0x02,
        SecondNo = 0x04,
        SecondCancel = 0x08,
        ThirdCancel = 0x10,
        FirstSave = 0x20,
        SecondDontSave = 0x40,
    };
    // Shows the alert as a sheet over the window (the main window when it is
    // null) and waits; the result code, or 0 when no alert can be shown.
    static int AlertSheetModalRes(QWidget *window, const QString &msg, const QString &text, int buttons);
    // The same, returning at once; done gets the result code.
    static void AlertSheetModalRes(QWidget *window, const QString &msg, const QString &text, int buttons,
                                   Completion done);

    static int Alert_OK(QWidget *window, const QString &msg, const QString &text);
    static int Alert_OKCancel(QWidget *window, const QString &msg, const QString &text);
    static int Alert_YESNO(QWidget *window, const QString &msg, const QString &text);
    static int Alert_YESNOCancel(QWidget *window, const QString &msg, const QString &text);
    static int Alert_SAVECANCEL(QWidget *window, const QString &msg, const QString &text);
    static int Alert_SAVEDONTSAVECANCEL(QWidget *window, const QString &msg, const QString &text);

    // The one panel of the run, made on first use; null when the program
    // has no widget application.
    static QarAlert *shared();

    void setMessage(const QString &msg, const QString &text);
    void setButtons(int buttons);
    int doSheetModal(QWidget *window);
    void doSheetModal(QWidget *window, Completion done);
    void endSheetModal(int result);

    void pressFirstButton();
    void pressSecondButton();
    void pressThreeButton();

    QPushButton *button(int index) const;
    QString message() const;
    QString text() const;

    void reject() override;

protected:
    QarAlert();

    static ButtonSkin::TextAttributes getBtnTextAttributes();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void pressDefault() override;

private:
    QPushButton *makeButton(const QString &title, const char *name);
    void hiliteOnly(QPushButton *button);

    QPushButton *m_first = nullptr;
    QPushButton *m_second = nullptr;
    QPushButton *m_three = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_icon = nullptr;
};
