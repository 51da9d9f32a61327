/*
 * Builds a window's menu bar in a fixed order and wires its items to the delegate, the document
 * controller or the window. File, Edit and Help are added in any case, the other menus only when a
 * controller is given. Document items hold a function, not a document pointer: it asks for the
 * window's document when an item runs or a menu opens, and it may return null. The window and
 * controller are captured as raw pointers, so they must stay alive as long as the items can be
 * used.
 */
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
        // Without a controller there is nothing to close and the program quits at once. With one,
        // a false result from closeAllDocuments leaves the program running.
        if (!documents || documents->closeAllDocuments())
            QCoreApplication::quit();
    });
    quit->setShortcuts(quitShortcuts());
    quit->setMenuRole(QAction::QuitRole);

    // Copied into each connection that uses it, so it keeps working after install returns.
    const DocumentOf document = [documents, window]() -> Document * {
        return documents ? documents->documentForWindow(window) : nullptr;
    };
    // Edit is built even without a controller, because undo and redo can work on the window alone.
    // Its document commands then find no document and are disabled while the menu is open.
    addEditMenu(bar, window, delegate, document);
    if (documents) {
        addArrangeMenu(bar, window, document);
        addViewMenu(bar, window, document);
        addDeveloperMenu(bar, window, document);
    }

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    QAction *guide = help->addAction(QStringLiteral("Tessaly Labels Pro Help"), delegate,
                                     &ApplicationDelegate::displayHelp);
    guide->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("Visit the Web Site"), delegate, &ApplicationDelegate::visitWebSite);
    help->addAction(QStringLiteral("Send Feedback"), delegate, &ApplicationDelegate::sendFeedback);
    // On Linux desktops the about command closes the Help menu.
    help->addSeparator();
    // A document window shows the panel through its document.
    QAction *about = help->addAction(QStringLiteral("&About Tessaly Labels Pro"), window, [document, window] {
        if (Document *shown = document())
            shown->runAbout(nullptr);
        else
            AboutPanel::runAbout(window);
    });
    // Help is not given to validateWhileOpen, so this name does not put the item under document
    // validation.
    about->setObjectName(QStringLiteral("runAbout"));
    about->setMenuRole(QAction::AboutRole);
}

QList<QKeySequence> MainMenu::quitShortcuts()
{
    return shortcuts(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
}

QList<QKeySequence> MainMenu::shortcuts(QKeySequence::StandardKey key, const QList<QKeySequence> &wanted)
{
    // Some platform themes' key schemes lack a binding: the wanted ones
    // always work. The first goes in front where the scheme lacks it (a menu
    // shows the first), the others after the scheme's own.
    QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    // For Redo, wanted as Ctrl+Shift+Z then Ctrl+Y: a scheme with only Ctrl+Y gets Ctrl+Shift+Z in
    // front and its own binding is not repeated; an empty scheme ends up with both in the wanted
    // order.
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (bindings.contains(wanted[i]))
            continue;
        if (i == 0)
            bindings.prepend(wanted[i]);
        else
            bindings.append(wanted[i]);
    }
    return bindings;
}

void MainMenu::addDocumentCommands(QMenu *file, MyWindow *window, DocumentController *documents)
{
    QAction *newDocument = file->addAction(QStringLiteral("&New"), documents, [documents] {
        documents->newDocument();
    });
    newDocument->setShortcuts(shortcuts(QKeySequence::New, {QKeySequence(Qt::CTRL | Qt::Key_N)}));
    QAction *open = file->addAction(QStringLiteral("&Open…"), documents, [documents, window] {
        documents->openDocumentWithDialog(window);
    });
    open->setShortcuts(shortcuts(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)}));
    QMenu *recent = file->addMenu(QStringLiteral("Open &Recent"));
    // Refilled at each opening, since the controller's list can change while the window lives.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, documents] { fillRecentMenu(recent, documents); });
    fillRecentMenu(recent, documents);
    file->addSeparator();

    // The commands reach the document the window shows.
    const DocumentOf document = [documents, window] { return documents->documentForWindow(window); };
    QAction *close = file->addAction(QStringLiteral("&Close"), window, [window] { window->close(); });
    close->setShortcuts(shortcuts(QKeySequence::Close, {QKeySequence(Qt::CTRL | Qt::Key_W)}));
    // Save, Save As and Revert call the document directly instead of going through runCommand.
    // Save and Revert still get object names, because validateWhileOpen picks its items by name;
    // Save As has none and stays enabled.
    QAction *save = file->addAction(QStringLiteral("&Save"), window, [document] {
        if (Document *shown = document())
            shown->saveDocument();
    });
    save->setObjectName(QStringLiteral("saveDocument"));
    save->setShortcuts(shortcuts(QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)}));
    QAction *saveAs = file->addAction(QStringLiteral("Save &As…"), window, [document] {
        if (Document *shown = document())
            shown->saveDocumentAs();
    });
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *revert = file->addAction(QStringLiteral("Re&vert to Saved"), window, [document] {
        if (Document *shown = document())
            shown->revertDocumentToSaved();
    });
    revert->setObjectName(QStringLiteral("revertDocumentToSaved"));
    file->addSeparator();
    addCommand(file, QStringLiteral("&Export…"), "saveAsPDF", window, document)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    addCommand(file, QStringLiteral("Save as &Template…"), "saveAsTemplate", window, document);
    file->addSeparator();
    addCommand(file, QStringLiteral("&Print…"), "printDocument", window, document)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Must be connected before the handler below: slots run in connection order, and that handler
    // narrows the result of this one. Quit is added to the menu later but has no object name, so
    // it is not validated.
    validateWhileOpen(file, window, document);
    QObject::connect(file, &QMenu::aboutToShow, window, [document, revert] {
        const Document *shown = document();
        // The enabled state is tested first because it is true here only if validation found a
        // document, which makes the dereferences after it valid. A document that was never saved,
        // or has no edits, leaves Revert disabled.
        revert->setEnabled(revert->isEnabled() && !shown->fileName().isEmpty() && shown->isDocumentEdited());
    });
    file->addSeparator();
}

void MainMenu::fillRecentMenu(QMenu *recent, DocumentController *documents)
{
    // Deletes the entries of the previous filling, which the menu owns, so they do not pile up.
    recent->clear();
    const QStringList paths = documents->recentDocuments();
    for (const QString &path : paths) {
        // The path is captured by value because the list is local to this call. The title drops
        // only the last suffix: "cover.v2.qvxdvd" shows as "cover.v2".
        QAction *entry = recent->addAction(QFileInfo(path).completeBaseName(), documents,
                                           [documents, path] { documents->openDocument(path); });
        entry->setToolTip(path);
    }
    recent->addSeparator();
    QAction *clear = recent->addAction(QStringLiteral("Clear Menu"), documents,
                                       [documents] { documents->clearRecentDocuments(); });
    clear->setEnabled(!paths.isEmpty());
}
