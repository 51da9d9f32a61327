#include "MainMenu.h"

#include "AboutPanel.h"
#include "ApplicationDelegate.h"
#include "Document.h"
#include "DocumentController.h"
#include "MyWindow.h"
#include "UndoManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

void MainMenu::install(MyWindow *window, ApplicationDelegate *delegate, DocumentController *documents)
{
    QMenuBar *bar = window->menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    if (documents)
        addDocumentCommands(file, window, documents);
    // Quitting asks about every document with unsaved changes first.
    QAction *quit = file->addAction(QStringLiteral("&Quit"), qApp, [documents] {
        if (!documents || documents->closeAllDocuments())
            QCoreApplication::quit();
    });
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

void MainMenu::addDocumentCommands(QMenu *file, MyWindow *window, DocumentController *documents)
{
    QAction *newDocument = file->addAction(QStringLiteral("&New"), documents, [documents] {
        documents->newDocument();
    });
    newDocument->setShortcut(QKeySequence::New);
    QAction *open = file->addAction(QStringLiteral("&Open…"), documents, [documents, window] {
        documents->openDocumentWithDialog(window);
    });
    open->setShortcut(QKeySequence::Open);
    QMenu *recent = file->addMenu(QStringLiteral("Open &Recent"));
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, documents] { fillRecentMenu(recent, documents); });
    fillRecentMenu(recent, documents);
    file->addSeparator();

    // The commands reach the document the window shows.
    const auto document = [documents, window] { return documents->documentForWindow(window); };
    QAction *close = file->addAction(QStringLiteral("&Close"), window, [window] { window->close(); });
    close->setShortcut(QKeySequence::Close);
    QAction *save = file->addAction(QStringLiteral("&Save"), window, [document] {
        if (Document *shown = document())
            shown->saveDocument();
    });
    save->setShortcut(QKeySequence::Save);
    QAction *saveAs = file->addAction(QStringLiteral("Save &As…"), window, [document] {
        if (Document *shown = document())
            shown->saveDocumentAs();
    });
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *revert = file->addAction(QStringLiteral("Re&vert to Saved"), window, [document] {
        if (Document *shown = document())
            shown->revertDocumentToSaved();
    });
    QObject::connect(file, &QMenu::aboutToShow, window, [document, revert] {
        const Document *shown = document();
        revert->setEnabled(shown && !shown->fileName().isEmpty() && shown->isDocumentEdited());
    });
    file->addSeparator();
}

void MainMenu::fillRecentMenu(QMenu *recent, DocumentController *documents)
{
    recent->clear();
    const QStringList paths = documents->recentDocuments();
    for (const QString &path : paths) {
        QAction *entry = recent->addAction(QFileInfo(path).completeBaseName(), documents,
                                           [documents, path] { documents->openDocument(path); });
        entry->setToolTip(path);
    }
    recent->addSeparator();
    QAction *clear = recent->addAction(QStringLiteral("Clear Menu"), documents,
                                       [documents] { documents->clearRecentDocuments(); });
    clear->setEnabled(!paths.isEmpty());
}
