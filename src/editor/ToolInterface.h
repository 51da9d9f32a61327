#pragma once

#include "BaseFrame.h"
#include "ToolFeedback.h"

#include <QPointF>

class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

// What the canvas hands its document's tool: every mouse, key, wheel and
// gesture event, and the font panel's changes. Mouse handlers get the event
// with its point already in design coordinates (the canvas is flipped).
class ToolInterface : public ToolFeedback {
public:
    ~ToolInterface() override = default;

    virtual void mouseDown(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void mouseDragged(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void mouseUp(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void mouseMoved(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void rightMouseDown(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void otherMouseDown(const QMouseEvent &event, const QPointF &point) = 0;
    virtual void scrollWheel(const QWheelEvent &event) = 0;
    virtual void magnifyWithEvent(const QNativeGestureEvent &event) = 0;
    virtual void rotateWithEvent(const QNativeGestureEvent &event) = 0;
    // The Begin and End events around a pinch or rotation.
    virtual void nativeGestureBoundary(const QNativeGestureEvent &) {}
    virtual void changeFont(const BaseFrame::FontConversion &sender) = 0;
    virtual void changeAttributes(const BaseFrame::AttributesConversion &sender) = 0;

    // A ruler guide of the type (GuideAttr) is dragged out of a ruler: the
    // ruler then hands its drag and release on as the canvas's own.
    virtual void beginGuideDrag(qint32 guideType) = 0;

    virtual void keyDown(const QKeyEvent &event) = 0;
    // A modifier key went down or up.
    virtual void flagsChanged(const QKeyEvent &event) = 0;
    virtual void deleteForward() = 0;
    virtual void deleteBackward() = 0;
    virtual void moveUp() = 0;
    virtual void moveDown() = 0;
    virtual void moveLeft() = 0;
    virtual void moveRight() = 0;
    virtual void moveUpAndModifySelection() = 0;
    virtual void moveDownAndModifySelection() = 0;
    virtual void moveLeftAndModifySelection() = 0;
    virtual void moveRightAndModifySelection() = 0;
};
