#pragma once

#include "AnimationView.h"

// The background of the Step 2 left panels: white, or dark grey in the dark
// appearance, with a soft shadow beneath while the panel is open.
class Step2AnimationView : public AnimationView {
    Q_OBJECT
public:
    explicit Step2AnimationView(QWidget *parent = nullptr);

protected:
    void setupView() override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
