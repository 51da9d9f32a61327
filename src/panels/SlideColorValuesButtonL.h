#pragma once

#include "SlideColorValuesButton.h"

// The grip at the left end of the CMYK half: it shows the RGB half.
class SlideColorValuesButtonL : public SlideColorValuesButton {
public:
    explicit SlideColorValuesButtonL(QWidget *parent = nullptr)
        : SlideColorValuesButton(parent, Edge::Left)
    {
    }
};
