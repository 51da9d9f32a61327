/*
 * Checks the operations that carry content from one design item of a DocElement to the others:
 * backgrounds, attributes of linked frames, selected frames and loaded templates, and also which
 * images a save keeps. The fixture classes put several design items into the shared content and
 * then empty the undo stack, so that one undo in a test takes back just the operation under test.
 * Tests place frames on a given layer with frameIn, run a replication or a load, and read the
 * other items back. The template tests also fill a second content, save it as a package and load
 * it through a small library class installed for the test.
 */
#include "DocElementFixture.h"

#include "AttributedString.h"
#include "Compression.h"
#include "ImageCache.h"
#include "LayerItem.h"
#include "MediaLibraryInterface.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "OneTemplateInterface.h"
#include "OnlyImage.h"
#include "QarWrapper.h"
#include "TestSupport.h"
#include "TextFont.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QUrl>

namespace {
const QString kBackgroundCategory = QStringLiteral("Background_Background");

// Adds a frame to the layer at layerIndex, whichever layer the item has selected. The layer must
// exist, since its pointer is used unchecked.
BaseFrame::Ptr frameIn(DesignItem &item, qint64 layerIndex, const QString &name, qint32 type = BaseFrame::Rectangle,
                       const QRectF &rect = QRectF(10, 20, 60, 30))
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
    frame->setObjName(name);
    frame->setLayerID(item.getLayerByIndex(layerIndex)->getID());
    // Assigning layer IDs is switched off around addFrames so that the ID set above stays. The
    // earlier setting is put back, because the tests go on to use the same item.
    const bool assign = item.isAssignLayerIDWhenAddFrame();
    item.setAssignLayerIDWhenAddFrame(false);
    item.addFrames({frame});
    item.setAssignLayerIDWhenAddFrame(assign);
    return frame;
}

// Keeps the order of the frames, so a comparison checks their order as well as their names.
QStringList names(const QList<BaseFrame::Ptr> &frames)
{
    QStringList list;
    for (const BaseFrame::Ptr &frame : frames)
        list << frame->getObjName();
    return list;
}

QImage picture(int width, int height)
{
    // QImage leaves new pixels uninitialised, so the fill is needed for a picture with defined
    // content.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// A document content read back from what a save writes.
DocElement::Ptr saved(const DocElement &content)
{
    // The round trip stays in memory: properties out, a new content in, with no package file or
    // compression between.
    return DocElement::initWithProperties(PlistValue(content.getProperties()));
}
} // namespace

// ---- images no longer used

// A save writes only the images something still uses: a frame's picture or
// mask, or a design item's preview with or without bleeds. A content without
// design items uses none.
TEST_F(DocElementFixture, UnusedImagesAreDroppedOnSaveAndMasksAndPreviewsStay)
{
    DesignItem *disc = addItem(QStringLiteral("CDDisc"));
    ImageCache *store = content->getImageCache();
    const double shown = store->addCImage(picture(4, 4));
    const double mask = store->addCImage(picture(5, 5));
    const double preview = store->addCImage(picture(6, 6));
    const double bleedPreview = store->addCImage(picture(7, 7));
    const double unused = store->addCImage(picture(8, 8));
    frameIn(*disc, 1, QStringLiteral("picture"))->setImageID1(shown);
    frameIn(*disc, 1, QStringLiteral("masked"))->setImageMaskID1(mask);
    // The two previews are stored under different second arguments, 0 and 9, so that both the one
    // without bleeds and the one with them must be found in use.
    disc->setPreviewImageID(preview, 0);
    disc->setPreviewImageID(bleedPreview, 9);

    const DocElement::Ptr read = saved(*content);
    ASSERT_TRUE(read);
    for (double kept : {shown, mask, preview, bleedPreview})
        EXPECT_TRUE(read->getImageCache()->getImageByID(kept)) << kept;
    EXPECT_FALSE(read->getImageCache()->getImageByID(unused));

    // The save above left the live store alone, so there is still one image to remove here: five
    // were added, one goes, four stay.
    EXPECT_EQ(content->removeUnusedImages(), 1);
    EXPECT_EQ(store->getImages().size(), 4);
    EXPECT_FALSE(store->getImageByID(unused));

    // This content has no design item that could use an image, so the save writes none of the two
    // and the removal counts both.
    const DocElement::Ptr bare = DocElement::makeDocElement(&document);
    bare->getImageCache()->addCImage(picture(4, 4));
    bare->getImageCache()->addCImage(picture(5, 5));
    EXPECT_TRUE(saved(*bare)->getImageCache()->getImages().isEmpty());
    EXPECT_EQ(bare->removeUnusedImages(), 2);
    EXPECT_TRUE(bare->getImageCache()->getImages().isEmpty());
}

