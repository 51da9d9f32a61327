/*
 * A list entry button whose data lives in a state object reached through the binding; once that
 * state is gone the getters give false or an empty action and the setters do nothing. A press
 * raises a tracking flag shared by the list buttons, and the end of the press lowers it, with
 * m_tracking recording that this button raised it. Handlers that run menus or clicks watch the
 * button through a QPointer, since either may delete it.
 */
#include "onlyTextClosedButton.h"

#include "ListButtonBinding.h"
#include "ModifierFlags.h"
#include "QarUtils.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {
const QString kRemove = QStringLiteral("Remove");
} // namespace

onlyTextClosedButton::onlyTextClosedButton(OnlyTextClosedButtonState *state, QWidget *parent)
    : Step2Button(parent)
    , m_binding(std::make_unique<ListButtonBinding>(this, state))
{
}

onlyTextClosedButton::~onlyTextClosedButton()
{
    // An entry deleted in the middle of a press lowers the shared flag here, which would otherwise
    // stay raised.
    endTracking();
}

OnlyTextClosedButtonState *onlyTextClosedButton::buttonState() const
{
    // The cast relies on the constructor, which builds the binding with an
    // OnlyTextClosedButtonState.
    return static_cast<OnlyTextClosedButtonState *>(m_binding->state());
}

bool onlyTextClosedButton::removable() const
{
    const OnlyTextClosedButtonState *state = buttonState();
    return state && state->removable();
}

void onlyTextClosedButton::setRemovable(bool removable)
{
    if (OnlyTextClosedButtonState *state = buttonState())
        state->setRemovable(removable);
}

OnlyTextClosedButtonState::RemoveAction onlyTextClosedButton::sel() const
{
    const OnlyTextClosedButtonState *state = buttonState();
    return state ? state->sel() : OnlyTextClosedButtonState::RemoveAction();
}

void onlyTextClosedButton::setSel(OnlyTextClosedButtonState::RemoveAction action)
{
    if (OnlyTextClosedButtonState *state = buttonState())
        state->setSel(std::move(action));
}

std::unique_ptr<QMenu> onlyTextClosedButton::makeRemoveMenu()
{
    const OnlyTextClosedButtonState *state = buttonState();
    if (!state || !state->offersRemoveMenu())
        return nullptr;
    // Parentless, so that a removal that deletes this entry leaves the menu whole.
    auto menu = std::make_unique<QMenu>();
    QFont menuFont = menu->font();
    menuFont.setPointSizeF(kMenuFontSize);
    menu->setFont(menuFont);
    menu->addAction(kRemove);
    return menu;
}

void onlyTextClosedButton::rightMouseDown(QMouseEvent *event)
{
    if (std::unique_ptr<QMenu> menu = makeRemoveMenu()) {
        // exec() runs an event loop of its own, in which the entry can be deleted, so the choice
        // is acted on only if the entry is still there. The removal may delete it too, which is
        // why nothing after rightmenu() touches a member.
        const QPointer<onlyTextClosedButton> self(this);
        const QAction *chosen = menu->exec(event->globalPosition().toPoint());
        if (chosen && self)
            rightmenu();
    }
    // The views beneath hear the right click as well.
    event->ignore();
}

void onlyTextClosedButton::rightmenu()
{
    if (OnlyTextClosedButtonState *state = buttonState())
        state->rightmenu();
}

void onlyTextClosedButton::mousePressEvent(QMouseEvent *event)
{
    ListButtonState::setListButtonTracking(true);
    m_tracking = true;
    const QPointer<onlyTextClosedButton> self(this);
    const bool controlClick = event->button() == Qt::LeftButton &&
                              QarUtils::isControlPressed(true, ModifierFlags::fromQt(event->modifiers()));
    if (event->button() == Qt::RightButton || controlClick) {
        // This branch returns without calling the base class, so a menu click does not press the
        // button down.
        rightMouseDown(event);
        // Once the button is gone its m_tracking cannot be read, so the shared flag is lowered
        // directly.
        if (self)
            endTracking();
        else
            ListButtonState::setListButtonTracking(false);
        return;
    }
    Step2Button::mousePressEvent(event);
    // The press is tracked until the button is let go; a press that was
    // refused or toggled a panel is over at once.
    if (self && !isDown())
        endTracking();
}

void onlyTextClosedButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointer<onlyTextClosedButton> self(this);
    Step2Button::mouseReleaseEvent(event);
    if (self)
        endTracking();
    else
        ListButtonState::setListButtonTracking(false);
}

// Does nothing unless this button raised the flag, so a repeated call, such as the destructor's
// after a release, cannot lower it while another button is tracking a press.
void onlyTextClosedButton::endTracking()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    ListButtonState::setListButtonTracking(false);
}
