/*
 * Runs the editor step of a document through its panel buttons, sliding panels, drums and their
 * category lists, frame selection, templates and dropped images. The fixture installs the Step 2
 * panels, gives slides no duration and records alerts instead of showing them, then undoes this
 * after each test. A typical test opens a document with a disc, presses a button or changes the
 * selection, lets the event loop run and only then reads the result, since slides end through
 * events. Tests that need library images install the library before making their document and
 * uninstall it at the end.
 */
#include "AnimationView.h"
#include "BarabanCategoryAnimationView.h"
#include "BarabanListView.h"
#include "BaseFrame.h"
#include "BaseHiliteButton.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "Document.h"
#include "DocumentController.h"
#include "DocumentPrompts.h"
#include "LayerItem.h"
#include "LibraryFactory.h"
#include "MenuListBarabnButton.h"
#include "MyBezierPath.h"
#include "MyWindow.h"
#include "OneTemplateInterface.h"
#include "OpacityViewController.h"
#include "SelectedBarabanView.h"
#include "Step2Button.h"
#include "Step2Panels.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QSlider>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A template whose document data is whatever the test gives it.
class DataTemplate : public OneTemplateInterface {
public:
    // Takes whatever bytes a test passes, valid or not. The other answers are empty, so the
    // outcome hangs on the document data alone.
    explicit DataTemplate(QByteArray data) : m_data(std::move(data)) {}
    QString getDocPath() const override { return QString(); }
    std::optional<QString> sel_category() const override { return std::nullopt; }
    std::optional<QString> sel_subCategory() const override { return std::nullopt; }
    std::optional<QString> getFirstCategoryName() const override { return std::nullopt; }
    std::optional<QString> getFirstSubCategoryName() const override { return std::nullopt; }
    QString originalFileName() const override { return QString(); }
    QByteArray getDocData() const override { return m_data; }

private:
    QByteArray m_data;
};

class Step2ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Objects an earlier test gave to deleteLater may still be waiting, because processEvents
        // does not deliver such deletions. They are carried out here, before new panels are
        // installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Step2Panels::install();
        // A slide without duration still ends through the event loop, but a few rounds of events
        // are enough and no test has to wait for it.
        AnimationView::setSlideDuration(0);
        DocumentPrompts &prompts = DocumentPrompts::current();
        // Records the message and answers 1 at once, where a dialog would hold up the test. The
        // lambda captures the fixture, so TearDown has to reset the prompts before the fixture
        // goes away.
        prompts.alert = [this](QWidget *, const QString &message, const QString &, int) {
            alerts.append(message);
            return 1;
        };
        pref = DocPref::getDocPref();
        // Remembered because a test switches this preference off; TearDown puts the old value
        // back.
        autoOpen = pref->autoOpenLeftPanel();
    }
    void TearDown() override
    {
        pref->setAutoOpenLeftPanel(autoOpen);
        Step2PanelsFactory::install(nullptr);
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
        DocumentPrompts::reset();
    }

    // A document showing Step 2 with a disc, layer 1 selected.
    Document *openDisc()
    {
        Document *document = controller.newDocument();
        DocElement *content = document->curDocElement();
        content->initDocElement(QString());
        DesignItem *item =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        content->setSelectedDesignItem(item);
        // Done before the step changes, so the editor opens with layer 1 selected. Tests count on
        // index 1 as the layer to which the selection returns.
        item->setLayerVisibleByIndex(1, true);
        item->setSelectedLayerByIndex(1);
        document->setStep(Document::kStepEditor);
        return document;
    }

    // A disc shown in "Choose Background", and its background drum switched
    // on, which puts the drum's centre image into the design.
    BarabanListView *backgroundDrum(Document **opened)
    {
        Document *document = openDisc();
        document->documentWindow()->show();
        settle();
        press(document->panelButton(Document::kModeBackground));
        // The result is null if baraban(0) is not a BarabanListView, so callers check it before
        // use; opened is set either way. The button is clicked only while the drum is off, as a
        // click on a drum already on would switch it off.
        auto *drum = dynamic_cast<BarabanListView *>(document->baraban(0));
        if (drum && !drum->isON())
            drum->onOffButton()->click();
        settle();
        *opened = document;
        return drum;
    }

    // Returns the same frame that the item holds, so a test can hide it afterwards or compare the
    // selection with it.
    static BaseFrame::Ptr addFrame(DesignItem &item, qint32 type, const QRectF &rect)
    {
        const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(rect);
        const BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(shape.get(), type, 0);
        item.addFrame(frame);
        return frame;
    }

    // Presses a panel button as a user does and lets its slide end.
    static void press(QAbstractButton *button)
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static void settle()
    {
        // One round of events can post work that only the next round handles, hence several. With
        // slides that take no time, five are enough.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    DocumentController controller;
    QStringList alerts;
    std::shared_ptr<DocPref> pref;
    bool autoOpen = true;
};