// ---- backgrounds

class BackgroundReplication : public DocElementFixture {
protected:
    void SetUp() override
    {
        DocElementFixture::SetUp();
        for (int i = 0; i < 4; ++i)
            items << addItem(QStringLiteral("CDDisc"));
        // The store must be set before backgroundImage runs, since that method adds its pictures
        // to it.
        store = content->getImageCache();
        oldPath = backgroundImage(QStringLiteral("old.png"), 50, 50);
        newPath = backgroundImage(QStringLiteral("new.png"), 200, 100);
        {
            // The starting point is no step of its own.
            document.withUndo = false;
            // The starting state is: item 0 has the new picture, item 1 the old one pinned, item 2
            // the old one unpinned, and item 3 no background at all. Each test reads its
            // expectations from these four cases.
            items[0]->setFrameBackground(newPath, 0);
            items[1]->setFrameBackground(oldPath, 0)->setFramePinned(true);
            items[2]->setFrameBackground(oldPath, 0);
            document.withUndo = true;
        }
        content->setSelectedDesignItem(items[0]);
        // With the stack empty, the first undo of a test can only take back what that test did.
        document.undo.removeAllActions();
    }

    // Puts a picture into the store under a path and gives it the background category. The test
    // writes no file there; the picture is found again by the same path string.
    QString backgroundImage(const QString &name, int width, int height)
    {
        const QString path = QStringLiteral("/backgrounds/") + name;
        store->addCImage(picture(width, height), path);
        store->getImageByPath(path)->setImageCategory(kBackgroundCategory);
        return path;
    }

    // An empty optional is unequal to every path, so an item without a background fails a
    // comparison instead of needing a check of its own.
    std::optional<QString> background(int i) const { return items[i]->getFrameBackgroundImagePath(0); }

    QList<DesignItem *> items;
    ImageCache *store = nullptr;
    QString oldPath, newPath;
};

// The selected item's background goes to every other item except one whose
// background is pinned; the selected item itself is left as it is; one Undo
// takes the whole replication back.
TEST_F(BackgroundReplication, SkipsPinnedBackgroundsAndLeavesTheSelectedItem)
{
    // Count and bounds are taken before the replication, because the path alone would not show a
    // background that was replaced by a second one or resized.
    const qint64 selectedFrames = items[0]->getFramesArrayCount();
    const QRectF selectedBounds = items[0]->getBackgroundFramesByType(0)->getFrameBounds();
    content->replicateSelectedBackgroundsToAllDI(false);

    EXPECT_EQ(background(0), newPath);
    EXPECT_EQ(items[0]->getFramesArrayCount(), selectedFrames);
    EXPECT_EQ(items[0]->getBackgroundFramesByType(0)->getFrameBounds(), selectedBounds);
    EXPECT_EQ(background(1), oldPath);
    EXPECT_EQ(background(2), newPath);
    EXPECT_EQ(background(3), newPath);
    // No other background type was set anywhere.
    EXPECT_EQ(items[3]->getFramesArrayCount(), 1);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Change Background"));

    document.undo.undo();
    // The undo has two kinds of change to take back: item 2 gets its old picture again, and item 3
    // loses the frame that was created for it. Item 0 keeps the new picture, which was set before
    // the stack was emptied.
    EXPECT_EQ(background(2), oldPath);
    EXPECT_EQ(items[3]->getFramesArrayCount(), 0);
    EXPECT_EQ(background(0), newPath);
}

