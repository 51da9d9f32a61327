#include "ToolFixture.h"

#include "Guide.h"
#include "GuideAttr.h"
#include "GuideValueDialog.h"
#include "LayerItem.h"
#include "ZoomFactor.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWheelEvent>

namespace {

class KeysAndCommands : public ToolTest {
protected:
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(&document.view, &event);
    }
    void rightClick(const QPointF &at)
    {
        const QPointF local = document.view.widgetPoint(at);
        QMouseEvent right(QEvent::MouseButtonPress, local, document.view.mapToGlobal(local), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&document.view, &right);
    }
    void gesture(Qt::NativeGestureType type, double value)
    {
        const QPointF at(100, 100);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  document.view.mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(&document.view, &event);
    }
    // Chooses the item with the title (searching submenus) when the menu
    // pops up; records the titles of the top level.
    void chooseOnPopUp(const QString &title)
    {
        Tool::setMenuRunner([this, title](QMenu &menu, const QPoint &) -> QAction * {
            shown.clear();
            for (QAction *action : menu.actions())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QAction *found = find(menu, title);
            if (found && found->isEnabled())
                found->trigger();
            return found;
        });
    }
    static QAction *find(const QMenu &menu, const QString &title)
    {
        for (QAction *action : menu.actions()) {
            if (action->text() == title)
                return action;
            if (action->menu())
                if (QAction *inner = find(*action->menu(), title))
                    return inner;
        }
        return nullptr;
    }
    void TearDown() override
    {
        Tool::setMenuRunner(nullptr);
        ToolTest::TearDown();
    }

    QStringList shown;
};

// Left and Right with nothing selected switch the design item, and the
// selected guide stays where it is.
TEST_F(KeysAndCommands, LeftAndRightWithoutSelectionSwitchTheDesignItem)
{
    DesignItem *second =
        content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    ASSERT_TRUE(second);
    content->setSelectedDesignItem(item);
    const GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kVertical, 300);
    item->getGuide()->addGuide(guide);
    key(Qt::Key_Right);
    EXPECT_EQ(content->getSelectedDesignItem(), second);
    key(Qt::Key_Left);
    EXPECT_EQ(content->getSelectedDesignItem(), item);
    EXPECT_FLOAT_EQ(guide->pos(), 300);
}

// A right click on a guide opens the guide menu and its commands act on
// that guide.
TEST_F(KeysAndCommands, RightClickOnAGuideActsOnThatGuide)
{
    const GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kVertical, 300);
    item->getGuide()->addGuide(guide);
    chooseOnPopUp(QStringLiteral("Lock Guide"));
    rightClick({300, 200});
    EXPECT_EQ(shown, QStringList({"Lock Guide", "Delete Guide", "-", "Move Guide to...", "Move Guide by..."}));
    EXPECT_TRUE(guide->locked());
    chooseOnPopUp(QStringLiteral("Delete Guide"));
    rightClick({300, 200});
    EXPECT_TRUE(item->getGuide()->getGuideLines().isEmpty());
}

// A guide menu closed without a choice leaves the guide where it is: the
// next click elsewhere only lets go of it, on any layer (the Background
// layer is a new item's own).
TEST_F(KeysAndCommands, GuideMenuClosedWithoutAChoiceKeepsTheGuide)
{
    for (const qint64 layer : {0, 1}) {
        item->setSelectedLayerByIndex(layer);
        const GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kVertical, 300);
        item->getGuide()->addGuide(guide);
        document.undo.removeAllActions();
        chooseOnPopUp(QStringLiteral("no such item"));
        rightClick({300, 200});
        ASSERT_EQ(shown.value(0), QStringLiteral("Lock Guide")) << layer;
        click({500, 200});
        EXPECT_EQ(item->getGuide()->getGuideLines(), QList<GuideAttr::Ptr>{guide}) << layer;
        EXPECT_NE(document.undo.undoActionName(), QStringLiteral("Delete Guide")) << layer;
        item->getGuide()->deleteGuide(guide);
    }
}

// The layer submenu lists the layers by their titles; the selection's layer
// is checked and not offered; choosing another moves the selection there.
TEST_F(KeysAndCommands, LayerSubmenuMovesTheSelection)
{
    const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
    select({frame});
    std::unique_ptr<QMenu> menu(tool->buildContentMenu({120, 120}));
    QAction *layers = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Move to Layer"))
            layers = action;
    ASSERT_TRUE(layers);
    const QList<QAction *> entries = layers->menu()->actions();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->text(), item->getLayersArray()[i]->getBtn()->title());
        EXPECT_EQ(entries[i]->isChecked(), i == 1);
        EXPECT_EQ(entries[i]->isEnabled(), i != 1);
    }
    entries[2]->trigger();
    EXPECT_EQ(item->getLayerIndexByID(frame->getLayerID()), 2);
}

// Image opacity items: the selection's opacity rounded down to a multiple of
// 5 is checked; the flip fallback treats any tag but 1 as vertical.
TEST_F(KeysAndCommands, OpacityCheckAndFlipFallback)
{
    const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
    select({frame});
    item->getSelectedFrame()->setImageOpacity(37.9f);
    QAction opacity;
    opacity.setData(35);
    tool->validateCommand(QStringLiteral("setImageOpacity"), &opacity);
    EXPECT_TRUE(opacity.isChecked());
    opacity.setData(40);
    tool->validateCommand(QStringLiteral("setImageOpacity"), &opacity);
    EXPECT_FALSE(opacity.isChecked());

    QAction flip;
    flip.setData(7);
    tool->performCommand(QStringLiteral("setFlip"), &flip);
    EXPECT_FLOAT_EQ(frame->getFlipV(), -100.0f);
    EXPECT_FLOAT_EQ(frame->getFlipH(), 100.0f);
}

// A pinch or a rotation with nothing selected changes nothing and leaves
// nothing to undo.
TEST_F(KeysAndCommands, GesturesWithoutSelectionDoNothing)
{
    addFrame({100, 100, 60, 40});
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 0.2);
    gesture(Qt::RotateNativeGesture, 15);
    gesture(Qt::EndNativeGesture, 0);
    EXPECT_EQ(item->getProperties(), before);
    EXPECT_FALSE(document.undo.canUndo());
}

// "Move Guide to..." on a horizontal guide counts from the ruler's zero on
// the vertical axis.
TEST_F(KeysAndCommands, MoveHorizontalGuideToCountsFromTheVerticalZero)
{
    const GuideAttr::Ptr guide = GuideAttr::createGude(GuideAttr::kHorizontal, 100);
    item->getGuide()->addGuide(guide);
    item->getGuide()->underGuide({200, 100});
    item->setUnits(QStringLiteral("pt"));
    item->setRulerZerro({10, 40});
    QTimer::singleShot(0, [] {
        GuideValueDialog *dialog = GuideValueDialog::shared();
        ASSERT_TRUE(dialog);
        EXPECT_DOUBLE_EQ(dialog->field()->value(), 60.0);
        if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
            dialog->grab().save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/guide-value-dialog.png"));
        dialog->field()->setValue(20);
        dialog->pressOK();
    });
    QAction to;
    tool->performCommand(QStringLiteral("moveGuideTo"), &to);
    EXPECT_FLOAT_EQ(guide->pos(), 60);
}

} // namespace
