/*
 * Stands in for a real tool in tests: the input and command handlers append a string to one list,
 * so a test can check which of them ran and in what order. Positions, modifiers and other event
 * details are dropped; just the guide type and the key code are kept, as a number after the name.
 */
#pragma once

#include "ToolInterface.h"

#include <QKeyEvent>
#include <QStringList>

// A tool that writes down what reached it.
class FakeTool : public ToolInterface {
public:
    // Oldest call first. Nothing here empties the list, so a test that checks a single step must
    // clear it beforehand.
    QStringList calls;

    // Adds nothing to the list, so drawing never shows up between recorded events.
    void drawTool() override {}
    void mouseDown(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("mouseDown"); }
    void mouseDragged(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("mouseDragged"); }
    void mouseUp(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("mouseUp"); }
    void mouseMoved(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("mouseMoved"); }
    void rightMouseDown(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("rightMouseDown"); }
    void otherMouseDown(const QMouseEvent &, const QPointF &) override { calls << QStringLiteral("otherMouseDown"); }
    void scrollWheel(const QWheelEvent &) override { calls << QStringLiteral("scrollWheel"); }
    // The recorded word is shorter than the method's name, here and for the rotation; expected
    // lists must use the short form.
    void magnifyWithEvent(const QNativeGestureEvent &) override { calls << QStringLiteral("magnify"); }
    void rotateWithEvent(const QNativeGestureEvent &) override { calls << QStringLiteral("rotate"); }
    void changeFont(const BaseFrame::FontConversion &) override { calls << QStringLiteral("changeFont"); }
    void changeAttributes(const BaseFrame::AttributesConversion &) override { calls << QStringLiteral("changeAttributes"); }
    // Type 1 is recorded as "beginGuideDrag 1".
    void beginGuideDrag(qint32 type) override { calls << QStringLiteral("beginGuideDrag %1").arg(type); }
    // Qt's key code in decimal: Qt::Key_A (0x41) gives "keyDown 65", with or without Shift held.
    void keyDown(const QKeyEvent &event) override { calls << QStringLiteral("keyDown %1").arg(event.key()); }
    void flagsChanged(const QKeyEvent &) override { calls << QStringLiteral("flagsChanged"); }
    void deleteForward() override { calls << QStringLiteral("deleteForward"); }
    void deleteBackward() override { calls << QStringLiteral("deleteBackward"); }
    void moveUp() override { calls << QStringLiteral("moveUp"); }
    void moveDown() override { calls << QStringLiteral("moveDown"); }
    void moveLeft() override { calls << QStringLiteral("moveLeft"); }
    void moveRight() override { calls << QStringLiteral("moveRight"); }
    void moveUpAndModifySelection() override { calls << QStringLiteral("moveUpAndModifySelection"); }
    void moveDownAndModifySelection() override { calls << QStringLiteral("moveDownAndModifySelection"); }
    void moveLeftAndModifySelection() override { calls << QStringLiteral("moveLeftAndModifySelection"); }
    void moveRightAndModifySelection() override { calls << QStringLiteral("moveRightAndModifySelection"); }
};