// With resize on, a picture of aspect 2:1 on a square label of 100 points
// covers the label: 200 x 100 points at the origin, without line or fill.
TEST_F(BackgroundReplication, ResizedBackgroundCoversTheLabel)
{
    // Covering takes the larger of the two scales: 100/200 is 0.5 and 100/100 is 1, so the picture
    // keeps 200 x 100 and sticks out on one side. The smaller scale would give 100 x 50 and leave
    // half the label bare.
    DesignElement *label = items[3]->getDesignElement();
    label->setWidth(100);
    label->setHeight(100);
    content->setFrameBackgroundToAllDI(newPath, 0, true);

    const BaseFrame::Ptr frame = items[3]->getBackgroundFramesByType(0);
    ASSERT_TRUE(frame);
    // The bounds are read with the frame's transformation applied, and compared with a small
    // tolerance for rounding.
    const QRectF bounds = frame->getFrameBoundsTranformed1();
    EXPECT_NEAR(bounds.x(), 0, 1e-3);
    EXPECT_NEAR(bounds.y(), 0, 1e-3);
    EXPECT_NEAR(bounds.width(), 200, 1e-3);
    EXPECT_NEAR(bounds.height(), 100, 1e-3);
    EXPECT_EQ(frame->getLine(), 0);
    EXPECT_EQ(frame->getFill(), 0);
}

