// Keys, the other buttons, the wheel and trackpad gestures come with the
// key-and-command half of the tool; until then they change nothing.
#include "Tool.h"

void Tool::rightMouseDown(const QMouseEvent &, const QPointF &) {}
void Tool::otherMouseDown(const QMouseEvent &, const QPointF &) {}
void Tool::scrollWheel(const QWheelEvent &) {}
void Tool::magnifyWithEvent(const QNativeGestureEvent &) {}
void Tool::rotateWithEvent(const QNativeGestureEvent &) {}
void Tool::changeFont(const BaseFrame::FontConversion &) {}
void Tool::changeAttributes(const BaseFrame::AttributesConversion &) {}
void Tool::keyDown(const QKeyEvent &) {}
void Tool::flagsChanged(const QKeyEvent &) {}
void Tool::deleteForward() {}
void Tool::deleteBackward() {}
void Tool::moveUp() {}
void Tool::moveDown() {}
void Tool::moveLeft() {}
void Tool::moveRight() {}
void Tool::moveUpAndModifySelection() {}
void Tool::moveDownAndModifySelection() {}
void Tool::moveLeftAndModifySelection() {}
void Tool::moveRightAndModifySelection() {}
