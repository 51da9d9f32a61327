/*
 * Exercises the Step 2 image panel inside document windows: its frame buttons, border width,
 * opacity and colours, its picture sources and its folder dialog. openPanel() brings a test to an
 * open panel on a disc with layer 1 selected; the test then changes the selection, a setting or
 * the source, lets events run and checks the frames, the grid or the dialog. Where a test changes
 * the selection, it calls initImageValues() before it looks at the buttons. User defaults, the
 * palette, DocPref and the pictures path are shared by the whole process, so a value set there
 * outlives its test unless it is put back.
 */
#include "AnimationView.h"
#include "ArtworkDecoder.h"
#include "BaseFrame.h"
#include "BorderColorPalleteButton.h"
#include "BorderWidthViewController.h"
#include "ColorPalleteButton.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "Document.h"
#include "DocumentController.h"
#include "LeftAminationView.h"
#include "LibraryFactory.h"
#include "MenuListButton.h"
#include "MyBezierPath.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "OpacityViewController.h"
#include "PhotosReader.h"
#include "PlistSerialization.h"
#include "ScrollNSImageView.h"
#include "Step2Panels.h"
#include "TestSupport.h"
#include "UndoManager.h"
#include "UserDefaults.h"
#include "listImageViewItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace image_panel_test {
// Holds a user default for the life of the object. The destructor removes the key and does not
// bring back an earlier value, so two of these on the same key must not nest: the inner one would
// clear the setting of the outer one.
class WithSetting {
public:
    WithSetting(const QString &key, const PlistValue &value)
        : m_key(key)
    {
        UserDefaults::standardUserDefaults().setObject(value, key);
    }
    ~WithSetting() { UserDefaults::standardUserDefaults().removeObjectForKey(m_key); }

private:
    QString m_key;
};

// Runs several passes because a click can start a slide, and the end of that slide can post
// further work. Tests that wait for pictures to load add QTest::qWait, which lets real time pass
// as well.
void settleImagePanel()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// Creates the parent folders first, as opening a file for writing does not. A failed open ends
// only this function, since ASSERT_TRUE returns from the function it stands in; the caller carries
// on with the test marked as failed. The data is flushed when file goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A folder of pictures in a few colours, and a text file.
QString pictureFolder(int count, int hueStep)
{
    const QString folder = TestSupport::makeTempDir();
    // File names count from 1, hue and width from 0. With a hue step of 90, "photo 1" is 160 wide
    // with hue 0, "photo 2" 180 with hue 90 and "photo 3" 200 with hue 180; "photo 4" would be 160
    // wide again.
    for (int i = 0; i < count; ++i)
        writeFile(QDir(folder).filePath(QStringLiteral("photo %1.png").arg(i + 1)),
                  TestSupport::pngBytes(QSize(160 + 20 * (i % 3), 120), QColor::fromHsv((i * hueStep) % 360, 160, 220)));
    // Has to be passed over by the folder source: a folder of three pictures is expected to give
    // three cells, not four.
    writeFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "not a picture");
    return folder;
}

