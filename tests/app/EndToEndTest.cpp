// The program as a user drives it: the real document window with its menus,
// offscreen.
#include "ApplicationDelegate.h"
#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentController.h"
#include "DocumentFixture.h"
#include "DocumentLayout.h"
#include "DocumentPrompts.h"
#include "MainMenu.h"
#include "MenuLookup.h"
#include "MyBezierPath.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "StepButton.h"
#include "TestSupport.h"
#include "Tool.h"
#include "workView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace MenuLookup;

namespace {

// Handling one event often posts others, such as layout and repaint requests, so a single pass may
// leave work behind.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

// Opens the menu as a click on its title would, keeps a picture of it when
// asked, and chooses the item.
void choose(MyWindow *window, const QString &menuTitle, const QString &itemTitle, const QString &picture = {})
{
    // A failed ASSERT in a helper ends only the helper: the test goes on, with the failure
    // recorded.
    QMenu *menu = menuTitled(window, menuTitle);
    ASSERT_TRUE(menu) << menuTitle.toStdString();
    // popup returns at once, unlike exec, and still announces that the menu is about to show.
    // Items that are brought up to date at that moment are therefore looked up afterwards.
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    settle();
    QAction *item = itemInside(menu, itemTitle);
    ASSERT_TRUE(item) << itemTitle.toStdString();
    if (!picture.isEmpty())
        menu->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + picture);
    // Checked separately because triggering a disabled action does nothing, and the failure would
    // otherwise surface only later.
    EXPECT_TRUE(item->isEnabled()) << itemTitle.toStdString();
    menu->hide();
    item->trigger();
    settle();
}

// The frames of a design item as the user sees them: kind and place.
QStringList design(const DesignItem &item)
{
    // One line per frame, in the item's order, so a changed stacking order also shows as a
    // difference. Coordinates keep one decimal, which hides rounding from writing and reading the
    // file. The text is filled in last, so a percent sign followed by a digit in it is not taken
    // for a placeholder.
    QStringList frames;
    for (const BaseFrame::Ptr &frame : item.getFramesArray()) {
        const QRectF bounds = frame->getFramePathTransformed(false)->bounds();
        frames << QStringLiteral("%1 %2,%3 %4x%5 %6")
                      .arg(frame->getFrameType())
                      .arg(bounds.x(), 0, 'f', 1)
                      .arg(bounds.y(), 0, 'f', 1)
                      .arg(bounds.width(), 0, 'f', 1)
                      .arg(bounds.height(), 0, 'f', 1)
                      .arg(frame->getTextString().value_or(QString()));
    }
    return frames;
}

