#pragma once

#include "UndoManager.h"

// Undo registration switched off for the length of a scope, and switched on
// again at its end (or at restore()) only when this scope was the one that
// switched it off.
class UndoRegistrationOff {
public:
    explicit UndoRegistrationOff(UndoManager *undo)
        : m_undo(undo && undo->isUndoRegistrationEnabled() ? undo : nullptr)
    {
        if (m_undo)
            m_undo->disableUndoRegistration();
    }
    ~UndoRegistrationOff() { restore(); }
    void restore()
    {
        if (m_undo)
            m_undo->enableUndoRegistration();
        m_undo = nullptr;
    }
    UndoRegistrationOff(const UndoRegistrationOff &) = delete;
    UndoRegistrationOff &operator=(const UndoRegistrationOff &) = delete;

private:
    UndoManager *m_undo;
};