// A music artwork file holding one raw picture of one colour.
QByteArray artworkFile(quint32 side, QRgb colour)
{
    // The header, zeroed and then filled in place; the pixels are appended after it.
    QByteArray item(64, '\0');
    // Replaces four bytes with four, so the header stays 64 long and the offsets used below still
    // hold.
    item.replace(16, 4, "ARGb");
    for (quint32 i = 0; i < side * side; ++i) {
        // Alpha comes first and is full, then red, green and blue, one byte each.
        const char pixel[4] = {char(0xff), char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
        item.append(pixel, 4);
    }
    // Writes big-endian whatever the byte order of the machine. The address is taken anew at each
    // call, because appending pixels may have moved the buffer.
    const auto word = [&item](int offset, quint32 value) { qToBigEndian<quint32>(value, item.data() + offset); };
    // The length with the pixels, so it can be written only after they are appended: a side of 90
    // gives 64 + 90 * 90 * 4 = 32464.
    word(0, quint32(item.size()));
    word(8, 64);
    word(56, side);
    word(60, side);
    // Zero bytes fill the file up to the offset at which the decoder expects the first item.
    return QByteArray(int(ArtworkDecoder::kFirstItemOffset), '\0') + item;
}

class ImagePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets an earlier test left for deletion are removed before new windows are built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Has to come before a document is made, so that its window gets the real Step 2 panels.
        Step2Panels::install();
        AnimationView::setSlideDuration(0);
        pref = DocPref::getDocPref();
        // Remembered for TearDown, then switched off, so that a panel opens when openPanel() says
        // so and not by itself.
        autoOpen = pref->autoOpenLeftPanel();
        pref->setAutoOpenLeftPanel(false);
    }
    void TearDown() override
    {
        pref->setAutoOpenLeftPanel(autoOpen);
        Step2PanelsFactory::install(nullptr);
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
    }

    // A document showing Step 2 with a disc and its image panel open.
    LeftAminationView *openPanel(Document **opened = nullptr)
    {
        // Each call makes a further document in the same controller, which is how a test gets two
        // windows at once.
        Document *document = controller.newDocument();
        DocElement *content = document->curDocElement();
        content->initDocElement(QString());
        DesignItem *item =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        content->setSelectedDesignItem(item);
        // The layer is made visible and selected before Step 2 is shown, so the panel finds a
        // layer to work on when it opens.
        item->setLayerVisibleByIndex(1, true);
        item->setSelectedLayerByIndex(1);
        document->setStep(Document::kStepEditor);
        MyWindow *window = document->documentWindow();
        window->resize(1366, 740);
        window->show();
        settleImagePanel();
        auto *panel = window->findChild<LeftAminationView *>();
        // This function returns a value, so it cannot use ASSERT_TRUE. It records the failure,
        // returns null and leaves it to the callers to assert on the panel.
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        QAbstractButton *button = document->panelButton(Document::kModeImages);
        EXPECT_TRUE(button && !button->isHidden());
        if (button)
            button->click();
        settleImagePanel();
        // animate() toggles, so it is called only when the click on the button has not opened the
        // panel already; otherwise it would close it.
        if (!panel->opened())
            panel->animate();
        settleImagePanel();
        EXPECT_TRUE(panel->opened());
        if (opened)
            *opened = document;
        return panel;
    }

    // Adds the frame without selecting it; tests select it themselves with addSelectedFrames().
    static BaseFrame::Ptr addFrame(DesignItem &item, qint32 type, const QRectF &rect)
    {
        const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(rect);
        const BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(shape.get(), type, 0);
        item.addFrame(frame);
        return frame;
    }

    // Destroyed after the body of TearDown has run, so documents are still there while the
    // preference and the panel factory are put back.
    DocumentController controller;
    std::shared_ptr<DocPref> pref;
    bool autoOpen = true;
};
} // namespace image_panel_test

using namespace image_panel_test;

