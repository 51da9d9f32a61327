/*
 * Drives the editor tool's commands by name and integer tag, and checks what is enabled, checked,
 * titled and changed as a result. The fixture builds small designs, then sends a command through
 * validation and execution on one action, the way a menu item would go. One table covers enabling
 * against seven kinds of selection; the single tests cover effects on the design, undo, menus,
 * guide dialogs and file output. The clipboard, the user defaults and the tool's static hooks
 * outlive a test, so tests clear them before or after use.
 */
#include "TestSupport.h"
#include "ToolFixture.h"

#include "CipherSettings.h"
#include "Encryption.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "GuideValueDialog.h"
#include "Resources.h"
#include "UserDefaults.h"
#include "ZoomFactor.h"

#include <QDir>
#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The selection fixtures, in the order of the validation table's columns.
enum Fixture { None, OneText, OneImage, TwoFrames, AGroup, BackgroundLayer, LockedPair, kFixtures };

// Shared base of the table and the single tests. A test usually calls make() or addFrame() to set
// up the design, then run() to carry out a command.
class ToolCommands : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // The clipboard belongs to the whole application, so content copied by an earlier test
        // would still be there. The paste rows of the table expect a disabled command and count on
        // it being empty.
        QGuiApplication::clipboard()->clear();
    }
    // Makes a frame of a given type on a given layer. The layer's index is turned into its ID
    // before the frame is added, and automatic layer assignment is switched off so that this ID is
    // kept.
    BaseFrame::Ptr addTyped(const QRectF &rect, qint32 type, qint64 layer = 1)
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        frame->setLayerID(item->getLayerByIndex(layer)->getID());
        item->setAssignLayerIDWhenAddFrame(false);
        item->addFrame(frame);
        return frame;
    }
    // Builds one selection fixture in the current design. It adds to what is there and removes
    // nothing, so a caller who wants a clean start must reset the design first.
    void make(Fixture fixture)
    {
        switch (fixture) {
        case None: break;
        case OneText: select({addTyped({100, 100, 120, 40}, BaseFrame::Text)}); break;
        case OneImage: select({addFrame({100, 100, 60, 40})}); break;
        case TwoFrames: select({addFrame({100, 100, 60, 40}), addFrame({200, 200, 60, 40})}); break;
        case AGroup:
            select({addFrame({100, 100, 60, 40}), addFrame({200, 200, 60, 40})});
            item->groupSelectedFrames();
            break;
        case BackgroundLayer:
            // The layer is selected as well as used for the frame, so commands that look at the
            // selected layer and those that look at the selection agree.
            item->setSelectedLayerByIndex(0);
            select({addFrame({100, 100, 60, 40}, 0)});
            break;
        case LockedPair:
            select({addFrame({100, 100, 60, 40}), addFrame({200, 200, 60, 40})});
            item->setSelectedFramesToLocked(true);
            break;
        default: break;
        }
        // Forgets the steps recorded while building the fixture. A test that undoes until nothing
        // is left would otherwise take its own frames away too.
        document.undo.removeAllActions();
    }
    // Validates and then performs with the same action, since validation leaves the check mark
    // that a toggle such as setFlip goes by. The returned pointer is owned by m_item and dangles
    // after the next call.
    QAction *run(const QString &command, qint64 tag = 0)
    {
        // A new action for each command keeps the check mark, title and enabled state of the
        // previous one from leaking in.
        m_item = std::make_unique<QAction>();
        m_item->setProperty(Tool::kCommandProperty, command);
        m_item->setData(tag);
        tool->validateCommand(command, m_item.get());
        EXPECT_TRUE(tool->performCommand(command, m_item.get()));
        return m_item.get();
    }
    // Separators appear as "-", so comparisons and sizes count them like any other entry.
    static QStringList titles(const QMenu &menu)
    {
        QStringList list;
        for (const QAction *action : menu.actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    }

    // Keeps the last action alive after run() returns.
    std::unique_ptr<QAction> m_item;
};

