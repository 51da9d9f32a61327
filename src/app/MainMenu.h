#pragma once

class ApplicationDelegate;
class MyWindow;

// The menus of a document window: the application's commands served by the
// delegate, undo and redo routed through the window, and help.
class MainMenu {
public:
    MainMenu() = delete;

    static void install(MyWindow *window, ApplicationDelegate *delegate);
};
