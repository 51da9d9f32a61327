/*
 * Exercises document windows as a user meets them: titles and change marks, closing, quitting,
 * reverting, opening, and the painting of the canvas. A DocumentController makes or opens the
 * documents, and the fixture's prompts stand in for the user: answer is the button pressed in an
 * alert, savePath and openPaths are what the file dialogs return, and alerts collects what was
 * shown. These settings stay in force until changed, so each test sets them just before the step
 * that asks. The open dialog is run for real, driven by a timer.
 */
#include "DocumentFixture.h"

#include "DocumentController.h"
#include "MyWindow.h"
#include "PaintCounter.h"
#include "PackageOpenDialog.h"
#include "UndoManager.h"
#include "workView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

using DocumentWindow = DocumentTest;

TEST_F(DocumentWindow, TitleNamesTheFileOrTheNextFreeUntitledNumberAndMarksChanges)
{
    DocumentController controller;
    Document *first = controller.newDocument();
    Document *second = controller.newDocument();
    MyWindow *window = first->documentWindow();
    ASSERT_TRUE(window);
    // Qt shows the [*] as the mark of a changed window only while the window is flagged as
    // modified, so the stored title keeps it either way.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*]"));
    EXPECT_EQ(second->documentWindow()->windowTitle(), QStringLiteral("Untitled 2[*]"));
    EXPECT_GE(window->width(), 1);
    EXPECT_EQ(window->minimumSize(), MyWindow::startWindowSize(window));

    // The undo manager drives the change count: a step marks the window,
    // undoing it clears the mark again, redoing brings it back.
    UndoManager *undo = first->undoManager();
    undo->setGroupsByEvent(false);
    int value = 0;
    // The action registers its own counterpart while it is being undone, which makes that
    // counterpart the redo step. Without it, redo below would have nothing to run and the mark
    // would not return.
    undo->registerUndoWithTarget(first, [&] { value = 0; undo->registerUndoWithTarget(first, [&] { value = 1; }); });
    EXPECT_TRUE(window->isWindowModified());
    undo->undo();
    EXPECT_FALSE(window->isWindowModified());
    undo->redo();
    EXPECT_TRUE(window->isWindowModified());

    // Saved, it shows its file's name and no mark.
    fill(*first);
    // Given without an extension; the recent documents below list it with .qvxdvd added.
    prompts.savePath = path(QStringLiteral("Summer mix"));
    ASSERT_TRUE(first->saveDocument());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Summer mix[*]"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(controller.recentDocuments().value(0), path(QStringLiteral("Summer mix.qvxdvd")));

    // A third untitled document takes the number the first one gave up.
    EXPECT_EQ(controller.newDocument()->displayName(), QStringLiteral("Untitled"));

    window->resize(900, 560);
    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(picture.save(path(QStringLiteral("window.png"))));
    // The picture goes to the test's own folder; with the variable set, a copy is also kept in the
    // folder it names.
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/document-window.png"));
}

TEST_F(DocumentWindow, ClosingAChangedDocumentAsksSaveDontSaveOrCancel)
{
    DocumentController controller;
    Document *document = controller.newDocument();
    fill(*document);
    // Marks the document as edited, without which closing would not ask.
    document->updateChangeCount(PlatformDocument::ChangeDone);
    MyWindow *window = document->documentWindow();

    prompts.answer = 3; // Cancel
    // close() returns false when the window refuses to close, so its result tells whether the
    // cancel got through.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_EQ(prompts.alerts[0].message,
              QStringLiteral("Do you want to save the changes made to the document “Untitled”?"));
    EXPECT_FALSE(document->isClosed());

    prompts.answer = 1; // Save, then cancel the save dialog: still open
    // An empty path stands for a cancelled save dialog. With nothing saved, the close has to be
    // given up too, or the changes would be lost.
    prompts.savePath.clear();
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(document->isClosed());

    prompts.answer = 2; // Don't Save
    // Closing may delete the document. The guarded pointer then turns null, so the check below
    // holds whether the document is gone or only marked closed.
    const QPointer<Document> watched(document);
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
    EXPECT_TRUE(!watched || watched->isClosed());
    EXPECT_TRUE(controller.documents().isEmpty());
}

