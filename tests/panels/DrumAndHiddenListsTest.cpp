/*
 * Tests two sliding lists: the sub-category list of a drum, which also widens the drum's
 * container, and the panel with one bar for each hidden frame of the selected layer, where
 * pressing a bar shows its frame again. DrumPlace builds a bare window for the first, HiddenFrames
 * a document with one disc for the second. Both set the slide duration to zero, so a slide ends
 * within settle() but not inside animate(), which lets a test press twice during one slide.
 */
#include "AnimationView.h"
#include "BarabanCategoryAnimationView.h"
#include "BaseFrame.h"
#include "BaseHiliteButton.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "LeftHiddenAminationView.h"
#include "LibraryFactory.h"
#include "MenuListBarabnButton.h"
#include "MyBezierPath.h"
#include "TestSupport.h"
#include "UndoManager.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Keeps the order of the entries, so comparing the result checks their sequence as well as their
// texts.
QStringList shownTitles(TemplateCategoryAnimationView *chooser)
{
    QStringList titles;
    for (BaseHiliteButton *entry : chooser->entries())
        titles << entry->text();
    return titles;
}

// Lets a test supply the sub-category names itself. While names is unset the call falls through to
// the base class, which the "DEFAULT" test needs to see the installed library's own list.
class ListedSubCategories : public BarabanCategoryAnimationView {
public:
    using BarabanCategoryAnimationView::BarabanCategoryAnimationView;
    // The optional is tested, not the list in it: an empty list that was set is returned as it is
    // and does not fall back to the base class.
    std::optional<QStringList> names;
    std::optional<QStringList> subCategoryNames() const override
    {
        return names ? names : BarabanCategoryAnimationView::subCategoryNames();
    }
};

// A drum container 300 wide with its sub-category chooser 200 wide.
struct DrumPlace {
    DrumPlace()
    {
        AnimationView::setSlideDuration(0);
        window.resize(900, 400);
        drums = new QWidget(&window);
        drums->setGeometry(0, 0, 300, 400);
        chooser = new ListedSubCategories(&window);
        // The right edge is at 100 + 200 = 300, level with the container's right edge, so a slide
        // by the full width puts the chooser just outside the container.
        chooser->setGeometry(100, 20, 200, 300);
        owner = new MenuListBarabnButton(&window);
        owner->setGeometry(10, 360, 100, 22);
        owner->setAnimationView(chooser);
        chooser->setBarabanContainer(drums);
        window.show();
    }
    ~DrumPlace() { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }

    // Parent of the three widgets below and so their owner; the raw pointers must not be deleted
    // by hand.
    QWidget window;
    QWidget *drums = nullptr;
    ListedSubCategories *chooser = nullptr;
    MenuListBarabnButton *owner = nullptr;
};
} // namespace

TEST(BarabanCategoryAnimationView, theTextLayoutsStartWithDefault)
{
    // Installed before setType() builds the list, since this test leaves names unset and depends
    // on the library.
    LibraryFactory::install();
    DrumPlace place;
    place.chooser->setType(3);
    const QStringList titles = shownTitles(place.chooser);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QStringLiteral("DEFAULT"));
    LibraryFactory::uninstall();
}

// Names show in upper case with the word "and" as "&", 40 apart from 15;
// a name already listed in any case is not added again.
TEST(BarabanCategoryAnimationView, listsSubCategoriesInUpperCaseOnce)
{
    DrumPlace place;
    place.chooser->addOneCategoryName(QStringLiteral("Early"));
    EXPECT_TRUE(place.chooser->entries().isEmpty()) << "a list never built takes no name";
    place.chooser->names = QStringList{QStringLiteral("CUSTOM"), QStringLiteral("rock and roll")};
    // Builds the list from names, which therefore has to be set first.
    place.chooser->setType(1);
    EXPECT_EQ(shownTitles(place.chooser), (QStringList{QStringLiteral("CUSTOM"), QStringLiteral("ROCK & ROLL")}));
    EXPECT_EQ(place.chooser->entries().at(1)->y(), 55);
    // 15 + 2 * 40 = 95, the place where a third entry would start. "Jazz" lands there below and
    // the height grows by another 40 to 135.
    EXPECT_EQ(place.chooser->height(), 95);

    place.chooser->addOneCategoryName(QStringLiteral("custom"));
    place.chooser->addOneCategoryName(QStringLiteral("Rock and Roll"));
    EXPECT_EQ(place.chooser->entries().size(), 2);
    place.chooser->addOneCategoryName(QStringLiteral("Jazz"));
    ASSERT_EQ(place.chooser->entries().size(), 3);
    EXPECT_EQ(place.chooser->entries().at(2)->y(), 95);
    EXPECT_EQ(place.chooser->height(), 135);
    // A second setType rebuilds nothing.
    place.chooser->setType(1);
    EXPECT_EQ(place.chooser->entries().size(), 3);
}