// One row of the table: a command, its tag, and a string whose character at index i is the answer
// for Fixture value i. For combineFrames, "---+---" has its plus at index 3, which is TwoFrames.
struct Validation {
    const char *command;
    qint64 tag;
    // Enabled in each fixture: none, one text, one image, two frames, a
    // group, the Background layer, two locked frames ('+' enabled).
    const char *enabled;
};

class ToolValidationTable : public ToolCommands, public ::testing::WithParamInterface<Validation> {};

// Collects the answers for all seven fixtures in one string and compares it once, so a failure
// shows the whole row and which selections differ.
TEST_P(ToolValidationTable, EnablesByTheSelection)
{
    const Validation &row = GetParam();
    std::string got;
    for (int fixture = None; fixture < kFixtures; ++fixture) {
        // Swaps the design for a fresh one before each fixture, so frames don't pile up. The calls
        // stay paired: the framework's SetUp is closed by the first TearDown here, and the last
        // SetUp by the framework's own TearDown.
        TearDown();
        SetUp();
        QGuiApplication::clipboard()->clear();
        make(Fixture(fixture));
        QAction item;
        item.setData(row.tag);
        got += tool->validateCommand(QString::fromLatin1(row.command), &item) ? '+' : '-';
        // The return value and the action's enabled state must tell the same story, as a menu
        // shows only the latter.
        EXPECT_EQ(item.isEnabled(), got.back() == '+');
    }
    EXPECT_EQ(got, row.enabled) << row.command;
}

// Tags matter to the answer: moveToLayer with 2 is enabled for every selection, but with 1 only
// for the frame on the Background layer, the others being there already. The last row checks that
// an unknown command is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolValidationTable,
    ::testing::Values(
        Validation{"delete", 0, "-++++++"}, Validation{"cut", 0, "-++++++"}, Validation{"copy", 0, "-++++++"},
        Validation{"duplicate", 0, "-++++++"}, Validation{"bringToFront", 0, "-++++++"},
        Validation{"sendToBack", 0, "-++++++"}, Validation{"bringForward", 0, "-++++++"},
        Validation{"sendBackward", 0, "-++++++"}, Validation{"centerObject", 0, "-++++++"},
        Validation{"centerObjects", 0, "-++++++"}, Validation{"resizeObjectToLabel", 0, "-++++++"},
        Validation{"resizeObjectsToLabel", 0, "-++++++"}, Validation{"paste", 0, "-------"},
        Validation{"pasteAndMatchStyle", 0, "-------"}, Validation{"selectAll", 0, "-++++++"},
        Validation{"groupUnFrames", 0, "---++--"}, Validation{"lock", 0, "-++++++"},
        Validation{"fvisible", 0, "-++++++"}, Validation{"pinObject", 0, "-++++++"},
        Validation{"resizeImageProportional", 0, "--+++++"}, Validation{"setFrameTextType", 1, "-+-----"},
        Validation{"setFrameImageType", 1, "--+++++"}, Validation{"setFrameTextWrapMargin", 0, "-+-----"},
        Validation{"setFrameCausesWrap", 0, "-++++++"}, Validation{"setFrameOvalFlipText", 0, "-------"},
        Validation{"showPowerTextInfo", 0, "-------"}, Validation{"addMidpoint", 0, "-------"},
        Validation{"lockGuide", 0, "+++++++"}, Validation{"moveGuideTo", 0, "+++++++"},
        Validation{"moveGuideBy", 0, "+++++++"}, Validation{"deleteGuide", 0, "+++++++"},
        Validation{"togglePreviewMode", 0, "+++++++"}, Validation{"setZoom", 100, "+++++++"},
        Validation{"setRotate", 90, "-++++++"}, Validation{"setFlip", 1, "-++++++"},
        Validation{"setImageOpacity", 50, "--+++++"}, Validation{"moveToLayer", 2, "-++++++"},
        Validation{"moveToLayer", 1, "-----+-"}, Validation{"combineFrames", 0, "---+---"},
        Validation{"setFramesAsLinked", 0, "-++++++"}, Validation{"setFramesAsLinkedLast", 0, "-++++++"},
        Validation{"setLinkedFrameAsLast", 0, "-------"}, Validation{"replicateLinkedFrames", 0, "-------"},
        Validation{"replicateLinkedFramesColor", 0, "-------"}, Validation{"replicateTextTypedFrames", 0, "-+-----"},
        Validation{"setViewMaskStateMixed", 0, "+++++++"}, Validation{"replicateFramesToAllDI", 0, "+++++++"},
        Validation{"replicateSelectedBackgroundsToAllDIResize", 0, "+++++++"}, Validation{"EncriptXML", 0, "+++++++"},
        Validation{"GenerateTemplatesPreview", 0, "+++++++"}, Validation{"optimizeInsertClipparts", 0, "+++++++"},
        Validation{"noSuchCommand", 0, "-------"}),
    [](const auto &info) {
        // Test names must be unique within the suite, and moveToLayer occurs twice, so the row's
        // index is appended: the first row becomes delete_0.
        return std::string(info.param.command) + "_" + std::to_string(info.index);
    });