TEST_F(Step2ControllerTest, chooseBackgroundSelectsTheBackgroundLayerAndPressedAgainGoesBack)
{
    Document *document = openDisc();
    DesignItem *item = document->curDesignItem();
    QAbstractButton *background = document->panelButton(Document::kModeBackground);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->toolTip(), QStringLiteral("Choose Background"));

    press(background);
    EXPECT_EQ(document->getStepMode(), Document::kModeBackground);
    EXPECT_TRUE(item->isSelectedBackgroundLayer());
    // isHidden reads the widget's own flag, so the answer does not depend on whether the window is
    // on screen, as isVisible would.
    EXPECT_FALSE(document->getSpinButton()->isHidden());
    EXPECT_GT(document->panelWell()->width(), 0);

    press(background);
    EXPECT_EQ(document->getStepMode(), Document::kModeNone);
    // Opening the panel moved the selection to the background layer; closing it has to bring back
    // layer 1, which openDisc selected.
    EXPECT_EQ(item->getSelectedLayerIndex(), 1);
    EXPECT_EQ(document->panelWell()->width(), 0);
    EXPECT_TRUE(document->getSpinButton()->isHidden());
}

TEST_F(Step2ControllerTest, theSuitingPanelOpensForOneSelectedFrame)
{
    Document *document = openDisc();
    DesignItem *item = document->curDesignItem();
    // Test panels stand in the places of the text and image panels.
    AnimationView textPanel(document->panelWell());
    AnimationView imagePanel(document->panelWell());
    for (auto [mode, panel] : {std::pair{Document::kModeText, &textPanel}, {Document::kModeImages, &imagePanel}}) {
        // The panel starts 200 to the left with a width of 200, just outside the well, and its
        // slide to the right brings it in.
        panel->setMovement(AnimationView::kMoveRight);
        panel->setGeometry(-200, 0, 200, 300);
        auto *button = static_cast<Step2Button *>(document->panelButton(mode));
        button->setAnimationView(panel);
        button->show();
    }
    const BaseFrame::Ptr text = addFrame(*item, BaseFrame::Text, QRectF(10, 10, 80, 30));
    const BaseFrame::Ptr box = addFrame(*item, BaseFrame::Rectangle, QRectF(10, 60, 80, 30));

    // A rectangle frame suits the image panel, a text frame the text panel.
    item->addSelectedFrames({box});
    document->updateLeftPanelToSelectedFrame();
    settle();
    EXPECT_EQ(document->getStepMode(), Document::kModeImages);
    EXPECT_TRUE(imagePanel.opened());

    // Without a frame named, the whole selection is cleared. Otherwise the rectangle would stay
    // selected beside the text, and no panel would suit the pair.
    item->unselectSelectedFrames(std::nullopt);
    item->addSelectedFrames({text});
    document->updateLeftPanelToSelectedFrame();
    settle();
    EXPECT_EQ(document->getStepMode(), Document::kModeText);
    EXPECT_TRUE(textPanel.opened());
    EXPECT_FALSE(imagePanel.opened());

    // addSelectedFrames adds to what is selected, so text and rectangle are now selected together,
    // and the open text panel has to close.
    item->addSelectedFrames({box});
    document->updateLeftPanelToSelectedFrame();
    settle();
    EXPECT_EQ(document->getStepMode(), Document::kModeNone);
    EXPECT_FALSE(textPanel.opened());

    // One text frame alone opened the text panel above; with the preference off the same selection
    // has to leave the mode at none.
    pref->setAutoOpenLeftPanel(false);
    item->unselectSelectedFrames(std::nullopt);
    item->addSelectedFrames({text});
    document->updateLeftPanelToSelectedFrame();
    settle();
    EXPECT_EQ(document->getStepMode(), Document::kModeNone);
}

