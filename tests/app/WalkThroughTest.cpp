// The whole program as a user meets it, on the real document window
// offscreen: a new document, a template of our library, the design made
// one's own in Step 2, placed on a sheet in Step 3, exported, kept as a
// template, saved and opened again, and shown by the file managers'
// thumbnailer. Every step is pictured in the light and the dark palette
// (kept in the folder TESSALY_KEEP_PICTURES names).
#include "AnimationView.h"
#include "ApplicationDelegate.h"
#include "BarcodeRender.h"
#include "BarabanListView.h"
#include "BackInfo.h"
#include "BaseFrame.h"
#include "BaseHiliteButton.h"
#include "CanvasDrop.h"
#include "ColorPickerServices.h"
#include "CustomPageView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentChoosersFactory.h"
#include "DocumentController.h"
#include "DocumentLayout.h"
#include "DocumentPrompts.h"
#include "ExportAccessoryView.h"
#include "FormatPreview.h"
#include "LabelElement.h"
#include "LeftBarcodeAnimationView.h"
#include "LeftTextAnimationView.h"
#include "LibraryFactory.h"
#include "LibraryNames.h"
#include "MainMenu.h"
#include "MenuListButton.h"
#include "MenuLookup.h"
#include "MyWindow.h"
#include "OneTemplateInterface.h"
#include "Pasteboard.h"
#include "PowerTextPanel.h"
#include "PowerTextPanelOpener.h"
#include "PowerTextPickerLink.h"
#include "PreviewPictures.h"
#include "PrintAnimationView.h"
#include "PrintingDialogs.h"
#include "PrintingFactory.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextView.h"
#include "RightToolbarTextField.h"
#include "Step1TemplateItemView.h"
#include "Step1TemplateListView.h"
#include "Step2Panels.h"
#include "Step3PageArea.h"
#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "StepButton.h"
#include "TemplateCategoryAnimationView.h"
#include "TemplatesManager.h"
#include "TestSupport.h"
#include "TextViewContents.h"
#include "Tool.h"
#include "ToolPalette.h"
#include "UserDefaults.h"
#include "workView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace MenuLookup;

namespace WalkThroughSupport {

// Handling one event can post another, so several turns are made. It does not wait for timers or
// other threads; settleUntil() is for those.
void settle(int turns = 5)
{
    for (int turn = 0; turn < turns; ++turn)
        QApplication::processEvents();
}

// Processes events until done says yes or the seconds pass.
bool settleUntil(const std::function<bool()> &done, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so something already done succeeds at once,
    // whatever the time limit.
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        // At most 20 ms of events in a turn, so that the condition and the clock are looked at
        // again even while events keep coming.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A click as the mouse gives it: press and release at the widget's point.
void click(QWidget *widget, const QPoint &at)
{
    // Goes to the widget itself in its own coordinates, so the callers convert a point of the
    // design with onCanvas() first.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

// The drum-level picture comparison: the share of pixels that differ.
double differingShare(const QImage &a, const QImage &b)
{
    // Pictures of different sizes and empty pictures count as wholly different. This also keeps
    // the division below from dividing by zero.
    if (a.size() != b.size() || a.isNull())
        return 1;
    // One common format, so that equal colours have equal pixel values. The comparison is exact:
    // one level in one channel makes a pixel differ.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    // Each comparison adds 0 or 1. For two pictures of 100 by 100 with 5 differing pixels the
    // result is 5 / 10000 = 0.0005.
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            differing += left.pixel(x, y) != right.pixel(x, y);
    return double(differing) / (qint64(left.width()) * left.height());
}

// Looks at every third pixel of every third row and is content with one that is not fully
// transparent and has a saturation above 60 of 255. Greys, black and white have saturation 0, and
// an empty picture has no pixels to look at, so both give false.
bool hasColour(const QImage &image)
{
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); y += 3)
        for (int x = 0; x < plain.width(); x += 3) {
            const QColor colour = plain.pixelColor(x, y);
            if (colour.alpha() > 0 && colour.hsvSaturation() > 60)
                return true;
        }
    return false;
}

} // namespace WalkThroughSupport

