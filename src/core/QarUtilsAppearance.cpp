/*
 * Answers questions about the desktop's look and the user's input from Qt's global state. The
 * Shift and Control tests without flags read the keys through getModifierFlags and hand them to
 * the forms with flags, so a live test and a test of stored flags follow one rule.
 */
#include "QarUtils.h"

#include "ModifierFlags.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>

namespace {
constexpr quint32 kKeys = ModifierFlags::Shift | ModifierFlags::Control | ModifierFlags::Option
                          | ModifierFlags::Command;

bool isHeld(quint32 key, bool alone, quint32 flags)
{
    // With alone, Shift plus Option fails the Shift test; bits outside kKeys are ignored.
    if (alone && (flags & kKeys & ~key))
        return false;
    return flags & key;
}
} // namespace

bool QarUtils::isDarkMode()
{
    // The palette needs a GUI application; without one the answer is false.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QPointF QarUtils::getScreenMouseLocation()
{
    return QPointF(QCursor::pos());
}

quint32 QarUtils::getModifierFlags()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    return ModifierFlags::fromQt(QGuiApplication::queryKeyboardModifiers());
}

bool QarUtils::isShiftPressed(bool alone)
{
    return isShiftPressed(alone, getModifierFlags());
}

bool QarUtils::isControlPressed(bool alone)
{
    return isControlPressed(alone, getModifierFlags());
}

bool QarUtils::isShiftPressed(bool alone, quint32 flags)
{
    return isHeld(ModifierFlags::Shift, alone, flags);
}

bool QarUtils::isControlPressed(bool alone, quint32 flags)
{
    return isHeld(ModifierFlags::Control, alone, flags);
}