// The selection changes while the panel it suits is still sliding shut:
// the panel opens again once that slide has ended.
TEST_F(Step2ControllerTest, aPanelClosingWhileItsFrameIsSelectedAgainOpensAfterTheSlide)
{
    Document *document = openDisc();
    DesignItem *item = document->curDesignItem();
    AnimationView textPanel(document->panelWell());
    textPanel.setMovement(AnimationView::kMoveRight);
    textPanel.setGeometry(-200, 0, 200, 300);
    auto *button = static_cast<Step2Button *>(document->panelButton(Document::kModeText));
    button->setAnimationView(&textPanel);
    button->show();
    const BaseFrame::Ptr first = addFrame(*item, BaseFrame::Text, QRectF(10, 10, 80, 30));
    const BaseFrame::Ptr second = addFrame(*item, BaseFrame::Text, QRectF(10, 60, 80, 30));
    item->addSelectedFrames({first});
    document->updateLeftPanelToSelectedFrame();
    settle();
    ASSERT_TRUE(textPanel.opened());

    // Two selected frames suit no panel, even though both are text, so the panel starts to close.
    // There is no settle before the next check: even a slide without duration needs the event loop
    // to end, which keeps the panel in mid-slide for the steps that follow.
    item->addSelectedFrames({second});
    document->updateLeftPanelToSelectedFrame();
    ASSERT_TRUE(textPanel.isanimating());
    item->unselectSelectedFrames(std::nullopt);
    item->addSelectedFrames({second});
    // The request arrives while the panel is still closing. It must be remembered until the slide
    // ends, or the panel would stay shut with a text frame selected.
    document->updateLeftPanelToSelectedFrame();
    settle();
    EXPECT_TRUE(textPanel.opened());
    EXPECT_FALSE(textPanel.isanimating());
    EXPECT_EQ(document->getStepMode(), Document::kModeText);
}

