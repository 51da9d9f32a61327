/*
 * Makes, dresses and ends the small dialogs. A factory found by layout name builds the dialog,
 * then prepare() colours it, sets up its buttons and calls initParam(). OK, Cancel, accept() and
 * reject() all go through endSheetModal(), where applayParam() can refuse to close. A count shared
 * by all dialogs backs isOpened().
 */
#include "BaseDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QPushButton>

#include <utility>

namespace {

QHash<QString, BaseDialog::Factory> &layouts()
{
    // Built on first use, so a layout can be registered even during static initialisation.
    // Registering a name again replaces its factory.
    static QHash<QString, BaseDialog::Factory> table;
    return table;
}

// Dialogs running now; a count, so that a dialog opened from another does
// not clear the flag of the one still open under it.
int openedCount = 0;

} // namespace

BaseDialog::BaseDialog(QWidget *parent)
    : SheetDialog(parent)
{
}

BaseDialog::~BaseDialog()
{
    // A dialog deleted while it runs must still give back its count, since the base destructor can
    // no longer reach this class's runEnded().
    if (isRunning())
        --openedCount;
}

void BaseDialog::registerLayout(const QString &name, Factory factory)
{
    layouts().insert(name, std::move(factory));
}

BaseDialog *BaseDialog::loadDialog(const QString &name)
{
    const auto found = layouts().constFind(name);
    // Widgets need a QApplication; a plain core or GUI application object fails this cast.
    if (found == layouts().constEnd() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    BaseDialog *dialog = (*found)();
    // This waits until the factory has returned, because a virtual initParam() called from the
    // base constructor would not reach the subclass.
    if (dialog)
        dialog->prepare();
    return dialog;
}

bool BaseDialog::isOpened()
{
    return openedCount > 0;
}

void BaseDialog::runStarted()
{
    ++openedCount;
}

void BaseDialog::runEnded()
{
    --openedCount;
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
            if (auto *push = qobject_cast<QPushButton *>(button))
                push->setAutoDefault(false);
            // Descends only where the meta-object is exactly QWidget's, so buttons inside a group
            // box, frame or other such subclass are left alone.
            applayButtonAttr(button);
        } else if ((*it)->metaObject() == &QWidget::staticMetaObject) {
            applayAllButtons(static_cast<QWidget *>(*it));
        }
    }
}

void BaseDialog::applayButtonAttr(QAbstractButton *button)
{
    // An untagged button gets just its title style; it is not in m_btns and so never lights up.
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
            // Clearing all of them first keeps at most one button lit, even if a Leave event was
            // missed.
            unHiliteButtons();
            ButtonSkin::setOn(button, true);
        } else if (event->type() == QEvent::Leave) {
            unHiliteButtons();
        }
    }
    // The event is only observed here, so the button still receives its own Enter and Leave
    // handling.
    return SheetDialog::eventFilter(watched, event);
}

bool BaseDialog::applayParam(int)
{
    return true;
}

int BaseDialog::doSheetModal()
{
    return runSheet(nullptr);
}

void BaseDialog::doSheetModal(Completion done)
{
    runSheet(nullptr, std::move(done));
}

int BaseDialog::doModal()
{
    return runFree();
}

void BaseDialog::endSheetModal(int result)
{
    // Outside a run nothing happens, and applayParam() is not asked. During one it sees every
    // code, Cancel included, so an override that refuses regardless of the code would block Cancel
    // too.
    if (isRunning() && applayParam(result))
        finishRun(result);
}

void BaseDialog::pressOK()
{
    endSheetModal(ResultOK);
}

void BaseDialog::pressCancel()
{
    endSheetModal(ResultCancel);
}

void BaseDialog::pressDefault()
{
    pressOK();
}

void BaseDialog::accept()
{
    pressOK();
}

void BaseDialog::reject()
{
    pressCancel();
}