// Sends mouse events straight to the canvas, with positions given in the design's coordinates. It
// does not own the canvas, which has to outlive it.
class Mouse {
public:
    explicit Mouse(workView *canvas)
        : m_canvas(canvas)
    {
    }
    void drag(const QPointF &from, const QPointF &to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four moves cover the way evenly: a drag of 80 points reports 20, 40, 60 and 80. With
        // equal ends the pointer stays in place and the drag amounts to a click.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        settle();
    }

private:
    void send(QEvent::Type type, const QPointF &design, Qt::MouseButtons held)
    {
        const QPointF local = m_canvas->widgetPoint(design);
        // Follows Qt's convention: a move names no button of its own but lists the held ones,
        // while a release names the left button and lists none as held.
        QMouseEvent event(type, local, m_canvas->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(m_canvas, &event);
    }
    workView *m_canvas;
};

// Chooses a tool by notification rather than through the palette. The document's content goes
// along with it, which matters because two documents are open in this test.
void pickTool(Document *document, qint64 kind)
{
    NotificationCenter::defaultCenter().postNotificationName(Tool::kFrameToolChanged, kind,
                                                            document->curDocElement());
}

TEST(EndToEnd, DrawEditSaveAndOpenAgainShowsTheSameDesign)
{
    const QString folder = TestSupport::makeTempDir();
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    const QString package = QDir(folder).filePath(QStringLiteral("Party.qvxdvd"));
    DocumentPrompts &prompts = DocumentPrompts::current();
    // Both prompts answer at once with the same package, so saving and opening need no dialog that
    // would wait for a user.
    prompts.savePath = [&](QWidget *, const QString &) { return package; };
    prompts.openPaths = [&](QWidget *) { return QStringList{package}; };

    ApplicationDelegate delegate;
    DocumentController documents;
    documents.setWindowSetup(
        [&](Document &document) { MainMenu::install(document.documentWindow(), &delegate, &documents); });
    // Stays open throughout, so that a window with a File menu remains for opening the package
    // after the drawn document is closed.
    Document *first = documents.newDocument();
    ASSERT_TRUE(first);

    // File > New.
    choose(first->documentWindow(), QStringLiteral("&File"), QStringLiteral("&New"), QStringLiteral("menu-file.png"));
    ASSERT_EQ(documents.documents().size(), 2);
    Document *document = documents.documents().last();
    MyWindow *window = document->documentWindow();
    // A larger minimum size would override the resize. The reopened window gets the same
    // treatment, since the two canvas pictures must have equal sizes.
    window->setMinimumSize(0, 0);
    window->resize(1100, 720);
    window->show();
    QApplication::setActiveWindow(window);
    settle();

    // The template choice of Step 1 is the library's; a disc label stands
    // for it. Then the Step 2 button.
    DesignItem *item = addDiscOnLayer1(*document, false);
    ASSERT_TRUE(item);
    // The disc was added directly to the document, not through the window, so the step buttons are
    // refreshed by hand before the second one is expected to be enabled.
    document->updateStep123Buttons();
    ASSERT_TRUE(document->windowLayout()->step2Button->isEnabled());
    document->windowLayout()->step2Button->click();
    settle();
    ASSERT_EQ(document->step(), Document::kStepEditor);
    workView *canvas = document->deGetView();
    ASSERT_TRUE(canvas && canvas->isVisible());
    choose(window, QStringLiteral("&View"), QStringLiteral("Fit Page"));

    // A rectangle and an oval drawn with the mouse.
    Mouse mouse(canvas);
    // The shapes are placed around the label's centre without overlapping: the rectangle is 80 ×
    // 60 on the upper left, the oval 80 × 50 on the lower right. Later clicks can thus hit one
    // shape or none.
    const QPointF centre = item->getDesignElement()->getFrameT().center();
    pickTool(document, Tool::kRectangle);
    mouse.drag(centre + QPointF(-110, -100), centre + QPointF(-30, -40));
    pickTool(document, Tool::kOval);
    mouse.drag(centre + QPointF(30, 40), centre + QPointF(110, 90));
    ASSERT_EQ(item->getFramesArrayCount(), 2);

    // A text box from its command: Arrange > Add Text Box > Main Title.
    QMenu *arrange = menuTitled(window, QStringLiteral("&Arrange"));
    ASSERT_TRUE(arrange);
    arrange->popup(window->mapToGlobal(QPoint(80, 20)));
    settle();
    arrange->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/menu-arrange.png"));
    arrange->hide();
    QMenu *textBox = itemInside(arrange, QStringLiteral("Add &Text Box"))->menu();
    textBox->popup(window->mapToGlobal(QPoint(80, 20)));
    settle();
    itemInside(textBox, QStringLiteral("Main Title"))->trigger();
    textBox->hide();
    settle();
    ASSERT_EQ(item->getFramesArrayCount(), 3);
    // New frames go to the end of the list: the rectangle is 0, the oval 1 and this box 2. A fresh
    // box shows the name of its text type.
    const BaseFrame::Ptr box = item->getFrame(2);
    EXPECT_EQ(box->getTextString().value_or(QString()), box->getTextTypeName());

    // Moving the oval with the arrow keys: a click selects it (and gives
    // the canvas the keyboard), Shift+Right moves it 10 points, Down 1.
    const BaseFrame::Ptr oval = item->getFrame(1);
    const QRectF ovalStart = oval->getFramePathTransformed(false)->bounds();
    const QPointF grip = ovalStart.center();
    QApplication::setActiveWindow(window);
    // A drag without distance, thus a click. It has to leave the oval where it was, because the
    // first arrow key is measured from ovalStart.
    mouse.drag(grip, grip);
    ASSERT_EQ(item->getFirstSelectedFrame(), oval);
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    // The two keys move along different axes by different amounts, so each check also proves that
    // the other coordinate stayed put.
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    settle();
    const QRectF ovalBefore = oval->getFramePathTransformed(false)->bounds();
    EXPECT_NEAR(ovalBefore.x() - ovalStart.x(), 10, 1e-3);
    EXPECT_NEAR(ovalBefore.y() - ovalStart.y(), 0, 1e-3);
    QTest::keyClick(canvas, Qt::Key_Down);
    settle();
    const QRectF ovalMoved = oval->getFramePathTransformed(false)->bounds();
    EXPECT_NEAR(ovalMoved.x() - ovalBefore.x(), 0, 1e-3);
    EXPECT_NEAR(ovalMoved.y() - ovalBefore.y(), 1, 1e-3);

    // Undo and Redo through the Edit menu, named by the step.
    QMenu *edit = menuTitled(window, QStringLiteral("&Edit"));
    edit->popup(window->mapToGlobal(QPoint(40, 20)));
    settle();
    edit->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/menu-edit.png"));
    // Taken by position, because the titles change with the step they name: Undo comes first, Redo
    // second.
    QAction *undo = edit->actions().value(0);
    EXPECT_TRUE(undo->text().startsWith(QStringLiteral("Undo ")));
    EXPECT_TRUE(undo->isEnabled());
    edit->hide();
    undo->trigger();
    settle();
    // One undo takes back only the last key press, the single point down. The 10 points to the
    // right stay, so the place to expect is ovalBefore, not ovalStart.
    EXPECT_EQ(oval->getFramePathTransformed(false)->bounds(), ovalBefore);
    edit->popup(window->mapToGlobal(QPoint(40, 20)));
    settle();
    QAction *redo = edit->actions().value(1);
    EXPECT_TRUE(redo->text().startsWith(QStringLiteral("Redo ")));
    EXPECT_TRUE(redo->isEnabled());
    edit->hide();
    redo->trigger();
    settle();
    EXPECT_EQ(oval->getFramePathTransformed(false)->bounds(), ovalMoved);

    // The shortcuts reach the same commands: Ctrl+Z and Ctrl+Y, Ctrl+Shift+Z.
    QApplication::setActiveWindow(window);
    settle();
    // Shortcuts are matched against the active window, so without this check a key press could go
    // nowhere and look like a failed command.
    ASSERT_EQ(QApplication::activeWindow(), window);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(oval->getFramePathTransformed(false)->bounds(), ovalBefore);
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    settle();
    EXPECT_EQ(oval->getFramePathTransformed(false)->bounds(), ovalMoved);
    // Undoes once more so that the second Redo shortcut has a step to repeat. The oval ends in its
    // moved place, which is the state that gets saved.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    settle();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(oval->getFramePathTransformed(false)->bounds(), ovalMoved);
    // Ctrl+A selects the layer's frames; a click on the empty label
    // selects nothing again.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(item->getCountSelectedFrames(), 3);
    // This point lies right of the rectangle and above the oval. Clearing the selection also
    // matters for the picture taken below, as a newly opened document has nothing selected to
    // draw.
    mouse.drag(centre + QPointF(100, -100), centre + QPointF(100, -100));
    EXPECT_FALSE(item->hasSelectedFrames());

    // Both records are made before saving: the list compares the frames' data, the picture how the
    // canvas paints them.
    const QStringList drawn = design(*item);
    window->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/end-to-end-window.png"));
    const QImage before = canvas->grab().toImage();

    // Save (Ctrl+S), close (Ctrl+W), open again (File > Open…).
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    // The document has no file yet, so the save asks for a path and gets the package from the
    // prompt set above.
    settle();
    ASSERT_TRUE(QFileInfo::exists(package));
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    settle();
    // Only the first document is left, so the one that opens next is again the last in the list
    // and was read from disk.
    ASSERT_EQ(documents.documents().size(), 1);
    choose(first->documentWindow(), QStringLiteral("&File"), QStringLiteral("&Open…"));
    ASSERT_EQ(documents.documents().size(), 2);
    Document *reopened = documents.documents().last();
    MyWindow *again = reopened->documentWindow();
    again->setMinimumSize(0, 0);
    again->resize(1100, 720);
    again->show();
    settle();
    // A document with a design opens directly in the editor, without another click on the Step 2
    // button.
    ASSERT_EQ(reopened->step(), Document::kStepEditor);
    // Fitted as before the drawing, since the pictures can only agree at the same zoom and
    // position.
    choose(again, QStringLiteral("&View"), QStringLiteral("Fit Page"));
    DesignItem *reread = reopened->curDesignItem();
    ASSERT_TRUE(reread);
    EXPECT_EQ(design(*reread), drawn);
    workView *canvasAgain = reopened->deGetView();
    settle();
    const QImage after = canvasAgain->grab().toImage();
    // The loops below use the first picture's size for both, so a smaller second one must stop the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    // Counts every differing pixel instead of stopping at the first, so a failure tells how far
    // the two pictures are apart.
    qint64 differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_EQ(differing, 0);
    DocumentPrompts::reset();
}

} // namespace