// The dark-layer list widens its drum container by half its own width while
// open; a second press during the slide changes nothing, so the width never
// drifts.
TEST(BarabanCategoryAnimationView, widensItsDrumContainerOnlyForARealSlide)
{
    // The type and the widening it should cause for a chooser 200 wide: nothing for type 0, half
    // the width for type 1, the whole width for types 2 and 3.
    const std::pair<qint64, int> cases[] = {{0, 0}, {1, 100}, {2, 200}, {3, 200}};
    for (const auto &[type, wider] : cases) {
        DrumPlace place;
        place.chooser->names = QStringList{QStringLiteral("Stars")};
        place.chooser->setType(type);
        place.chooser->animate();
        place.chooser->animate();
        // Read before any event has run, so the container has to be widened when the slide starts,
        // and once only: a second widening for type 1 would give 500 instead of 400.
        EXPECT_EQ(place.drums->width(), 300 + wider) << type;
        settle();
        ASSERT_TRUE(place.chooser->opened());
        EXPECT_EQ(place.chooser->x(), 300) << "slid right by its width";
        // The same double press on the way back. If both presses narrowed the container, type 1
        // would end at 200 instead of 300.
        place.chooser->animate();
        place.chooser->animate();
        settle();
        EXPECT_FALSE(place.chooser->opened());
        EXPECT_EQ(place.drums->width(), 300) << type;
    }
}

namespace {
// A document's disc with frames on layer 1, and the hidden-frames panel
// over a container.
class HiddenFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnimationView::setSlideDuration(0);
        DocElement *content = document.curDocElement();
        content->initDocElement(QString());
        item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        ASSERT_TRUE(item);
        // The panel is filled from the hidden frames of the selected layer, so the disc is
        // selected first and then its layer 1 is made visible and selected.
        content->setSelectedDesignItem(item);
        item->setLayerVisibleByIndex(1, true);
        item->setSelectedLayerByIndex(1);
        window.resize(400, 400);
        panel = new LeftHiddenAminationView(&window);
        // Parked left of the window by its own width of 240, so nothing of it shows until it
        // slides in.
        panel->setGeometry(-240, 0, 240, 400);
        container = new QWidget(panel);
        container->setGeometry(5, 0, 230, 400);
        panel->setButtonView(container);
        panel->setDocElement(content);
        window.show();
    }
    void TearDown() override { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }

    // Adds a frame to the selected disc and then hides it. The caller gets a raw pointer and
    // depends on the item to keep the frame alive.
    BaseFrame *addFrame(qint32 type)
    {
        const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(20, 20, 60, 40));
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(shape.get(), type, 0);
        item->addFrame(frame);
        frame->setVisible1(false);
        return frame.get();
    }

    // Declared before the window so that it is destroyed after it: the panel in the window was
    // given this document's content.
    Document document;
    DesignItem *item = nullptr;
    QWidget window;
    LeftHiddenAminationView *panel = nullptr;
    QWidget *container = nullptr;
};
} // namespace

TEST_F(HiddenFrames, oneBarPerHiddenFrame)
{
    for (const qint32 type : {BaseFrame::Rectangle, BaseFrame::RoundRectangle, BaseFrame::Rectangle})
        addFrame(type);
    panel->updateButtons(item->getHiddenSelectedLayerFramesName());
    const QList<BaseHiliteButton *> bars = panel->entries();
    ASSERT_EQ(bars.size(), 3);
    QList<int> ys;
    for (BaseHiliteButton *bar : bars) {
        ys << bar->y();
        EXPECT_EQ(bar->text(), bar->text().toUpper());
        EXPECT_EQ(bar->size(), QSize(230, 31));
    }
    // Bars start at 5 and step by 35, their height of 31 and a gap of 4. Three of them give a
    // container height of 5 + 3 * 35 = 110; with none, only the 5 remains.
    EXPECT_EQ(ys, (QList<int>{5, 40, 75}));
    EXPECT_EQ(container->height(), 110);
    // The tag is the bar's place in the list, counted from 0.
    EXPECT_EQ(bars.at(2)->tag(), 2);

    panel->updateButtons(QStringList());
    settle();
    EXPECT_TRUE(panel->entries().isEmpty());
    EXPECT_EQ(container->height(), 5);
}

TEST_F(HiddenFrames, pressingTheLastBarShowsItsFrameAndClosesThePanel)
{
    BaseFrame *frame = addFrame(BaseFrame::Rectangle);
    // Drops the steps recorded while the frame was set up, so that the undo() below takes back the
    // press and not the setup.
    document.undoManager()->removeAllActions();
    panel->updateButtons(item->getHiddenSelectedLayerFramesName());
    panel->animate();
    settle();
    ASSERT_TRUE(panel->opened());
    QTest::mouseClick(panel->entries().first(), Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible1());
    // The bar goes during the click itself, while the panel needs the events run by settle() to
    // finish closing.
    EXPECT_TRUE(panel->entries().isEmpty());
    settle();
    EXPECT_FALSE(panel->opened());

    document.undoManager()->undo();
    EXPECT_FALSE(frame->isVisible1());
}

// Pictures of the drum list and the hidden-frames list open beside their
// places, light and dark.
TEST_F(HiddenFrames, pictures)
{
    for (const qint32 type : {BaseFrame::Rectangle, BaseFrame::RoundRectangle})
        addFrame(type);
    panel->updateButtons(item->getHiddenSelectedLayerFramesName());
    panel->animate();
    DrumPlace place;
    place.chooser->names = QStringList{QStringLiteral("Stars"), QStringLiteral("rock and roll"), QStringLiteral("Waves")};
    place.chooser->setType(1);
    place.owner->setText(QStringLiteral("STARS"));
    place.chooser->animate();
    settle();
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        // Has the chooser take its colours from the palette just set, before events run and the
        // picture is taken.
        place.chooser->updateColors();
        settle();
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(TestSupport::keepPicture(window.grab().toImage(), QStringLiteral("hidden-frames-%1.png").arg(suffix)));
        EXPECT_TRUE(TestSupport::keepPicture(place.window.grab().toImage(), QStringLiteral("drum-categories-%1.png").arg(suffix)));
    }
    QApplication::setPalette(light);
}
