#pragma once

#include <Qt>
#include <QtGlobal>

// The modifier-key bits that the drawing tools pass to path and frame
// editing, with the values the stored preferences and the editing code
// expect. On this platform Command is Ctrl, Option is Alt and Control is Meta.
namespace ModifierFlags {
enum Flag : quint32 {
    Shift = 1u << 17,
    Control = 1u << 18,
    Option = 1u << 19,
    Command = 1u << 20,
};

// The flags for the keys Qt reports as held.
inline quint32 fromQt(Qt::KeyboardModifiers modifiers)
{
    quint32 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= Shift;
    if (modifiers & Qt::MetaModifier)
        flags |= Control;
    if (modifiers & Qt::AltModifier)
        flags |= Option;
    if (modifiers & Qt::ControlModifier)
        flags |= Command;
    return flags;
}
} // namespace ModifierFlags
