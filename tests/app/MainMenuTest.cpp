#include "MainMenu.h"

#include "AboutPanel.h"
#include "ApplicationDelegate.h"
#include "MyWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

QMenu *menuTitled(MyWindow &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QAction *actionTitled(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

} // namespace

TEST(MainMenu, AboutSitsInHelpAndQuitAnswersCtrlQ)
{
    MyWindow window;
    ApplicationDelegate delegate;
    MainMenu::install(&window, &delegate);
    QMenu *file = menuTitled(window, QStringLiteral("&File"));
    QMenu *help = menuTitled(window, QStringLiteral("&Help"));
    ASSERT_TRUE(file && help);

    const QString about = QStringLiteral("&About Tessaly Labels Pro");
    EXPECT_TRUE(actionTitled(help, about));
    EXPECT_FALSE(actionTitled(file, about));

    // The test platform's key scheme has no Quit binding of its own.
    QAction *quit = actionTitled(file, QStringLiteral("&Quit"));
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
    for (const QKeySequence &binding : QKeySequence::keyBindings(QKeySequence::Quit))
        EXPECT_TRUE(quit->shortcuts().contains(binding)) << binding.toString().toStdString();
}

TEST(AboutPanel, SeeThroughMarginOnlyWhereTheDesktopComposites)
{
    // The test platform composites nothing: the window is the plate alone,
    // drawn to its edge and shaped to its rounded corners.
    AboutPanel plain;
    EXPECT_FALSE(plain.hasTranslucentMargin());
    EXPECT_FALSE(plain.testAttribute(Qt::WA_TranslucentBackground));
    const QImage picture = plain.grab().toImage();
    const QPoint topMiddle(plain.width() / 2, 2);
    const QColor edge = picture.pixelColor(topMiddle);
    EXPECT_EQ(edge.alpha(), 255);
    EXPECT_GT(edge.lightness(), 30) << edge.name().toStdString();
    EXPECT_TRUE(plain.mask().contains(topMiddle));
    EXPECT_TRUE(plain.mask().contains(plain.rect().center()));
    EXPECT_FALSE(plain.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(plain.mask().contains(QPoint(plain.width() - 1, plain.height() - 1)));

    // A compositing desktop gets the see-through margin and its shadow.
    AboutPanel composited(nullptr, true);
    EXPECT_TRUE(composited.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(composited.mask().isEmpty());
    EXPECT_EQ(composited.grab().toImage().pixelColor(1, 1).alpha(), 0);
}
