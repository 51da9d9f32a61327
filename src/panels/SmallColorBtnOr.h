#pragma once

#include "SmallColorBtn.h"

// A cell of the text-colour palette: a click posts its colour as the text
// colour ("changeTextColorPalleteColorNotification"); no drag.
class SmallColorBtnOr : public SmallColorBtn {
    Q_OBJECT
public:
    using SmallColorBtn::SmallColorBtn;

protected:
    void colorClicked(const MyColor &color) override;
    bool dragsColor() const override { return false; }
};
