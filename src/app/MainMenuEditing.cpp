// The editing menus of a document window: Edit, Arrange and View.
#include "MainMenu.h"

#include "ApplicationDelegate.h"
#include "ArrangeKeys.h"
#include "DesignItem.h"
#include "Document.h"
#include "MyWindow.h"
#include "Tool.h"
#include "UndoManager.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {
// Walks the menu and its submenus depth first and visits the items that have an object name. An
// action that opens a submenu is not visited itself, and separators and unnamed items are passed
// over, so leaving an item unnamed is how it keeps out of validation.
void forEachCommand(QMenu *menu, const std::function<void(QAction *)> &visit)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            forEachCommand(submenu, visit);
        else if (!action->objectName().isEmpty())
            visit(action);
    }
}
} // namespace

// The items made here share one object name and differ only in their tag, so the document needs
// both to tell them apart. An entry without a title stands for a separator. Titles lose their
// surrounding spaces before they are used.
void MainMenu::addEntries(QMenu *menu, const QString &toolSubmenu, const char *command, MyWindow *window,
                          const DocumentOf &document)
{
    for (const Tool::MenuEntry &entry : Tool::submenuEntries(toolSubmenu)) {
        if (!entry.title)
            menu->addSeparator();
        else
            addCommand(menu, QString::fromUtf8(entry.title).trimmed(), command, window, document, entry.tag);
    }
}

// Returns the action so that the caller can chain a shortcut onto it. The title plays no part in
// dispatch: the document receives the action itself and can read the command from its name and the
// tag from its data.
QAction *MainMenu::addCommand(QMenu *menu, const QString &title, const char *command, MyWindow *window,
                              const DocumentOf &document, qint64 tag)
{
    QAction *action = menu->addAction(title);
    action->setObjectName(QLatin1String(command));
    action->setData(tag);
    // The window is the connection's context, so the connection ends with the window. The document
    // is looked up at the moment of the trigger, and without one the trigger does nothing.
    QObject::connect(action, &QAction::triggered, window, [action, document] {
        if (Document *shown = document())
            shown->runCommand(action);
    });
    return action;
}

void MainMenu::validateWhileOpen(QMenu *menu, MyWindow *window, const DocumentOf &document)
{
    // The items are collected at each opening, not here, so those added to the menu or its
    // submenus later are covered too. One document lookup serves the whole pass; without a
    // document, each named item is disabled.
    QObject::connect(menu, &QMenu::aboutToShow, window, [menu, document] {
        Document *shown = document();
        forEachCommand(menu, [shown](QAction *action) {
            action->setEnabled(shown && shown->validateMenuItem(action));
        });
    });
    // A disabled action ignores its shortcut. Without this step, a command that was invalid when
    // the menu was last open would stay unreachable from the keyboard after the document had
    // changed.
    QObject::connect(menu, &QMenu::aboutToHide, window, [menu] {
        forEachCommand(menu, [](QAction *action) { action->setEnabled(true); });
    });
}