TEST_F(DocumentWindow, QuitAsksForEveryChangedDocumentAndStopsAtCancel)
{
    DocumentController controller;
    Document *clean = controller.newDocument();
    Document *changed = controller.newDocument();
    Document *other = controller.newDocument();
    changed->updateChangeCount(PlatformDocument::ChangeDone);
    other->updateChangeCount(PlatformDocument::ChangeDone);

    prompts.answer = 3;
    EXPECT_FALSE(controller.closeAllDocuments());
    // One alert, though two documents have changes: the cancel ended the round before the other
    // was asked about. The unchanged one had closed without a question.
    EXPECT_EQ(prompts.alerts.size(), 1);
    EXPECT_TRUE(clean->isClosed());
    EXPECT_FALSE(changed->isClosed());

    prompts.answer = 2;
    EXPECT_TRUE(controller.closeAllDocuments());
    // The list was not cleared: one alert from the cancelled round and two from this one.
    EXPECT_EQ(prompts.alerts.size(), 3);
    EXPECT_TRUE(changed->isClosed() && other->isClosed());
}

TEST_F(DocumentWindow, RevertReadsTheSavedPackageAndShowsTheEditor)
{
    DocumentController controller;
    Document *document = controller.newDocument();
    fill(*document);
    prompts.savePath = path(QStringLiteral("Revert"));
    ASSERT_TRUE(document->saveDocument());
    // Taken right after saving, so it matches what the package holds.
    const PlistDictionary saved = topOf(*document);
    DocElement *content = document->curDocElement();
    content->removeDesignItem(content->getDesignItemByIndex(0));
    document->updateChangeCount(PlatformDocument::ChangeDone);

    // The buttons differ from those of the closing alert, where 2 means not to save.
    prompts.answer = 2; // Cancel
    EXPECT_FALSE(document->revertDocumentToSaved());
    EXPECT_NE(topOf(*document), saved);
    prompts.answer = 1;
    EXPECT_TRUE(document->revertDocumentToSaved());
    EXPECT_EQ(topOf(*document), saved);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_EQ(document->step(), Document::kStepEditor);
}

// What only changes the view of an opened document keeps its undo step but
// changes the document only where the package stores it: a frame selection
// is not stored, a zoom is.
TEST_F(DocumentWindow, OnlyWhatThePackageStoresMarksTheDocumentChanged)
{
    const QString package = savedPackage(QStringLiteral("Looked at.qvxdvd"));
    ASSERT_FALSE(package.isEmpty());
    DocumentController controller;
    Document *document = controller.openDocument(package);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->step(), Document::kStepEditor);
    DesignItem *item = document->curDesignItem();
    workView *canvas = document->deGetView();
    ASSERT_TRUE(item && canvas);
    UndoManager *undo = document->undoManager();
    const BaseFrame::Ptr frame = item->getFramesArray().value(0);
    ASSERT_TRUE(frame);
    // Takes a point in design coordinates and sends the canvas a press and a release there. The
    // release reports no button as held, since the held buttons are those left after the event.
    const auto click = [&](const QPointF &design) {
        const QPointF at = canvas->widgetPoint(design);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }
        QApplication::processEvents();
    };

    // look performs one action; selected is the number of selected frames and changed the edited
    // state expected after it.
    struct Case {
        const char *name;
        std::function<void()> look;
        qint64 selected;
        bool changed;
    };
    // The cases form one sequence on one document, each starting where the last ended, so their
    // order matters. The selection goes 1, 0, 1, 0 while the document stays unchanged; the zoom
    // marks it changed, and undoing the zoom clears that again.
    const QList<Case> cases = {
        {"a frame clicked", [&] { click(frame->getFrameBounds().center()); }, 1, false},
        {"the selection undone", [&] { undo->undo(); }, 0, false},
        {"the selection redone", [&] { undo->redo(); }, 1, false},
        {"let go by Escape",
         [&] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(canvas, &escape);
             QApplication::processEvents();
         },
         0, false},
        {"zoomed", [&] { item->setZoom(2.0f, 0); QApplication::processEvents(); }, 0, true},
        {"the zoom undone", [&] { undo->undo(); }, 0, false},
    };
    for (const Case &c : cases) {
        c.look();
        EXPECT_EQ(item->getCountSelectedFrames(), c.selected) << c.name;
        EXPECT_EQ(document->isDocumentEdited(), c.changed) << c.name;
        // Even the actions that leave the document unchanged must have left a step to undo or
        // redo.
        EXPECT_TRUE(undo->canUndo() || undo->canRedo()) << c.name;
    }
    EXPECT_TRUE(undo->canRedo());
    // Looking around must not lead to a question on closing: canClose agrees and no alert has
    // appeared.
    EXPECT_TRUE(document->canClose());
    EXPECT_TRUE(prompts.alerts.isEmpty());
}