// Switching design items selects, in the new one's selected layer, the first
// visible frame of the kind and role selected before; a text of role 0
// carries nothing.
TEST_F(Step2ControllerTest, switchingDesignItemsCarriesTheSelectedKindOfFrame)
{
    struct Case {
        const char *what;
        qint32 frameType;
        qint64 role;
        bool carried;
    };
    const Case cases[] = {
        {"an image frame of image type 3", BaseFrame::Rectangle, 3, true},
        {"a text frame of text type 0", BaseFrame::Text, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document *document = openDisc();
        DocElement *content = document->curDocElement();
        DesignItem *disc = document->curDesignItem();
        DesignItem *cover =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
        ASSERT_TRUE(cover);
        cover->setLayerVisibleByIndex(1, true);
        cover->setSelectedLayerByIndex(1);
        // The role is the text type of a text frame and the image type of another frame, so one
        // helper serves both cases.
        const auto frameOfRole = [&](DesignItem &item, qint64 role, const QRectF &rect) {
            const BaseFrame::Ptr frame = addFrame(item, c.frameType, rect);
            if (c.frameType == BaseFrame::Text)
                frame->setTextType(role);
            else
                frame->setImageType(role);
            return frame;
        };
        const BaseFrame::Ptr source = frameOfRole(*disc, c.role, QRectF(10, 10, 60, 30));
        // The cover gets three frames: one of the right role but hidden, a visible one of the next
        // role, and a visible one of the right role. Only the last may be chosen; a search that
        // forgot visibility would take the first, and one that forgot the role the second.
        frameOfRole(*cover, c.role, QRectF(10, 10, 60, 30))->setVisible(false);
        frameOfRole(*cover, c.role + 1, QRectF(10, 50, 60, 30));
        const BaseFrame::Ptr wanted = frameOfRole(*cover, c.role, QRectF(10, 90, 60, 30));
        content->setSelectedDesignItem(disc);
        disc->addSelectedFrames({source});
        // The disc was current, with its frame selected, before this switch. The refresh after it
        // is what carries the selection over, so the cover's own selection is read only then.
        content->setSelectedDesignItem(cover);
        document->refreshControl_designItemChanged();
        if (c.carried) {
            EXPECT_EQ(cover->getCountSelectedFrames(), 1);
            EXPECT_EQ(cover->getFirstSelectedFrame(), wanted);
        } else {
            // The cover holds a visible text of role 0 here too, so an empty selection shows that
            // the role itself is what stops the carrying over.
            EXPECT_EQ(cover->getCountSelectedFrames(), 0);
        }
        document->close();
    }
}

// Each drum's list button opens its sub-category chooser beside the drum;
// the light-layer list widens the drum panel, and the canvas area steps
// aside for it; once the list has closed on a title the drum shows it.
TEST_F(Step2ControllerTest, theDrumListsOpenBesideTheirDrumsAndChangeTheSubCategory)
{
    Document *document = controller.newDocument();
    DocElement *content = document->curDocElement();
    content->initDocElement(QString());
    content->setSelectedDesignItem(
        content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get()));
    document->changeStepTo(Document::kStepEditor);
    document->documentWindow()->show();
    settle();
    press(document->panelButton(Document::kModeBackground));
    // Types 0 to 3 are the four drums, and each button has to lead to the chooser of its own drum.
    for (qint64 type = 0; type < 4; ++type) {
        auto *drum = dynamic_cast<BarabanListView *>(document->baraban(type));
        ASSERT_TRUE(drum);
        auto *owner = qobject_cast<MenuListBarabnButton *>(drum->categoryButton());
        ASSERT_TRUE(owner) << type;
        auto *chooser = qobject_cast<BarabanCategoryAnimationView *>(owner->animationView());
        ASSERT_TRUE(chooser) << type;
        EXPECT_EQ(chooser->getType(), type);
        EXPECT_TRUE(chooser->barabanAminationView()) << type;
    }
    auto *light = dynamic_cast<BarabanListView *>(document->baraban(2));
    auto *owner = qobject_cast<MenuListBarabnButton *>(light->categoryButton());
    auto *chooser = qobject_cast<BarabanCategoryAnimationView *>(owner->animationView());
    // Both widths are taken while the list is closed, as the open state is expected to be these
    // plus the chooser's width.
    const int panelWidth = chooser->barabanAminationView()->width();
    const int wellWidth = document->panelWell()->width();
    // A disabled button would ignore the press. No library is installed in this test, so it does
    // not count on the drum having enabled the button itself.
    owner->setEnabled(true);
    QTest::mousePress(owner, Qt::LeftButton);
    settle();
    ASSERT_TRUE(chooser->opened());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->barabanAminationView()->width(), panelWidth + chooser->width());
    EXPECT_EQ(document->panelWell()->width(), wellWidth + chooser->width());
    // mapTo needs an ancestor of the drum, which the chooser's parent is. The drum's right edge in
    // that parent's coordinates is where the list has to begin.
    const QPoint drumRight = light->mapTo(chooser->parentWidget(), QPoint(light->width(), 0));
    EXPECT_EQ(chooser->x(), drumRight.x());

    // The title's ampersand becomes the word \"and\" in the drum's filter. The comparison is made
    // in upper case, so the filter's own case does not matter.
    chooser->selectTitle(QStringLiteral("Stars & Moons"));
    // On an open chooser, animate slides it shut. The drum's filter is read only after that, since
    // the choice takes effect when the list has closed.
    chooser->animate();
    settle();
    EXPECT_FALSE(chooser->opened());
    EXPECT_EQ(chooser->barabanAminationView()->width(), panelWidth);
    EXPECT_EQ(light->itemsArrayFilter().toUpper(), QStringLiteral("STARS AND MOONS"));
}

