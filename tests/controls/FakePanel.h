#pragma once

#include "AnimationView.h"

// A panel whose slides move nothing and end when the test says so.
class FakePanel : public AnimationView {
public:
    void animate() override
    {
        if (isanimating())
            return;
        setIsanimating(true);
        ++slides;
    }

    // Ends the running slide.
    void finishSlide() { animationDidFinish(); }
    bool hasOwner() const { return getButton() != nullptr; }

    int slides = 0;
};