namespace {

using namespace WalkThroughSupport;

// Carries one document through the whole program, one method for each stretch of the way. The
// methods share the window, the current design, the answers to prompts and the files in the
// temporary folder, and each starts from what the one before left, so they work only in the order
// in which the test calls them. A failed ASSERT leaves just the method it stands in, which is why
// the test asks HasFatalFailure() after each.
class WalkThrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Deletes what earlier tests released with deleteLater(); processEvents() alone does not
        // deliver these deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder = TestSupport::makeTempDir();
        // The palette belongs to the application, so the one found here is kept: shoot() returns
        // to it after the dark picture and TearDown puts it back.
        light = QApplication::palette();
        // Without a slide, panels and choosers are fully open right after the click, and opened()
        // can be asked at once.
        AnimationView::setSlideDuration(0);
        // Choices remembered from earlier runs or tests would change what Step 1 and the panels
        // start with.
        for (const QString &key : {QStringLiteral("Formats"), QStringLiteral("Category"), PowerTextPanel::kStylesKey,
                                   QStringLiteral("barType"), LeftBarcodeAnimationView::kUseVCardKey,
                                   LeftBarcodeAnimationView::kQRCodeTemplateKey,
                                   LeftBarcodeAnimationView::kQRCodeErrorLevelKey})
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        // The user's own card is the first of this address-card file.
        UserDefaults::standardUserDefaults().setObject(
            PlistValue(TestSupport::fixturePath(QStringLiteral("panels/barcode-people.vcf"))),
            QStringLiteral("AddressCardPath"));
        // The services the program installs at its start.
        LibraryFactory::install();
        // These installs are global and are undone in TearDown where an uninstall exists.
        PrintingFactory::install();
        ColorPickerServices::install();
        PowerTextPanelOpener::install();
        PowerTextPickerLink::install();
        DocumentChoosersFactory::install();
        Step2Panels::install();
        // Functions take the place of the modal dialogs, which would otherwise wait for a user.
        DocumentPrompts &prompts = DocumentPrompts::current();
        // Alerts are gathered and answered with 1; the test ends by requiring that there were
        // none.
        prompts.alert = [this](QWidget *, const QString &message, const QString &, int) {
            alerts.append(message);
            return 1;
        };
        // The answer is read when the question comes, so a step sets it before the click that
        // leads to the question.
        prompts.choice = [this](QWidget *, const QString &message, const QString &, const QString &) {
            questions.append(message);
            return answer;
        };
        // Reads the member when called, so it does not matter that the path is set only below.
        // Saving and opening use the same path, which lets the saved document be opened again.
        prompts.savePath = [this](QWidget *, const QString &) { return package; };
        prompts.openPaths = [this](QWidget *) { return QStringList{package}; };
        package = QDir(folder).filePath(QStringLiteral("Walk.qvxdvd"));
        documents.setWindowSetup(
            [this](Document &document) { MainMenu::install(document.documentWindow(), &delegate, &documents); });
    }
    // Settings, palette, prompts and factories outlive the fixture, so each is put back for the
    // tests that follow.
    void TearDown() override
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(PowerTextPanel::kStylesKey);
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("AddressCardPath"));
        PrintingDialogs::setRunner(nullptr);
        QApplication::setPalette(light);
        // The prompt functions refer to this fixture, and the export one to locals of its step.
        // They are dropped here also when a failed assertion ended the walk early.
        DocumentPrompts::reset();
        Step2PanelsFactory::install(nullptr);
        DocumentChoosersFactory::uninstall();
        PrintingFactory::uninstall();
        LibraryFactory::uninstall();
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
    }

    // ---- looking at it

    // The window in the light and the dark palette, kept as
    // walk-NN-name-light.png and -dark.png.
    void shoot(const QString &name)
    {
        // Counts from 1, and both palettes share the number: the first call, with the name "new",
        // gives walk-01-new-light.png and walk-01-new-dark.png.
        ++shots;
        // Pictures decoded off the main thread arrive first.
        settleUntil([] { return PreviewPictures::shared().pending() == 0; }, 10);
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
            // The change of palette reaches the widgets as events, which have to be handled before
            // the picture is taken.
            settle();
            const QImage picture = window->grab().toImage();
            EXPECT_FALSE(picture.isNull()) << name.toStdString();
            TestSupport::keepPicture(picture, QStringLiteral("walk-%1-%2-%3.png")
                                                  .arg(shots, 2, 10, QLatin1Char('0'))
                                                  .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
        // The steps compare pictures of the canvas, so each has to go on in the same palette.
        QApplication::setPalette(light);
        settle();
    }

    // Opens the menu as a click on its title would and chooses the item.
    void choose(const QString &menuTitle, const QString &itemTitle) { chooseIn(window, menuTitle, itemTitle); }
    // Takes the window as an argument so that a menu can also be used on a window other than the
    // current one, as when the saved document is opened from the launcher's.
    void chooseIn(MyWindow *target, const QString &menuTitle, const QString &itemTitle)
    {
        QMenu *menu = menuTitled(target, menuTitle);
        ASSERT_TRUE(menu) << menuTitle.toStdString();
        QAction *item = itemInside(menu, itemTitle);
        ASSERT_TRUE(item) << itemTitle.toStdString();
        // Opening brings the items up to date with the document. Without it, the check for an
        // enabled item below could see an older state.
        menu->popup(target->mapToGlobal(QPoint(20, 20)));
        settle();
        menu->hide();
        ASSERT_TRUE(item->isEnabled()) << itemTitle.toStdString();
        item->trigger();
        settle();
    }

    // Sets the document and the window together, because cards(), find(), shoot() and the steps
    // read one or the other. It has to be called each time the walk moves to another document.
    void useWindowOf(Document *shown)
    {
        document = shown;
        window = document->documentWindow();
        // A minimum size larger than 1366 by 740 would override the resize, and the pictures would
        // no longer have one fixed size.
        window->setMinimumSize(0, 0);
        window->resize(1366, 740);
        window->show();
        // The shortcuts for saving and closing reach only the active window.
        QApplication::setActiveWindow(window);
        settle();
    }

    // Looks through all descendants of the current window and gives null when no object has both
    // the type and the name.
    template <typename T> T *find(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }

    // Null when the view is of another type, which waitForCards() tests before it waits.
    Step1TemplateListView *cards() const { return dynamic_cast<Step1TemplateListView *>(document->templateListView()); }

    // Waits for Step 1's cards and their pictures.
    void waitForCards()
    {
        Step1TemplateListView *list = cards();
        ASSERT_TRUE(list);
        // All three have to hold together: no list work in the background, no spinner on the
        // window and no picture still being decoded.
        settleUntil([&] {
            return list->backgroundProcess() == 0 && !window->isUpdateSpin() && PreviewPictures::shared().pending() == 0;
        }, 20);
        settle();
    }

    // Chooses the title in the Step 1 chooser whose owner is named.
    void chooseInStep1(const char *owner, const char *chooser, const QString &title)
    {
        auto *button = find<MenuListButton>(owner);
        auto *list = find<TemplateCategoryAnimationView>(chooser);
        ASSERT_TRUE(button && list) << owner;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // The click on the owner opens the list, and an entry can be clicked only while it is
        // open.
        ASSERT_TRUE(list->opened()) << chooser;
        BaseHiliteButton *entry = nullptr;
        for (BaseHiliteButton *candidate : list->entries())
            if (candidate->text() == title)
                entry = candidate;
        ASSERT_TRUE(entry) << title.toStdString();
        QTest::mouseClick(entry, Qt::LeftButton);
        settle();
    }

    // The canvas's widget point of a point of the design.
    QPoint onCanvas(const QPointF &design) const { return document->deGetView()->widgetPoint(design).toPoint(); }

    // A drag with the mouse on the canvas between two points of the design.
    void dragOnCanvas(const QPointF &from, const QPointF &to)
    {
        workView *canvas = document->deGetView();
        // Qt names the button that changed and the buttons held separately: a move changes none
        // while the left one is held, and after the release none is held.
        const auto send = [&](QEvent::Type type, const QPointF &design, Qt::MouseButtons held) {
            const QPointF at = canvas->widgetPoint(design);
            QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              held, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Five equal moves, the last one at the end point. A drag of 100 upwards passes 20, 40,
        // 60, 80 and 100, so the canvas sees a movement and not a jump at the release.
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 5, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        settle();
    }

    // ---- the steps

    void newDocument();
    void step1ChooseFormatCategoryAndTemplate();
    void step2AnswerTheQuestion();
    void changeATitleInTheTextPanel();
    void spinTheBackgroundDrums();
    void placeAClipArtImage();
    void addAQrCodeOfTheUsersCard();
    void styleAPowerTextFrame();
    void step3AssignTheDesignsToTheSheet();
    void printToAPdf();
    void exportPngAndPdf();
    void saveAsATemplateAndFindItInStep1();
    void saveCloseAndOpenAgain();
    void runTheThumbnailer();

    // Declared before the controller so that it is destroyed after the documents whose menus refer
    // to it.
    ApplicationDelegate delegate;
    DocumentController documents;
    Document *launcher = nullptr;
    Document *document = nullptr;
    MyWindow *window = nullptr;
    QPalette light;
    QString folder;
    QString package;
    // The messages so far, over all steps. A step that counts questions relies on those before it
    // having asked none.
    QStringList alerts;
    QStringList questions;
    // What the next question gets: 2 stands for "Leave Current". A step that changes it sets it
    // back to 1.
    int answer = 1;
    int shots = 0;
    QString firstTemplate;
    QImage designBeforeSaving;
};

void WalkThrough::newDocument()
{
    // The first document is made directly so that there is a window whose File menu can make the
    // second one, as a user would.
    Document *first = documents.newDocument();
    ASSERT_TRUE(first);
    useWindowOf(first);
    choose(QStringLiteral("&File"), QStringLiteral("&New"));
    ASSERT_EQ(documents.documents().size(), 2);
    // The first window stays open behind, for opening the saved document
    // again once this one is closed.
    launcher = first;
    // The newest document is the last of the list. From here on the walk works on this one.
    useWindowOf(documents.documents().last());
    EXPECT_EQ(document->step(), Document::kStepTemplates) << "a new document starts with the templates";
    waitForCards();
    shoot(QStringLiteral("new"));
}

void WalkThrough::step1ChooseFormatCategoryAndTemplate()
{
    // The format comes before the category, and the cards are waited for only after both, since
    // each choice can change the list.
    chooseInStep1("formatsButton", "_formats", QStringLiteral("CD"));
    EXPECT_EQ(document->curDocElement()->getDocName(DocElement::kProjectName), QStringLiteral("CD"));
    chooseInStep1("templatesButton", "_templates", QStringLiteral("Sound & Music"));
    // The chooser's title and the stored name differ: "Sound & Music" is shown, "Sound and Music"
    // is kept in the document.
    EXPECT_EQ(document->curDocElement()->getDocName(DocElement::kCategoryName), QStringLiteral("Sound and Music"));
    waitForCards();
    const QList<Step1TemplateItemView *> shown = cards()->cards();
    // Two are needed: the second is chosen here, and the first later, to bring up the question
    // about replacing the design.
    ASSERT_GE(shown.size(), 2) << "our library has music templates for CDs";
    // The second card, chosen with the mouse.
    click(shown.at(1), shown.at(1)->rect().center());
    ASSERT_TRUE(document->getSelectedTemplate());
    firstTemplate = document->getSelectedTemplate()->getDocPath();
    shoot(QStringLiteral("step1-template"));
}

void WalkThrough::step2AnswerTheQuestion()
{
    // A new document opens the chosen template at once.
    document->windowLayout()->step2Button->click();
    settle();
    ASSERT_EQ(document->step(), Document::kStepEditor);
    // Nothing has been designed yet that could be lost, so going on must not ask.
    EXPECT_TRUE(questions.isEmpty());
    // The disc's design is the one worked on.
    DocElement *content = document->curDocElement();
    DesignItem *item = content->getDesignItemByTypeIndex(QStringLiteral("CDDisc"), 0);
    ASSERT_TRUE(item) << "the template has a disc";
    // Choosing the design in the content also changes the document's current one. The steps that
    // follow take curDesignItem() and rely on it being the disc.
    content->setSelectedDesignItem(item);
    settle();
    ASSERT_EQ(document->curDesignItem(), item);
    EXPECT_GT(item->getFramesArrayCount(), 0) << "the template's design";
    shoot(QStringLiteral("step2-template"));

    // Back in Step 1 another card is chosen: going on asks whether the
    // design may be replaced, and "Leave Current" keeps it.
    const qint64 frames = item->getFramesArrayCount();
    document->windowLayout()->step1Button->click();
    settle();
    ASSERT_EQ(document->step(), Document::kStepTemplates);
    waitForCards();
    const QList<Step1TemplateItemView *> shown = cards()->cards();
    click(shown.at(0), shown.at(0)->rect().center());
    // Set before the click, because the question is asked and answered while the click is handled.
    answer = 2;
    document->windowLayout()->step2Button->click();
    settle();
    // Exactly one question since the start: the first way into Step 2 asked none, and this one
    // asks once.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(),
              QStringLiteral("You have selected a new template and will lose all changes made with current one."));
    ASSERT_EQ(document->step(), Document::kStepEditor);
    // An unchanged number of frames shows that the newly chosen template did not replace the
    // design.
    EXPECT_EQ(document->curDesignItem()->getFramesArrayCount(), frames);
    answer = 1;
    shoot(QStringLiteral("step2-question-answered"));
}

