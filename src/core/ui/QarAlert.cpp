/*
 * Shows a message with one to three buttons and reports which of them ended it. The static calls
 * fetch the one shared panel, set its texts and buttons, and pass it through doSheetModal to
 * SheetDialog's runSheet. A button, Return or Escape ends up in one of the press methods, whose
 * code goes through endSheetModal to finishRun and from there to the waiting caller or the
 * completion. Because the panel is reused, texts, visible buttons and highlight must be set anew
 * before each run.
 */
#include "QarAlert.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Log.h"

#include <utility>

namespace {

const QColor PanelColor(0x3c, 0x3c, 0x3c);
const QColor MessageColor(0xf2, 0xf2, 0xf2);
const QColor TextColor(0xc8, 0xc8, 0xc8);
constexpr int IconSize = 64;

// The QPointer does not own the panel. It turns null if the widget is destroyed, and shared() then
// makes a new one.
QPointer<QarAlert> &alertInstance()
{
    static QPointer<QarAlert> alert;
    return alert;
}

// Plain text format shows characters such as < in a message as they are instead of reading them as
// markup.
QLabel *makeLabel(QWidget *parent, const char *name, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// Falls back to the style's information icon when the application has no window icon. Called once,
// from the constructor, so a window icon set later does not reach the panel.
QPixmap alertIcon(const QWidget *panel)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = panel->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, panel);
    return icon.pixmap(IconSize, IconSize);
}

} // namespace

QarAlert::QarAlert()
{
    setObjectName(QStringLiteral("QarAlert"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, PanelColor);
    setPalette(palette);
    setMouseTracking(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("m_icon"));
    m_icon->setPixmap(alertIcon(this));
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_message = makeLabel(this, "m_message", MessageColor);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    m_text = makeLabel(this, "m_text", TextColor);

    // These titles are only initial; setButtons replaces them for each alert.
    m_first = makeButton(QStringLiteral("Yes"), "m_first");
    m_second = makeButton(QStringLiteral("No"), "m_second");
    m_three = makeButton(QStringLiteral("Cancel"), "m_three");
    connect(m_first, &QPushButton::clicked, this, &QarAlert::pressFirstButton);
    connect(m_second, &QPushButton::clicked, this, &QarAlert::pressSecondButton);
    connect(m_three, &QPushButton::clicked, this, &QarAlert::pressThreeButton);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_message);
    texts->addWidget(m_text);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_icon);
    top->addLayout(texts, 1);
    // The first button stands on the right, where the eye ends.
    auto *row = new QHBoxLayout;
    row->addWidget(m_three);
    // The stretch keeps the third button at the left, apart from the other two. Hidden buttons
    // take no room.
    row->addStretch();
    row->addWidget(m_second);
    row->addWidget(m_first);
    top->setSpacing(14);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addLayout(row);
    setMinimumWidth(420);
}

// With autoDefault off, a focused button does not take Return for itself; the key goes on to
// SheetDialog::keyPressEvent, which presses the first button. The event filter lets the panel
// follow the pointer over the button.
QPushButton *QarAlert::makeButton(const QString &title, const char *name)
{
    auto *button = new QPushButton(title, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    ButtonSkin::applySkin(button, getBtnTextAttributes(), ButtonSkin::Face::Dark);
    button->installEventFilter(this);
    return button;
}

QarAlert *QarAlert::shared()
{
    QPointer<QarAlert> &alert = alertInstance();
    // Widgets need a QApplication; with none, or only a QCoreApplication, the cast gives null and
    // no panel is made.
    if (!alert && qobject_cast<QApplication *>(QCoreApplication::instance()))
        alert = new QarAlert;
    return alert;
}

ButtonSkin::TextAttributes QarAlert::getBtnTextAttributes()
{
    return ButtonSkin::textAttributes(QColor(0xd3, 0xd3, 0xd3));
}

int QarAlert::AlertSheetModalRes(QWidget *window, const QString &msg, const QString &text, int buttons)
{
    QarAlert *alert = shared();
    if (!alert) {
        Log::write(QStringLiteral("Error load Alert Nib.\n"));
        return 0;
    }
    alert->setMessage(msg, text);
    alert->setButtons(buttons);
    return alert->doSheetModal(window);
}

// Without a panel, done is called with 0 before this returns, and without a null test, so it must
// hold a function.
void QarAlert::AlertSheetModalRes(QWidget *window, const QString &msg, const QString &text, int buttons,
                                  Completion done)
{
    QarAlert *alert = shared();
    if (!alert) {
        Log::write(QStringLiteral("Error load Alert Nib.\n"));
        done(0);
        return;
    }
    alert->setMessage(msg, text);
    alert->setButtons(buttons);
    alert->doSheetModal(window, std::move(done));
}

int QarAlert::Alert_OK(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, FirstOK);
}

