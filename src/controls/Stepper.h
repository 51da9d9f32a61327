#pragma once

#include <QAbstractSlider>
#include <QTimer>

// A pair of arrows that step a value: a press in the upper half adds one
// increment (singleStep), a press in the lower half takes one away; held
// down, the press repeats after a delay. The value stops at the ends of its
// range, or wraps round when asked.
class Stepper : public QAbstractSlider {
    Q_OBJECT
public:
    static constexpr int kRepeatDelayMilliseconds = 400;
    static constexpr int kRepeatIntervalMilliseconds = 75;

    explicit Stepper(QWidget *parent = nullptr);

    bool valueWraps() const { return m_valueWraps; }
    void setValueWraps(bool wraps) { m_valueWraps = wraps; }
    bool autorepeat() const { return m_autorepeat; }
    void setAutorepeat(bool repeat) { m_autorepeat = repeat; }

    // One step up (+1) or down (-1).
    void stepBy(int direction);
    // +1 or -1 while an arrow is held, 0 otherwise.
    int trackedDirection() const { return m_direction; }
    // The part a skin shows pressed: -1 or 1 while it is held (which is
    // which is the skin's), 0 otherwise.
    int st() const { return m_st; }

    QSize sizeHint() const override;

signals:
    // The user stepped the value (also when it stayed at an end).
    void stepped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The way a press at the point steps: +1 in the upper half, -1 in the lower.
    virtual int directionAt(const QPointF &point) const;
    // The part a press at the point shows pressed (st), 0 for none.
    virtual int pressedPartAt(const QPointF &) const { return 0; }

private:
    void repeat();
    void stopTracking();

    QTimer m_repeat;
    int m_direction = 0;
    int m_st = 0;
    bool m_valueWraps = false;
    bool m_autorepeat = true;
};