void WalkThrough::changeATitleInTheTextPanel()
{
    DesignItem *item = document->curDesignItem();
    BaseFrame::Ptr title;
    // Takes the first text frame that has a text; the test for an unset title keeps later ones
    // from replacing it.
    for (const BaseFrame::Ptr &frame : item->getFramesArray())
        if (!title && frame->isHasFrameType(BaseFrame::Text) && !frame->getTextString().value_or(QString()).isEmpty())
            title = frame;
    ASSERT_TRUE(title) << "the template has a title";
    QAbstractButton *edit = document->panelButton(Document::kModeText);
    ASSERT_TRUE(edit && !edit->isHidden());
    // The button works as a switch: this click opens the panel and the one at the end of the step
    // closes it.
    click(edit, edit->rect().center());
    auto *panel = window->findChild<LeftTextAnimationView *>();
    ASSERT_TRUE(panel && panel->opened()) << "\"Edit Text\" opens the text panel";
    // The title, chosen with a click on the canvas.
    workView *canvas = document->deGetView();
    // The middle of the frame's outline is a point of the design and has to be converted to the
    // canvas's own coordinates at its present zoom.
    click(canvas, onCanvas(title->framePath()->bounds().center()));
    ASSERT_EQ(item->getSelectedFrames().size(), 1);
    ASSERT_EQ(item->getSelectedFrames().first(), title) << "the click chooses the title";
    // The panel takes its text from the selected frame, so this shows that it follows the click on
    // the canvas.
    EXPECT_EQ(panel->tvContents->toPlainText(), title->getTextString().value_or(QString()));
    // Taken after the title was selected, so that the selection marks are on both pictures and the
    // difference comes from the text.
    const QImage before = canvas->grab().toImage();
    panel->tvContents->setFocus();
    // The whole text is selected so that the first key replaces it; otherwise the new words would
    // be added to the old ones.
    panel->tvContents->selectAll();
    QTest::keyClicks(panel->tvContents, QStringLiteral("Our Walk"));
    settle();
    EXPECT_EQ(title->getTextString().value_or(QString()), QStringLiteral("Our Walk"));
    // 0.0005 is one pixel in 2000, on a canvas of 1000 by 600 some 300 pixels: little enough for a
    // short title, and more than no change at all.
    EXPECT_GT(differingShare(before, canvas->grab().toImage()), 0.0005) << "the canvas shows the new title";
    shoot(QStringLiteral("step2-text-panel"));
    click(edit, edit->rect().center());
    EXPECT_FALSE(panel->opened());
}

