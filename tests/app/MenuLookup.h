#pragma once

// Finding a window's menus and their items by the titles a user reads
// (mnemonics included).
#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace MenuLookup {

// The window's menu of that title, or null.
inline QMenu *menuTitled(QMainWindow *window, const QString &title)
{
    for (QAction *action : window->menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// The item of that title in the menu or one of its submenus, or null.
inline QAction *itemInside(const QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            return action;
        if (QAction *inside = action->menu() ? itemInside(action->menu(), title) : nullptr)
            return inside;
    }
    return nullptr;
}

// The items and, after each submenu's item, the submenu's items.
inline QList<QAction *> allItems(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    for (QAction *action : actions) {
        items << action;
        if (action->menu())
            items << allItems(action->menu()->actions());
    }
    return items;
}

} // namespace MenuLookup
