#include "AnimationView.h"
#include "AnimationViewMenus.h"
#include "ImageView.h"
#include "MenuListBarabnButton.h"
#include "MenuListButton.h"
#include "PaletteScope.h"
#include "Step2Button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// An owner and its chooser in one window, slides taking no time.
template <typename Button> class ChooserFixture : public ::testing::Test {
protected:
    ChooserFixture()
    {
        AnimationView::setSlideDuration(0);
        window.resize(300, 300);
        chooser = new AnimationView(&window);
        chooser->setGeometry(0, 150, 120, 100);
        button = new Button(&window);
        button->setGeometry(0, 0, 100, 22);
        button->setText(QStringLiteral("Discs"));
        button->setAnimationView(chooser);
        // Choosers take their owner's highlight away when loaded.
        button->setHilite(false);
        arrow = new ImageView(&window);
        button->setImgView(arrow);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++actions; });
        window.show();
    }
    ~ChooserFixture() override { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }

    void clickAndSettle()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QWidget window;
    AnimationView *chooser = nullptr;
    Button *button = nullptr;
    ImageView *arrow = nullptr;
    int actions = 0;
};

using ChooserOwner = ChooserFixture<MenuListButton>;
using DrumChooserOwner = ChooserFixture<MenuListBarabnButton>;

// The document hears the owner only once the chooser has slid closed, by a
// second click on the owner or by a click elsewhere; the arrow shows the
// open chooser.
TEST_F(ChooserOwner, sendsItsActionOnlyWhenTheChooserHasClosed)
{
    AnimationViewMenus::addMenu(chooser);
    clickAndSettle();
    EXPECT_TRUE(chooser->opened());
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button->arrowImageName(), MenuListButton::kArrowOver);
    EXPECT_FALSE(arrow->image().isNull());

    clickAndSettle();
    EXPECT_FALSE(chooser->opened());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->state(), 0);
    EXPECT_EQ(button->arrowImageName(), MenuListButton::kArrowOff);

    clickAndSettle();
    EXPECT_EQ(actions, 1);
    AnimationViewMenus::closeMenus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(chooser->opened());
    EXPECT_EQ(actions, 2);

    // With its highlight, the owner's arrow follows its state.
    button->setHilite(true);
    button->setState(1);
    EXPECT_EQ(button->arrowImageName(), MenuListButton::kArrowOn);
    button->setState(0);
    EXPECT_EQ(button->arrowImageName(), MenuListButton::kArrowOff);

    button->hide();
    EXPECT_TRUE(arrow->isHidden());
    EXPECT_TRUE(chooser->isHidden());
}

// The drum chooser's owner registers its chooser, shows it while in use and
// hides it again once it has closed, then sends its action; a disabled
// owner does nothing.
TEST_F(DrumChooserOwner, registersShowsAndHidesItsChooser)
{
    EXPECT_TRUE(AnimationViewMenus::menus().contains(chooser));
    chooser->hide();
    button->setEnabled(false);
    clickAndSettle();
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_FALSE(chooser->opened());

    button->setEnabled(true);
    clickAndSettle();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(chooser->opened());
    EXPECT_EQ(actions, 0);
    clickAndSettle();
    EXPECT_FALSE(chooser->opened());
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(actions, 1);
}

// In the light appearance a title of 9 or more characters is drawn as its
// first 8 and one of 8 whole; in the dark one the whole title is drawn.
TEST_F(DrumChooserOwner, titlesAreCutToEightCharactersInTheLightOnly)
{
    QPixmap face(100, 22);
    face.fill(Qt::white);
    button->setImage(face);
    const auto drawn = [this](const char *title) {
        button->setText(QString::fromLatin1(title));
        return button->grab().toImage();
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        PaletteScope palette(dark);
        EXPECT_EQ(drawn("Abcdefgh") == drawn("Abcdefghi"), !dark);
        EXPECT_NE(drawn("Abcdefg"), drawn("Abcdefgh"));
        EXPECT_EQ(arrow->isHidden(), dark);
    }
}

// Either side may go first: the one left behind forgets the other.
TEST(OwnerAndPanel, eitherMayGoFirst)
{
    auto *panel = new AnimationView;
    auto *button = new Step2Button;
    button->setAnimationView(panel);
    EXPECT_EQ(panel->getButton(), button);
    EXPECT_EQ(panel->target(), button);
    button->setText(QStringLiteral("Text"));
    EXPECT_EQ(panel->buttonTitle(), QStringLiteral("Text"));
    delete panel;
    EXPECT_EQ(button->animationView(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    panel = new AnimationView;
    button->setAnimationView(panel);
    // A second owner takes the panel from the first.
    Step2Button other;
    other.setAnimationView(panel);
    EXPECT_EQ(button->animationView(), nullptr);
    EXPECT_EQ(panel->getButton(), &other);
    delete button;
    EXPECT_EQ(panel->getButton(), &other);
    other.setAnimationView(nullptr);
    EXPECT_EQ(panel->getButton(), nullptr);
    EXPECT_EQ(panel->target(), nullptr);
    delete panel;
}
} // namespace