// One selected frame shows the frame buttons; two hide them, even image
// frames; the fill toggle on a selection that differs in fill switches it
// on for all.
TEST_F(ImagePanelTest, FrameButtonsFollowTheSelectionAndFillTurnsOnForAMixedSelection)
{
    Document *document = nullptr;
    LeftAminationView *panel = openPanel(&document);
    ASSERT_TRUE(panel);
    DesignItem *item = document->curDesignItem();
    const BaseFrame::Ptr filled = addFrame(*item, BaseFrame::Rectangle, QRectF(10, 10, 40, 40));
    const BaseFrame::Ptr empty = addFrame(*item, BaseFrame::Oval, QRectF(60, 10, 40, 40));
    filled->setFill1(1);
    empty->setFill1(0);

    item->addSelectedFrames({filled});
    panel->initImageValues();
    EXPECT_FALSE(panel->btnFill()->isHidden());
    EXPECT_TRUE(panel->btnFill()->isChecked());
    EXPECT_FALSE(panel->btnColor()->isHidden());
    EXPECT_FALSE(panel->btnBorderColor()->isHidden());

    // Adds to the selection and does not replace it: filled stays selected, which makes two.
    item->addSelectedFrames({empty});
    panel->initImageValues();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QAbstractButton *button : {panel->btnFill(), panel->btnPin(), panel->btnDelete(), panel->btnVisible(),
                                    static_cast<QAbstractButton *>(panel->btnColor()),
                                    static_cast<QAbstractButton *>(panel->btnBorderColor())})
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();

    // The selection answers for both frames. With fills of 1 and 0 it reports the mixed value,
    // which is the starting point the toggle has to turn into 1 for both.
    ASSERT_EQ(item->getSelectedFrame()->getFill(), BaseFrame::kMixedInteger);
    panel->buttonPressedFill();
    EXPECT_EQ(filled->getFill1(), 1);
    EXPECT_EQ(empty->getFill1(), 1);
    EXPECT_TRUE(document->curDocElement()->isDirty());
}

// The border-width popover's 0 turns the line off and keeps width 0; a
// width above 0 turns it on. The drums' opacity changes the image and fill
// opacity.
TEST_F(ImagePanelTest, BorderWidthAndDrumOpacityEditTheSelectedFrame)
{
    Document *document = nullptr;
    LeftAminationView *panel = openPanel(&document);
    ASSERT_TRUE(panel);
    DesignItem *item = document->curDesignItem();
    const BaseFrame::Ptr frame = addFrame(*item, BaseFrame::Rectangle, QRectF(10, 10, 40, 40));
    item->addSelectedFrames({frame});
    panel->initImageValues();
    BorderWidthViewController *widths = panel->btnBorderColor()->borderWidthViewController();
    ASSERT_TRUE(widths);
    // The notifications below are posted with the controller as their sender, so it is first tied
    // to this panel's button if it has no parent yet.
    if (!widths->parent())
        widths->setParent(panel->btnBorderColor());

    struct Case {
        float width;
        qint64 line;
    };
    // The order matters: 2.5 turns the line on first, so the 0 that follows has a line to turn
    // off.
    for (const Case c : {Case{2.5f, 1}, Case{0, 0}}) {
        NotificationCenter::defaultCenter().postNotificationName(BorderWidthViewController::kBorderWidthNotification,
                                                                 c.width, widths);
        EXPECT_EQ(frame->getLine(), c.line) << c.width;
        EXPECT_EQ(frame->getLineWidth1(), c.width);
        // The button has to follow the frame, so both hold the same width after each notification,
        // 0 included.
        EXPECT_EQ(panel->btnBorderColor()->_borderWidth(), c.width);
    }

    // Part of the shared preferences, so it is set to true again at the end of the test.
    pref->setApplyBackgroundOpacityToAllDI(false);
    UndoManager *undo = document->curDocElement()->undoManager();
    // Ends the group that holds the edits made so far. Left open, it could take in the opacity
    // change, and the check for a single undo step would prove nothing.
    undo->closeAutomaticGroup();
    settleImagePanel();
    undo->removeAllActions();
    // The undo checks below mean something only if the frame records its changes in the manager
    // that was just cleared.
    ASSERT_EQ(frame->undoManager(), undo);
    const float imageBefore = frame->getImageOpacity1();
    const float fillBefore = frame->getFillOpacity1();
    // The opacity travels as a fraction and is kept by the frame in percent: 0.4 becomes 40. The
    // fill button is the sender, which ties the change to this panel.
    NotificationCenter::defaultCenter().postNotificationName(OpacityViewController::kOpacityNotification, 0.4f,
                                                             panel->btnFill());
    EXPECT_FLOAT_EQ(frame->getImageOpacity1(), 40.0f);
    EXPECT_FLOAT_EQ(frame->getFillOpacity1(), 40.0f);
    // One undo step gives both back.
    undo->closeAutomaticGroup();
    settleImagePanel();
    EXPECT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_FLOAT_EQ(frame->getImageOpacity1(), imageBefore);
    EXPECT_FLOAT_EQ(frame->getFillOpacity1(), fillBefore);
    // Nothing is left to undo, so image and fill opacity were recorded as one step and not as two.
    EXPECT_FALSE(undo->canUndo());
    pref->setApplyBackgroundOpacityToAllDI(true);
}

