#include "MainMenu.h"

#include "AboutPanel.h"
#include "ApplicationDelegate.h"
#include "MyWindow.h"
#include "UndoManager.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

void MainMenu::install(MyWindow *window, ApplicationDelegate *delegate)
{
    QMenuBar *bar = window->menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QAction *quit = file->addAction(QStringLiteral("&Quit"), qApp, &QCoreApplication::quit);
    quit->setShortcuts(quitShortcuts());
    quit->setMenuRole(QAction::QuitRole);

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    QAction *undo = edit->addAction(QStringLiteral("Undo"), window, &MyWindow::undo);
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = edit->addAction(QStringLiteral("Redo"), window, &MyWindow::redo);
    redo->setShortcut(QKeySequence::Redo);
    edit->addSeparator();
    QAction *preferences = edit->addAction(QStringLiteral("&Preferences…"), delegate, &ApplicationDelegate::preference);
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    // The titles name the step, as the undo manager words them.
    QObject::connect(edit, &QMenu::aboutToShow, window, [window, undo, redo] {
        UndoManager *manager = window->undoManager();
        undo->setEnabled(manager && manager->canUndo());
        redo->setEnabled(manager && manager->canRedo());
        undo->setText(manager ? manager->undoMenuItemTitle() : QStringLiteral("Undo"));
        redo->setText(manager ? manager->redoMenuItemTitle() : QStringLiteral("Redo"));
    });

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    QAction *guide = help->addAction(QStringLiteral("Tessaly Labels Pro Help"), delegate,
                                     &ApplicationDelegate::displayHelp);
    guide->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("Visit the Web Site"), delegate, &ApplicationDelegate::visitWebSite);
    help->addAction(QStringLiteral("Send Feedback"), delegate, &ApplicationDelegate::sendFeedback);
    // On Linux desktops the about command closes the Help menu.
    help->addSeparator();
    QAction *about =
        help->addAction(QStringLiteral("&About Tessaly Labels Pro"), window, [] { AboutPanel::runAbout(); });
    about->setMenuRole(QAction::AboutRole);
}

QList<QKeySequence> MainMenu::quitShortcuts()
{
    // Some platform themes' key schemes have no Quit binding: Ctrl+Q always works.
    QList<QKeySequence> shortcuts = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!shortcuts.contains(ctrlQ))
        shortcuts.append(ctrlQ);
    return shortcuts;
}
