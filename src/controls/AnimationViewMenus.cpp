#include "AnimationViewMenus.h"

#include "AnimationView.h"

#include <QPointer>

namespace {
QList<QPointer<AnimationView>> &registry()
{
    static QList<QPointer<AnimationView>> views;
    return views;
}

void pruneMenus()
{
    registry().removeIf([](const QPointer<AnimationView> &view) { return view.isNull(); });
}
} // namespace

void AnimationViewMenus::addMenu(AnimationView *view)
{
    pruneMenus();
    if (!view || registry().contains(view))
        return;
    registry().append(view);
}

void AnimationViewMenus::closeMenus()
{
    pruneMenus();
    // A copy: closing one chooser may register or delete others.
    const QList<QPointer<AnimationView>> views = registry();
    for (const QPointer<AnimationView> &view : views)
        if (view && view->canAnimate())
            view->animate();
}

QList<AnimationView *> AnimationViewMenus::menus()
{
    pruneMenus();
    QList<AnimationView *> views;
    for (const QPointer<AnimationView> &view : std::as_const(registry()))
        views.append(view);
    return views;
}