void WalkThrough::spinTheBackgroundDrums()
{
    QAbstractButton *backgrounds = document->panelButton(Document::kModeBackground);
    ASSERT_TRUE(backgrounds);
    click(backgrounds, backgrounds->rect().center());
    auto *drum = dynamic_cast<BarabanListView *>(document->baraban(0));
    ASSERT_TRUE(drum);
    // The drum's pictures arrive while events are processed. The assertion after the wait tells a
    // timeout from a filled drum.
    settleUntil([&] { return drum->itemsArray() && !drum->itemsArray()->isEmpty(); }, 10);
    ASSERT_TRUE(drum->itemsArray() && !drum->itemsArray()->isEmpty()) << "our library's backgrounds";
    DesignItem *item = document->curDesignItem();
    // All three drums are asked for and those of the expected type are switched on, so that a spin
    // is not left without effect by a drum that was off.
    for (qint64 type = 0; type < 3; ++type)
        if (auto *each = dynamic_cast<BarabanListView *>(document->baraban(type)))
            each->onOffButton()->setChecked(true);
    // Kept as an optional, because the design may have no background picture yet.
    const std::optional<QString> before = item->getFrameBackgroundImagePath(0);
    QAbstractButton *spin = document->getSpinButton();
    ASSERT_TRUE(spin && spin->isVisible());
    click(spin, spin->rect().center());
    EXPECT_TRUE(drum->isSpinning());
    shoot(QStringLiteral("step2-drums-spinning"));
    // The drum stops by itself. The background is read only after that, when the pick is final.
    ASSERT_TRUE(settleUntil([&] { return !drum->isSpinning(); }, 15));
    settle();
    const std::optional<QString> after = item->getFrameBackgroundImagePath(0);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, drum->getImagePathFromIndex(drum->selectedIdx())) << "the drum's pick is the background";
    // Optionals are compared, so a path that was not set before counts as different from the
    // picked one.
    EXPECT_NE(after, before);
    shoot(QStringLiteral("step2-drums-stopped"));
    click(backgrounds, backgrounds->rect().center());
}

