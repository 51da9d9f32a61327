/*
 * Passes spin calls to a window that implements Target: the given one or, for null, the active
 * window, then the first visible top-level one that qualifies. The search runs anew on each call;
 * finding none does nothing, or answers false.
 */
#include "SpinAnimation.h"

#include <QApplication>
#include <QWidget>

SpinAnimation::Target *SpinAnimation::target(QWidget *window)
{
    // A given window that is no Target yields null, without trying others.
    if (window)
        return dynamic_cast<Target *>(window);
    if (auto *active = dynamic_cast<Target *>(QApplication::activeWindow()))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (!candidate->isVisible())
            continue;
        if (auto *found = dynamic_cast<Target *>(candidate))
            return found;
    }
    return nullptr;
}

void SpinAnimation::startSpin(QWidget *window)
{
    if (Target *found = target(window))
        found->startSpin();
}

void SpinAnimation::stopSpin(QWidget *window)
{
    if (Target *found = target(window))
        found->stopSpin();
}

void SpinAnimation::updateSpin(QWidget *window)
{
    if (Target *found = target(window))
        found->updateSpin();
}

bool SpinAnimation::isUpdateSpin(QWidget *window)
{
    Target *found = target(window);
    return found && found->isUpdateSpin();
}
