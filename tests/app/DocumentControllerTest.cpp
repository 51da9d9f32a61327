// The program's documents as the File menu and the command line reach them:
// each package in one window with one set of menus, and the recent
// documents following every open and save.
#include "DocumentFixture.h"

#include "ApplicationDelegate.h"
#include "DocumentController.h"
#include "MainMenu.h"
#include "MenuLookup.h"
#include "MyWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class DocumentControllerTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        controller.setWindowSetup(
            [this](Document &document) { MainMenu::install(document.documentWindow(), &delegate, &controller); });
        controller.clearRecentDocuments();
    }

    // Chooses the document's item in File > Open Recent.
    void openRecent(MyWindow *window, const QString &package)
    {
        QAction *recentItem = MenuLookup::itemInside(MenuLookup::menuTitled(window, QStringLiteral("&File")),
                                                     QStringLiteral("Open &Recent"));
        QMenu *recent = recentItem ? recentItem->menu() : nullptr;
        ASSERT_TRUE(recent);
        emit recent->aboutToShow();
        for (QAction *item : recent->actions())
            if (item->toolTip() == package)
                return item->trigger();
        ADD_FAILURE() << "not in Open Recent: " << package.toStdString();
    }

    ApplicationDelegate delegate;
    DocumentController controller;
};

TEST_F(DocumentControllerTest, OpeningAnOpenDocumentBringsItsWindowForwardWithItsMenusOnce)
{
    const QString package = savedPackage(QStringLiteral("Once.qvxdvd"));
    ASSERT_FALSE(package.isEmpty());
    Document *document = controller.openDocument(package);
    ASSERT_TRUE(document);
    MyWindow *window = document->documentWindow();
    const qsizetype menus = window->menuBar()->actions().size();

    // Again from the command line, the Open dialog and Open Recent.
    EXPECT_TRUE(controller.openDocuments({package + QStringLiteral("/")}));
    prompts.openPaths = {package};
    controller.openDocumentWithDialog(nullptr);
    openRecent(window, package);
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(window->menuBar()->actions().size(), menus);

    // Each shortcut of the menus belongs to one command, and works.
    QStringList taken;
    for (QAction *menu : window->menuBar()->actions())
        for (QAction *action : menu->menu()->findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                taken.append(key.toString());
    EXPECT_EQ(QSet<QString>(taken.begin(), taken.end()).size(), taken.size()) << taken.join(' ').toStdString();
    QtMessageCapture messages;
    window->show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(controller.documents().size(), 2);
    EXPECT_FALSE(messages.contains(QStringLiteral("Ambiguous"))) << messages.messages().join(' ').toStdString();
}

TEST_F(DocumentControllerTest, EveryOpenAndSaveMakesTheDocumentTheNewestRecentOne)
{
    const QString a = savedPackage(QStringLiteral("A.qvxdvd"));
    const QString b = savedPackage(QStringLiteral("B.qvxdvd"));
    const QString c = savedPackage(QStringLiteral("C.qvxdvd"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty());

    // The command line, the Open dialog.
    ASSERT_TRUE(controller.openDocuments({a}));
    EXPECT_EQ(controller.recentDocuments(), QStringList{a});
    prompts.openPaths = {b};
    controller.openDocumentWithDialog(nullptr);
    EXPECT_EQ(controller.recentDocuments(), (QStringList{b, a}));
    Document *first = controller.documentForPath(a);
    ASSERT_TRUE(first);

    // A save under the same name.
    first->updateChangeCount(PlatformDocument::ChangeDone);
    ASSERT_TRUE(first->saveDocument());
    EXPECT_EQ(controller.recentDocuments(), (QStringList{a, b}));

    // Saving the newest one again (autosaves do, every few minutes) leaves
    // the stored list alone.
    QSignalSpy rewrites(&controller, &DocumentController::recentDocumentsChanged);
    first->updateChangeCount(PlatformDocument::ChangeDone);
    ASSERT_TRUE(first->saveDocument());
    EXPECT_EQ(rewrites.count(), 0);
    EXPECT_EQ(controller.recentDocuments(), (QStringList{a, b}));

    // Open Recent, for a document no longer open.
    Document *second = controller.documentForPath(b);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openRecent(first->documentWindow(), b);
    EXPECT_TRUE(controller.documentForPath(b));
    EXPECT_EQ(controller.recentDocuments(), (QStringList{b, a}));

    // A listed document that no longer opens leaves the list; the others stay.
    ASSERT_TRUE(controller.openDocument(c));
    controller.documentForPath(c)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QDir(c).removeRecursively());
    openRecent(first->documentWindow(), c);
    EXPECT_EQ(prompts.alerts.size(), 1);
    EXPECT_EQ(controller.recentDocuments(), (QStringList{b, a}));
}

} // namespace
