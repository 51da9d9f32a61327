// The tool's further commands: those the application menus send it beyond
// the context menu.
#include "Tool.h"

#include "DesignItem.h"
#include "DocElementProtocol.h"
#include "LayerItem.h"
#include "ModifierFlags.h"
#include "QarUtils.h"
#include "PanelServices.h"
#include "ToolServices.h"
#include "workView.h"

#include <QAction>

namespace {
// Falls back to 0 without an action or a numeric tag, which moveToLayer then takes as layer index
// 0.
qint64 commandTag(const QAction *item)
{
    return item ? item->data().toLongLong() : 0;
}

// Tests a single bit, so it holds whatever other modifiers are down; controlHeld works the same
// way.
bool shiftHeld()
{
    return QarUtils::getModifierFlags() & ModifierFlags::Shift;
}

bool controlHeld()
{
    return QarUtils::getModifierFlags() & ModifierFlags::Control;
}
} // namespace

void Tool::deleteFrames(QAction *)
{
    curDesignItem()->deleteSelectedFrames();
}

void Tool::duplicate(QAction *)
{
    curDesignItem()->duplicateSelectedFrames();
}

void Tool::pasteAndMatchStyle(QAction *)
{
    curDesignItem()->pasteSelectedFrames(m_lastPt, false);
}

void Tool::centerObjects(QAction *)
{
    // Also reached from centerObject when Shift is held.
    DesignItem *design = curDesignItem();
    design->centerSelectedFrames();
    design->alignSelectedFrames(15);
}

void Tool::resizeObjectsToLabel(QAction *)
{
    curDesignItem()->resizeSelectedFramesToDesignElementAll();
}

void Tool::groupUnFrames(QAction *item)
{
    // The action's title decides: exactly "Group" groups, while any other title, or no action,
    // ungroups. Renaming or translating the menu item would change what it does.
    if (item && item->text() == QLatin1String("Group"))
        curDesignItem()->groupSelectedFrames();
    else
        curDesignItem()->unGroupSelectedFrames();
}

void Tool::combineFrames(QAction *item)
{
    // A title's place in this list is the code passed on: Difference 0, Intersection 1, Exclusive
    // 2, Union 3. Keep the order. An unknown title or a missing action gives -1 and combines
    // nothing.
    static const QStringList titles{QStringLiteral("Difference"), QStringLiteral("Intersection"),
                                    QStringLiteral("Exclusive"), QStringLiteral("Union")};
    const qsizetype code = item ? titles.indexOf(item->text()) : -1;
    if (code >= 0)
        curDesignItem()->combineSelectedFrames(code);
}

void Tool::moveToLayer(QAction *item)
{
    DesignItem *design = curDesignItem();
    // The tag is the layer's index, but the frames are moved by the layer's ID; an index with no
    // layer changes nothing.
    if (const LayerItem *layer = design->getLayerByIndex(commandTag(item))) {
        design->changeSelectedFramesLayer(layer->getID());
        refreshWorkView();
    }
}

void Tool::addMidpoint(QAction *)
{
    DesignItem *design = curDesignItem();
    // The last point has to hit a selected frame, or no point is inserted.
    if (!design->selectedFrameFromPoint(m_lastPt))
        return;
    design->insertSelectedCurvePtAt(m_lastPt, 0, nullptr);
    refreshWorkView();
}

void Tool::showPowerTextInfo(QAction *)
{
    if (const auto panel = PowerTextPanelServices::installed())
        panel->showPowerTextPanel(curDesignItem()->getSelectedFrame(), canvas());
}

void Tool::togglePreviewMode(QAction *)
{
    DesignItem *design = curDesignItem();
    // Only state 1 goes to 0. Any other state, including the -1 of setViewMaskStateMixed, goes to
    // 1.
    design->setViewMaskState(design->getViewMaskState() == 1 ? 0 : 1);
    refreshControls(DocElementProtocol::kViewMode);
    refreshWorkView();
}

void Tool::setViewMaskStateMixed(QAction *)
{
    curDesignItem()->setViewMaskState(-1);
    refreshControls(DocElementProtocol::kViewMode);
}

void Tool::setFramesAsLinked(QAction *)
{
    DesignItem *design = curDesignItem();
    // Toggles the link, whereas setFramesAsLinkedLast passes true whatever the present state.
    design->setSelectedFramesAsLinked(!design->isSelectedFramesIsLinked());
}

void Tool::setFramesAsLinkedLast(QAction *)
{
    curDesignItem()->setSelectedFramesAsLinked(true);
}

void Tool::setLinkedFrameAsLast(QAction *)
{
    // The ID is set through the class, not on a frame or this design item.
    if (const BaseFrame *selection = curDesignItem()->getSelectedFrame())
        BaseFrame::setLastLinkID(selection->getLinkID());
}

void Tool::replicateLinkedFrames(QAction *)
{
    // The three replicate commands differ only in this number: 0, 1 or 2.
    curDesignItem()->replicateSelectedFramesLinkAttrinutes(0);
}

void Tool::replicateLinkedFramesColor(QAction *)
{
    curDesignItem()->replicateSelectedFramesLinkAttrinutes(1);
}

void Tool::replicateTextTypedFrames(QAction *)
{
    curDesignItem()->replicateSelectedFramesLinkAttrinutes(2);
}

void Tool::replicateFramesToAllDI(QAction *)
{
    // The modifiers are read as the command runs. The Resize variant passes true in place of the
    // Shift test.
    if (DocElement *content = curDocElement())
        content->replicateSelectedFramesToAllDI(shiftHeld(), controlHeld());
}

void Tool::replicateFramesToAllDIResize(QAction *)
{
    if (DocElement *content = curDocElement())
        content->replicateSelectedFramesToAllDI(true, controlHeld());
}

void Tool::replicateSelectedBackgroundsToAllDI(QAction *)
{
    if (DocElement *content = curDocElement())
        content->replicateSelectedBackgroundsToAllDI(shiftHeld());
}

void Tool::replicateSelectedBackgroundsToAllDIResize(QAction *)
{
    // Shift is inverted here, so holding it makes this command and the plain one trade places.
    if (DocElement *content = curDocElement())
        content->replicateSelectedBackgroundsToAllDI(!shiftHeld());
}