// An opacity reaches every unpinned background, the selected item's
// included, as one step named "Change Opacity".
TEST_F(BackgroundReplication, OpacityReachesEveryUnpinnedBackground)
{
    content->replicateBackgoundOpacityToAllDI(0, 40);
    // Item 1 is left out because it is pinned, and item 3 because it has no background whose
    // opacity could change.
    for (int i : {0, 2}) {
        const BaseFrame::Ptr frame = items[i]->getBackgroundFramesByType(0);
        EXPECT_FLOAT_EQ(frame->getImageOpacity(), 40) << i;
        EXPECT_FLOAT_EQ(frame->getFillOpacity(), 40) << i;
    }
    // The pinned background still has the opacity of 100 it started with, which is also what the
    // undo below must bring back on the other two.
    EXPECT_FLOAT_EQ(items[1]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Change Opacity"));
    document.undo.undo();
    EXPECT_FLOAT_EQ(items[0]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
    EXPECT_FLOAT_EQ(items[2]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
}

// ---- linked frames

class LinkedFrames : public DocElementFixture {
protected:
    // Gives each of three discs one linked text and one unlinked rectangle on layer 1, so index i
    // in either list belongs to design item i.
    void SetUp() override
    {
        DocElementFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            DesignItem *item = addItem(QStringLiteral("CDDisc"));
            BaseFrame::Ptr text = frameIn(*item, 1, QStringLiteral("title %1").arg(i), BaseFrame::Text);
            text->setTextString(QStringLiteral("Title %1").arg(i));
            // The sizes are 10, 11 and 12. They have to differ, or a test could not tell a copy
            // that kept its size from one that took the source's.
            text->setTextSize(TextFont(QStringLiteral("Helvetica"), 10 + i));
            text->setLinkIDValue(kLink);
            linked << text;
            unlinked << frameIn(*item, 1, QStringLiteral("other %1").arg(i));
        }
        document.undo.removeAllActions();
    }

    // Sharing this link ID is what makes the three texts copies of one another; the rectangles are
    // not given it.
    static constexpr double kLink = 4711;
    QList<BaseFrame::Ptr> linked;
    QList<BaseFrame::Ptr> unlinked;
};

// Mode 0: the copies take the source's style and a text of their own; one
// Undo puts every copy back. Frames without the link are not touched.
TEST_F(LinkedFrames, AttributesAndTextReachEveryCopyAndUndoAsOne)
{
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    // Taken from the first rectangle but compared with the other two, which works because all
    // three are made alike and so start with the same fill colour.
    const std::optional<MyColor> before = unlinked[0]->getFrameFillColor();
    linked[0]->setFill(1);
    linked[0]->setFrameFillColor(red);
    linked[0]->setTextString(QStringLiteral("New title"));
    document.undo.removeAllActions();

    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
    for (int i : {1, 2}) {
        EXPECT_EQ(linked[i]->getFill(), 1) << i;
        EXPECT_EQ(linked[i]->getFrameFillColor(), red) << i;
        EXPECT_EQ(linked[i]->getTextString(), QStringLiteral("New title")) << i;
        EXPECT_EQ(unlinked[i]->getFrameFillColor(), before) << i;
    }
    // The copies hold texts of their own.
    linked[0]->setTextString(QStringLiteral("Only here"));
    EXPECT_EQ(linked[1]->getTextString(), QStringLiteral("New title"));
    // Equal strings could still come from one shared text object, so the objects themselves are
    // compared too.
    EXPECT_NE(linked[1]->textStorage(), linked[0]->textStorage());
    document.undo.removeAllActions();
    // Gives the source the common text again, so that the second half of the test starts with
    // source and copies alike.
    linked[0]->setTextString(QStringLiteral("New title"));
    document.undo.removeAllActions();

    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
    // From here only the colour differs: the source is blue, the copies still red from the first
    // replication. The stack is emptied after this edit, so the undo below takes back the
    // replication alone and the copies return to red, not to their first colour.
    linked[0]->setFrameFillColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    document.undo.removeAllActions();
    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Change Attributes"));
    document.undo.undo();
    for (int i : {1, 2})
        EXPECT_EQ(linked[i]->getFrameFillColor(), red) << i;
}

// Mode 1 keeps each copy's own font size; mode 0 takes the source's.
TEST_F(LinkedFrames, ModeOneKeepsEachCopysFontSize)
{
    linked[0]->setTextString(QStringLiteral("Same words"));
    // The text is carried over while sizes 11 and 12 stay. The same call with mode 0 further down
    // turns the 12 into the source's 10.
    content->replicateLinkedFrameAttributes(linked[0].get(), 1);
    EXPECT_EQ(linked[1]->getTextString(), QStringLiteral("Same words"));
    EXPECT_DOUBLE_EQ(linked[1]->textSize().pointSize(), 11);
    EXPECT_DOUBLE_EQ(linked[2]->textSize().pointSize(), 12);

    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
    EXPECT_DOUBLE_EQ(linked[2]->textSize().pointSize(), 10);
}

// ---- templates

namespace {
// A library of one package: the template written at path.
class OnePackageLibrary : public MediaLibraryInterface {
public:
    // Presents the archive at a path as a template with no categories and no original file name.
    class Package : public OneTemplateInterface {
    public:
        explicit Package(QString path) : m_path(std::move(path)) {}
        QString getDocPath() const override { return m_path + QStringLiteral("/docz"); }
        // Reads the document entry and returns it inflated. Where that fails the result is an
        // empty array, from which no document can be loaded, and this is how a missing package
        // makes the load report failure.
        QByteArray getDocData() const override
        {
            const auto inflated = Compression::gzipInflate(QarWrapper::readData(m_path, DocElement::kDocEntry));
            return inflated ? *inflated : QByteArray();
        }
        std::optional<QString> sel_category() const override { return std::nullopt; }
        std::optional<QString> sel_subCategory() const override { return std::nullopt; }
        std::optional<QString> getFirstCategoryName() const override { return std::nullopt; }
        std::optional<QString> getFirstSubCategoryName() const override { return std::nullopt; }
        QString originalFileName() const override { return QString(); }

    private:
        QString m_path;
    };

    QString path2ImageTemplatePath(const QString &) override { return QString(); }
    // Hands out a package for whatever path is asked, without looking whether it exists; a wrong
    // path shows only when the document data is read.
    std::shared_ptr<OneTemplateInterface> templateAt(const QString &packagePath) override
    {
        return std::make_shared<Package>(packagePath);
    }
    std::shared_ptr<OneTemplateInterface> findByFileName(const QString &, bool) override { return nullptr; }
    bool isTmplDocPathZipped(const QString &) override { return false; }
    std::shared_ptr<MyImage> getiTunesImage(const QString &, bool) override { return nullptr; }
};
} // namespace

class TemplateLoading : public DocElementFixture {
protected:
    // Sets up the document to load into, a disc and a cover with frames on different layers, and a
    // second content with three covers that match the first cover to different degrees. That
    // content holds no disc, so the disc has no match.
    void SetUp() override
    {
        DocElementFixture::SetUp();
        disc = addItem(QStringLiteral("CDDisc"));
        cover = addItem(QStringLiteral("CDCover"));
        frameIn(*disc, 0, QStringLiteral("my background"));
        frameIn(*disc, 1, QStringLiteral("mine"));
        frameIn(*cover, 2, QStringLiteral("my cover"));
        content->setSelectedDesignItem(disc);

        // A content made this way has no undo manager, so filling it puts nothing on the
        // document's undo stack.
        other = DocElement::makeDocElementEmpty();
        // Same label type, only width and height equal: level 3.
        widthAndHeight = otherItem(QStringLiteral("3"));
        DesignElement *shape = widthAndHeight->getDesignElement();
        // Width and height are read first and put back after the outer diameter is set, so they
        // equal the cover's whatever that setter does to them.
        const float width = shape->getWidth();
        const float height = shape->getHeight();
        shape->setOuterDiameter(1);
        shape->setWidth(width);
        shape->setHeight(height);
        // Adding 1 to the present values makes sure that they differ from those of an untouched
        // cover.
        shape->setInnerDiameter(shape->getInnerDiameter() + 1);
        shape->setCornerRadius(shape->getCornerRadius() + 1);
        // Everything equal: level 6, twice.
        everything = otherItem(QStringLiteral("6"));
        everythingAgain = otherItem(QStringLiteral("6 again"));
        document.undo.removeAllActions();
    }

    // Adds a cover with one frame on the background layer and one on layer 1. The frame names end
    // in the given name, so after a load they tell which item was taken.
    DesignItem *otherItem(const QString &name)
    {
        DesignItem *item = other->addDesignElement(shape(QStringLiteral("CDCover")).get());
        frameIn(*item, 0, QStringLiteral("background ") + name);
        frameIn(*item, 1, QStringLiteral("layer 1 ") + name);
        return item;
    }

    DesignItem *disc = nullptr;
    DesignItem *cover = nullptr;
    DocElement::Ptr other;
    DesignItem *widthAndHeight = nullptr;
    DesignItem *everything = nullptr;
    DesignItem *everythingAgain = nullptr;
};

TEST_F(TemplateLoading, TheBestMatchWinsAndTheFirstOfEquals)
{
    // Checks the set-up itself: the weaker match comes first in the content, so taking the first
    // item of the right type would give the wrong answer below. Of the two items at level 6 the
    // one added earlier has to win.
    EXPECT_EQ(cover->getDesignElement()->compareLevel(widthAndHeight->getDesignElement()), 3);
    EXPECT_EQ(DocElement::bestMatchingDesignItem(*cover, *other), everything);
    EXPECT_EQ(DocElement::bestMatchingDesignItem(*disc, *other), nullptr);
}

// Every design item takes its match's layers and frames (the disc has none
// and is left without any); one Undo gives both back what they had.
TEST_F(TemplateLoading, OneUndoTakesTheWholeLoadOut)
{
    // The lists hold pointers, so comparing them after the undo asks for the very same layers and
    // frames back, not for equal new ones.
    const QList<LayerItem::Ptr> discLayers = disc->getLayersArray();
    const QList<LayerItem::Ptr> coverLayers = cover->getLayersArray();
    const QList<BaseFrame::Ptr> discFrames = disc->getFramesArray();
    const QList<BaseFrame::Ptr> coverFrames = cover->getFramesArray();

    ASSERT_TRUE(content->loadAllDesignItemFromDocElement(*other));
    // The ending 6 shows that the best match was loaded, rather than the item named 3 or the later
    // equal one.
    EXPECT_EQ(names(cover->getFramesArray()), QStringList({QStringLiteral("background 6"), QStringLiteral("layer 1 6")}));
    EXPECT_EQ(cover->getLayersArrayCount(), everything->getLayersArrayCount());
    // A loaded frame must find its layer among the cover's new layers; a layer ID that fits none
    // of them would leave the frame without a layer.
    EXPECT_EQ(cover->getLayerIndexByID(cover->getFramesArray().at(1)->getLayerID()), 1);
    EXPECT_TRUE(disc->getFramesArray().isEmpty());
    EXPECT_EQ(content->getSelectedDesignItem(), disc);

    document.undo.undo();
    EXPECT_EQ(disc->getFramesArray(), discFrames);
    EXPECT_EQ(disc->getLayersArray(), discLayers);
    EXPECT_EQ(cover->getFramesArray(), coverFrames);
    EXPECT_EQ(cover->getLayersArray(), coverLayers);
    EXPECT_FALSE(document.undo.canUndo());
}

// Without the background layer (the layout drum's loads), a template of
// another label type clears the visible layers, keeps the background layer
// and its frames, and adds nothing.
TEST_F(TemplateLoading, AnotherLabelTypeClearsAndAddsNothing)
{
    content->setLoadBackgroundLayer(false);
    const DocElement::Ptr covers = DocElement::makeDocElementEmpty();
    frameIn(*covers->addDesignElement(shape(QStringLiteral("CDCover")).get()), 1, QStringLiteral("cover"));
    // The load counts as done even though no item matches, and it still clears layers. It returns
    // false for a null design item, as the last check shows.
    ASSERT_TRUE(content->loadDesignItemFromDocElement(disc, *covers));
    EXPECT_EQ(names(disc->getFramesArray()), QStringList({QStringLiteral("my background")}));
    // Only the background layer is left of the disc's layers.
    EXPECT_EQ(disc->getLayersArrayCount(), 1);
    EXPECT_FALSE(content->loadDesignItemFromDocElement(nullptr, *covers));
}

// A template package of the library loads by its URL and says so; a
// package without a document says it did not.
TEST_F(TemplateLoading, APackageLoadsByItsUrl)
{
    const QString dir = TestSupport::makeTempDir();
    const QString package = dir + QStringLiteral("/Template.qvxtmp");
    // Must succeed before the library is installed, because the package class reads the entry that
    // this save writes.
    ASSERT_TRUE(other->saveDocElement(package));
    MediaLibraryInterface::install(std::make_shared<OnePackageLibrary>());

    // The failing load comes first, while the cover still has its own frame, so the next line can
    // show that a failure changes nothing.
    EXPECT_FALSE(content->loadAllDesignItemFromDocElementUrl(QUrl::fromLocalFile(dir + QStringLiteral("/None.qvxtmp"))));
    EXPECT_EQ(names(cover->getFramesArray()), QStringList({QStringLiteral("my cover")}));
    EXPECT_TRUE(content->loadAllDesignItemFromDocElementUrl(QUrl::fromLocalFile(package)));
    EXPECT_EQ(names(cover->getFramesArray()), QStringList({QStringLiteral("background 6"), QStringLiteral("layer 1 6")}));
    // The installed library is global and would reach later tests. The checks since the install
    // are EXPECT ones, which do not leave the test early, so this line is reached even when one
    // fails.
    MediaLibraryInterface::install(nullptr);
}

// ---- frames

class FrameReplication : public DocElementFixture {
protected:
    void SetUp() override
    {
        DocElementFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            items << addItem(QStringLiteral("CDDisc"));
        source = frameIn(*items[0], 2, QStringLiteral("title"), BaseFrame::Text);
        source->setTextString(QStringLiteral("Title"));
        // Replication works on the selected frames of the selected design item, so the item, its
        // layer 2 and the text on it are all selected here.
        content->setSelectedDesignItem(items[0]);
        items[0]->selectLayerByIndex(2);
        items[0]->addSelectedFrames({source});
        document.undo.removeAllActions();
    }

    QList<DesignItem *> items;
    BaseFrame::Ptr source;
};

// Linked copies land on the layer of the same index in every other item;
// a change of one copy replicated to the others is undone by one Undo, and
// the user's clipboard keeps what it held.
TEST_F(FrameReplication, LinkedCopiesFollowTheirOriginalAndTheClipboardStays)
{
    // A known text is put there first, so that a replication passing its frames through the
    // clipboard would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's words"));
    content->replicateSelectedFramesToAllDI(false, true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's words"));
    // Nothing in the set-up links the source, so a link ID on it now comes from the replication.
    ASSERT_NE(source->getLinkID1(), 0);
    QList<BaseFrame::Ptr> copies;
    for (int i : {1, 2}) {
        ASSERT_EQ(items[i]->getFramesArrayCount(), 1) << i;
        const BaseFrame::Ptr copy = items[i]->getFramesArray().first();
        EXPECT_EQ(copy->getLinkID1(), source->getLinkID1());
        EXPECT_EQ(items[i]->getLayerIndexByID(copy->getLayerID()), 2);
        EXPECT_EQ(copy->getFrameBounds(), source->getFrameBounds());
        // A copy shares the link ID but is a frame with an ID of its own.
        EXPECT_NE(copy->getID(), source->getID());
        copies << copy;
    }
    // One step took all of it.
    document.undo.undo();
    EXPECT_EQ(items[1]->getFramesArrayCount(), 0);
    EXPECT_EQ(items[2]->getFramesArrayCount(), 0);
    // The rest of the test goes on with the pointers in copies, so it relies on redo putting those
    // same frames back.
    document.undo.redo();

    const MyColor green = MyColor::colorWithDeviceRed(0, 1, 0, 1);
    // The change starts at a copy, not at the original, to show that a link works in both
    // directions.
    copies[0]->setFrameFillColor(green);
    document.undo.removeAllActions();
    content->replicateLinkedFrameAttributes(copies[0].get(), 0);
    EXPECT_EQ(source->getFrameFillColor(), green);
    EXPECT_EQ(copies[1]->getFrameFillColor(), green);
    document.undo.undo();
    EXPECT_NE(source->getFrameFillColor(), green);
    EXPECT_NE(copies[1]->getFrameFillColor(), green);
}

// An item without a layer at the source's layer index gets nothing.
TEST_F(FrameReplication, AnItemWithFewerLayersIsLeftAlone)
{
    // This puts a layer at index 4 into the first item alone; the other items have nothing at that
    // index.
    items[0]->addLayerName(QStringLiteral("Layer4"), true);
    items[0]->selectLayerByIndex(4);
    // Without this the text on layer 2 would be replicated as well. The other items do have a
    // layer 2, and the check for no frames would fail.
    items[0]->unselectSelectedFrames(std::nullopt);
    BaseFrame::Ptr top = frameIn(*items[0], 4, QStringLiteral("top"));
    items[0]->addSelectedFrames({top});
    const QList<LayerItem::Ptr> layers = items[1]->getLayersArray();
    content->replicateSelectedFramesToAllDI(false, false);
    EXPECT_TRUE(items[1]->getFramesArray().isEmpty());
    // No layer may be created to make room for the copy either.
    EXPECT_EQ(items[1]->getLayersArray(), layers);
}

// Mode 2 carries the source's text to the frames of its text type in every
// design item, linked or not, as one step; the first item's text of a type
// answers for the document.
TEST_F(LinkedFrames, TextByTypeReachesEveryItem)
{
    constexpr qint64 kTitle = 1;
    for (const BaseFrame::Ptr &frame : linked)
        frame->setTextType(kTitle);
    // This text has the type but not the link ID, so it can be reached by its type alone.
    const BaseFrame::Ptr plain = frameIn(*content->getDesignItemByIndex(2), 1, QStringLiteral("plain"), BaseFrame::Text);
    plain->setTextString(QStringLiteral("Plain"));
    plain->setTextType(kTitle);
    linked[0]->setTextString(QStringLiteral("Carried"));
    document.undo.removeAllActions();

    content->replicateLinkedFrameAttributes(linked[0].get(), 2);
    for (const BaseFrame::Ptr &frame : {linked[1], linked[2], plain})
        EXPECT_EQ(frame->getTextString(), QStringLiteral("Carried"));
    for (const DesignItem::Ptr &item : content->getDesignItems())
        item->selectLayerByIndex(1);
    EXPECT_EQ(content->getTextStringByType(kTitle), QStringLiteral("Carried"));
    // No frame has type 2, and the answer is then no value rather than an empty text.
    EXPECT_EQ(content->getTextStringByType(kTitle + 1), std::nullopt);
    // The layer selections above must not have added a step of their own, or this undo would not
    // reach the texts.
    document.undo.undo();
    EXPECT_EQ(plain->getTextString(), QStringLiteral("Plain"));
}