TEST_F(DocumentWindow, OpeningAnOpenPackageShowsItsWindowAgain)
{
    const QString package = savedPackage(QStringLiteral("Once.qvxdvd"));
    ASSERT_FALSE(package.isEmpty());
    DocumentController controller;
    prompts.openPaths = {package};
    controller.openDocumentWithDialog(nullptr);
    ASSERT_EQ(controller.documents().size(), 1);
    // The trailing slash spells the same package differently, and it must still be recognised as
    // the open one.
    EXPECT_EQ(controller.openDocument(package + QStringLiteral("/")), controller.documents().first());
    EXPECT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(controller.documents().first()->step(), Document::kStepEditor);
}

// An opened document's canvas is painted once as the program starts: the
// set-up the program runs once more when it has finished starting leaves
// the views shown as they are.
TEST_F(DocumentWindow, AnOpenedDocumentsCanvasIsPaintedOnceAsTheProgramStarts)
{
    const QString package = savedPackage(QStringLiteral("Paints.qvxdvd"));
    ASSERT_FALSE(package.isEmpty());
    DocumentController controller;
    Document *document = controller.openDocument(package);
    ASSERT_TRUE(document && document->deGetView());
    PaintCounter paints(document->deGetView());
    // Queued, so the set-up runs from the event loop after opening has finished, as it does when
    // the program starts.
    QMetaObject::invokeMethod(document, &Document::initAfterApplicationLoad, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    // The first paint comes when the platform delivers it, so this waits for it, for ten seconds
    // at most.
    while (paints.paints == 0 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Stopping at the first paint would miss a second one; another 300 ms of events give it time
    // to appear.
    clock.restart();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(paints.paints, 1);
}

TEST_F(DocumentWindow, OpenDialogTakesAPackageWithoutGoingIntoIt)
{
    const QString package = savedPackage(QStringLiteral("Chosen.qvxdvd"));
    ASSERT_FALSE(package.isEmpty());
    QDir().mkpath(path(QStringLiteral("Plain folder")));

    PackageOpenDialog dialog;
    dialog.setDirectory(folder);
    EXPECT_TRUE(PackageOpenDialog::isPackage(package));
    EXPECT_FALSE(PackageOpenDialog::isPackage(path(QStringLiteral("Plain folder"))));
    // Entering the package, as a double click does, takes it instead.
    QTimer::singleShot(0, &dialog, [&] { dialog.setDirectory(package); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPackages(), QStringList{package});
    // The dialog must stay in the parent folder. Both paths are cleaned first, so that only a
    // different place counts as a difference.
    EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), QDir::cleanPath(folder));

    PackageOpenDialog second;
    second.setDirectory(folder);
    second.selectFile(QStringLiteral("Chosen.qvxdvd"));
    // The other way to choose: the package is selected by name and the dialog accepted, with the
    // same result.
    QTimer::singleShot(0, &second, [&] { second.accept(); });
    ASSERT_EQ(second.exec(), QDialog::Accepted);
    EXPECT_EQ(second.chosenPackages(), QStringList{package});
    const QImage picture = second.grab().toImage();
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/open-dialog.png"));
}

} // namespace
