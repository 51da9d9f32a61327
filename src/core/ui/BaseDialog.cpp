#include "BaseDialog.h"

#include "DialogHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace {

QHash<QString, BaseDialog::Factory> &layouts()
{
    static QHash<QString, BaseDialog::Factory> table;
    return table;
}

// Dialogs running now; a count, so that a dialog opened from another does
// not clear the flag of the one still open under it.
int openedCount = 0;

bool isReturn(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

BaseDialog::BaseDialog(QWidget *parent)
    : QDialog(parent)
{
}

BaseDialog::~BaseDialog()
{
    markClosed();
}

void BaseDialog::registerLayout(const QString &name, Factory factory)
{
    layouts().insert(name, std::move(factory));
}

BaseDialog *BaseDialog::loadDialog(const QString &name)
{
    const auto found = layouts().constFind(name);
    if (found == layouts().constEnd() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    BaseDialog *dialog = (*found)();
    if (dialog)
        dialog->prepare();
    return dialog;
}

bool BaseDialog::isOpened()
{
    return openedCount > 0;
}

void BaseDialog::prepare()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setMouseTracking(true);
    m_btns.clear();
    applayAllButtons(this);
    initParam();
}

void BaseDialog::applayAllButtons(QWidget *view)
{
    const QObjectList children = view->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto *button = qobject_cast<QAbstractButton *>(*it)) {
            // Return belongs to OK, whichever button has the focus.
            if (auto *push = qobject_cast<QPushButton *>(button)) {
                push->setAutoDefault(false);
                push->setDefault(false);
            }
            applayButtonAttr(button);
        } else if ((*it)->metaObject() == &QWidget::staticMetaObject) {
            applayAllButtons(static_cast<QWidget *>(*it));
        }
    }
}

void BaseDialog::applayButtonAttr(QAbstractButton *button)
{
    if (ButtonSkin::tag(button) == 0) {
        ButtonSkin::applyTitle(button, getBtnTextAttributes());
        return;
    }
    ButtonSkin::applySkin(button, getBtnTextAttributes(), ButtonSkin::Face::Light);
    button->installEventFilter(this);
    m_btns.append(button);
}

ButtonSkin::TextAttributes BaseDialog::getBtnTextAttributes() const
{
    return ButtonSkin::textAttributes(Qt::black);
}

void BaseDialog::unHiliteButtons()
{
    for (QAbstractButton *button : std::as_const(m_btns))
        ButtonSkin::setOn(button, false);
}

bool BaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (button && m_btns.contains(button)) {
        if (event->type() == QEvent::Enter) {
            unHiliteButtons();
            ButtonSkin::setOn(button, true);
        } else if (event->type() == QEvent::Leave) {
            unHiliteButtons();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BaseDialog::keyPressEvent(QKeyEvent *event)
{
    if (isReturn(event)) {
        event->accept();
        pressOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool BaseDialog::applayParam(int)
{
    return true;
}

void BaseDialog::markOpened()
{
    if (!m_opened) {
        m_opened = true;
        ++openedCount;
    }
}

void BaseDialog::markClosed()
{
    if (m_opened) {
        m_opened = false;
        --openedCount;
    }
}

int BaseDialog::doSheetModal()
{
    DialogHost::attachAsSheet(this, nullptr);
    markOpened();
    return exec();
}

void BaseDialog::doSheetModal(Completion done)
{
    DialogHost::attachAsSheet(this, nullptr);
    markOpened();
    m_done = std::move(done);
    open();
}

int BaseDialog::doModal()
{
    DialogHost::attachAsFree(this);
    markOpened();
    raise();
    activateWindow();
    return exec();
}

void BaseDialog::endSheetModal(int result)
{
    if (!m_opened || !applayParam(result))
        return;
    markClosed();
    Completion done = std::exchange(m_done, nullptr);
    QDialog::done(result);
    if (done)
        done(result);
}

void BaseDialog::pressOK()
{
    endSheetModal(ResultOK);
}

void BaseDialog::pressCancel()
{
    endSheetModal(ResultCancel);
}

void BaseDialog::accept()
{
    pressOK();
}

void BaseDialog::reject()
{
    pressCancel();
}

void BaseDialog::setVisible(bool visible)
{
    const bool endedElsewhere = !visible && m_opened;
    QDialog::setVisible(visible);
    if (!endedElsewhere)
        return;
    markClosed();
    setResult(0);
    if (Completion done = std::exchange(m_done, nullptr))
        done(0);
}