void WalkThrough::placeAClipArtImage()
{
    const QString clipArt = TestSupport::sourceDir()
                            + QStringLiteral("/resources/Data/Images/Clipart.fld/Music.fld/Guitar.qvximg");
    // A library image is a folder with the picture inside, so it is looked for as a directory.
    ASSERT_TRUE(QFileInfo(clipArt).isDir());
    DesignItem *item = document->curDesignItem();
    const qint64 frames = item->getFramesArrayCount();
    workView *canvas = document->deGetView();
    QMimeData data;
    // A drag from the library carries the path of the image, as UTF-8 text under the program's own
    // type, and not the picture.
    data.setData(Pasteboard::mimeType(CanvasDrop::kLibraryType), clipArt.toUtf8());
    const QPointF centre = item->getDesignElement()->getFrameT().center();
    // 60 to the right of the middle, since the middle of a disc is its hole.
    const QPoint at = onCanvas(centre + QPointF(60, 0));
    // The events are sent straight to the canvas without a real drag, so the enter event that Qt
    // would send before a drop is sent by hand.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the check below passes only if the canvas accepts the drop itself.
    drop.setAccepted(false);
    QApplication::sendEvent(canvas, &drop);
    settle();
    EXPECT_TRUE(drop.isAccepted());
    // One more frame, and a new one goes to the end of the array, so last() is the placed image.
    ASSERT_EQ(item->getFramesArrayCount(), frames + 1);
    const BaseFrame::Ptr placed = item->getFramesArray().last();
    EXPECT_TRUE(placed->getImagePath().value_or(QString()).contains(QStringLiteral("Guitar")))
        << placed->getImagePath().value_or(QString()).toStdString();
    shoot(QStringLiteral("step2-clip-art"));
}

void WalkThrough::addAQrCodeOfTheUsersCard()
{
    DesignItem *item = document->curDesignItem();
    const qint64 frames = item->getFramesArrayCount();
    QAbstractButton *edit = document->panelButton(Document::kModeBarcode);
    ASSERT_TRUE(edit && !edit->isHidden());
    click(edit, edit->rect().center());
    auto *panel = window->findChild<LeftBarcodeAnimationView *>();
    ASSERT_TRUE(panel && panel->opened()) << "\"Edit Barcode\" opens the barcode panel";
    // QR Code, the card template, the user's own card (the file's first).
    panel->btBarType->setText(QStringLiteral("QR Code"));
    // The choice is made in code, so the panel's handler for a changed popup is called by hand,
    // here and for the template type.
    panel->changeRightTooBarPopup(panel->btBarType);
    panel->bnUseTemplate->click();
    panel->popupTemplateType->setSelectedTag(LeftBarcodeAnimationView::kCardTemplate);
    panel->changeRightTooBarPopup(panel->popupTemplateType);
    settle();
    // The text is kept for the end of the step, where it has to equal what is read from the drawn
    // code.
    const QString shown = panel->tvBarData->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Jane"))) << shown.toStdString();
    // Switching visibility on is what creates the frame; until then only the panel holds the
    // barcode.
    panel->bnVisibility->click();
    settle();
    ASSERT_EQ(item->getFramesArrayCount(), frames + 1) << "the barcode is created";
    const BaseFrame::Ptr made = item->getFramesArray().last();
    ASSERT_TRUE(made->barInfo());
    EXPECT_EQ(made->getBarcodeType(), TBarInfo::QRCode);
    // It is made on the ring below the hub, where it prints; the user
    // drags it up to the ring above the hub and gives it its white fill.
    const QPointF below = made->framePath()->bounds().center();
    const QPointF hub = item->getDesignElement()->getFrame().center();
    // y grows downwards, so the code's middle has to lie lower than the hub's lower rim, which is
    // the hub's centre plus half the inner diameter.
    EXPECT_GT(below.y(), hub.y() + item->getDesignElement()->getInnerDiameter() / 2) << "clear of the hub";
    // Moves the code up by twice its distance from the hub, which mirrors it. With the hub at 170
    // and the code at 290 the distance is 120, the move 240 and the new middle 50, the same as 2 *
    // 170 - 290.
    dragOnCanvas(below, below - QPointF(0, 2 * (below.y() - hub.y())));
    EXPECT_NEAR(made->framePath()->bounds().center().y(), 2 * hub.y() - below.y(), 3) << "to the mouse's pixel";
    // The panel must still be on the new code after the drag, or the fill button below would
    // change something else.
    ASSERT_EQ(panel->barInfo(), made.get());
    panel->btnFill->click();
    settle();
    // The design as drawn, read back by a scanner.
    const double scale = 4;
    // Drawn at four times the size, so that each small square of the code covers enough pixels to
    // be read.
    const QImage design = item->createPreviewMyImageScale(0, true, scale, false)->image();
    // A scanner needs an empty border around a QR code, so 20 units are added on each side. A code
    // 100 wide gives an area of 140, which is 560 pixels at this scale; the part outside the
    // picture is cut off.
    const QRectF bounds = made->framePath()->bounds().adjusted(-20, -20, 20, 20);
    const QRect area = QRectF(bounds.topLeft() * scale, bounds.size() * scale).toRect() & design.rect();
    TestSupport::keepPicture(design.copy(area), QStringLiteral("walk-qr-code.png"));
    // Line ends may be written with or without a carriage return, so these are removed on both
    // sides before comparing. The shown text is copied because remove() changes the string it
    // works on.
    EXPECT_EQ(BarcodeRender::decode(design.copy(area)).remove(u'\r'), QString(shown).remove(u'\r'))
        << "the drawn QR code holds the card";
    shoot(QStringLiteral("step2-barcode-panel"));
    click(edit, edit->rect().center());
}

