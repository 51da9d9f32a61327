#pragma once

#include "AnimationViewInterface.h"

// A panel whose slides end when the test says so.
class FakePanel : public AnimationViewInterface {
public:
    bool opened() const override { return m_opened; }
    bool isanimating() const override { return m_animating; }
    void animate() override
    {
        if (m_animating)
            return;
        m_animating = true;
        ++slides;
    }
    void setSlideFinished(std::function<void()> finished) override { m_finished = std::move(finished); }

    // Ends the running slide.
    void finishSlide()
    {
        m_opened = !m_opened;
        m_animating = false;
        if (m_finished)
            m_finished();
    }
    bool hasOwner() const { return bool(m_finished); }

    int slides = 0;

private:
    bool m_opened = false;
    bool m_animating = false;
    std::function<void()> m_finished;
};