// Mixes three kinds of item: undo and redo, which follow the window's undo manager, the named
// document commands, which follow validation, and Preferences, which goes to the delegate and is
// never disabled here.
void MainMenu::addEditMenu(QMenuBar *bar, MyWindow *window, ApplicationDelegate *delegate,
                           const DocumentOf &document)
{
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    // Left without an object name, as is Redo, so that validateWhileOpen does not touch them; the
    // handlers at the end of this method set their state instead.
    QAction *undo = edit->addAction(QStringLiteral("Undo"), window, &MyWindow::undo);
    undo->setShortcuts(shortcuts(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    // Redo refreshes through the document when the window shows one.
    QAction *redo = edit->addAction(QStringLiteral("Redo"), window, [window, document] {
        if (Document *shown = document())
            shown->redo(nullptr);
        else
            window->redo();
    });
    // Two wanted bindings: whichever the platform's scheme lacks is added, so both work
    // everywhere.
    redo->setShortcuts(shortcuts(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    edit->addSeparator();
    addCommand(edit, QStringLiteral("Cu&t"), "cut", window, document)
        ->setShortcuts(shortcuts(QKeySequence::Cut, {QKeySequence(Qt::CTRL | Qt::Key_X)}));
    addCommand(edit, QStringLiteral("&Copy"), "copy", window, document)
        ->setShortcuts(shortcuts(QKeySequence::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C)}));
    addCommand(edit, QStringLiteral("&Paste"), "paste", window, document)
        ->setShortcuts(shortcuts(QKeySequence::Paste, {QKeySequence(Qt::CTRL | Qt::Key_V)}));
    addCommand(edit, QStringLiteral("Paste and &Match Style"), "pasteAndMatchStyle", window, document)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V));
    addCommand(edit, QStringLiteral("&Delete"), "delete", window, document)->setShortcut(QKeySequence::Delete);
    addCommand(edit, QStringLiteral("Select &All"), "selectAll", window, document)
        ->setShortcuts(shortcuts(QKeySequence::SelectAll, {QKeySequence(Qt::CTRL | Qt::Key_A)}));
    edit->addSeparator();
    addCommand(edit, QStringLiteral("D&uplicate"), "duplicateObj", window, document)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    edit->addSeparator();
    // Unnamed, so it stays available when the window shows no document.
    QAction *preferences = edit->addAction(QStringLiteral("&Preferences…"), delegate, &ApplicationDelegate::preference);
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    validateWhileOpen(edit, window, document);
    // The titles name the step, as the undo manager words them.
    QObject::connect(edit, &QMenu::aboutToShow, window, [window, undo, redo] {
        // Fetched at each opening and allowed to be null; both items are then disabled and fall
        // back to their plain titles.
        UndoManager *manager = window->undoManager();
        undo->setEnabled(manager && manager->canUndo());
        redo->setEnabled(manager && manager->canRedo());
        undo->setText(manager ? manager->undoMenuItemTitle() : QStringLiteral("Undo"));
        redo->setText(manager ? manager->redoMenuItemTitle() : QStringLiteral("Redo"));
    });
    // Serves the same purpose as the re-enabling in validateWhileOpen. If the menu was opened with
    // nothing to undo and an edit followed, Ctrl+Z must still get through.
    QObject::connect(edit, &QMenu::aboutToHide, window, [undo, redo] {
        undo->setEnabled(true);
        redo->setEnabled(true);
    });
}