// Select All needs frames on the selected layer, not a selection.
TEST_F(ToolCommands, SelectAllIsOfferedWhenTheLayerHasFrames)
{
    addFrame({100, 100, 60, 40});
    QAction selectAll;
    EXPECT_TRUE(tool->validateCommand(QStringLiteral("selectAll"), &selectAll));
    run(QStringLiteral("selectAll"));
    EXPECT_EQ(item->getCountSelectedFrames(), 1);
}

// Check marks and titles follow the selection and the zoom.
TEST_F(ToolCommands, ChecksAndTitles)
{
    make(TwoFrames);
    QAction group;
    tool->validateCommand(QStringLiteral("groupUnFrames"), &group);
    EXPECT_EQ(group.text(), "Group");
    run(QStringLiteral("groupUnFrames"));
    // Grouping has to leave the new group as the sole selected frame, or the title checked next
    // would describe another selection.
    ASSERT_EQ(item->getCountSelectedFrames(), 1);
    tool->validateCommand(QStringLiteral("groupUnFrames"), &group);
    EXPECT_EQ(group.text(), "Ungroup");

    // Asks with a new action each time, so a check mark from one question can't answer the next.
    const auto checked = [&](const char *command, qint64 tag) {
        QAction action;
        action.setData(tag);
        tool->validateCommand(QString::fromLatin1(command), &action);
        return action.isChecked();
    };
    item->setZoom(1.0f, 0);
    EXPECT_TRUE(checked("setZoom", 100));
    EXPECT_FALSE(checked("setZoom", -2));
    // The same 1.0 is passed as before, yet the 100 tag loses its check: a fit mode takes
    // precedence over a matching percentage.
    item->setZoom(1.0f, ZoomFactor::kFitWidth);
    EXPECT_TRUE(checked("setZoom", -2));
    EXPECT_FALSE(checked("setZoom", 100));
    // Zoom In and Zoom Out are plain commands, even while the selection is fitted.
    item->setZoom(1.0f, ZoomFactor::kFitSelection);
    for (const qint64 step : {Tool::kZoomInTag, Tool::kZoomOutTag}) {
        QAction action;
        action.setData(step);
        tool->validateCommand(QStringLiteral("setZoom"), &action);
        EXPECT_FALSE(action.isCheckable() || action.isChecked()) << step;
    }
    // "Rotate To 0°" is never shown checked.
    EXPECT_FALSE(checked("setRotate", 0));

    item->getGuide()->addGuide(GuideAttr::createGude(GuideAttr::kVertical, 300));
    QAction lockGuide;
    // The title names what choosing the item will do, so an unlocked guide reads "Lock Guide".
    tool->validateCommand(QStringLiteral("lockGuide"), &lockGuide);
    EXPECT_EQ(lockGuide.text(), "Lock Guide");
    run(QStringLiteral("lockGuide"));
    tool->validateCommand(QStringLiteral("lockGuide"), &lockGuide);
    EXPECT_EQ(lockGuide.text(), "Unlock Guide");
}

