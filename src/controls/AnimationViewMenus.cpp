/*
 * Keeps one list of views for the whole program behind static functions. Each entry point first
 * drops the entries whose view has been destroyed, so the list needs no unregistering.
 */
#include "AnimationViewMenus.h"

#include "AnimationView.h"

#include <QPointer>

namespace {
QList<QPointer<AnimationView>> &menuRegistry()
{
    static QList<QPointer<AnimationView>> views;
    return views;
}

void pruneMenuRegistry()
{
    menuRegistry().removeIf([](const QPointer<AnimationView> &view) { return view.isNull(); });
}
} // namespace

void AnimationViewMenus::addMenu(AnimationView *view)
{
    pruneMenuRegistry();
    if (!view || menuRegistry().contains(view))
        return;
    menuRegistry().append(view);
}

void AnimationViewMenus::closeMenus()
{
    pruneMenuRegistry();
    // A copy: closing one chooser may register or delete others.
    const QList<QPointer<AnimationView>> views = menuRegistry();
    // The null check is repeated here because an earlier animate may have deleted a view that
    // comes later in the copy.
    for (const QPointer<AnimationView> &view : views)
        if (view && view->canAnimate())
            view->animate();
}

QList<AnimationView *> AnimationViewMenus::menus()
{
    pruneMenuRegistry();
    QList<AnimationView *> views;
    for (const QPointer<AnimationView> &view : std::as_const(menuRegistry()))
        views.append(view);
    return views;
}