// Items are built once, except for the layer list, which is rebuilt when the menu opens.
// Everything here is a named command, submenus included, so the single validateWhileOpen call at
// the end covers the whole tree.
void MainMenu::addArrangeMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document)
{
    QMenu *arrange = bar->addMenu(QStringLiteral("&Arrange"));
    addCommand(arrange, QStringLiteral("Bring to &Front"), "bringToFront", window, document)
        ->setShortcut(ArrangeKeys::bringToFront());
    addCommand(arrange, QStringLiteral("Bring &Forward"), "bringForward", window, document)
        ->setShortcut(ArrangeKeys::bringForward());
    addCommand(arrange, QStringLiteral("Send &Backward"), "sendBackward", window, document)
        ->setShortcut(ArrangeKeys::sendBackward());
    addCommand(arrange, QStringLiteral("Send to Bac&k"), "sendToBack", window, document)
        ->setShortcut(ArrangeKeys::sendToBack());
    arrange->addSeparator();
    // One item: "Group" for several frames, "Ungroup" for one group.
    addCommand(arrange, QStringLiteral("Group"), "groupUnFrames", window, document)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The first string picks the list of entries, the second is the command they send. They are
    // equal here but need not be, as with the text box submenus further down.
    addEntries(arrange->addMenu(QStringLiteral("Co&mbine")), QStringLiteral("combineFrames"), "combineFrames", window,
               document);
    // The layers are the shown design item's, listed anew each time.
    QMenu *layers = arrange->addMenu(QStringLiteral("Move to La&yer"));
    // Connected before validateWhileOpen so that this slot runs first: the fresh layer items then
    // exist when the validation pass reaches them in the same opening.
    QObject::connect(arrange, &QMenu::aboutToShow, window, [layers, window, document] {
        // Deletes the old items, whose titles and tags may belong to another design item.
        layers->clear();
        const Document *shown = document();
        const DesignItem *item = shown ? shown->curDesignItem() : nullptr;
        const QStringList titles = item ? Tool::layerTitles(*item) : QStringList();
        // The tag is the title's position in the list, from 0, so the third layer sends
        // moveToLayer with tag 2. Without a document or design item the list is empty and so is
        // the submenu.
        for (qsizetype index = 0; index < titles.size(); ++index)
            addCommand(layers, titles.at(index), "moveToLayer", window, document, index);
    });
    arrange->addSeparator();
    addEntries(arrange->addMenu(QStringLiteral("R&otate")), QStringLiteral("setRotate"), "setRotate", window,
               document);
    addEntries(arrange->addMenu(QStringLiteral("Fli&p")), QStringLiteral("setFlip"), "setFlip", window, document);
    arrange->addSeparator();
    addCommand(arrange, QStringLiteral("&Center on Label"), "centerObj", window, document);
    addCommand(arrange, QStringLiteral("Center &Each on Label"), "centerObjects", window, document);
    addCommand(arrange, QStringLiteral("&Resize to Label"), "resizeObjToLabel", window, document);
    addCommand(arrange, QStringLiteral("Resize Eac&h to Label"), "resizeObjectsToLabel", window, document);
    arrange->addSeparator();
    addCommand(arrange, QStringLiteral("&Lock"), "lockObject", window, document)->setShortcut(ArrangeKeys::lock());
    addCommand(arrange, QStringLiteral("&Visible"), "visibleObject", window, document);
    addCommand(arrange, QStringLiteral("P&in"), "pinObject", window, document);
    arrange->addSeparator();
    addCommand(arrange, QStringLiteral("Copy to All Labels"), "replicateFramesToAllDI", window, document);
    addCommand(arrange, QStringLiteral("Copy to All Labels, Resized"), "replicateFramesToAllDIResize", window,
               document);
    arrange->addSeparator();
    QMenu *guides = arrange->addMenu(QStringLiteral("&Guides"));
    addCommand(guides, QStringLiteral("Lock Guide"), "lockGuide", window, document);
    addCommand(guides, QStringLiteral("Delete Guide"), "deleteGuide", window, document);
    guides->addSeparator();
    addCommand(guides, QStringLiteral("Move Guide to…"), "moveGuideTo", window, document);
    addCommand(guides, QStringLiteral("Move Guide by…"), "moveGuideBy", window, document);
    arrange->addSeparator();
    // Both submenus show the same entries with the same tags; only the command differs, and it
    // decides which kind of text box is asked for.
    for (const auto &[title, command] : {std::pair{QStringLiteral("Add &Text Box"), "addTextBox"},
                                         std::pair{QStringLiteral("Add C&ircle Text Box"), "addCircleTextBox"}})
        addEntries(arrange->addMenu(title), QStringLiteral("setFrameTextType"), command, window, document);
    arrange->addSeparator();
    addCommand(arrange, QStringLiteral("Text &Wraps Around Label"), "causeTextWrap", window, document);
    addCommand(arrange, QStringLiteral("Fit Backgrounds to Label"), "adjustBackgrounds", window, document);
    addCommand(arrange, QStringLiteral("Clear Backgrounds"), "clearBackgrounds", window, document);
    validateWhileOpen(arrange, window, document);
}

// Zoom In, Zoom Out and the levels in the submenu all send zoomMenu, and the tag alone tells them
// apart. The tags of the two steps must therefore differ from those of the levels.
void MainMenu::addViewMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document)
{
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    addCommand(view, QStringLiteral("&Preview Mode"), "previewMode", window, document);
    addCommand(view, QStringLiteral("Show Label &Margin"), "showLabelMargin", window, document);
    view->addSeparator();
    // Ctrl+= as well: on most keyboards "+" needs Shift.
    addCommand(view, QStringLiteral("Zoom &In"), "zoomMenu", window, document, Tool::kZoomInTag)
        ->setShortcuts(shortcuts(QKeySequence::ZoomIn,
                                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    addCommand(view, QStringLiteral("Zoom &Out"), "zoomMenu", window, document, Tool::kZoomOutTag)
        ->setShortcuts(shortcuts(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
    QMenu *zoom = view->addMenu(QStringLiteral("&Zoom"));
    // Must come before the loop below, which works on the actions the submenu already holds.
    addEntries(zoom, QStringLiteral("setZoom"), "zoomMenu", window, document);
    // The levels are one choice: the current one shows as a radio item.
    auto *levels = new QActionGroup(zoom);
    // Only the levels join the group. Zoom In and Zoom Out sit in the parent menu, so they do not
    // become checkable. The group is exclusive by default: checking one level unchecks the one
    // before.
    for (QAction *item : zoom->actions()) {
        if (item->isSeparator())
            continue;
        item->setCheckable(true);
        levels->addAction(item);
        // Reads back the tag that addCommand stored. Only the entry with tag 100 gets Ctrl+0; the
        // other levels have no shortcut.
        if (item->data().toLongLong() == 100)
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    }
    validateWhileOpen(view, window, document);
}
