#pragma once

#include "DocElement.h"
#include "UndoGrouping.h"

#include <QString>

#include <optional>

// One undo step over the whole document content, held open for the
// lifetime of the object: refreshes held back, one undo group, and the
// action name registered as an empty step right after opening and again
// right before closing, so that one Undo reverts everything under that name.
class ContentUndoStep {
public:
    ContentUndoStep(DocElement &content, const QString &actionKey)
        : m_content(content), m_actionKey(actionKey)
    {
        m_content.refreshMode(true);
        m_group.emplace(m_content.undoManager());
        m_content.emptyUndo(m_actionKey);
    }
    ~ContentUndoStep()
    {
        m_content.emptyUndo(m_actionKey);
        m_group.reset();
        m_content.refreshMode(false);
    }
    ContentUndoStep(const ContentUndoStep &) = delete;
    ContentUndoStep &operator=(const ContentUndoStep &) = delete;

private:
    DocElement &m_content;
    QString m_actionKey;
    std::optional<UndoGrouping> m_group;
};
