#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class ApplicationDelegate;
class Document;
class DocumentController;
class MyWindow;
class QAction;
class QMenu;
class QMenuBar;

// The menus of a document window: the application's commands served by the
// delegate, the document's editing commands, undo and redo routed through
// the window, and help.
//
// A document command is an action whose object name is the command and
// whose data is its tag; it reaches the document the window shows, which
// carries it out only when its validation allows. While a menu is open its
// items show that validation; otherwise they stay enabled, so that their
// shortcuts always reach the document and are validated there.
class MainMenu {
public:
    MainMenu() = delete;

    // The menus of the window; with the program's documents, the File menu
    // also works on the document the window shows and lists the recent
    // ones, and the editing menus reach that document.
    static void install(MyWindow *window, ApplicationDelegate *delegate, DocumentController *documents = nullptr);
    // The platform's Quit shortcuts, with Ctrl+Q whatever the key scheme.
    static QList<QKeySequence> quitShortcuts();
    // The platform's bindings of the key, with the wanted ones whatever the
    // key scheme (the first in front where the scheme lacks it).
    static QList<QKeySequence> shortcuts(QKeySequence::StandardKey key, const QList<QKeySequence> &wanted);

private:
    using DocumentOf = std::function<Document *()>;

    static void addDocumentCommands(QMenu *file, MyWindow *window, DocumentController *documents);
    static void fillRecentMenu(QMenu *recent, DocumentController *documents);
    static void addEditMenu(QMenuBar *bar, MyWindow *window, ApplicationDelegate *delegate, const DocumentOf &document);
    static void addArrangeMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document);
    static void addViewMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document);
    // The library maintenance commands, when the setting "DeveloperMenu" is on.
    static void addDeveloperMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document);
    // An item of the document's command, with its tag.
    static QAction *addCommand(QMenu *menu, const QString &title, const char *command, MyWindow *window,
                               const DocumentOf &document, qint64 tag = 0);
    // The items of one of the canvas tool's submenus, each sending the
    // command with the item's tag.
    static void addEntries(QMenu *menu, const QString &toolSubmenu, const char *command, MyWindow *window,
                           const DocumentOf &document);
    // The menu's document items follow the document's validation while it
    // is open, and are enabled again when it closes.
    static void validateWhileOpen(QMenu *menu, MyWindow *window, const DocumentOf &document);
};
