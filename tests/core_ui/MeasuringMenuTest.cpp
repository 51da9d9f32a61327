/*
 * Checks the measuring menu's titles, their order and the unit each reads back as, then triggers
 * every item.
 */
#include "Measuring.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

// The receiver knows the chosen unit only by the item's title, so every
// title must read back as its unit.
TEST(Measuring, ContextMenuItemsInOrderNameTheirUnitAndCallTheAction)
{
    QStringList chosen;
    std::unique_ptr<QMenu> menu(Measuring::createMenu([&](QAction *item) { chosen.append(item->text()); }));
    EXPECT_EQ(menu->title(), "Contextual Measuring Menu");

    const QList<QAction *> items = menu->actions();
    // These spellings are a contract with getUnit(), "Mellimeters" included.
    const QStringList titles = {"Inches", "Centimeters", "Mellimeters", "Points", "Picas"};
    const QList<qint32> codes = {Measuring::Inches, Measuring::Centimetres, Measuring::Millimetres,
                                 Measuring::Points, Measuring::Picas};
    // An ASSERT, because the loop indexes titles and codes by the item's position and must not run
    // past their ends.
    ASSERT_EQ(items.size(), titles.size());
    for (int index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(titles.at(index).toStdString());
        EXPECT_EQ(items.at(index)->text(), titles.at(index));
        EXPECT_TRUE(items.at(index)->shortcut().isEmpty());
        EXPECT_EQ(Measuring().getUnit(items.at(index)->text()), codes.at(index));
        items.at(index)->trigger();
    }
    // Each trigger reached the action once, in menu order.
    EXPECT_EQ(chosen, titles);
}