void WalkThrough::styleAPowerTextFrame()
{
    // Starts from the default style and changes only the box, so that a difference in the pictures
    // comes from the box alone.
    auto saved = PowerTextPanel::defaultStyle();
    auto box = std::make_shared<BackInfo>();
    box->setUseBack(1);
    box->setBackColor(QColor(230, 180, 40));
    saved->setBki(box);
    // Stored before the panel is used, with the default first and the gold box last; the step back
    // through the styles below has to reach that last one.
    UserDefaults::standardUserDefaults().setObject(
        PlistValue(PowerTextInfo::archivedStyles({PowerTextPanel::defaultStyle(), saved})), PowerTextPanel::kStylesKey);
    DesignItem *item = document->curDesignItem();
    const qint64 frames = item->getFramesArrayCount();
    // Without a palette the button is null as well, and the assertion reports both cases.
    QAbstractButton *tool = document->toolPalette() ? document->toolPalette()->button(Tool::kPowerText) : nullptr;
    ASSERT_TRUE(tool);
    click(tool, tool->rect().center());
    const QPointF centre = item->getDesignElement()->getFrameT().center();
    // With the tool chosen, a click on the canvas makes a frame there: 40 to the left of the
    // middle and 70 below it, clear of the clip art on the right.
    click(document->deGetView(), onCanvas(centre + QPointF(-40, 70)));
    ASSERT_EQ(item->getFramesArrayCount(), frames + 1);
    const BaseFrame::Ptr frame = item->getFramesArray().last();
    ASSERT_TRUE(frame->isHasFrameType(BaseFrame::PowerText));
    PowerTextPanel *panel = PowerTextPanel::powerTextPanel();
    ASSERT_TRUE(panel->isVisible()) << "the tool opens the Power Text panel";
    panel->tfText->setFocus();
    panel->tfText->selectAll();
    QTest::keyClicks(panel->tfText, QStringLiteral("Live at Home"));
    // Typed keys alone do not end the editing, so the signal that Enter or leaving the field would
    // cause is sent by hand.
    emit panel->tfText->editingFinished();
    EXPECT_EQ(frame->getGlyphInfoText(), QStringLiteral("Live at Home"));
    // The style the user saved earlier (a gold box behind the letters),
    // chosen with the style arrow and applied at once.
    const QImage plain = item->createPreviewMyImageScale(0, true, 1, false)->image();
    panel->prevStyle();
    settle();
    // Compared with the last saved style, so the step back must have reached the gold box and not
    // stayed on the default.
    ASSERT_EQ(panel->currentStyle(), panel->savedStyles().last());
    EXPECT_EQ(frame->getGlyphInfoText(), QStringLiteral("Live at Home")) << "a style keeps the text";
    const QImage styled = item->createPreviewMyImageScale(0, true, 1, false)->image();
    // At least two pixels in a thousand of the whole design have to change, which a box behind the
    // letters does.
    EXPECT_GT(differingShare(plain, styled), 0.002) << "the box shows on the design";
    shoot(QStringLiteral("step2-power-text"));
    // The panel is a window of its own and does not appear in the pictures that shoot() takes of
    // the document window.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        settle();
        TestSupport::keepPicture(panel->grab().toImage(),
                                 QStringLiteral("walk-power-text-panel-%1.png").arg(dark ? "dark" : "light"));
    }
    QApplication::setPalette(light);
    panel->hide();
    settle();
}

void WalkThrough::step3AssignTheDesignsToTheSheet()
{
    DocElement *content = document->curDocElement();
    // Taken before the step changes, so that the design assigned below is the one that was worked
    // on in Step 2.
    DesignItem *disc = document->curDesignItem();
    document->windowLayout()->step3Button->click();
    settle();
    ASSERT_EQ(document->step(), Document::kStepPrint);
    auto *area = window->findChild<Step3PageArea *>();
    ASSERT_TRUE(area);
    CustomPageView *page = area->page();
    const QList<DesignElement::Ptr> positions = page->getDesignElements();
    ASSERT_FALSE(positions.isEmpty()) << "the sheet has label positions";
    shoot(QStringLiteral("step3-sheet"));
    // The disc design, then Assign with no position chosen: every position
    // prints it.
    content->setSelectedDesignItem(disc);
    // -1 clears the choice of a position; with one chosen, the assignment would not be tried for
    // the whole sheet.
    page->selectDesignElement(-1);
    settle();
    area->assignButton()->click();
    settle();
    int discs = 0;
    // Two different IDs are at work: the design element's ID finds the positions this design fits,
    // and the design item's own ID is what Assign writes there as the printing mode.
    for (const DesignElement::Ptr &position : page->getDesignElements())
        if (position->getID() == disc->getDesignElement()->getID()) {
            EXPECT_EQ(position->getPrintingMode(), disc->getID());
            ++discs;
        }
    // The loop checks nothing on a sheet without such positions, so at least one is demanded.
    EXPECT_GT(discs, 0) << "the sheet has disc positions";
    shoot(QStringLiteral("step3-assigned"));
}

