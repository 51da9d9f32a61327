#pragma once

#include "SlideColorValuesButton.h"

// The grip at the right end of the RGB half: it shows the CMYK half.
class SlideColorValuesButtonR : public SlideColorValuesButton {
public:
    explicit SlideColorValuesButtonR(QWidget *parent = nullptr)
        : SlideColorValuesButton(parent, Edge::Right)
    {
    }
};
