// The Step 2 editing commands of the application menu, on the current
// design item.
#include "Document.h"

#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "MyBezierPath.h"
#include "Tool.h"
#include "UndoManager.h"

#include <QAction>
#include <QHash>

namespace {
using Command = void (Document::*)(QAction *);

// Maps a command name, which is the action's object name, to the Document method that runs it;
// runCommand and isDocumentCommand both read it. A new editing command needs an entry here whose
// key matches the object name letter for letter, otherwise runCommand offers the name to the tool
// instead.
const QHash<QString, Command> &commandTable()
{
    // Built once, on the first call, and shared by every document. The entries are pointers to
    // members, so they name no particular document; runCommand supplies it.
    static const QHash<QString, Command> table{
        {QStringLiteral("bringToFront"), &Document::bringToFront},
        {QStringLiteral("bringForward"), &Document::bringForward},
        {QStringLiteral("sendBackward"), &Document::sendBackward},
        {QStringLiteral("sendToBack"), &Document::sendToBack},
        {QStringLiteral("lockObject"), &Document::lockObject},
        {QStringLiteral("visibleObject"), &Document::visibleObject},
        {QStringLiteral("resizeObjToLabel"), &Document::resizeObjToLabel},
        {QStringLiteral("centerObj"), &Document::centerObj},
        {QStringLiteral("duplicateObj"), &Document::duplicateObj},
        {QStringLiteral("causeTextWrap"), &Document::causeTextWrap},
        {QStringLiteral("adjustBackgrounds"), &Document::adjustBackgrounds},
        {QStringLiteral("clearBackgrounds"), &Document::clearBackgrounds},
        {QStringLiteral("addTextBox"), &Document::addTextBox},
        {QStringLiteral("addCircleTextBox"), &Document::addCircleTextBox},
        {QStringLiteral("previewMode"), &Document::previewMode},
        {QStringLiteral("showLabelMargin"), &Document::showLabelMargin},
        {QStringLiteral("zoomMenu"), &Document::zoomMenu},
        {QStringLiteral("cut"), &Document::cut},
        {QStringLiteral("copy"), &Document::copy},
        {QStringLiteral("paste"), &Document::paste},
        {QStringLiteral("delete"), &Document::delete_},
        {QStringLiteral("selectAll"), &Document::selectAll},
        {QStringLiteral("redo"), &Document::redo},
        {QStringLiteral("reloadTemplates"), &Document::reloadTemplates},
        {QStringLiteral("saveAsPDF"), &Document::saveAsPDF},
        {QStringLiteral("printDocument"), &Document::printDocument},
        {QStringLiteral("saveAsTemplate"), &Document::saveAsTemplate},
        {QStringLiteral("runAbout"), &Document::runAbout},
        {QStringLiteral("optimizeTmplTextFrames"), &Document::optimizeTmplTextFrames},
        {QStringLiteral("optimizeCreatePreviewTmpl"), &Document::optimizeCreatePreviewTmpl},
        {QStringLiteral("optimizeCreatePreviewImages"), &Document::optimizeCreatePreviewImages},
        {QStringLiteral("optimizeCreateZipTmpl"), &Document::optimizeCreateZipTmpl},
        {QStringLiteral("optimizeCreateZipImages"), &Document::optimizeCreateZipImages},
        {QStringLiteral("optimizeAdd_DVDInsert"), &Document::optimizeAdd_DVDInsert},
    };
    return table;
}

// The number stored in an action's data. A missing action, or data that does not convert to a
// number, gives 0, so callers cannot tell those cases from a real tag of 0.
qint64 tagOf(const QAction *item)
{
    return item ? item->data().toLongLong() : 0;
}
} // namespace

// Looks in the table only: a name that just the current tool answers to gives false here, though
// runCommand would pass it on to that tool.
bool Document::isDocumentCommand(const QString &command)
{
    return commandTable().contains(command);
}

// Finds who handles the action, the document's table first and then the tool, and runs it if
// validation allows. False means no action, an unknown name or a refused item. For a document
// command true means only that the method was called: it may have found no current design item and
// changed nothing. For a tool command the result is the tool's own.
bool Document::runCommand(QAction *item)
{
    if (!item)
        return false;
    const QString name = item->objectName();
    // A name that is not in the table gives a null member pointer, which the tests below rely on.
    const Command command = commandTable().value(name);
    // The tool is asked only when the table has no such name, so a document command wins over a
    // tool command of the same name.
    const bool toolCommand = !command && _tool && _tool->respondsToCommand(name);
    if ((!command && !toolCommand) || !validateMenuItem(item))
        return false;
    // Validation has just set a toggle item's check mark to the state it
    // shows (Qt flipped it when the item was triggered), which is what the
    // tool's toggle commands read.
    if (toolCommand)
        return _tool->performCommand(name, item);
    (this->*command)(item);
    return true;
}

// ---- order, lock, visibility, placement

void Document::bringToFront(QAction *)
{
    // The sign gives the direction and the size tells the two kinds of command apart: 1 and -1 for
    // forward and backward, 2 and -2 for front and back.
    if (DesignItem *item = curDesignItem())
        item->shiftSelectedFrames(2);
}

void Document::bringForward(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->shiftSelectedFrames(1);
}

void Document::sendBackward(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->shiftSelectedFrames(-1);
}

void Document::sendToBack(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->shiftSelectedFrames(-2);
}

// The item's state is the selection's (see validateMenuItem): the command
// turns it the other way.
void Document::lockObject(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->setSelectedFramesToLocked(!item->isSelectedFramesIsLocked());
}