// Another sub-category picked in a background drum's list reloads the drum
// and puts its centre image, the sub-category's first, into the design.
TEST_F(Step2ControllerTest, aSubCategoryPickedInADrumsListBecomesTheDesignsBackground)
{
    // Installed before the document is made, so that its drums can fill themselves with library
    // images.
    LibraryFactory::install();
    Document *document = nullptr;
    BarabanListView *drum = backgroundDrum(&document);
    ASSERT_TRUE(drum && drum->itemsArray());
    DesignItem *item = document->curDesignItem();
    ASSERT_TRUE(item->getFrameBackgroundImagePath(0));
    auto *owner = qobject_cast<MenuListBarabnButton *>(drum->categoryButton());
    ASSERT_TRUE(owner && owner->isEnabled());
    auto *chooser = qobject_cast<BarabanCategoryAnimationView *>(owner->animationView());
    ASSERT_TRUE(chooser);
    QTest::mousePress(owner, Qt::LeftButton);
    settle();
    ASSERT_TRUE(chooser->opened());
    const QString before = drum->itemsArrayFilter();
    BaseHiliteButton *other = nullptr;
    // Picks the last entry whose title differs from the current filter. Case is ignored, because
    // title and filter may differ in that alone, and clicking the current sub-category again would
    // change nothing.
    for (BaseHiliteButton *entry : chooser->entries())
        if (entry->rawTitle().compare(before, Qt::CaseInsensitive) != 0)
            other = entry;
    ASSERT_TRUE(other);
    QTest::mouseClick(other, Qt::LeftButton);
    settle();

    ASSERT_NE(drum->itemsArrayFilter(), before);
    // The reloaded drum stands on its first image, so the path expected in the design is that of
    // index 0.
    EXPECT_EQ(drum->selectedIdx(), 0);
    const std::optional<QString> applied = item->getFrameBackgroundImagePath(0);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->toStdString(), drum->getImagePathFromIndex(0).toStdString());
    LibraryFactory::uninstall();
}

// The opacity slider of a drum's centre cell, moved by the user, gives the
// selected background, and with the preference every design item's
// background, that opacity; the slider opens again at it.
TEST_F(Step2ControllerTest, theDrumOpacitySliderSetsTheBackgroundsOpacity)
{
    LibraryFactory::install();
    // Spreading the opacity to other design items depends on this preference. The test checks it
    // but does not set it, so a changed default shows up here and not as a puzzling opacity below.
    ASSERT_TRUE(pref->applyBackgroundOpacityToAllDI());
    Document *document = nullptr;
    BarabanListView *drum = backgroundDrum(&document);
    ASSERT_TRUE(drum && drum->itemsArray());
    DesignItem *item = document->curDesignItem();
    DesignItem *other = document->curDocElement()->addDesignElement(
        DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    // Switching the drum on filled only the current item, so the second disc gets the same
    // background by hand, giving the slider two frames to change.
    other->setFrameBackground(drum->getImagePathFromIndex(drum->selectedIdx()), 0);
    const QList<BaseFrame::Ptr> backgrounds{item->getBackgroundFramesByType(0), other->getBackgroundFramesByType(0)};
    ASSERT_TRUE(backgrounds.at(0) && backgrounds.at(1));

    SelectedBarabanView *cell = drum->selectedBorderImage();
    cell->mouseDown(2);
    ASSERT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{backgrounds.first()});
    ASSERT_TRUE(cell->opacityPopover());
    QSlider *slider = cell->opacityPopover()->slider();
    // A background that was just applied is fully opaque, so the slider opens at its upper end.
    EXPECT_EQ(slider->value(), slider->maximum());
    // Half of the range is the fraction 0.5, which frames keep as 50 percent. The second frame
    // belongs to an item that is not the current one, so it changes only through the preference.
    slider->setValue(slider->maximum() / 2);
    for (const BaseFrame::Ptr &frame : backgrounds)
        EXPECT_FLOAT_EQ(frame->getImageOpacity1(), 50.0f);
    // The right click makes the popover read the opacity again, now from the frame: 50 percent has
    // to come back as 0.5.
    cell->rightMouseDown();
    EXPECT_FLOAT_EQ(cell->opacityPopover()->value(), 0.5f);
    LibraryFactory::uninstall();
}

