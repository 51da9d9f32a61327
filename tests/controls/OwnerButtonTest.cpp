#include "FakePanel.h"
#include "Step2Button.h"
#include "Step2ButtonDocument.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
class Document : public Step2ButtonDocument {
public:
    bool isInViewingMode() const override { return viewing; }
    bool isInVersionBrowser() const override { return versions; }
    bool isLeftAnimationInProcess(const Step2Button *) const override { return sliding; }

    bool viewing = false;
    bool versions = false;
    bool sliding = false;
};

class OwnerButton : public ::testing::Test {
protected:
    OwnerButton()
    {
        m_button.setAnimationView(&m_panel);
        m_button.show();
        QObject::connect(&m_button, &QPushButton::clicked, [this] { ++m_actions; });
    }

    FakePanel m_panel;
    Step2Button m_button;
    int m_actions = 0;
};

// A click sends the action, then slides the panel; the button lights up
// while the panel is open.
TEST_F(OwnerButton, clickSendsTheActionThenTogglesThePanel)
{
    EXPECT_TRUE(m_panel.hasOwner());
    QTest::mouseClick(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_actions, 1);
    EXPECT_EQ(m_panel.slides, 1);
    m_panel.finishSlide();
    EXPECT_EQ(m_button.state(), 1);
    EXPECT_TRUE(m_button.isSelected());
    QTest::mouseClick(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_panel.slides, 2);
    m_panel.finishSlide();
    EXPECT_EQ(m_button.state(), 0);
    EXPECT_FALSE(m_button.isSelected());
}

// A click while the panel slides starts no second slide; with hilite off
// the button is still switched on. A disabled button does not toggle.
TEST_F(OwnerButton, slidingOrDisabledPanelsAreLeftAlone)
{
    m_button.setHilite(false);
    m_button.doAnimation(true);
    EXPECT_EQ(m_panel.slides, 1);
    m_button.setState(0);
    m_button.doAnimation(true);
    EXPECT_EQ(m_panel.slides, 1);
    EXPECT_EQ(m_button.state(), 1);
    m_panel.finishSlide();

    m_button.setEnabled(false);
    m_button.doAnimation(false);
    EXPECT_EQ(m_panel.slides, 1);
}

// The document refuses clicks while it is viewed read-only, shows the
// versions browser or another panel slides.
TEST_F(OwnerButton, documentRefusesClicksWhileItCannotBeEdited)
{
    Document document;
    m_button.setDocument(&document);
    for (bool Document::*flag : {&Document::viewing, &Document::versions, &Document::sliding}) {
        document.*flag = true;
        QTest::mouseClick(&m_button, Qt::LeftButton);
        document.*flag = false;
    }
    EXPECT_EQ(m_actions, 0);
    EXPECT_EQ(m_panel.slides, 0);
    QTest::mouseClick(&m_button, Qt::LeftButton);
    EXPECT_EQ(m_actions, 1);
    EXPECT_EQ(m_panel.slides, 1);
}

TEST(OwnerButtonLifetime, panelForgetsAButtonThatIsGone)
{
    FakePanel panel;
    {
        Step2Button button;
        button.setAnimationView(&panel);
        EXPECT_TRUE(panel.hasOwner());
    }
    EXPECT_FALSE(panel.hasOwner());
    panel.animate();
    panel.finishSlide();
}
} // namespace

namespace {
// A Step 2 panel button sees the slide of a panel of another such button
// beside it, not its own and not one elsewhere.
TEST(OwnerButtonSiblings, seeTheSlidesOfTheirNeighboursPanels)
{
    QWidget column;
    QWidget elsewhere;
    FakePanel textPanel;
    FakePanel imagePanel;
    FakePanel otherPanel;
    auto *text = new Step2Button(&column);
    auto *images = new Step2Button(&column);
    auto *other = new Step2Button(&elsewhere);
    text->setAnimationView(&textPanel);
    images->setAnimationView(&imagePanel);
    other->setAnimationView(&otherPanel);
    otherPanel.animate();
    EXPECT_FALSE(text->siblingPanelSliding());
    textPanel.animate();
    EXPECT_FALSE(text->siblingPanelSliding());
    EXPECT_TRUE(images->siblingPanelSliding());
    textPanel.finishSlide();
    EXPECT_FALSE(images->siblingPanelSliding());
}
} // namespace