// Commands change the design as their tags say, each one undo step that
// gives the design back.
TEST_F(ToolCommands, CommandsByTagAreUndoable)
{
    // An image is needed here because setImageOpacity is disabled for a text frame.
    make(OneImage);
    BaseFrame *selection = item->getSelectedFrame();
    PlistDictionary before = item->getProperties();
    // Undoes until the stack is empty, whatever the number of commands run since the last call,
    // then compares the whole design with the snapshot.
    const auto undoAll = [&] {
        while (document.undo.canUndo())
            document.undo.undo();
        EXPECT_EQ(item->getProperties(), before);
    };

    run(QStringLiteral("setRotate"), -1);
    // Brings the angle into 0 to 360 so that either form of a quarter turn back passes: -90 + 360
    // gives 270, and 270 + 360 = 630 also leaves 270.
    EXPECT_FLOAT_EQ(std::fmod(selection->getRotation() + 360.0f, 360.0f), 270.0f);
    undoAll();
    run(QStringLiteral("setRotate"), 90);
    EXPECT_FLOAT_EQ(selection->getRotation(), 90.0f);
    undoAll();
    // Flip: unchecked turns the flip on, checked off; one flip undoes alone.
    run(QStringLiteral("setFlip"), 1);
    EXPECT_FLOAT_EQ(selection->getFlipH(), -100.0f);
    undoAll();
    EXPECT_FLOAT_EQ(selection->getFlipH(), 100.0f);
    run(QStringLiteral("setFlip"), 1);
    // Validation now sees a flipped selection and checks the action, so this second run turns the
    // flip off and the value returns from -100 to 100.
    QAction *flip = run(QStringLiteral("setFlip"), 1);
    Q_UNUSED(flip);
    EXPECT_FLOAT_EQ(selection->getFlipH(), 100.0f);
    undoAll();
    run(QStringLiteral("setImageOpacity"), 35);
    EXPECT_FLOAT_EQ(selection->getImageOpacity(), 35.0f);
    QAction opacity;
    opacity.setData(35);
    tool->validateCommand(QStringLiteral("setImageOpacity"), &opacity);
    EXPECT_TRUE(opacity.isChecked());
    undoAll();
    EXPECT_FLOAT_EQ(selection->getImageOpacity(), 100.0f);
    run(QStringLiteral("lock"));
    EXPECT_TRUE(item->isSelectedFramesIsLocked());
    run(QStringLiteral("lock"));
    EXPECT_FALSE(item->isSelectedFramesIsLocked());
    undoAll();
    run(QStringLiteral("moveToLayer"), 2);
    EXPECT_EQ(item->getLayerIndexByID(item->getFirstSelectedFrame()->getLayerID()), 2);
    undoAll();

    // Zoom tags: percentages, steps and the fit modes.
    run(QStringLiteral("setZoom"), 150);
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.5f);
    EXPECT_EQ(item->getZoomFactor()->mode(), ZoomFactor::kFree);
    run(QStringLiteral("setZoom"), -3);
    EXPECT_EQ(item->getZoomFactor()->mode(), ZoomFactor::kFitLabel);
    run(QStringLiteral("setZoom"), -1);
    EXPECT_EQ(item->getZoomFactor()->mode(), ZoomFactor::kFitHeight);

    // Preview mode toggles between 1 and 0.
    run(QStringLiteral("togglePreviewMode"));
    EXPECT_EQ(item->getViewMaskState(), 1);
    run(QStringLiteral("togglePreviewMode"));
    EXPECT_EQ(item->getViewMaskState(), 0);
    run(QStringLiteral("setViewMaskStateMixed"));
    EXPECT_EQ(item->getViewMaskState(), -1);
}