void WalkThrough::printToAPdf()
{
    auto *area = window->findChild<Step3PageArea *>();
    ASSERT_TRUE(area);
    click(area->printOptionsButton(), area->printOptionsButton()->rect().center());
    PrintAnimationView *options = area->printOptions();
    ASSERT_TRUE(options && options->opened()) << "the print options open";
    shoot(QStringLiteral("step3-print-options"));
    QAbstractButton *print = options->findChild<QAbstractButton *>(QStringLiteral("printButton"));
    ASSERT_TRUE(print && print->isEnabled());
    // The print dialog, answered with a PDF file as its printer.
    const QString pdf = QDir(folder).filePath(QStringLiteral("Printed.pdf"));
    QStringList shown;
    // Called in place of running a dialog, and its result is taken as the dialog's. Only the print
    // dialog is accepted; another one is noted by its class name and rejected, so that it shows up
    // in the comparison below.
    PrintingDialogs::setRunner([&](QDialog &dialog) {
        auto *asked = qobject_cast<QPrintDialog *>(&dialog);
        shown.append(asked ? QStringLiteral("print") : dialog.metaObject()->className());
        if (!asked)
            return int(QDialog::Rejected);
        asked->printer()->setOutputFormat(QPrinter::PdfFormat);
        asked->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    click(print, print->rect().center());
    // Cleared at once, because the function refers to locals of this method.
    PrintingDialogs::setRunner(nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("print")});
    ASSERT_TRUE(QFileInfo::exists(pdf));
    LabelElement *sheet = document->curDocElement()->getSelectedLabelElement();
    ASSERT_TRUE(sheet && sheet->getPageFormat());
    // The format's size is in points, as is the size pdfinfo reports, so the two can be compared
    // directly. The tolerance of 1.5 allows for rounding: a width of 595 may come out from 593.5
    // to 596.5.
    const QSizeF paper = sheet->getPageFormat()->getFrame().size();
    QByteArray info;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdfinfo"), {pdf}, &info), 0);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(QString::fromUtf8(info));
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), paper.width(), 1.5);
    EXPECT_NEAR(size.captured(2).toDouble(), paper.height(), 1.5);
    // The sheet at 72 pixels an inch: a disc position shows the design.
    const QString prefix = pdf + QStringLiteral("-page");
    // At 72 pixels an inch one pixel is one point, so positions on the sheet can be used as pixel
    // positions. With -singlefile the picture's name is the prefix and .png, without a page
    // number.
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                       QStringLiteral("-singlefile"), pdf, prefix}),
              0);
    const QImage printed = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(printed.isNull());
    TestSupport::keepPicture(printed, QStringLiteral("walk-printed.png"));
    const QString disc = document->curDesignItem()->getDesignElement()->getID();
    DesignElement::Ptr position;
    // The first position that fits the disc is enough, since the assignment gave the design to all
    // of them.
    for (const DesignElement::Ptr &each : sheet->getDesignElements())
        if (!position && each->getID() == disc)
            position = each;
    ASSERT_TRUE(position);
    // The point looked at lies 0.3 of the width from the middle, which is 60% of the radius: on a
    // label 340 wide, 102 to the right of the centre, with the rim at 170.
    const QRectF label = position->getBezierPathWithBleeds(0)->bounds();
    // Between the hole and the rim, on the right of the centre.
    const QPoint probe = (label.center() + QPointF(label.width() * 0.3, 0)).toPoint();
    const QRgb pixel = printed.pixel(probe);
    // A pixel counts as paper only if all three channels are above 245, so a pale design passes as
    // long as one channel is darker.
    EXPECT_FALSE(qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245)
        << "the printed design at " << probe.x() << "," << probe.y();
    const QRgb margin = printed.pixel(2, 2);
    EXPECT_TRUE(qRed(margin) > 245 && qGreen(margin) > 245 && qBlue(margin) > 245) << "the paper's corner stays blank";
}

void WalkThrough::exportPngAndPdf()
{
    // Export works on the design, so the walk goes back to Step 2; no other template was chosen in
    // between.
    document->windowLayout()->step2Button->click();
    settle();
    ASSERT_EQ(document->step(), Document::kStepEditor);
    const QList<std::pair<QString, QString>> formats = {{QStringLiteral("PNG"), QStringLiteral("Walk.png")},
                                                        {QStringLiteral("PDF"), QStringLiteral("Walk.pdf")}};
    for (const auto &format : formats) {
        const QString target = QDir(folder).filePath(format.second);
        // Called in place of running the file dialog; true stands for its acceptance. It refers to
        // the format and the target of this round, so it is set anew in each and cleared after the
        // loop.
        DocumentPrompts::current().exportPanel = [&](QFileDialog *panel) {
            QComboBox *popup = panel->findChild<ExportAccessoryView *>()->formatPopup();
            popup->setCurrentIndex(popup->findText(format.first));
            panel->resize(900, 560);
            panel->show();
            settle();
            for (const bool dark : {false, true}) {
                QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
                settle();
                TestSupport::keepPicture(panel->grab().toImage(), QStringLiteral("walk-export-%1-%2.png")
                                                                      .arg(format.first.toLower(), dark ? "dark" : "light"));
            }
            QApplication::setPalette(light);
            panel->hide();
            // Chosen after the format, so that a change of the format can no longer alter the file
            // name.
            panel->selectFile(target);
            return true;
        };
        choose(QStringLiteral("&File"), QStringLiteral("&Export…"));
        // The menu command returns only after the file is written, so there is nothing to wait
        // for.
        ASSERT_TRUE(QFileInfo::exists(target)) << format.second.toStdString();
    }
    DocumentPrompts::current().exportPanel = nullptr;
    const QImage png(QDir(folder).filePath(QStringLiteral("Walk.png")));
    ASSERT_FALSE(png.isNull());
    // The file keeps its resolution in dots per metre, and an inch is 0.0254 metres: 11339 *
    // 0.0254 = 288.01, four times 72. The half dot allows for the rounding to whole dots per
    // metre.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 288, 0.5);
    EXPECT_TRUE(hasColour(png));
    QByteArray info;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdfinfo"), {QDir(folder).filePath(QStringLiteral("Walk.pdf"))},
                                      &info),
              0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")).match(QString::fromUtf8(info)).hasMatch())
        << info.toStdString();
}

