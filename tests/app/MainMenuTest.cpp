/*
 * Installs the program's menus on windows and checks them as a user meets them: titles, keys,
 * enabled and checked states, and what a triggered item does to the design. Items are found by
 * their exact titles, mnemonics included, and a menu is popped up before states that follow the
 * document are read. The disc fixture gives each test its own delegate, controller and new
 * document; the window setup has to be in place before the document is made, because that callback
 * puts the menus on the window. One test covers the about panel's two ways of drawing its edge.
 */
#include "MainMenu.h"

#include "DocumentFixture.h"
#include "MenuLookup.h"

#include "AboutPanel.h"
#include "ApplicationDelegate.h"
#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentController.h"
#include "MyBezierPath.h"
#include "MyWindow.h"
#include "Tool.h"
#include "workView.h"
#include "ZoomFactor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace MenuLookup;

TEST(MainMenu, AboutSitsInHelpAndQuitAnswersCtrlQ)
{
    MyWindow window;
    ApplicationDelegate delegate;
    MainMenu::install(&window, &delegate);
    QMenu *file = menuTitled(&window, QStringLiteral("&File"));
    QMenu *help = menuTitled(&window, QStringLiteral("&Help"));
    // Both menus must exist before going on, since itemInside() reads the menu it is given without
    // a null test.
    ASSERT_TRUE(file && help);

    const QString about = QStringLiteral("&About Tessaly Labels Pro");
    EXPECT_TRUE(itemInside(help, about));
    // The search also goes down into submenus, so null means that the item is nowhere under File.
    EXPECT_FALSE(itemInside(file, about));

    // The test platform's key scheme has no Quit binding of its own.
    QAction *quit = itemInside(file, QStringLiteral("&Quit"));
    ASSERT_TRUE(quit);
    // Tested by itself because the loop below checks nothing when the platform lists no Quit
    // binding; where it lists some, they must be kept beside Ctrl+Q.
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
    // Halfway across and two pixels down: close to the edge, yet far from the rounded corners, so
    // the plate has to be opaque here.
    const QPoint topMiddle(plain.width() / 2, 2);
    const QColor edge = picture.pixelColor(topMiddle);
    EXPECT_EQ(edge.alpha(), 255);
    // An unpainted black pixel would also have alpha 255; a lightness above 30 shows that the
    // plate was drawn.
    EXPECT_GT(edge.lightness(), 30) << edge.name().toStdString();
    EXPECT_TRUE(plain.mask().contains(topMiddle));
    EXPECT_TRUE(plain.mask().contains(plain.rect().center()));
    EXPECT_FALSE(plain.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(plain.mask().contains(QPoint(plain.width() - 1, plain.height() - 1)));

    // A compositing desktop gets the see-through margin and its shadow.
    AboutPanel composited(nullptr, true);
    EXPECT_TRUE(composited.testAttribute(Qt::WA_TranslucentBackground));
    // An empty mask means the window is not shaped: here the corners vanish through the alpha
    // channel instead, so the pixel at (1, 1) is fully transparent.
    EXPECT_TRUE(composited.mask().isEmpty());
    EXPECT_EQ(composited.grab().toImage().pixelColor(1, 1).alpha(), 0);
}

TEST(MainMenu, DocumentWindowsGetTheDocumentCommands)
{
    ApplicationDelegate delegate;
    DocumentController documents;
    // The callback refers to the delegate and the controller. The controller is declared last and
    // so destroyed first, while the delegate still exists.
    documents.setWindowSetup([&](Document &document) {
        MainMenu::install(document.documentWindow(), &delegate, &documents);
    });
    Document *document = documents.newDocument();
    MyWindow *window = document->documentWindow();
    ASSERT_TRUE(window);
    QMenu *file = menuTitled(window, QStringLiteral("&File"));
    ASSERT_TRUE(file);
    QStringList titles;
    for (QAction *action : file->actions())
        if (!action->isSeparator())
            titles << action->text();
    // The whole list is compared, so an added, missing or moved item fails; separators were left
    // out above, and a submenu counts by its own title.
    EXPECT_EQ(titles, (QStringList{"&New", "&Open…", "Open &Recent", "&Close", "&Save", "Save &As…",
                                   "Re&vert to Saved", "&Export…", "Save as &Template…", "&Print…", "&Quit"}));
    // value(0) gives an empty key sequence when the platform lists no binding for Save.
    EXPECT_EQ(itemInside(file, QStringLiteral("&Save"))->shortcut(), QKeySequence::keyBindings(QKeySequence::Save).value(0));

    // A new document's window, as the program first shows it.
    window->resize(900, 560);
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/program-window.png"));

    // New makes a second window with its own menus.
    itemInside(file, QStringLiteral("&New"))->trigger();
    ASSERT_EQ(documents.documents().size(), 2);
    // The [*] is Qt's placeholder for the modified mark, which windowTitle() returns as it was
    // set.
    EXPECT_EQ(documents.documents().last()->documentWindow()->windowTitle(), QStringLiteral("Untitled 2[*]"));
}

// A document window with its menus, showing a disc label in Step 2.
class MainMenuOnADisc : public ::testing::Test {
protected:
    void SetUp() override
    {
        documents.setWindowSetup(
            [this](Document &shown) { MainMenu::install(shown.documentWindow(), &delegate, &documents); });
        document = documents.newDocument();
        window = document->documentWindow();
        item = addDiscOnLayer1(*document);
        ASSERT_TRUE(item);
    }

    // Declared before the controller so that it outlives the documents whose menus were installed
    // with it. The pointers below are filled by SetUp and not deleted here.
    ApplicationDelegate delegate;
    DocumentController documents;
    Document *document = nullptr;
    MyWindow *window = nullptr;
    DesignItem *item = nullptr;
};

// The Arrange menu offers the canvas tool's commands on the shown document:
// grouping (one item, titled by what it does), the layers of the design
// item, rotation; enabled by the tool while the menu is open.
TEST_F(MainMenuOnADisc, ArrangeMenuCarriesTheCanvasToolCommands)
{
    // Two squares side by side, from x 40 to 90 and from 100 to 150: grouping takes the frame
    // count from 2 to 1, ungrouping back to 2.
    for (const QRectF &rect : {QRectF(40, 60, 50, 50), QRectF(100, 60, 50, 50)}) {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        item->addSelectedNewFrame(path.get(), BaseFrame::Rectangle, 0, DesignItem::kNoIndex);
    }
    item->selectAllSelectedLayerFrames();

    QMenu *arrange = menuTitled(window, QStringLiteral("&Arrange"));
    ASSERT_TRUE(arrange);
    // popup() returns at once where exec() would block the test, and opening the menu is what
    // brings its items up to date with the selection.
    const auto open = [&] {
        arrange->popup(window->mapToGlobal(QPoint(60, 20)));
        QApplication::processEvents();
    };
    open();
    const QImage picture = arrange->grab().toImage();
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/menu-arrange.png"));
    // The pointer is kept for the rest of the test, because the item will not be found under this
    // title once it reads "Ungroup".
    QAction *group = itemInside(arrange, QStringLiteral("Group"));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_EQ(group->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QMenu *layers = itemInside(arrange, QStringLiteral("Move to La&yer"))->menu();
    // One item for each layer, in the order of the layers array; index 1 is the layer the frames
    // were put on.
    ASSERT_EQ(layers->actions().size(), item->getLayersArray().size());
    // The selection's own layer is checked, not offered.
    EXPECT_TRUE(layers->actions().at(1)->isChecked());
    EXPECT_FALSE(layers->actions().at(1)->isEnabled());
    EXPECT_TRUE(layers->actions().at(2)->isEnabled());
    EXPECT_TRUE(itemInside(arrange, QStringLiteral("Difference"))->isEnabled());
    arrange->hide();
    group->trigger();
    ASSERT_EQ(item->getFramesArrayCount(), 1);

    open();
    EXPECT_EQ(group->text(), QStringLiteral("Ungroup"));
    QAction *quarter = itemInside(arrange, QStringLiteral("Rotate To 90°"));
    ASSERT_TRUE(quarter && quarter->isEnabled());
    arrange->hide();
    quarter->trigger();
    EXPECT_FLOAT_EQ(item->getFirstSelectedFrame()->getRotation(), 90.0f);
    group->trigger();
    EXPECT_EQ(item->getFramesArrayCount(), 2);

    // Outside Step 2 the tool's commands are not carried out.
    document->setStep(Document::kStepPrint);
    // Selected again so that the unchanged count comes from the step and not from an empty
    // selection.
    item->selectAllSelectedLayerFrames();
    group->trigger();
    EXPECT_EQ(item->getFramesArrayCount(), 2);
}

// The canvas's context menu shows, for each command the window's menus
// also carry, the keys those menus bind.
TEST_F(MainMenuOnADisc, CanvasMenuShowsTheKeysTheWindowBinds)
{
    auto *tool = dynamic_cast<Tool *>(document->deGetView()->tool());
    ASSERT_TRUE(tool);

    // Maps a command's name to its first key. Items without a name or a key are left out, so an
    // item of the canvas menu without a command, whose name reads as empty, finds no match below.
    QHash<QString, QKeySequence> bound;
    for (QAction *action : allItems(window->menuBar()->actions()))
        if (!action->objectName().isEmpty() && !action->shortcut().isEmpty())
            bound.insert(action->objectName(), action->shortcut());
    const std::unique_ptr<QMenu> menu(tool->buildContentMenu(QPointF(120, 120)));
    QStringList compared;
    for (QAction *action : allItems(menu->actions())) {
        const QString command = action->property(Tool::kCommandProperty).toString();
        if (!bound.contains(command))
            continue;
        EXPECT_EQ(action->shortcut(), bound.value(command)) << command.toStdString();
        compared << command;
    }
    // Without this list the test would pass even if no command of the canvas menu had matched one
    // of the window's.
    for (const char *command : {"bringToFront", "bringForward", "sendBackward", "sendToBack", "cut", "copy"})
        EXPECT_TRUE(compared.contains(QLatin1String(command))) << command;
}

// View > Zoom In answers Ctrl+= as well as Ctrl++; Zoom In and Zoom Out are
// plain commands, the zoom levels one choice shown as radio items.
TEST_F(MainMenuOnADisc, ZoomCommandsAndLevels)
{
    QMenu *view = menuTitled(window, QStringLiteral("&View"));
    ASSERT_TRUE(view);
    QAction *zoomIn = itemInside(view, QStringLiteral("Zoom &In"));
    QAction *zoomOut = itemInside(view, QStringLiteral("Zoom &Out"));
    ASSERT_TRUE(zoomIn && zoomOut);
    for (const char *key : {"Ctrl++", "Ctrl+="})
        EXPECT_TRUE(zoomIn->shortcuts().contains(QKeySequence(QString::fromLatin1(key)))) << key;
    EXPECT_TRUE(zoomOut->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+-"))));

    // Collected anew on each call, without the separators, so an index counts zoom levels only.
    const auto levels = [&] {
        QList<QAction *> found;
        for (QAction *action : itemInside(view, QStringLiteral("&Zoom"))->menu()->actions())
            if (!action->isSeparator())
                found.append(action);
        return found;
    };
    const auto showView = [&] {
        view->popup(window->mapToGlobal(QPoint(100, 20)));
        QApplication::processEvents();
        view->hide();
    };
    // The titles of all checked levels are joined: none gives an empty text, and two give a text
    // that equals neither title, so comparing with one title also proves that just one is checked.
    const auto checkedLevel = [&] {
        QString checked;
        for (QAction *level : levels())
            if (level->isChecked())
                checked += level->text();
        return checked;
    };
    // The zoom that fits the selection is no reason to check Zoom In.
    item->setZoom(1.0f, ZoomFactor::kFitSelection);
    showView();
    EXPECT_FALSE(zoomIn->isCheckable() || zoomIn->isChecked());
    EXPECT_FALSE(zoomOut->isCheckable() || zoomOut->isChecked());
    item->setZoom(1.0f, 0);
    showView();
    EXPECT_FALSE(zoomIn->isCheckable() || zoomOut->isCheckable());
    ASSERT_EQ(levels().size(), 9);
    QActionGroup *group = levels().first()->actionGroup();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isExclusive());
    for (QAction *level : levels())
        EXPECT_TRUE(level->actionGroup() == group && level->isCheckable()) << level->text().toStdString();
    EXPECT_EQ(checkedLevel(), QStringLiteral("Actual Size"));
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES")) {
        QMenu *zoom = itemInside(view, QStringLiteral("&Zoom"))->menu();
        // The submenu is popped up by itself here, so the signal that opening its parent would
        // send is sent by hand first.
        emit view->aboutToShow();
        zoom->popup(window->mapToGlobal(QPoint(100, 20)));
        QApplication::processEvents();
        zoom->grab().save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/menu-zoom.png"));
        zoom->hide();
        view->popup(window->mapToGlobal(QPoint(100, 20)));
        QApplication::processEvents();
        view->grab().save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/menu-view.png"));
        view->hide();
    }

    // Ctrl+= zooms in, one step.
    window->show();
    // Qt delivers shortcuts to the active window only, so the window has to be shown and activated
    // before the key is pressed.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    // The zoom was set to 1.0 above, so one step in gives 1.25.
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.25f);
    EXPECT_FALSE(zoomIn->isChecked());
    levels().at(1)->trigger(); // 50%
    // Opens the menu once more so that the check marks are current when they are read.
    showView();
    EXPECT_EQ(checkedLevel(), QStringLiteral("50%"));
}
