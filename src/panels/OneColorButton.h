#pragma once

#include "BaseColoredButton.h"
#include "MyColor.h"

#include <optional>

// A button that shows one colour and lets the picker change it: a press
// opens the picker on the colour and makes the button its target.
class OneColorButton : public BaseColoredButton {
    Q_OBJECT
public:
    explicit OneColorButton(QWidget *parent = nullptr);

    // Keeps a copy; none clears the colour.
    void setColor(const std::optional<MyColor> &color);
    std::optional<MyColor> getColor() const { return m_color; }

    // The picker's action: keeps the colour and redraws.
    Q_INVOKABLE void changeOneColor(const MyColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<MyColor> m_color;
};
