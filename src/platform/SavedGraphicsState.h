#pragma once

#include "GraphicsContext.h"

// Saves the current context's graphics state for the scope's lifetime and
// restores it on every way out. Inactive, or without a current context, it
// does nothing.
class SavedGraphicsState {
public:
    explicit SavedGraphicsState(bool active = true)
        : m_context(active ? GraphicsContext::currentContext() : nullptr)
    {
        if (m_context)
            m_context->saveGraphicsState();
    }
    ~SavedGraphicsState()
    {
        if (m_context)
            m_context->restoreGraphicsState();
    }
    SavedGraphicsState(const SavedGraphicsState &) = delete;
    SavedGraphicsState &operator=(const SavedGraphicsState &) = delete;
    QPainter *painter() const { return m_context ? m_context->painter() : nullptr; }

private:
    GraphicsContext *m_context;
};
