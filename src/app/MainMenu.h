#pragma once

#include <QKeySequence>
#include <QList>

class ApplicationDelegate;
class DocumentController;
class MyWindow;
class QMenu;

// The menus of a document window: the application's commands served by the
// delegate, undo and redo routed through the window, and help.
class MainMenu {
public:
    MainMenu() = delete;

    // The menus of the window; with the program's documents, the File menu
    // also works on the document the window shows and lists the recent ones.
    static void install(MyWindow *window, ApplicationDelegate *delegate, DocumentController *documents = nullptr);
    // The platform's Quit shortcuts, with Ctrl+Q whatever the key scheme.
    static QList<QKeySequence> quitShortcuts();

private:
    static void addDocumentCommands(QMenu *file, MyWindow *window, DocumentController *documents);
    static void fillRecentMenu(QMenu *recent, DocumentController *documents);
};
