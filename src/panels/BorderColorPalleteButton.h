#pragma once

#include "ColorPalleteButton.h"

#include <QPointer>

class BorderWidthViewController;

// The border colour of the image panel: the middle of the button opens the
// picker like the other colour buttons; a press near its edge opens a
// popover whose slider sets the border width. The button draws the border
// around its colour: black while the width is above 0, else light grey.
class BorderColorPalleteButton : public ColorPalleteButton {
    Q_OBJECT
public:
    // The width the panels give for frames whose widths differ.
    static constexpr float kMixedWidth = 9223372036854775807.0f;

    explicit BorderColorPalleteButton(QWidget *parent = nullptr);
    ~BorderColorPalleteButton() override;

    QString notificationName() const override { return kBorderColorNotification; }

    float _borderWidth() const { return m__borderWidth; }
    void set_borderWidth(float width);

    // The popover's content; null shows no popover.
    BorderWidthViewController *borderWidthViewController() const { return m_borderWidthViewController; }
    void setBorderWidthViewController(BorderWidthViewController *content);
    // Makes a new width popover around the content.
    void createPopover();
    QWidget *borderPopover() const { return m_borderPopover; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showWidthPopover();

    QPointer<BorderWidthViewController> m_borderWidthViewController;
    QPointer<QWidget> m_borderPopover;
    float m__borderWidth = 0;
};
