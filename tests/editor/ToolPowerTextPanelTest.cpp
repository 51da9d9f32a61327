#include "ToolFixture.h"

#include "PanelServices.h"

namespace {

// Records what the canvas asks of the Power Text panel.
class PanelRecorder : public PowerTextPanelServices {
public:
    void showPowerTextPanel(BaseFrame *frame, workView *canvas) override { calls.append({frame, canvas}); }
    QList<std::pair<BaseFrame *, workView *>> calls;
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
} // namespace
