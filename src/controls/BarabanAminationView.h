#pragma once

#include "AnimationView.h"

// The container that slides the drums into view from the left. It draws no
// background of its own; the image views tagged 100 inside it show one that
// follows the appearance.
class BarabanAminationView : public AnimationView {
    Q_OBJECT
public:
    static constexpr int kBackgroundTag = 100;

    explicit BarabanAminationView(QWidget *parent = nullptr);

    // Closes the open choosers, then slides.
    void animate() override;
    // Called once the window layout has filled the container: gives its
    // background image views their image.
    void awakeFromNib();
    // Gives every image view tagged 100 inside the view (at any depth, but
    // not inside other image views) a new image of the container's size in
    // the appearance's background grey.
    void setupBackground(QWidget *view);

protected:
    void setupView() override;
    void changeEvent(QEvent *event) override;
};
