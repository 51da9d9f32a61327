#pragma once

#include <QList>

class AnimationView;

// The drop-down choosers of every window, in the order they were
// registered, so that a click anywhere outside an open chooser closes it.
// Views are held weakly: a chooser that went away with its window drops out.
class AnimationViewMenus {
public:
    AnimationViewMenus() = delete;

    // Appends the view unless it is already registered.
    static void addMenu(AnimationView *view);
    // Slides closed every registered view that is open and not sliding, in
    // registration order.
    static void closeMenus();
    // The registered views that still exist.
    static QList<AnimationView *> menus();
};