// The z-order commands and combining by title.
TEST_F(ToolCommands, ArrangeAndCombine)
{
    // The frame added first lies at index 0, the back; the highest index is the front. The two
    // overlap in a 40 x 30 area.
    const BaseFrame::Ptr low = addFrame({100, 100, 60, 40});
    const BaseFrame::Ptr high = addFrame({120, 110, 60, 40});
    select({low});
    run(QStringLiteral("bringToFront"));
    EXPECT_EQ(item->getFrame(item->getFramesArrayCount() - 1), low);
    run(QStringLiteral("sendToBack"));
    EXPECT_EQ(item->getFrame(0), low);

    select({low, high});
    // The operation is chosen by the action's text, which run() never sets, so performCommand is
    // called directly. An unknown title leaves both frames as they were.
    QAction other;
    other.setText(QStringLiteral("Something"));
    tool->performCommand(QStringLiteral("combineFrames"), &other);
    EXPECT_EQ(item->getFramesArrayCount(), 2);
    QAction unite;
    unite.setText(QStringLiteral("Union"));
    tool->performCommand(QStringLiteral("combineFrames"), &unite);
    EXPECT_EQ(item->getFramesArrayCount(), 1);
}

// The frame menu in its order; over a guide the guide menu.
TEST_F(ToolCommands, ContextMenuIsTheFrameMenuOrTheGuideMenu)
{
    // The caller owns the menu that is built. No guide exists yet, so this point gives the frame
    // menu, and with nothing selected Cut is disabled.
    std::unique_ptr<QMenu> menu(tool->buildContentMenu({400, 400}));
    const QStringList frameMenu = titles(*menu);
    EXPECT_EQ(frameMenu.mid(0, 4), QStringList({"Text Type", "Wrap Text by Margin", "Causes Wrap", "Flip Oval Text"}));
    EXPECT_TRUE(frameMenu.contains("Bring to Front"));
    EXPECT_EQ(frameMenu.indexOf("Pin Object"), frameMenu.indexOf("Visible") + 1);
    for (const QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("Bring to Front")) {
            EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight));
        }
        if (action->text() == QLatin1String("Cut")) {
            EXPECT_FALSE(action->isEnabled());
        }
        if (action->text() == QLatin1String("Zoom")) {
            const QStringList zoom = titles(*action->menu());
            EXPECT_EQ(zoom.size(), 10);
            EXPECT_EQ(zoom.last(), "Fit Height");
        }
        if (action->text() == QLatin1String("Image Opacity")) {
            const QStringList opacity = titles(*action->menu());
            // Percentages are padded to three characters so that they line up, hence the two
            // leading spaces before 5.
            EXPECT_EQ(opacity.first(), "  5% ");
            EXPECT_EQ(opacity.last(), "100% ");
        }
    }

    item->getGuide()->addGuide(GuideAttr::createGude(GuideAttr::kVertical, 300));
    // The point's x of 300 lies on the vertical guide just added, which is what switches to the
    // guide menu.
    menu.reset(tool->buildContentMenu({300, 200}));
    EXPECT_EQ(titles(*menu), QStringList({"Lock Guide", "Delete Guide", "-", "Move Guide to...", "Move Guide by..."}));
}

// A right click on an unselected frame selects it before the menu opens; a
// Control (Meta) click opens the same menu; choosing an item runs it.
TEST_F(ToolCommands, RightClickAndControlClickOpenTheMenu)
{
    const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
    int shown = 0;
    // Stands in for showing the menu, which would wait for a user. It triggers the Lock item
    // itself and returns it, counting each call in a local variable.
    Tool::setMenuRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        ++shown;
        for (QAction *action : menu.actions())
            if (action->text() == QLatin1String("Lock"))
                return action->trigger(), action;
        return nullptr;
    });
    const QPointF at(120, 120);
    // The mouse event takes widget coordinates, while the frame is placed in design coordinates,
    // so the point is converted first.
    const QPointF local = document.view.widgetPoint(at);
    QMouseEvent right(QEvent::MouseButtonPress, local, document.view.mapToGlobal(local), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&document.view, &right);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(item->isFrameSelected(frame.get()));
    EXPECT_TRUE(item->isSelectedFramesIsLocked());

    press(at, Qt::MetaModifier);
    release(at, Qt::MetaModifier);
    EXPECT_EQ(shown, 2);
    // The lock item showed checked, so choosing it unlocked.
    EXPECT_FALSE(item->isSelectedFramesIsLocked());
    // The hook is static and its lambda refers to this test's local counter, so it must not
    // outlast the test.
    Tool::setMenuRunner(nullptr);
}

