#include "ToolFixture.h"

#include "NotificationCenter.h"
#include "PanelServices.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Records what the canvas asks of the Power Text panel.
class PanelRecorder : public PowerTextPanelServices {
public:
    void showPowerTextPanel(BaseFrame *frame, workView *canvas) override
    {
        calls.append({frame, canvas});
        if (onShow)
            onShow();
    }
    QList<std::pair<BaseFrame *, workView *>> calls;
    std::function<void()> onShow;
};

class ToolPowerTextPanel : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        PowerTextPanelServices::install(recorder);
    }
    void TearDown() override
    {
        PowerTextPanelServices::install(nullptr);
        ToolTest::TearDown();
    }
    std::shared_ptr<PanelRecorder> recorder = std::make_shared<PanelRecorder>();
};

TEST_F(ToolPowerTextPanel, PowerTextToolAndCommandOpenThePanelOnTheCanvas)
{
    tool->setState(Tool::kPowerText);
    click(QPointF(100, 100));
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    ASSERT_EQ(recorder->calls.size(), 1) << "the press opens the panel";
    EXPECT_EQ(recorder->calls.first().second, &document.view);

    select({item->getFrame(0)});
    tool->showPowerTextInfo(nullptr);
    ASSERT_EQ(recorder->calls.size(), 2);
    EXPECT_EQ(recorder->calls.last().first, item->getSelectedFrame());
    EXPECT_TRUE(item->getSelectedFrame()->isHasFrameType(BaseFrame::PowerText));
    EXPECT_EQ(recorder->calls.last().second, &document.view);
}

// The panel's window, shown during the press, takes the release (as a window
// manager may hand it the pointer): the gesture ends all the same, so the
// kind picked with one click goes back to the arrow and a later click on
// the canvas makes no second frame.
TEST_F(ToolPowerTextPanel, AReleaseTakenByThePanelStillEndsTheGesture)
{
    QWidget panel;
    panel.resize(200, 100);
    recorder->onShow = [&panel] { panel.show(); };
    NotificationCenter::defaultCenter().postNotificationName(Tool::kFrameToolChanged, qint64(Tool::kPowerText),
                                                             content.get());
    ASSERT_EQ(tool->getState(), Tool::kPowerText);
    press(QPointF(100, 100));
    ASSERT_TRUE(panel.isVisible());
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    const QPointF inPanel(20, 20);
    QMouseEvent release(QEvent::MouseButtonRelease, inPanel, panel.mapToGlobal(inPanel), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
    EXPECT_EQ(tool->getState(), Tool::kSelect);
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
    EXPECT_FALSE(tool->wasMouseDown());
    click(QPointF(300, 300));
    EXPECT_EQ(item->getFramesArrayCount(), 1);
}

// A selected Power Text frame is edited again from the canvas's context
// menu; for other frames the item is there but disabled.
TEST_F(ToolPowerTextPanel, TheContextMenuOpensThePanelOnASelectedPowerTextFrame)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(100, 100, 200, 50));
    const BaseFrame::Ptr words = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
    item->addFrame(words);
    const BaseFrame::Ptr box = addFrame(QRectF(100, 300, 80, 40));
    const QString title = QStringLiteral("Power Text\u2026");
    bool enabled = false;
    Tool::setMenuRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        for (QAction *action : menu.actions())
            if (action->text() == title) {
                enabled = action->isEnabled();
                if (enabled)
                    action->trigger();
                return action;
            }
        return nullptr;
    });
    const auto rightClick = [this](const QPointF &at) {
        const QPointF local = document.view.widgetPoint(at);
        QMouseEvent right(QEvent::MouseButtonPress, local, document.view.mapToGlobal(local), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&document.view, &right);
    };
    rightClick(bounds(box).center());
    EXPECT_FALSE(enabled) << "a rectangle is no Power Text";
    EXPECT_TRUE(recorder->calls.isEmpty());
    rightClick(bounds(words).center());
    EXPECT_TRUE(enabled);
    ASSERT_EQ(recorder->calls.size(), 1);
    EXPECT_EQ(recorder->calls.first().first, item->getSelectedFrame());
    EXPECT_TRUE(item->isFrameSelected(words.get()));
    EXPECT_EQ(recorder->calls.first().second, &document.view);
    Tool::setMenuRunner(nullptr);
}
} // namespace
