#pragma once

#include "UndoManager.h"

// An undo group that stays open for the lifetime of the object: opened on
// the manager when there is one and open is true, closed on leaving the
// scope, early returns included.
class UndoGrouping {
public:
    explicit UndoGrouping(UndoManager *undo, bool open = true) : m_undo(open ? undo : nullptr)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    ~UndoGrouping()
    {
        if (m_undo)
            m_undo->endUndoGrouping();
    }
    UndoGrouping(const UndoGrouping &) = delete;
    UndoGrouping &operator=(const UndoGrouping &) = delete;

private:
    UndoManager *m_undo;
};