// The context menu as a user sees it.
TEST_F(ToolCommands, RendersTheContextMenu)
{
    make(OneText);
    std::unique_ptr<QMenu> menu(tool->buildContentMenu({150, 120}));
    // The menu is never shown, so it has to be given its size before it is grabbed.
    menu->adjustSize();
    const QImage image = menu->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), 300);
    EXPECT_TRUE(image.save(QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("tool-context-menu.png"))));
}

// "Move Guide to..." asks for the position in the ruler's units from the
// ruler's zero; "Move Guide by..." for the distance. Each is one undo step.
TEST_F(ToolCommands, MoveGuideDialogs)
{
    const GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kVertical, 144);
    item->getGuide()->addGuide(guide);
    item->setUnits(QStringLiteral("pt"));
    item->setRulerZerro({10, 0});
    document.undo.removeAllActions();
    // Queues the reply for the dialog's own event loop, so it must be called before the command
    // that opens the dialog and blocks. The values are captured by copy because the lambda runs
    // after this function has returned.
    const auto answer = [](double value, bool ok) {
        QTimer::singleShot(0, [value, ok] {
            GuideValueDialog *dialog = GuideValueDialog::shared();
            ASSERT_TRUE(dialog);
            dialog->field()->setValue(value);
            ok ? dialog->pressOK() : dialog->pressCancel();
        });
    };
    answer(200, true);
    run(QStringLiteral("moveGuideTo"));
    // A position counts from the ruler's zero at 10, so 200 becomes 210. The distance below
    // ignores the zero: 210 - 30 = 180.
    EXPECT_FLOAT_EQ(guide->pos(), 210);
    answer(-30, true);
    run(QStringLiteral("moveGuideBy"));
    EXPECT_FLOAT_EQ(guide->pos(), 180);
    answer(500, false);
    run(QStringLiteral("moveGuideTo"));
    EXPECT_FLOAT_EQ(guide->pos(), 180);
    // One undo takes back the move by -30, which shows that the cancelled dialog left no step of
    // its own.
    document.undo.undo();
    EXPECT_FLOAT_EQ(guide->pos(), 210);
}

// The catalogue copies are enciphered with the catalogue passphrase setting
// into the folder the user chose, replacing what was there.
TEST_F(ToolCommands, EncriptXMLWritesIntoTheChosenFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile stale(folder.filePath(QStringLiteral("pf.bin")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    UserDefaults::standardUserDefaults().setObject(PlistValue(QStringLiteral("Other Phrase")), CipherSettings::settingKey());
    Tool::setFolderChooser([&] { return folder.path(); });
    run(QStringLiteral("EncriptXML"));
    // The hook and the setting are both put back before the assertions below, since a failing
    // ASSERT returns at once and would leave them in force for later tests.
    Tool::setFolderChooser(nullptr);
    UserDefaults::standardUserDefaults().removeObjectForKey(CipherSettings::settingKey());

    QFile source(Resources::pathForResource(QStringLiteral("PageFormats"), QStringLiteral("xml")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile written(folder.filePath(QStringLiteral("pf.bin")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Encryption::AESDecryptWithPassphrase(written.readAll(), QStringLiteral("Other Phrase")),
              source.readAll());

    // A folder that cannot be written gets nothing, and nothing breaks.
    EXPECT_TRUE(Tool::encryptCatalogues(folder.filePath(QStringLiteral("missing/deeper"))).isEmpty());
}

} // namespace
