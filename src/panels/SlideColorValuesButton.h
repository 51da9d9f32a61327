#pragma once

#include "BaseColoredButton.h"

// A grip at one end of a half of the picker's slider strip: three small
// squares down its middle (white while pressed) and, for the grips at the
// strip's ends, a black line along that edge. Clicking it slides the strip.
class SlideColorValuesButton : public BaseColoredButton {
    Q_OBJECT
public:
    enum class Edge { None, Left, Right };

    explicit SlideColorValuesButton(QWidget *parent = nullptr, Edge edge = Edge::None);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_edge;
};
