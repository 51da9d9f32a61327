#pragma once

#include <functional>

// What an owner button asks of the panel or chooser it slides in and out.
// The slide-in panels implement it; a button without one is a plain button.
class AnimationViewInterface {
public:
    virtual ~AnimationViewInterface() = default;

    // True while the panel is at its open position.
    virtual bool opened() const = 0;
    // True while a slide runs.
    virtual bool isanimating() const = 0;
    // Starts a slide towards the other position; nothing while one runs.
    virtual void animate() = 0;
    // Called at the end of every slide (the owner's animationFinished);
    // an empty function removes it.
    virtual void setSlideFinished(std::function<void()> finished) = 0;
};