// A colour picked in one document's panel reaches only that document, and
// the other window does not come forward.
TEST_F(ImagePanelTest, ColourPickedInOneDocumentLeavesTheOtherAlone)
{
    Document *a = nullptr;
    Document *b = nullptr;
    LeftAminationView *panelA = openPanel(&a);
    LeftAminationView *panelB = openPanel(&b);
    ASSERT_TRUE(panelA && panelB);
    const BaseFrame::Ptr frameA = addFrame(*a->curDesignItem(), BaseFrame::Rectangle, QRectF(10, 10, 40, 40));
    const BaseFrame::Ptr frameB = addFrame(*b->curDesignItem(), BaseFrame::Rectangle, QRectF(10, 10, 40, 40));
    a->curDesignItem()->addSelectedFrames({frameA});
    b->curDesignItem()->addSelectedFrames({frameB});
    frameA->setFill1(1);
    frameB->setFill1(1);
    // A known colour that neither pick below uses, so a red or green that strayed into this frame
    // would show.
    frameB->setFillColor1(MyColor::blueColor());
    panelA->initImageValues();
    panelB->initImageValues();
    // The window of b was opened last. Bringing a forward first gives the last check its meaning:
    // b must not become active through a pick made in a.
    a->documentWindow()->activateWindow();
    settleImagePanel();

    panelA->btnColor()->setColorAction(MyColor::redColor());
    panelA->btnBorderColor()->setColorAction(MyColor::greenColor());
    settleImagePanel();
    ASSERT_TRUE(frameA->getFrameFillColor1());
    EXPECT_EQ(frameA->getFrameFillColor1()->color(), MyColor::redColor().color());
    ASSERT_TRUE(frameA->getLineColor1());
    EXPECT_EQ(frameA->getLineColor1()->color(), MyColor::greenColor().color());
    ASSERT_TRUE(frameB->getFrameFillColor1());
    EXPECT_EQ(frameB->getFrameFillColor1()->color(), MyColor::blueColor().color());
    // This frame may have no line colour at all, so null passes and only the green picked in the
    // other document fails.
    EXPECT_FALSE(frameB->getLineColor1() && frameB->getLineColor1()->color() == MyColor::greenColor().color());
    EXPECT_NE(QApplication::activeWindow(), b->documentWindow());
}

