#pragma once

#include <QCheckBox>

// The program's check box: a mixed state laid over the on/off state, a
// check mark of its own in the dark appearance, and a grey veil while
// disabled.
class BaseColoredCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int kStateMixed = -1;

    explicit BaseColoredCheckBox(QWidget *parent = nullptr);

    // Mixed for -1, keeping the on/off state beneath; on for any other
    // non-zero state, off for 0.
    void setState(int state);
    bool getMixed() const { return m_mixed; }
    void setMixed(bool mixed);
    // Light grey title, font unchanged.
    void changeTitleColor();

protected:
    // A click clears the mixed state before the action goes out.
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_mixed = false;
};