void Document::visibleObject(QAction *)
{
    // Like lockObject, this reads the selection's present state and sets the opposite, so running
    // it twice asks for the first state again.
    if (DesignItem *item = curDesignItem())
        item->setSelectedFramesToVisible(!item->isSelectedFramesIsVisible());
}

void Document::resizeObjToLabel(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->resizeSelectedFramesToDesignElement();
}

void Document::centerObj(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->centerSelectedFrames();
}

void Document::duplicateObj(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->duplicateSelectedFrames();
}

// ---- the label shape and its backgrounds

void Document::causeTextWrap(QAction *)
{
    DesignItem *item = curDesignItem();
    DesignElement *shape = item ? item->getDesignElement() : nullptr;
    // Reached with a null shape both when there is no current item and when the item has no label
    // shape.
    if (!shape)
        return;
    shape->setWrapMargin(!shape->getWrapMargin());
    refreshWorkView();
}

void Document::adjustBackgrounds(QAction *)
{
    if (DesignItem *item = curDesignItem()) {
        // The refresh below belongs to this branch: without a current item nothing has changed and
        // nothing is redrawn.
        item->adjustBackgrounds();
        refreshWorkView();
    }
}

void Document::clearBackgrounds(QAction *)
{
    if (DesignItem *item = curDesignItem()) {
        item->clearBackgrounds();
        // The background drums show their state with the Step 2 panels.
        refreshWorkView();
    }
}

// ---- text boxes

void Document::addTextBox(QAction *sender)
{
    // The action's tag chooses the text type; an action without data asks for type 0.
    // addCircleTextBox differs only in the frame type it passes.
    addNewTextBox(BaseFrame::Text, static_cast<qint32>(tagOf(sender)));
}

void Document::addCircleTextBox(QAction *sender)
{
    addNewTextBox(BaseFrame::OvalText, static_cast<qint32>(tagOf(sender)));
}

// Adds a text box in the middle of the label shape, makes it the selection, fills it with the name
// of its text type and marks the item and its preview as changed. Does nothing without a current
// item that has a label shape.
void Document::addNewTextBox(qint32 frameType, qint32 textType)
{
    DesignItem *item = curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape)
        return;
    const float halfWidth = shape->getWidth() * 0.5f;
    const float halfHeight = shape->getHeight() * 0.5f;
    // A square of 100 by 100 around the shape's centre. For a shape 300 wide and 200 high the
    // halves are 150 and 100, so it starts at (100, 50). A shape narrower than 100 gives a
    // negative left edge: a width of 60 starts the box at -20.
    const QRectF rect(halfWidth - 50.0, halfHeight - 50.0, 100.0, 100.0);
    // This pointer keeps the path alive while addSelectedNewFrame works with the raw pointer taken
    // from it.
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);

    // Paired with refreshMode(false) below. Nothing between the two may return early, or the
    // second call would be missed.
    _docElement->refreshMode(true);
    // The old selection goes first, because the new frame is added as selected and would otherwise
    // join it.
    item->unselectSelectedFrames(std::nullopt);
    if (const BaseFrame::Ptr frame = item->addSelectedNewFrame(path.get(), frameType, 0, DesignItem::kNoIndex)) {
        // The type is set before its name is read, so that the box's first text is the name of the
        // new type and not of the one the frame started with.
        frame->setTextType(textType);
        frame->setTextString(frame->getTextTypeName());
    }
    _docElement->refreshMode(false);
    item->setPreviewImageDirty(true, 0);
    item->setDirty(true);
    refreshWorkView();
}

// ---- view state

void Document::previewMode(QAction *)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // A state of 1 becomes 0 and any other value becomes 1, so the result is one of these two
    // whatever was stored before.
    item->setViewMaskState(item->getViewMaskState() == 1 ? 0 : 1);
    refreshControls(DocElementProtocol::kViewMode);
    refreshWorkView();
}

void Document::showLabelMargin(QAction *)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // Turned over in the same way as the mask state in previewMode: 1 becomes 0, anything else 1.
    item->setViewOutlineMargin(item->getViewOutlineMargin() == 1 ? 0 : 1);
    refreshControls(DocElementProtocol::kViewMode);
    refreshWorkView();
}

// The tags and their zooms are the canvas menu's.
void Document::zoomMenu(QAction *sender)
{
    // The action goes along as the sender so that the tool can read the chosen zoom from it.
    // Without a tool the command does nothing.
    if (_tool)
        _tool->performCommand(QStringLiteral("setZoom"), sender);
}

// ---- clipboard and selection

void Document::cut(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->cutSelectedFrames();
}

void Document::copy(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->copySelectedFrames();
}

void Document::paste(QAction *)
{
    // Pasting uses the tool's last point; with no tool the point is (0, 0).
    if (DesignItem *item = curDesignItem())
        item->pasteSelectedFrames(_tool ? _tool->getLastPoint() : QPointF(), true);
}

void Document::delete_(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->deleteSelectedFrames();
}

void Document::selectAll(QAction *)
{
    if (DesignItem *item = curDesignItem())
        item->selectAllSelectedLayerFrames();
}

void Document::redo(QAction *)
{
    UndoManager *manager = undoManager();
    if (!manager)
        return;
    // Runs before registration is switched off, so that only the refresh is kept out of the
    // history and not the redo itself.
    manager->redo();
    // The refresh itself leaves nothing to undo.
    manager->disableUndoRegistration();
    // Keep these refreshes between the disable and enable calls, with no return among them:
    // leaving early would keep registration off for later edits.
    _docElement->refreshInfo();
    _docElement->refreshWorkView();
    manager->enableUndoRegistration();
}

void Document::reloadTemplates(QAction *)
{
    // The templates library re-reads its index itself once it is part of
    // the program; the Step 1 list is filled from it again.
    if (_step == kStepTemplates)
        updateStep1();
}
