// The units context menu of Measuring: the one part of it that needs widgets.

#include "Measuring.h"

#include <QAction>
#include <QMenu>

QMenu *Measuring::createMenu(MenuAction action, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Contextual Measuring Menu"), parent);
    for (const char *title : {"Inches", "Centimeters", "Mellimeters", "Points", "Picas"}) {
        QAction *item = menu->addAction(QString::fromLatin1(title));
        if (action)
            QObject::connect(item, &QAction::triggered, menu, [action, item] { action(item); });
    }
    return menu;
}