TEST_F(Step2ControllerTest, theLayoutDrumNeverStandsOnTheBackgroundLayer)
{
    Document *document = openDisc();
    DesignItem *item = document->curDesignItem();
    press(document->panelButton(Document::kModeLayout));
    ASSERT_EQ(document->getStepMode(), Document::kModeLayout);
    // Changes the layer in the design item directly, past the panel. The refresh after it has to
    // notice that the layout panel is open and move the selection back to layer 1.
    item->selectBackgroundLayer(false);
    document->refreshControl_layerChanged();
    EXPECT_EQ(item->getSelectedLayerIndex(), 1);
}

TEST_F(Step2ControllerTest, theHiddenObjectButtonShowsOnlyWithHiddenFrames)
{
    Document *first = openDisc();
    Document *second = openDisc();
    first->updateShowHiddenFramePanel();
    EXPECT_TRUE(first->panelButton(Document::kModeHidden)->isHidden());

    // A layer change in one window leaves the other's refresh alone.
    // The second window's own pending refreshes are done.
    for (int i = 0; i < 3; ++i)
        second->updateInfoTool();
    ASSERT_TRUE(second->panelButton(Document::kModeHidden)->isHidden());
    DesignItem *item = second->curDesignItem();
    addFrame(*item, BaseFrame::Rectangle, QRectF(10, 10, 30, 30))->setVisible(false);
    // The hidden frame is in the second window's design, yet the first window refreshes first.
    // Were the pending work noted in one place for both windows, the first would use it up, and
    // the second's button would stay hidden at its next update.
    first->refreshControl_layerChanged();
    second->updateInfoTool();
    EXPECT_FALSE(second->panelButton(Document::kModeHidden)->isHidden());
}

TEST_F(Step2ControllerTest, aTemplateWithoutDataKeepsTheDocument)
{
    Document *document = openDisc();
    DesignItem *item = document->curDesignItem();
    addFrame(*item, BaseFrame::Rectangle, QRectF(10, 10, 30, 30));
    const qint64 frames = item->getFramesArrayCount();
    const qint64 selectedLayer = item->getSelectedLayerIndex();
    // Empty data and data that does not parse must fail in the same way: one alert each, and
    // nothing in the document changed.
    for (const QByteArray &data : {QByteArray(), QByteArray("not a property list")}) {
        alerts.clear();
        EXPECT_FALSE(document->openTemplate(std::make_shared<DataTemplate>(data)));
        EXPECT_EQ(alerts, QStringList{QStringLiteral("Can't open a new template.")});
        // The same item with the same frame count and layer shows that the data is turned down
        // before the current design is given up.
        EXPECT_EQ(document->curDesignItem(), item);
        EXPECT_EQ(item->getFramesArrayCount(), frames);
        EXPECT_EQ(item->getSelectedLayerIndex(), selectedLayer);
    }
    EXPECT_FALSE(document->openTemplate(nullptr));
}