// The library source opens on the category chosen last, "Dance" when none
// was; the folder source shows the saved folder and a click on a cell puts
// the image into the design; the pictures folder loads again after the
// program was left, the folder only once.
TEST_F(ImagePanelTest, SourcesOpenOnWhatWasChosenAndReloadAsTheyShould)
{
    struct Case {
        QString saved;
        QString shown;
    };
    for (const Case &c : {Case{QStringLiteral("Music"), QStringLiteral("Music")},
                          Case{QString(), LeftAminationView::kDefaultCategory}}) {
        // Written or removed before openPanel(), because the panel picks its category as it opens;
        // each round therefore opens a new document.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        if (c.saved.isEmpty())
            defaults.removeObjectForKey(LeftAminationView::kLibraryCategoryKey);
        else
            defaults.setObject(PlistValue(c.saved), LeftAminationView::kLibraryCategoryKey);
        LeftAminationView *panel = openPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->mode(), LeftAminationView::kLibrary);
        EXPECT_EQ(panel->btImageType()->text(), c.shown);
        // The default is also stored: after a start without a setting the key holds the category
        // shown.
        EXPECT_EQ(defaults.stringForKey(LeftAminationView::kLibraryCategoryKey), c.shown);
    }

    const QString folder = pictureFolder(3, 90);
    const WithSetting saved(LeftAminationView::kFolderPathKey, PlistValue(folder));
    const QString pictures = pictureFolder(2, 40);
    // Set before the panel opens, so the pictures source reads these two files and not the user's
    // own pictures.
    PhotosReader::sharedInstance().setCustomPhotosPath(pictures);
    Document *document = nullptr;
    LeftAminationView *panel = openPanel(&document);
    ASSERT_TRUE(panel);
    panel->changeMode(LeftAminationView::kFolder);
    settleImagePanel();
    EXPECT_EQ(panel->typeCaption(), QStringLiteral("FROM YOUR COMPUTER:"));
    ScrollNSImageView *grid = panel->grid(LeftAminationView::kFolder);
    ASSERT_EQ(grid->getCount(), 3);
    EXPECT_EQ(panel->loadGeneration(LeftAminationView::kFolder), 1);

    const qint64 framesBefore = document->curDesignItem()->getSelectedLayerFrames().size();
    // The second of three cells, clicked at its centre in its own coordinates.
    listImageViewItem *cell = grid->items().at(1);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    settleImagePanel();
    EXPECT_EQ(document->curDesignItem()->getSelectedLayerFrames().size(), framesBefore + 1);

    panel->changeMode(LeftAminationView::kPhotos);
    // Gives the pictures time to load before the generation is read and the source is left again.
    QTest::qWait(50);
    EXPECT_EQ(panel->loadGeneration(LeftAminationView::kPhotos), 1);
    // Stands for the program being left. The number posted, 4, is the generation the pictures
    // source shows once it has loaded again, so the check below expects 4 and not 2.
    NotificationCenter::defaultCenter().postNotificationName(LeftAminationView::kResignActiveNotification,
                                                             qint64(4));
    // The pictures source is already showing, so the test leaves it and comes back to make it load
    // again. Passing through the folder source also shows that its generation stays at 1.
    panel->changeMode(LeftAminationView::kFolder);
    panel->changeMode(LeftAminationView::kPhotos);
    EXPECT_EQ(panel->loadGeneration(LeftAminationView::kPhotos), 4);
    EXPECT_EQ(panel->loadGeneration(LeftAminationView::kFolder), 1);
    // Lets the load that was just started finish while the path it reads is still set.
    QTest::qWait(50);
    PhotosReader::sharedInstance().setCustomPhotosPath(QString());
}

// Every clip-art category the program ships shows a cell with a picture for
// each of its packages.
TEST_F(ImagePanelTest, TheLibraryShowsTheShippedClipArt)
{
    const QString clipart = TestSupport::sourceDir() + QStringLiteral("/resources/Data/Images/Clipart.fld");
    const WithSetting category(LeftAminationView::kLibraryCategoryKey, PlistValue(QStringLiteral("Music")));
    LeftAminationView *panel = openPanel();
    ASSERT_TRUE(panel);
    // The program's own libraries, as it installs them when it starts.
    LibraryFactory::install();
    // Runs on each way out, so an assertion that ends the test early still uninstalls the
    // libraries.
    const auto uninstall = qScopeGuard([] { LibraryFactory::uninstall(); });
    ASSERT_EQ(panel->mode(), LeftAminationView::kLibrary);
    ScrollNSImageView *grid = panel->grid(LeftAminationView::kLibrary);
    for (const QString &name : {QStringLiteral("Music"), QStringLiteral("Dance"), QStringLiteral("Animals")}) {
        SCOPED_TRACE(name.toStdString());
        // A package is itself a folder, so directories and not files are counted.
        const int packages =
            int(QDir(clipart + QLatin1Char('/') + name + QStringLiteral(".fld"))
                    .entryList({QStringLiteral("*.qvximg")}, QDir::Dirs | QDir::NoDotAndDotDot)
                    .size());
        // Without this a wrong path would give 0 packages, and an empty grid would pass the
        // comparison below.
        ASSERT_GT(packages, 0);
        panel->setCategory(name);
        settleImagePanel();
        EXPECT_EQ(grid->getCount(), packages);
        for (const listImageViewItem *cell : grid->items())
            EXPECT_FALSE(cell->image().isNull()) << cell->label().toStdString();
    }
    panel->setCategory(QStringLiteral("Music"));
    settleImagePanel();
    // The first drawing lays the panel out in its well; the picture is then
    // taken as high as the well of a window of 768 points.
    panel->grab();
    panel->resize(LeftAminationView::kPanelWidth, 700);
    EXPECT_TRUE(TestSupport::keepPicture(panel->grab().toImage(), QStringLiteral("image-panel-clipart.png")));
}

