#pragma once

#include <QKeySequence>

// The keys of the arrangement commands: the window's Arrange menu binds
// them, the canvas's context menu shows them.
namespace ArrangeKeys {
inline QKeySequence bringToFront()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight);
}
inline QKeySequence bringForward()
{
    return QKeySequence(Qt::CTRL | Qt::Key_BracketRight);
}
inline QKeySequence sendBackward()
{
    return QKeySequence(Qt::CTRL | Qt::Key_BracketLeft);
}
inline QKeySequence sendToBack()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft);
}
inline QKeySequence lock()
{
    return QKeySequence(Qt::CTRL | Qt::Key_L);
}
} // namespace ArrangeKeys
