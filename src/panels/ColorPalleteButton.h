#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"
#include "MyColor.h"

#include <optional>

// A colour button of the Step 2 panels: it shows a colour, opens the colour
// picker on it (at the pointer the first time the picker is made) and posts
// every colour the user picks under its own notification, the colour
// (a MyColor) as the object and the button as the sender, so that only its
// own window acts on it. This kind posts the text colour; the kinds
// derived from it post theirs.
class ColorPalleteButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    static const QString kTextColorNotification;
    static const QString kFillColorNotification;
    static const QString kBorderColorNotification;
    static const QString kBarcodeColorNotification;
    static const QString kBarcodeFillColorNotification;

    explicit ColorPalleteButton(QWidget *parent = nullptr);

    // Shows the colour (none shows no colour); posts nothing.
    void SetColor(const std::optional<MyColor> &color);
    std::optional<MyColor> GetColor() const { return __color; }

    // When the picker exists: it takes the button's colour and the button
    // becomes its target.
    void initColorPickerAction();
    // The picker's action: shows the colour and posts it.
    Q_INVOKABLE void setColorAction(const MyColor &color);

    // The notification this kind posts.
    virtual QString notificationName() const { return kTextColorNotification; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The press that opens the picker on the button's colour.
    void colorButtonPress(QMouseEvent *event);
    // The button's drawing with its colour.
    void drawColorButton(QPainter &painter);

private:
    std::optional<MyColor> __color;
};

// The fill colour of the image panel.
class FillColorPalleteButton : public ColorPalleteButton {
    Q_OBJECT
public:
    using ColorPalleteButton::ColorPalleteButton;
    QString notificationName() const override { return kFillColorNotification; }
};

// The bar colour of the barcode panel.
class BarcodeColorPalleteButton : public FillColorPalleteButton {
    Q_OBJECT
public:
    using FillColorPalleteButton::FillColorPalleteButton;
    QString notificationName() const override { return kBarcodeColorNotification; }
};

// The background colour of the barcode panel.
class BarcodeFillColorPalleteButton : public FillColorPalleteButton {
    Q_OBJECT
public:
    using FillColorPalleteButton::FillColorPalleteButton;
    QString notificationName() const override { return kBarcodeFillColorNotification; }
};
