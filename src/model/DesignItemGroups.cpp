/*
 * Replaces the selected frames by others: many by one group, one group by its members, or several
 * by one combined shape. Each operation first asks canReplaceSelection, then reads what it needs
 * from the selection, deletes it through deleteSelectionToReplace and adds the new frames, all
 * inside one undo group. The early returns come before refreshMode(true) and beginUndoGroup, which
 * keeps both pairs balanced.
 */
#include "DesignItem.h"

#include "Log.h"
#include "ModalAlertInterface.h"

namespace {
const QString kOK = QStringLiteral("OK");
const QString kCombineTitle = QStringLiteral("Combine Frames");
const QString kGroupFrames = QStringLiteral("Group Frames");
const QString kCombineFrame = QStringLiteral("Combine Frame");
constexpr qint64 kLastCombineCode = 3;
} // namespace

bool DesignItem::isSelectionReplaceable() const
{
    // Deleting any other selection removes nothing: the frames would stay in
    // the list beside the frame that replaces them.
    return m_selectedFrame && !m_selectedFrame->isEditingActive() && m_selectedFrame->isDeleted()
           && !m_selectedFrame->isLocked();
}

// Needs a selection: m_selectedFrame is used unchecked once the first test fails, so callers check
// for selected frames beforehand. During active editing it refuses without a message.
bool DesignItem::canReplaceSelection(const QString &title, const QString &message) const
{
    if (isSelectionReplaceable())
        return true;
    if (m_selectedFrame->isEditingActive())
        return false;
    ModalAlertInterface::show(title, message, QStringLiteral("Unlock them, or leave them out of the selection."), kOK);
    return false;
}

void DesignItem::deleteSelectionToReplace()
{
    // Template frames would otherwise resist deletion. The call returns the former setting, which
    // is put back afterwards instead of simply being switched on.
    const bool protect = setTemplateFramesNotToDelete(false);
    deleteSelectedFrames();
    setTemplateFramesNotToDelete(protect);
}

void DesignItem::groupSelectedFrames()
{
    if (!hasSelectedFrames()
        || !canReplaceSelection(kGroupFrames, QStringLiteral("Locked or protected frames cannot be grouped.")))
        return;
    refreshMode(true);
    beginUndoGroup();
    m_selectedFrame->emptyUndo(kGroupFrames);
    // Index and members are read while the selection still exists. The lowest index gives the
    // group the place of its bottommost member.
    const qint64 index = getSelectedFramesMinIndex();
    const QList<BaseFrame::Ptr> members = getSelectedFrames();
    m_selectedFrame->updateFramePathUndo(QString());
    // The selection's transform has to pass to the members before it is deleted, or they would
    // lose it.
    m_selectedFrame->applyTransformToSubFrameUndo();
    deleteSelectionToReplace();
    if (const BaseFrame::Ptr group = addSelectedNewFrame(nullptr, BaseFrame::Group, 0, index)) {
        // The order of selection becomes the drawing order inside the group.
        group->addSubFrames(members);
        group->setParent(this);
        group->updateFramePath();
        group->correctSubFramesParentUndo();
        m_selectedFrame->updateFramePath();
    }
    m_selectedFrame->emptyUndo(kGroupFrames);
    endUndoGroup();
    refreshMode(false);
    markChanged();
    refreshWorkView();
}

void DesignItem::unGroupSelectedFrames()
{
    if (getCountSelectedFrames() != 1)
        return;
    const BaseFrame::Ptr group = getFirstSelectedFrame();
    // A frame without members has nothing to dissolve into: deleting it
    // would only lose it.
    if (!group->hasSubFrames()
        || !canReplaceSelection(QStringLiteral("Ungroup Frames"),
                                QStringLiteral("A locked or protected group cannot be ungrouped.")))
        return;
    refreshMode(true);
    beginUndoGroup();
    m_selectedFrame->emptyUndo(QStringLiteral("Ungroup Frame"));
    const QList<BaseFrame::Ptr> members = group->subFrames();
    m_selectedFrame->updateFramePathUndo(QStringLiteral("Unselect Frames"));
    m_selectedFrame->applyTransformToSubFrameUndo();
    // Two levels are resolved in turn: first the selection's transform goes to the group, then the
    // group's to its members, which afterwards stand on their own.
    group->applyTransformToSubFrameUndo();
    group->correctSubFramesParentUndo();
    deleteSelectionToReplace();
    // Each member goes back to the place it had before it was grouped.
    addSelectedNewFrames(members);
    m_selectedFrame->updateFramePathUndo(QStringLiteral("Ungroup Frames"));
    endUndoGroup();
    refreshMode(false);
    markChanged();
    refreshWorkView();
}

// Combining needs at least two frames, none of them text.
bool DesignItem::isCombinedSelectedFrames() const
{
    return getCountSelectedFrames() >= 2 && !m_selectedFrame->isHasTextFrame();
}

void DesignItem::combineSelectedFrames(qint64 code)
{
    if (!hasSelectedFrames())
        return;
    // Codes 0 to 3 are accepted; any other is logged and changes nothing.
    if (code < 0 || code > kLastCombineCode) {
        Log::write(QStringLiteral("Unknown combine operation %1").arg(code));
        return;
    }
    if (!canReplaceSelection(kCombineTitle, QStringLiteral("Locked or protected frames cannot be combined.")))
        return;
    // Computed before the undo group opens and before anything is deleted, so an empty result
    // leaves the selection and the undo history as they were.
    const BaseFrame::Ptr combined = m_selectedFrame->getCombinedSubFrames(code);
    if (!combined) {
        ModalAlertInterface::show(kCombineTitle, QStringLiteral("Incorrect Difference operation."),
                                  QStringLiteral("The result is empty."), kOK);
        return;
    }
    beginUndoGroup();
    refreshMode(true);
    m_selectedFrame->updateFramePathUndo(kCombineFrame);
    deleteSelectionToReplace();
    // The combined frame takes the place of the first source frame.
    addSelectedNewFrames({combined});
    m_selectedFrame->updateFramePathUndo(kCombineFrame);
    endUndoGroup();
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}