TEST_F(Step2ControllerTest, dropsOnAnythingButTheImageDrumsAreRefused)
{
    Document *document = openDisc();
    // A plain code names the drum for files, and 100 more names it for image data, as 101 does for
    // drum 1. So 3 and 103 both mean drum 3, the layout drum, which takes no images, and the
    // remaining codes belong to no drum.
    for (qint64 code : {-1, 3, 4, 99, 103, 203})
        EXPECT_FALSE(document->dragBackgroundImageNotification({code, QStringList{QStringLiteral("/tmp/a.png")}}))
            << code;
    // An empty list has no code at all and has to be refused as well.
    EXPECT_FALSE(document->dragBackgroundImageNotification({}));
    // A number without a text, whether 0 or beyond the known ones like 9, gives an empty string.
    EXPECT_EQ(Document::textOfType(9), QString());
    EXPECT_EQ(Document::textOfType(0), QString());
    EXPECT_EQ(Document::textOfType(1), QStringLiteral("Main Title"));
    EXPECT_EQ(Document::textOfType(5), QStringLiteral("Proloque"));
}
// Step 2 as a user sees it: each panel that exists open, the drums at rest
// and mid-spin, light and dark, at two window sizes. The pictures are kept
// for looking at; the test checks that the open panel and the canvas beside
// it fit the window.
TEST_F(Step2ControllerTest, step2WithItsPanelsFitsTheWindow)
{
    Document *document = controller.newDocument();
    DocElement *content = document->curDocElement();
    content->initDocElement(QString());
    DesignItem *item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    content->setSelectedDesignItem(item);
    item->setLayerVisibleByIndex(1, true);
    item->setSelectedLayerByIndex(1);
    addFrame(*item, BaseFrame::Rectangle, QRectF(40, 40, 120, 60));
    document->changeStepTo(Document::kStepEditor);
    MyWindow *window = document->documentWindow();
    window->show();
    for (qint64 type = 0; type < 3; ++type) {
        auto *drum = dynamic_cast<BarabanListView *>(document->baraban(type));
        ASSERT_TRUE(drum);
        QList<BarabanItem> items;
        for (int i = 0; i < 12; ++i) {
            QImage image(60, 60, QImage::Format_ARGB32);
            // Gives each drum its own run of hues, 29 degrees apart. The remainder keeps them
            // below 360: image 11 of drum 2 gives 319 + 180 = 499, so 139.
            image.fill(QColor::fromHsv((i * 29 + int(type) * 90) % 360, 160 + int(type) * 30, 230));
            items.append({image, QStringLiteral("/lib/%1-%2").arg(type).arg(i), nullptr});
        }
        drum->setItemsArray(items);
        // Drums 0 and 1 are on and drum 2 is off, so the pictures show both states.
        drum->onOffButton()->setChecked(type != 2);
    }
    const auto shoot = [&](const QString &name) {
        // Slides have to be over before the picture is taken, or it would show a panel halfway and
        // the width checked below would be wrong.
        settle();
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        TestSupport::keepPicture(picture, name + QStringLiteral(".png"));
        // The open panel and the canvas beside it stay inside the window.
        QWidget *well = document->panelWell();
        // The well's right edge in window coordinates. At least 200 pixels have to remain beside
        // it for the canvas, so in the 1024 wide window it must end before 824.
        const QPoint right = well->mapTo(window, QPoint(well->width(), 0));
        EXPECT_LT(right.x(), window->width() - 200) << name.toStdString();
    };
    for (const QSize size : {QSize(1300, 800), QSize(1024, 700)}) {
        window->resize(size);
        for (bool dark : {false, true}) {
            // Taken anew in each pass and put back at its end, so that the dark pass does not
            // colour the light one at the next size.
            const QPalette before = QApplication::palette();
            if (dark)
                QApplication::setPalette(TestSupport::darkPalette());
            const QString look = QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
            shoot(QStringLiteral("step2-closed-") + look);
            press(document->panelButton(Document::kModeBackground));
            // Switched on by hand: the disc has no backgrounds of its own.
            for (qint64 type = 0; type < 2; ++type)
                dynamic_cast<BarabanListView *>(document->baraban(type))->onOffButton()->setChecked(true);
            shoot(QStringLiteral("step2-backgrounds-") + look);
            // The dark layer's list open beside its drum.
            auto *darkDrum = dynamic_cast<BarabanListView *>(document->baraban(1));
            auto *listOwner = qobject_cast<MenuListBarabnButton *>(darkDrum->categoryButton());
            auto *list = qobject_cast<BarabanCategoryAnimationView *>(listOwner->animationView());
            // The list is filled by hand only while it is empty, so later passes do not add the
            // entries again. Three entries, 40 apart from 15 on, need a height of 15 + 40 × 3 =
            // 135.
            if (list->entries().isEmpty()) {
                const QStringList titles{QStringLiteral("ALL"), QStringLiteral("Night and Day"), QStringLiteral("CUSTOM")};
                for (int k = 0; k < titles.size(); ++k)
                    list->addButtonWithTitle(titles.at(k), QPoint(15, 15 + 40 * k));
                list->resize(list->width(), 15 + 40 * int(titles.size()));
            }
            listOwner->setEnabled(true);
            QTest::mousePress(listOwner, Qt::LeftButton);
            shoot(QStringLiteral("step2-darklist-") + look);
            // Closes the list before the next picture, which is meant to show the drums alone.
            list->animate();
            settle();
            auto *drum = dynamic_cast<BarabanListView *>(document->baraban(0));
            // Starts the drum's turning, and the events handled next let it move, so the picture
            // catches it between two resting places. stopTimer below ends this before the panel
            // closes.
            drum->runPubSlotInterval(10);
            drum->update();
            settle();
            shoot(QStringLiteral("step2-spinning-") + look);
            drum->stopTimer();
            // A second press closes the background panel before the layout panel opens. The layout
            // panel is closed the same way, so the next pass begins with nothing open, as its
            // first picture needs.
            press(document->panelButton(Document::kModeBackground));
            press(document->panelButton(Document::kModeLayout));
            shoot(QStringLiteral("step2-layout-") + look);
            press(document->panelButton(Document::kModeLayout));
            QApplication::setPalette(before);
        }
    }
}
TEST_F(Step2ControllerTest, imagesDroppedOnADrumBecomeTheUsersOwnBackgrounds)
{
    LibraryFactory::install();
    Document *document = openDisc();
    auto *dark = dynamic_cast<BarabanListView *>(document->baraban(1));
    ASSERT_TRUE(dark && document->imageManager());
    const QString folder = TestSupport::makeTempDir();
    QStringList files;
    for (const char *name : {"sunset.png", "night sky.png"}) {
        // One name contains a space, which has to survive the way from path to URL and back.
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(TestSupport::pngBytes(QSize(30, 20), Qt::darkBlue));
        files.append(file);
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files.at(0)), QUrl::fromLocalFile(files.at(1))});
    // The cell itself only posts the dropped files. The document answers by adding them to the
    // library, turning the drum to CUSTOM and applying one of them, so the drum and the design are
    // read only after events have run.
    ASSERT_TRUE(dark->selectedBorderImage()->performDragOperation(&data));
    settle();
    EXPECT_EQ(dark->itemsArrayFilter(), QStringLiteral("CUSTOM"));
    ASSERT_TRUE(dark->itemsArray());
    EXPECT_EQ(dark->itemsArray()->size(), 2);
    // The last one added is applied as the dark layer.
    const std::optional<QString> applied = document->curDesignItem()->getFrameBackgroundImagePath(1);
    ASSERT_TRUE(applied);
    EXPECT_EQ(*applied, dark->getImagePathFromIndex(dark->selectedIdx()));
    // Only part of the name is compared, as the image's path in the library need not be that of
    // the dropped file.
    EXPECT_TRUE(applied->contains(QStringLiteral("night sky")));
    // A drop with nothing readable adds nothing.
    EXPECT_FALSE(document->dragBackgroundImageNotification({1, QStringList{folder + QStringLiteral("/none.png")}}));
    LibraryFactory::uninstall();
}
TEST_F(Step2ControllerTest, aCentreCellClickUnselectsTheOtherDrumsOfItsOwnWindowOnly)
{
    Document *first = openDisc();
    Document *second = openDisc();
    const auto drum = [](Document *document, qint64 type) {
        return dynamic_cast<BarabanListView *>(document->baraban(type));
    };
    for (Document *document : {first, second}) {
        // Drum 0 needs an image in its centre cell for the click to select something.
        drum(document, 0)->setItemsArray(QList<BarabanItem>{{QImage(), QStringLiteral("/lib/a"), nullptr}});
        // Drum 2 is selected in both windows, so each has a selection to lose and the test can
        // tell which window the click reached.
        drum(document, 2)->selectBorder();
    }
    // The first window is in front; the click is in the second.
    first->documentWindow()->show();
    first->documentWindow()->raise();
    // A drum that is switched off ignores clicks on its centre cell, so it is turned on first.
    drum(second, 0)->onOffButton()->setChecked(true);
    drum(second, 0)->selectedBorderImage()->mouseDown(1);
    EXPECT_TRUE(drum(second, 0)->isSelectBorder());
    EXPECT_FALSE(drum(second, 2)->isSelectBorder());
    // The first window was raised to the front, so looking up the front window instead of the
    // cell's own would have cleared this selection and left the second window's drum 2 selected.
    EXPECT_TRUE(drum(first, 2)->isSelectBorder());
}
} // namespace