// Pictures of the panel on each source with fixture content, light and dark.
TEST_F(ImagePanelTest, Pictures)
{
    const QString folder = pictureFolder(7, 50);
    const QString pictures = pictureFolder(5, 70);
    const QString albums = TestSupport::makeTempDir();
    const QString masters = QDir(albums).filePath(QStringLiteral("Masters"));
    QDir().mkpath(masters);
    for (int i = 0; i < 4; ++i)
        writeFile(QDir(masters).filePath(QStringLiteral("master%1.png").arg(i)),
                  TestSupport::pngBytes(QSize(150, 100), QColor::fromHsv(200 + 30 * i, 120, 200)));
    // An album library in miniature: a dictionary of images under the keys "0" to "2", and one
    // album that lists those keys in order. Image and thumbnail share one file.
    PlistDictionary masterList;
    PlistArray keys;
    for (int i = 0; i < 3; ++i) {
        PlistDictionary image;
        const QString path = QDir(pictures).filePath(QStringLiteral("photo %1.png").arg(i + 1));
        image.insert(QStringLiteral("ImagePath"), PlistValue(path));
        image.insert(QStringLiteral("ThumbPath"), PlistValue(path));
        masterList.insert(QString::number(i), PlistValue(image));
        keys.append(PlistValue(QString::number(i)));
    }
    PlistDictionary album;
    album.insert(QStringLiteral("AlbumName"), PlistValue(QStringLiteral("Photos")));
    album.insert(QStringLiteral("KeyList"), PlistValue(keys));
    PlistDictionary root;
    root.insert(QStringLiteral("List of Albums"), PlistValue(PlistArray{PlistValue(album)}));
    root.insert(QStringLiteral("Master Image List"), PlistValue(masterList));
    // The album list is read from a file, so it is written as an XML property list into a folder
    // of its own.
    const QString iPhoto = TestSupport::makeTempDir();
    writeFile(QDir(iPhoto).filePath(QStringLiteral("AlbumData.xml")),
              PlistSerialization::dataFromPropertyList(PlistValue(root), PlistSerialization::Format::Xml));
    const QString artwork = TestSupport::makeTempDir();
    const QRgb colours[] = {qRgb(200, 40, 40), qRgb(40, 160, 60), qRgb(50, 70, 200), qRgb(230, 190, 30)};
    for (int i = 0; i < 4; ++i)
        writeFile(QDir(artwork).filePath(QStringLiteral("album%1.itc").arg(i)), artworkFile(90, colours[i]));

    const WithSetting folderPath(LeftAminationView::kFolderPathKey, PlistValue(folder));
    // Two kinds of album place: a folder described by AlbumData.xml, and a folder whose pictures
    // lie in "Masters".
    const WithSetting albumPaths(QStringLiteral("PhotoAlbumPaths"),
                                 PlistValue(PlistArray{PlistValue(iPhoto), PlistValue(albums)}));
    const WithSetting music(QStringLiteral("MusicArtworkFolder"), PlistValue(artwork));
    PhotosReader::sharedInstance().setCustomPhotosPath(pictures);

    const QPalette light = QApplication::palette();
    // A new document is opened after each change of palette, so its panel is built in the colours
    // it is pictured in.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        Document *document = nullptr;
        LeftAminationView *panel = openPanel(&document);
        ASSERT_TRUE(panel);
        const BaseFrame::Ptr frame = addFrame(*document->curDesignItem(), BaseFrame::Rectangle, QRectF(10, 10, 40, 40));
        frame->setFill1(1);
        frame->setFillColor1(MyColor::colorWithDeviceRed(0.9f, 0.5f, 0.1f, 1));
        document->curDesignItem()->addSelectedFrames({frame});
        // As high as the well of a window of 768 points.
        panel->resize(LeftAminationView::kPanelWidth, 700);
        panel->initImageValues();
        // Walks the sources by number, so it depends on the mode constants from kFolder to kPhotos
        // being consecutive.
        for (int mode = LeftAminationView::kFolder; mode <= LeftAminationView::kPhotos; ++mode) {
            // A source that is switched off where the test runs gives no picture and no failure.
            if (!panel->sourceButton(mode)->isEnabled())
                continue;
            panel->changeMode(mode);
            QTest::qWait(80);
            settleImagePanel();
            // Sized again because running the events after a change of source may have laid the
            // panel out anew.
            panel->resize(LeftAminationView::kPanelWidth, 700);
            EXPECT_TRUE(TestSupport::keepPicture(
                panel->grab().toImage(),
                QStringLiteral("image-panel-%1-%2.png").arg(mode).arg(dark ? "dark" : "light")));
        }
    }
    QApplication::setPalette(light);
    PhotosReader::sharedInstance().setCustomPhotosPath(QString());
}