// The code tells the button's place, not its title: Cancel is 2 here but 3 in the alerts with
// three buttons. An alert that could not run gives 0, which is neither.
int QarAlert::Alert_OKCancel(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, FirstOK | SecondCancel);
}

int QarAlert::Alert_YESNO(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, FirstYes | SecondNo);
}

int QarAlert::Alert_YESNOCancel(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, FirstYes | SecondNo | ThirdCancel);
}

int QarAlert::Alert_SAVECANCEL(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, SecondCancel | FirstSave);
}

int QarAlert::Alert_SAVEDONTSAVECANCEL(QWidget *window, const QString &msg, const QString &text)
{
    return AlertSheetModalRes(window, msg, text, ThirdCancel | FirstSave | SecondDontSave);
}

void QarAlert::setMessage(const QString &msg, const QString &text)
{
    m_message->setText(msg);
    m_text->setText(text);
    // An empty text hides its label, and the next alert with a text shows it again.
    m_text->setVisible(!text.isEmpty());
}

// Titles go by precedence when several flags for one button are set: Save before OK before Yes,
// and Don't Save before Cancel before No. OK with Cancel is 0x01 | 0x08 = 0x09, so the first reads
// "OK", the second "Cancel", and the third is hidden because 0x09 & 0x10 is 0.
void QarAlert::setButtons(int buttons)
{
    hiliteOnly(m_first);

    m_first->setText((buttons & FirstSave)  ? QStringLiteral("Save...")
                     : (buttons & FirstOK) ? QStringLiteral("OK")
                                           : QStringLiteral("Yes"));
    m_second->setText((buttons & SecondDontSave) ? QStringLiteral("Don't Save")
                      : (buttons & SecondCancel) ? QStringLiteral("Cancel")
                                                 : QStringLiteral("No"));
    m_three->setText(QStringLiteral("Cancel"));

    m_first->setVisible(buttons & (FirstOK | FirstYes | FirstSave));
    m_second->setVisible(buttons & (SecondNo | SecondCancel | SecondDontSave));
    m_three->setVisible(buttons & ThirdCancel);
}

int QarAlert::doSheetModal(QWidget *window)
{
    return runSheet(window);
}

void QarAlert::doSheetModal(QWidget *window, Completion done)
{
    runSheet(window, std::move(done));
}

void QarAlert::endSheetModal(int result)
{
    finishRun(result);
}

void QarAlert::pressFirstButton()
{
    endSheetModal(1);
}

void QarAlert::pressSecondButton()
{
    endSheetModal(2);
}

void QarAlert::pressThreeButton()
{
    endSheetModal(3);
}

// Takes the same numbers as the result codes, 1 to 3, and gives null for others.
QPushButton *QarAlert::button(int index) const
{
    switch (index) {
    case 1:
        return m_first;
    case 2:
        return m_second;
    case 3:
        return m_three;
    default:
        return nullptr;
    }
}

QString QarAlert::message() const
{
    return m_message->text();
}

QString QarAlert::text() const
{
    return m_text->text();
}

// Replaces QDialog's own rejection, so the run ends with a button's code. isHidden() tells whether
// setButtons hid the button, even while the panel itself is not on screen. With OK alone, Escape
// gives 1, the same as OK.
void QarAlert::reject()
{
    // Escape answers with the last button shown: the one that cancels or declines.
    if (!m_three->isHidden())
        pressThreeButton();
    else if (!m_second->isHidden())
        pressSecondButton();
    else
        pressFirstButton();
}

void QarAlert::hiliteOnly(QPushButton *button)
{
    for (QPushButton *each : {m_first, m_second, m_three})
        ButtonSkin::setOn(each, each == button);
}

// Only watches: the events still go on to the buttons. The light returns to the first button when
// the pointer leaves one.
bool QarAlert::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && (button == m_first || button == m_second || button == m_three)) {
        if (event->type() == QEvent::Enter)
            hiliteOnly(button);
        else if (event->type() == QEvent::Leave)
            hiliteOnly(m_first);
    }
    return SheetDialog::eventFilter(watched, event);
}

// Return presses the first button even while the pointer has lit another.
void QarAlert::pressDefault()
{
    pressFirstButton();
}
