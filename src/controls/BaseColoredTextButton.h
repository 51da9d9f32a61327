#pragma once

#include "BaseColoredButton.h"

#include <QColor>

// A drawn button that draws its title itself, 2 points below the middle,
// over its image.
class BaseColoredTextButton : public BaseColoredButton {
    Q_OBJECT
public:
    explicit BaseColoredTextButton(QWidget *parent = nullptr);

    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    // Light grey Verdana at the title's current point size, text kept.
    void changeTitleColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_titleColor;
};
