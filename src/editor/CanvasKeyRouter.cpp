/*
 * Translates key events into calls on the canvas tool, with the shared flag s_keyHandled deciding
 * whether an event still needs the tool's general handler. keyDown clears the flag, tries the
 * space bar or a binding through bindingFor and perform, and passes the event to the tool if the
 * flag is still clear. Modifier changes take a separate path through flagsChanged, which corrects
 * the modifier state first.
 */
#include "CanvasKeyRouter.h"

#include "ToolInterface.h"

#include <QAbstractButton>
#include <QKeyEvent>

CanvasKeyRouter::Binding CanvasKeyRouter::bindingFor(const QKeyEvent &event)
{
    // Only these four modifiers count. Others, such as the keypad flag an arrow key may carry, are
    // masked out, so that key still reads as plain.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    // Ctrl, Alt or Meta, alone or together with Shift, rules out a binding, so Ctrl+Left goes on
    // to the tool's keyDown.
    if (!plain && !shift)
        return Binding::None;
    switch (event.key()) {
    // Shift makes no difference to the two delete keys; it only changes what the arrows do.
    case Qt::Key_Delete:
        return Binding::DeleteForward;
    case Qt::Key_Backspace:
        return Binding::DeleteBackward;
    case Qt::Key_Up:
        return shift ? Binding::MoveUpAndModifySelection : Binding::MoveUp;
    case Qt::Key_Down:
        return shift ? Binding::MoveDownAndModifySelection : Binding::MoveDown;
    case Qt::Key_Left:
        return shift ? Binding::MoveLeftAndModifySelection : Binding::MoveLeft;
    case Qt::Key_Right:
        return shift ? Binding::MoveRightAndModifySelection : Binding::MoveRight;
    default:
        return Binding::None;
    }
}

void CanvasKeyRouter::perform(Binding binding, ToolInterface *tool)
{
    if (binding == Binding::None)
        return;
    // Set before the tool is called and even when there is none. An operation that clears it
    // through setKeyHandled makes keyDown pass the event on after all.
    s_keyHandled = true;
    if (!tool)
        return;
    switch (binding) {
    case Binding::DeleteForward:
        tool->deleteForward();
        break;
    case Binding::DeleteBackward:
        tool->deleteBackward();
        break;
    case Binding::MoveUp:
        tool->moveUp();
        break;
    case Binding::MoveDown:
        tool->moveDown();
        break;
    case Binding::MoveLeft:
        tool->moveLeft();
        break;
    case Binding::MoveRight:
        tool->moveRight();
        break;
    case Binding::MoveUpAndModifySelection:
        tool->moveUpAndModifySelection();
        break;
    case Binding::MoveDownAndModifySelection:
        tool->moveDownAndModifySelection();
        break;
    case Binding::MoveLeftAndModifySelection:
        tool->moveLeftAndModifySelection();
        break;
    case Binding::MoveRightAndModifySelection:
        tool->moveRightAndModifySelection();
        break;
    case Binding::None:
        break;
    }
}

void CanvasKeyRouter::keyDown(const QKeyEvent &event, ToolInterface *tool, qint32 stepMode,
                              QAbstractButton *spinButton)
{
    // The flag is shared, so the result of the previous key has to be cleared or this one would
    // never reach the tool's keyDown.
    s_keyHandled = false;
    if (event.key() == Qt::Key_Space) {
        if (stepMode == kDrumMode) {
            if (spinButton)
                spinButton->click();
            // Set after the click and also without a button, so in drum mode the space bar does
            // not reach the tool. In other modes it does, as an ordinary key.
            s_keyHandled = true;
        }
    } else {
        perform(bindingFor(event), tool);
    }
    if (tool && !s_keyHandled)
        tool->keyDown(event);
}

void CanvasKeyRouter::flagsChanged(const QKeyEvent &event, ToolInterface *tool)
{
    s_keyHandled = true;
    if (!tool)
        return;
    // A modifier key's own event carries the modifiers from before it (X11
    // and the test driver alike): a released Shift still reads as held. The
    // tool gets the state after the change.
    Qt::KeyboardModifiers after = event.modifiers();
    const auto own = [&]() -> Qt::KeyboardModifier {
        switch (event.key()) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        case Qt::Key_Meta:
            return Qt::MetaModifier;
        default:
            return Qt::NoModifier;
        }
    }();
    // Releasing Shift arrives with Shift still in the modifiers; the type is KeyRelease, so the
    // flag is taken out and the tool sees none. Pressing it puts the flag in. Other held modifiers
    // stay as they are.
    if (own != Qt::NoModifier)
        after.setFlag(own, event.type() == QEvent::KeyPress);
    const QKeyEvent changed(event.type(), event.key(), after, event.text(), event.isAutoRepeat(), event.count());
    tool->flagsChanged(changed);
}
