#pragma once

#include "ActionTarget.h"

#include <QWidget>

#include <limits>

class QPainter;
class UndoManager;

// The rotation dial: a round dial image with an arrow knob that travels
// round it. Dragging round the dial sets an angle from 0 to 360 degrees
// (0 up, 90 right, growing clockwise), in steps of `discrete` degrees when
// that is set, and reports each change to the receiver of
// setActionTarget(); a drag is one undo group on the dial's undo manager.
// The owner shows a value with setRotate(), which reports nothing.
class MyCircleSliderView : public QWidget {
    Q_OBJECT
public:
    // "No common value": an angle the selected frames do not share. The dial
    // then shows no knob; as a step it switches stepping off.
    static constexpr float kNoValue = float(std::numeric_limits<qint64>::max());

    explicit MyCircleSliderView(QWidget *parent = nullptr);
    ~MyCircleSliderView() override;

    // The receiver of changes: its invokable method named operation, taking
    // the dial (MyCircleSliderView *), is called after each change the user
    // makes.
    void setActionTarget(QObject *target, const char *operation);
    void sendAngleChanges();

    float getRotate() const { return rotate; }
    // Shows the angle (kNoValue: no knob); tells no receiver.
    void setRotate(float degrees);

    // The range that a full turn of the knob's travel stands for.
    float getMinValue() const { return minValue; }
    void setMinValue(float value);
    float getMaxValue() const { return maxValue; }
    void setMaxValue(float value);
    // The step in degrees; 0 or kNoValue for none.
    float getDiscrete() const { return discrete; }
    void setDiscrete(float step) { discrete = step; }

    // The dial's own undo manager (not owned; the owner clears it before it
    // goes, which also closes the group of a drag under way); none groups
    // nothing.
    void setUndoManager(UndoManager *undo);
    UndoManager *undoManager() const { return m_undoManager; }

    // The angle of the point (in the dial's coordinates) round the centre,
    // stepped; it becomes the dial's angle and the receiver hears of it.
    float getAngle(const QPointF &location);
    // The angle of an offset from the centre, before stepping.
    static float angleForOffset(float dx, float dy);
    // The angle rounded to the step (half away from zero); unchanged
    // without a step.
    static float stepped(float angle, float step);

    bool isDragged() const { return m_isDragged; }
    // Where the knob's pivot lies in the rectangle; false when no knob is
    // shown.
    bool knobPivot(const QRectF &frame, QPointF *pivot) const;
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Stores the angle the user set, tells the receiver and redraws.
    void changeRotate(float degrees);
    void endDrag();

    float rotate = 0;
    float minValue = 0;
    float maxValue = 360;
    float discrete = 0;
    bool m_isDragged = false;
    UndoManager *m_undoManager = nullptr;
    // The manager the drag's group was opened on.
    UndoManager *m_dragUndo = nullptr;
    ActionTarget m_action;
};
