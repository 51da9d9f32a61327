#include "DocElementFixture.h"

#include "AttributedString.h"
#include "ImageCache.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "OnlyImage.h"
#include "TextFont.h"

#include <QImage>

namespace {
const QString kBackgroundCategory = QStringLiteral("Background_Background");

BaseFrame::Ptr frameIn(DesignItem &item, qint64 layerIndex, const QString &name, qint32 type = BaseFrame::Rectangle,
                       const QRectF &rect = QRectF(10, 20, 60, 30))
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
    frame->setObjName(name);
    frame->setLayerID(item.getLayerByIndex(layerIndex)->getID());
    const bool assign = item.isAssignLayerIDWhenAddFrame();
    item.setAssignLayerIDWhenAddFrame(false);
    item.addFrames({frame});
    item.setAssignLayerIDWhenAddFrame(assign);
    return frame;
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// A document content read back from what a save writes.
DocElement::Ptr saved(const DocElement &content)
{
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
    disc->setPreviewImageID(preview, 0);
    disc->setPreviewImageID(bleedPreview, 9);

    const DocElement::Ptr read = saved(*content);
    ASSERT_TRUE(read);
    for (double kept : {shown, mask, preview, bleedPreview})
        EXPECT_TRUE(read->getImageCache()->getImageByID(kept)) << kept;
    EXPECT_FALSE(read->getImageCache()->getImageByID(unused));

    EXPECT_EQ(content->removeUnusedImages(), 1);
    EXPECT_EQ(store->getImages().size(), 4);
    EXPECT_FALSE(store->getImageByID(unused));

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
        store = content->getImageCache();
        oldPath = backgroundImage(QStringLiteral("old.png"), 50, 50);
        newPath = backgroundImage(QStringLiteral("new.png"), 200, 100);
        {
            // The starting point is no step of its own.
            document.withUndo = false;
            items[0]->setFrameBackground(newPath, 0);
            items[1]->setFrameBackground(oldPath, 0)->setFramePinned(true);
            items[2]->setFrameBackground(oldPath, 0);
            document.withUndo = true;
        }
        content->setSelectedDesignItem(items[0]);
        document.undo.removeAllActions();
    }

    QString backgroundImage(const QString &name, int width, int height)
    {
        const QString path = QStringLiteral("/backgrounds/") + name;
        store->addCImage(picture(width, height), path);
        store->getImageByPath(path)->setImageCategory(kBackgroundCategory);
        return path;
    }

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
    EXPECT_EQ(background(2), oldPath);
    EXPECT_EQ(items[3]->getFramesArrayCount(), 0);
    EXPECT_EQ(background(0), newPath);
}

// With resize on, a picture of aspect 2:1 on a square label of 100 points
// covers the label: 200 x 100 points at the origin, without line or fill.
TEST_F(BackgroundReplication, ResizedBackgroundCoversTheLabel)
{
    DesignElement *label = items[3]->getDesignElement();
    label->setWidth(100);
    label->setHeight(100);
    content->setFrameBackgroundToAllDI(newPath, 0, true);

    const BaseFrame::Ptr frame = items[3]->getBackgroundFramesByType(0);
    ASSERT_TRUE(frame);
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
    for (int i : {0, 2}) {
        const BaseFrame::Ptr frame = items[i]->getBackgroundFramesByType(0);
        EXPECT_FLOAT_EQ(frame->getImageOpacity(), 40) << i;
        EXPECT_FLOAT_EQ(frame->getFillOpacity(), 40) << i;
    }
    EXPECT_FLOAT_EQ(items[1]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Change Opacity"));
    document.undo.undo();
    EXPECT_FLOAT_EQ(items[0]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
    EXPECT_FLOAT_EQ(items[2]->getBackgroundFramesByType(0)->getImageOpacity(), 100);
}

// ---- linked frames

class LinkedFrames : public DocElementFixture {
protected:
    void SetUp() override
    {
        DocElementFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            DesignItem *item = addItem(QStringLiteral("CDDisc"));
            BaseFrame::Ptr text = frameIn(*item, 1, QStringLiteral("title %1").arg(i), BaseFrame::Text);
            text->setTextString(QStringLiteral("Title %1").arg(i));
            text->setTextSize(TextFont(QStringLiteral("Helvetica"), 10 + i));
            text->setLinkIDValue(kLink);
            linked << text;
            unlinked << frameIn(*item, 1, QStringLiteral("other %1").arg(i));
        }
        document.undo.removeAllActions();
    }

    static constexpr double kLink = 4711;
    QList<BaseFrame::Ptr> linked;
    QList<BaseFrame::Ptr> unlinked;
};

// Mode 0: the copies take the source's style and a text of their own; one
// Undo puts every copy back. Frames without the link are not touched.
TEST_F(LinkedFrames, AttributesAndTextReachEveryCopyAndUndoAsOne)
{
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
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
    EXPECT_NE(linked[1]->textStorage(), linked[0]->textStorage());
    document.undo.removeAllActions();
    linked[0]->setTextString(QStringLiteral("New title"));
    document.undo.removeAllActions();

    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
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
    content->replicateLinkedFrameAttributes(linked[0].get(), 1);
    EXPECT_EQ(linked[1]->getTextString(), QStringLiteral("Same words"));
    EXPECT_DOUBLE_EQ(linked[1]->textSize().pointSize(), 11);
    EXPECT_DOUBLE_EQ(linked[2]->textSize().pointSize(), 12);

    content->replicateLinkedFrameAttributes(linked[0].get(), 0);
    EXPECT_DOUBLE_EQ(linked[2]->textSize().pointSize(), 10);
}
