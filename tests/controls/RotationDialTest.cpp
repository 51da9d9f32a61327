#include "MyCircleSliderView.h"
#include "UndoManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Hears the dial's changes and records each as an undoable step of its own.
class DialReceiver : public QObject {
    Q_OBJECT
public:
    explicit DialReceiver(UndoManager *undo) : m_undo(undo) {}

    Q_INVOKABLE void angleChanged(MyCircleSliderView *dial)
    {
        ++calls;
        const float old = shown;
        shown = dial->getRotate();
        if (m_undo)
            m_undo->registerUndoWithTarget(this, [this, old] { shown = old; });
    }

    int calls = 0;
    float shown = 0;

private:
    UndoManager *m_undo;
};

constexpr float kDegree = 3.14159265358979f / 180;

// The point at the angle (0 up, clockwise) and distance from the centre.
QPointF pointAt(const QPointF &centre, float angle, float distance = 30)
{
    const float phi = (angle - 90) * kDegree;
    return centre + QPointF(distance * std::cos(phi), distance * std::sin(phi));
}

TEST(RotationDial, angleOfThePointerRoundTheCentre)
{
    MyCircleSliderView dial;
    dial.resize(100, 100);
    const QPointF centre(50, 50);
    struct Case {
        QPointF point;
        float discrete;
        float angle;
    };
    const Case cases[] = {
        {centre + QPointF(10, 0), 0, 90},     // dx > 0, dy = 0
        {centre + QPointF(0, 10), 0, 180},    // dx = 0, dy > 0
        {centre, 0, 180},                      // dx = 0, dy = 0
        {centre + QPointF(0, -10), 0, 0},     // dx = 0, dy < 0: 270 + 90 wraps to 0
        {centre + QPointF(-10, 0), 0, 270},
        {pointAt(centre, 352.6f), 15, 360},
        {pointAt(centre, 7.4f), 15, 0},
        {pointAt(centre, 7.6f), 15, 15},
        {pointAt(centre, 352.6f), MyCircleSliderView::kNoValue, 352.6f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " step " << c.discrete);
        dial.setDiscrete(c.discrete);
        EXPECT_NEAR(dial.getAngle(c.point), c.angle, 1e-3);
        EXPECT_NEAR(dial.getRotate(), c.angle, 1e-3);
        // The knob lies in the pointer's direction.
        QPointF pivot;
        ASSERT_TRUE(dial.knobPivot(dial.rect(), &pivot));
        const QPointF expected = pointAt(centre, c.angle, 1);
        const QPointF direction = (pivot - centre) / std::hypot(pivot.x() - centre.x(), pivot.y() - centre.y());
        EXPECT_NEAR(direction.x(), expected.x() - centre.x(), 1e-3);
        EXPECT_NEAR(direction.y(), expected.y() - centre.y(), 1e-3);
    }
}

// Showing a value tells nobody; the user's drag tells the receiver on the
// press and on every move, and forms one undo step from press to release.
TEST(RotationDial, showingIsSilentAndADragIsOneUndoStep)
{
    UndoManager undo;
    undo.setGroupsByEvent(false);
    DialReceiver receiver(&undo);
    MyCircleSliderView dial;
    dial.resize(100, 100);
    dial.show();
    dial.setActionTarget(&receiver, "angleChanged");
    dial.setUndoManager(&undo);

    dial.setRotate(45);
    dial.setRotate(MyCircleSliderView::kNoValue);
    EXPECT_EQ(receiver.calls, 0);
    QPointF pivot;
    EXPECT_FALSE(dial.knobPivot(dial.rect(), &pivot));

    QTest::mousePress(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(80, 50));
    QTest::mouseMove(&dial, QPoint(50, 80));
    QTest::mouseMove(&dial, QPoint(20, 50));
    QTest::mouseRelease(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(20, 50));
    EXPECT_EQ(receiver.calls, 3);
    EXPECT_FLOAT_EQ(receiver.shown, 270);
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_FLOAT_EQ(receiver.shown, 0);
    EXPECT_FALSE(undo.canUndo());

    // Disabled, the dial ignores the mouse.
    dial.setEnabled(false);
    QTest::mouseClick(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 80));
    EXPECT_EQ(receiver.calls, 3);

    // A receiver without the operation hears nothing, and nothing breaks.
    dial.setEnabled(true);
    dial.setActionTarget(&receiver, "noSuchOperation");
    QTest::mouseClick(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 80));
    EXPECT_EQ(receiver.calls, 3);
    EXPECT_FLOAT_EQ(dial.getRotate(), 180);
}

// A range of no width puts the knob at its start instead of nowhere.
TEST(RotationDial, rangeOfNoWidthKeepsTheKnobOnTheDial)
{
    MyCircleSliderView dial;
    dial.resize(40, 40);
    dial.setMinValue(90);
    dial.setMaxValue(90);
    dial.setRotate(45);
    QPointF pivot;
    ASSERT_TRUE(dial.knobPivot(dial.rect(), &pivot));
    EXPECT_NEAR(pivot.x(), 20, 1e-3);
    EXPECT_LT(pivot.y(), 20);
    EXPECT_FALSE(dial.grab().isNull());
}
} // namespace

#include "RotationDialTest.moc"
