#include "MeasuringMenu.h"

#include <QAction>
#include <QMenu>

QMenu *MeasuringMenu::createMenu(Action action, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Contextual Measuring Menu"), parent);
    for (const char *title : {"Inches", "Centimeters", "Mellimeters", "Points", "Picas"}) {
        QAction *item = menu->addAction(QString::fromLatin1(title));
        if (action)
            QObject::connect(item, &QAction::triggered, menu, [action, item] { action(item); });
    }
    return menu;
}
