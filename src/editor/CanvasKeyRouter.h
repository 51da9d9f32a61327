#pragma once

#include <QtGlobal>

class QAbstractButton;
class QKeyEvent;
class ToolInterface;

// How the canvas routes a key: the space bar spins the drum while Step 2
// shows the drums (edit mode 4); the key bindings the canvas implements
// (delete forward and backward, the four moves and the four moves that
// extend the selection) reach the tool's operations; every other key goes
// to the tool's key-down handling. One flag, shared by all canvases, tells
// whether the current key has been handled.
class CanvasKeyRouter {
public:
    // Step 2's edit mode in which the space bar spins the drum.
    static constexpr qint32 kDrumMode = 4;

    enum class Binding {
        None,
        DeleteForward,
        DeleteBackward,
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        MoveUpAndModifySelection,
        MoveDownAndModifySelection,
        MoveLeftAndModifySelection,
        MoveRightAndModifySelection,
    };

    static bool keyHandled() { return s_keyHandled; }
    static void setKeyHandled(bool handled) { s_keyHandled = handled; }

    // The operation the platform's key bindings give the key, None when
    // the canvas implements none for it.
    static Binding bindingFor(const QKeyEvent &event);
    // Marks the key handled and calls the tool's operation (when there is a
    // tool).
    static void perform(Binding binding, ToolInterface *tool);

    // A key went down on a canvas whose document is in the edit mode and
    // has the spin button (either may be missing).
    static void keyDown(const QKeyEvent &event, ToolInterface *tool, qint32 stepMode, QAbstractButton *spinButton);
    // A modifier went down or up.
    static void flagsChanged(const QKeyEvent &event, ToolInterface *tool);

private:
    static inline bool s_keyHandled = false;
};
