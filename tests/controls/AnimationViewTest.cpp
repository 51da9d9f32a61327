#include "AnimationView.h"
#include "AnimationViewMenus.h"
#include "BarabanAminationView.h"
#include "ImageView.h"
#include "LyricsAnimationView.h"
#include "Step2AnimationView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Counts the actions a panel sends it.
class Target : public QObject {
    Q_OBJECT
public:
    int finished = 0;

public slots:
    void slideEnded() { ++finished; }
};

// A panel that notes what it saw at the start of each slide.
class RecordingPanel : public AnimationView {
public:
    using AnimationView::AnimationView;
    QList<std::pair<bool, bool>> starts; // opened, isanimating

protected:
    void animationDidStart() override { starts.append({opened(), isanimating()}); }
};

// Every slide here takes no time, unless a test says otherwise.
class Slides : public ::testing::Test {
protected:
    Slides()
    {
        AnimationView::setSlideDuration(0);
        window.resize(600, 400);
    }
    ~Slides() override { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }

    QWidget window;
};

// Each movement moves the panel by its own amount when it opens and back
// when it closes; a second animate during a slide is ignored, so opened
// toggles once and the target hears one end per slide. A movement outside
// 0 to 3 moves nothing and still ends its slide.
TEST_F(Slides, eachMovementOpensAndClosesOnce)
{
    struct Case {
        qint32 movement;
        QPoint open;
    };
    const Case cases[] = {
        {AnimationView::kMoveUp, {100, 100 - (30 + 50)}}, {AnimationView::kMoveDown, {100, 130}},
        {AnimationView::kMoveRight, {140, 100}},         {AnimationView::kMoveLeft, {60, 100}},
        {7, {100, 100}},                                 {-1, {100, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.movement);
        RecordingPanel panel(&window);
        panel.setGeometry(100, 100, 40, 30);
        panel.setMovement(c.movement);
        Target target;
        panel.setTarget(&target);
        panel.setAction("slideEnded");

        panel.animate();
        panel.animate();
        EXPECT_TRUE(panel.isanimating());
        EXPECT_FALSE(panel.opened()) << "the end comes on a later turn of the event loop";
        QCoreApplication::processEvents();
        EXPECT_TRUE(panel.opened());
        EXPECT_FALSE(panel.isanimating());
        EXPECT_TRUE(panel.canAnimate());
        EXPECT_EQ(panel.pos(), c.open);
        EXPECT_EQ(target.finished, 1);

        panel.animate();
        QCoreApplication::processEvents();
        EXPECT_FALSE(panel.opened());
        EXPECT_EQ(panel.pos(), QPoint(100, 100));
        EXPECT_EQ(panel.size(), QSize(40, 30));
        EXPECT_EQ(target.finished, 2);
        const QList<std::pair<bool, bool>> starts = {{false, true}, {true, true}};
        EXPECT_EQ(panel.starts, starts);
    }
}

// A target that lacks the action, or none at all, still lets the panel
// toggle; a target that went away is not called.
TEST_F(Slides, panelsWithoutAWillingTargetStillToggle)
{
    AnimationView panel(&window);
    panel.setAction("slideEnded");
    QObject deaf;
    for (QObject *target : {static_cast<QObject *>(nullptr), &deaf}) {
        panel.setTarget(target);
        panel.animate();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(panel.opened());
    {
        Target gone;
        panel.setTarget(&gone);
    }
    EXPECT_EQ(panel.target(), nullptr);
    panel.animate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.opened());
}

// A real slide takes its 0.2 s, moving the panel on the way, and a second
// animate meanwhile changes nothing.
TEST_F(Slides, aRealSlideTakesItsTime)
{
    AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
    AnimationView panel(&window);
    panel.setGeometry(300, 200, 100, 80);
    panel.setMovement(AnimationView::kMoveRight);
    Target target;
    panel.setTarget(&target);
    panel.setAction("slideEnded");
    QList<QPoint> seen;
    window.show();
    panel.show();

    QElapsedTimer clock;
    clock.start();
    panel.animate();
    panel.animate();
    while (panel.isanimating() && clock.elapsed() < 5000) {
        QTest::qWait(10);
        seen.append(panel.pos());
        if (panel.isanimating())
            panel.animate();
    }
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_TRUE(panel.opened());
    EXPECT_EQ(panel.pos(), QPoint(400, 200));
    EXPECT_EQ(target.finished, 1);
    const bool between = std::any_of(seen.cbegin(), seen.cend(), [](QPoint p) { return p.x() > 300 && p.x() < 400; });
    EXPECT_TRUE(between) << "the panel moved on the way";
}

// The registry closes only the choosers that are fully open, in their
// order; it registers a chooser once and forgets one that is gone, with its
// window or on its own.
TEST_F(Slides, closeMenusClosesOnlyOpenChoosersThatStillExist)
{
    AnimationViewMenus::closeMenus();
    EXPECT_TRUE(AnimationViewMenus::menus().isEmpty());

    auto *chooserWindow = new QWidget;
    auto *open = new AnimationView(chooserWindow);
    auto *opening = new AnimationView(&window);
    auto *closed = new AnimationView(&window);
    auto *alone = new AnimationView;
    open->setOpened(true);
    alone->setOpened(true);
    for (AnimationView *chooser : {open, opening, open, closed, alone})
        AnimationViewMenus::addMenu(chooser);
    const QList<AnimationView *> registered = {open, opening, closed, alone};
    EXPECT_EQ(AnimationViewMenus::menus(), registered);

    opening->animate();
    AnimationViewMenus::closeMenus();
    EXPECT_TRUE(open->isanimating());
    EXPECT_TRUE(alone->isanimating());
    EXPECT_FALSE(closed->isanimating());
    QCoreApplication::processEvents();
    EXPECT_FALSE(open->opened());
    EXPECT_TRUE(opening->opened()) << "a chooser still opening is not closed";
    EXPECT_FALSE(closed->opened());

    // The chooser of a closed window, and one deleted while it slides.
    open->setOpened(true);
    delete chooserWindow;
    alone->animate();
    delete alone;
    AnimationViewMenus::closeMenus();
    QCoreApplication::processEvents();
    const QList<AnimationView *> left = {opening, closed};
    EXPECT_EQ(AnimationViewMenus::menus(), left);
    EXPECT_FALSE(opening->opened());
}

// The enabled buttons are centred from (W − their widths) / 2 + 32, in
// order, and shown; the disabled ones are hidden.
TEST(RearangeButtons, centresTheEnabledButtons)
{
    struct Case {
        const char *name;
        QList<int> widths;
        QList<bool> enabled;
        QList<int> xs; // -1: hidden
    };
    const Case cases[] = {
        {"none enabled", {30, 40}, {false, false}, {-1, -1}},
        {"one", {50}, {true}, {(300 - 50) / 2 + 32}},
        {"a gap", {30, 40, 50}, {true, false, true}, {142, -1, 172}},
        {"none", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        AnimationView panel(&window);
        panel.resize(300, 60);
        QList<QAbstractButton *> buttons;
        for (int i = 0; i < c.widths.size(); ++i) {
            auto *button = new QPushButton(&panel);
            button->setGeometry(0, 7, c.widths.at(i), 20);
            button->setEnabled(c.enabled.at(i));
            buttons.append(button);
        }
        // The panel's own state does not count.
        panel.setEnabled(false);
        window.show();
        panel.rearangeButtons(buttons);
        for (int i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons.at(i)->isVisible(), c.xs.at(i) >= 0) << i;
            if (c.xs.at(i) >= 0) {
                EXPECT_EQ(buttons.at(i)->geometry(), QRect(c.xs.at(i), 7, c.widths.at(i), 20)) << i;
            }
        }
    }
}

// The subclasses' set-ups, the drum container's tagged backgrounds and its
// closing of open choosers before it slides.
TEST_F(Slides, subclassesSetUpTheirLooksAndMovements)
{
    Step2AnimationView step2(&window);
    EXPECT_EQ(step2.movement(), AnimationView::kMoveUp);
    EXPECT_EQ(step2.backColor(), QColor(Qt::white));
    EXPECT_FALSE(step2.foreColor().isValid());
    LyricsAnimationView lyrics(&window);
    EXPECT_EQ(lyrics.movement(), AnimationView::kMoveDown);
    EXPECT_EQ(lyrics.backColor(), QColor(Qt::white));
    AnimationView plain(&window);
    EXPECT_EQ(plain.backColor(), AnimationView::defaultBackColor());
    EXPECT_EQ(plain.curDesignItem(), nullptr);
    EXPECT_TRUE(plain.buttonTitle().isNull());

    BarabanAminationView drums(&window);
    EXPECT_EQ(drums.movement(), AnimationView::kMoveRight);
    EXPECT_FALSE(drums.backColor().isValid());
    drums.resize(120, 90);
    auto *nested = new QWidget(&drums);
    auto *background = new ImageView(nested);
    background->setTag(BarabanAminationView::kBackgroundTag);
    auto *other = new ImageView(&drums);
    other->setTag(5);
    auto *inside = new ImageView(other);
    inside->setTag(BarabanAminationView::kBackgroundTag);
    drums.awakeFromNib();
    EXPECT_EQ(background->image().size(), QSize(120, 90));
    EXPECT_EQ(background->image().toImage().pixelColor(3, 3), QColor(Qt::white));
    EXPECT_TRUE(other->image().isNull());
    EXPECT_TRUE(inside->image().isNull());

    AnimationView chooser(&window);
    chooser.setOpened(true);
    AnimationViewMenus::addMenu(&chooser);
    drums.animate();
    EXPECT_TRUE(chooser.isanimating());
    EXPECT_TRUE(drums.isanimating());
}
} // namespace

#include "AnimationViewTest.moc"
