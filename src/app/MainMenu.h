#pragma once

#include <QKeySequence>
#include <QList>

class ApplicationDelegate;
class MyWindow;

// The menus of a document window: the application's commands served by the
// delegate, undo and redo routed through the window, and help.
class MainMenu {
public:
    MainMenu() = delete;

    static void install(MyWindow *window, ApplicationDelegate *delegate);
    // The platform's Quit shortcuts, with Ctrl+Q whatever the key scheme.
    static QList<QKeySequence> quitShortcuts();
};
