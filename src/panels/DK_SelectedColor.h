#pragma once

#include "MyColor.h"

#include <QWidget>

#include <optional>

// A swatch that follows the colour of the wheel that posts
// "ColorPickerColorChanged".
class DK_SelectedColor : public QWidget {
    Q_OBJECT
public:
    explicit DK_SelectedColor(QWidget *parent = nullptr);
    ~DK_SelectedColor() override;

    std::optional<MyColor> color() const { return mcolor; }
    void setColor(const std::optional<MyColor> &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<MyColor> mcolor;
};