void WalkThrough::saveAsATemplateAndFindItInStep1()
{
    // Gives the name without a dialog; the same name is looked for among the cards below.
    DocumentPrompts::current().templateName = [](QWidget *) { return QStringLiteral("Walk Through"); };
    choose(QStringLiteral("&File"), QStringLiteral("Save as &Template…"));
    DocumentPrompts::current().templateName = nullptr;
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('\n')).toStdString();
    document->windowLayout()->step1Button->click();
    settle();
    // The user's own templates have a category of their own in the chooser, and the new one must
    // appear there without a restart.
    chooseInStep1("templatesButton", "_templates", LibraryNames::kMyCoverDesign);
    EXPECT_EQ(document->curDocElement()->getDocName(DocElement::kCategoryName), LibraryNames::kMyCoverDesign);
    waitForCards();
    QStringList titles;
    // A card without an item gives an empty title, so that the list stays printable when the check
    // fails.
    for (Step1TemplateItemView *card : cards()->cards())
        titles.append(card->item() ? card->item()->getTitle() : QString());
    EXPECT_TRUE(titles.contains(QStringLiteral("Walk Through"))) << titles.join(QLatin1Char(',')).toStdString();
    shoot(QStringLiteral("step1-my-cover-design"));
    // Back to the design, keeping it.
    answer = 2;
    // The answer was set to 2 beforehand: if going on asks about replacing the design, it is kept
    // for the save that follows.
    document->windowLayout()->step2Button->click();
    settle();
    answer = 1;
    ASSERT_EQ(document->step(), Document::kStepEditor);
}

void WalkThrough::saveCloseAndOpenAgain()
{
    // Taken before saving, at the same scale and with the same arguments as the picture after
    // opening, so that the two can be compared.
    const QImage before = document->curDesignItem()->createPreviewMyImageScale(0, true, 1, false)->image();
    // Other windows were open in the meantime, and Ctrl+S and Ctrl+W reach only the active one.
    QApplication::setActiveWindow(window);
    settle();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    settle();
    // A saved document is a folder, not a single file.
    ASSERT_TRUE(QFileInfo(package).isDir());
    shoot(QStringLiteral("saved"));
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    settle();
    // Only the launcher is left. The document and window members still point to the closed one
    // until useWindowOf() is called, so the menu below is used on the launcher's window.
    ASSERT_EQ(documents.documents().size(), 1);
    chooseIn(launcher->documentWindow(), QStringLiteral("&File"), QStringLiteral("&Open…"));
    ASSERT_EQ(documents.documents().size(), 2);
    useWindowOf(documents.documents().last());
    // A document that was saved with a design opens in the editor and not with the templates as a
    // new one does.
    ASSERT_EQ(document->step(), Document::kStepEditor);
    DesignItem *item = document->curDesignItem();
    ASSERT_TRUE(item);
    const QImage after = item->createPreviewMyImageScale(0, true, 1, false)->image();
    // The same design, drawn again. Before the save the preview takes the
    // Power Text pictures the canvas made; after the open they are drawn
    // anew, which differs only in the smoothing of their edges.
    const TestSupport::Difference difference = TestSupport::differenceOf(before, after, 64);
    EXPECT_LE(difference.beyond, 0.02) << "the same design, drawn again";
    EXPECT_LE(difference.mean, 3.0) << "the same design, drawn again";
    shoot(QStringLiteral("opened-again"));
}

void WalkThrough::runTheThumbnailer()
{
    const QString picture = QDir(folder).filePath(QStringLiteral("thumbnail.png"));
    // A separate program, which sees only what is on disk: it reads the package written by the
    // save, so this step has to come after it.
    EXPECT_EQ(TestSupport::runProgram(QStringLiteral(TESSALY_TEST_THUMBNAILER),
                                      {QStringLiteral("-s"), QStringLiteral("256"), package, picture}),
              0);
    const QImage thumbnail(picture);
    ASSERT_FALSE(thumbnail.isNull());
    // The size asked for is that of the longer side; the other may be smaller, as the design's
    // shape requires.
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 256);
    EXPECT_TRUE(hasColour(thumbnail));
    TestSupport::keepPicture(thumbnail, QStringLiteral("walk-thumbnail.png"));
}

TEST_F(WalkThrough, FromANewDocumentToAPrintedSheetATemplateAndAThumbnail)
{
    newDocument();
    // Stops the walk when a step failed. The next step would otherwise go on with pointers or
    // files that the failed one did not provide.
    ASSERT_FALSE(HasFatalFailure());
    step1ChooseFormatCategoryAndTemplate();
    ASSERT_FALSE(HasFatalFailure());
    step2AnswerTheQuestion();
    ASSERT_FALSE(HasFatalFailure());
    changeATitleInTheTextPanel();
    ASSERT_FALSE(HasFatalFailure());
    spinTheBackgroundDrums();
    ASSERT_FALSE(HasFatalFailure());
    placeAClipArtImage();
    ASSERT_FALSE(HasFatalFailure());
    addAQrCodeOfTheUsersCard();
    ASSERT_FALSE(HasFatalFailure());
    styleAPowerTextFrame();
    ASSERT_FALSE(HasFatalFailure());
    step3AssignTheDesignsToTheSheet();
    ASSERT_FALSE(HasFatalFailure());
    printToAPdf();
    ASSERT_FALSE(HasFatalFailure());
    exportPngAndPdf();
    ASSERT_FALSE(HasFatalFailure());
    saveAsATemplateAndFindItInStep1();
    ASSERT_FALSE(HasFatalFailure());
    saveCloseAndOpenAgain();
    ASSERT_FALSE(HasFatalFailure());
    runTheThumbnailer();
    // Covers the alerts of all steps together, and prints their texts if there were any.
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