// "Choose Folder…" opens where pictures are: in the folder chosen last
// while it is there, else in the pictures folder, else in the home folder;
// never in the folder the program happened to start in.
TEST_F(ImagePanelTest, ChooseFolderStartsWhereThePicturesAre)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const bool hadPictures = QFileInfo(pictures).isDir();
    const QString chosen = pictureFolder(1, 10);
    // In the third case the saved folder does not exist, so the dialog has to fall back to the
    // pictures folder just as it does with nothing saved.
    const struct {
        QString saved;
        bool picturesFolder;
        QString expected;
    } cases[] = {
        {chosen, true, chosen},
        {QString(), true, pictures},
        {chosen + QStringLiteral("/gone"), true, pictures},
        {QString(), false, QDir::homePath()},
    };
    // One panel serves all four cases, so the starting folder has to be worked out at each click
    // and not once when the panel opens.
    LeftAminationView *panel = openPanel();
    ASSERT_TRUE(panel);
    panel->changeMode(LeftAminationView::kFolder);
    settleImagePanel();
    auto *browse = panel->findChild<QPushButton *>(QStringLiteral("btnBrowse"));
    ASSERT_TRUE(browse);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved.toStdString() + (c.picturesFolder ? " with pictures" : " without pictures"));
        if (c.picturesFolder)
            ASSERT_TRUE(QDir().mkpath(pictures));
        else
            QDir(pictures).removeRecursively();
        // Lives for one round, so the key is removed before the next case sets its own.
        const WithSetting saved(LeftAminationView::kFolderPathKey, PlistValue(c.saved));
        browse->click();
        settleImagePanel();
        // Looked up from the window, as the dialog need not be a child of the panel itself.
        auto *dialog = panel->window()->findChild<QFileDialog *>();
        ASSERT_TRUE(dialog);
        // Canonical paths resolve symbolic links, so two spellings of one folder compare equal.
        // Standard strings keep a failure message readable.
        EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath().toStdString(),
                  QFileInfo(c.expected).canonicalFilePath().toStdString());
        EXPECT_NE(dialog->directory().absolutePath(), QDir::currentPath());
        // Closes the dialog without choosing, so that no folder is taken over from one case to the
        // next.
        dialog->reject();
        settleImagePanel();
        // processEvents() does not carry out deferred deletes here, so they are sent by hand; a
        // dialog still waiting to be deleted could otherwise be the one findChild() returns in the
        // next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (hadPictures)
        QDir().mkpath(pictures);
}
