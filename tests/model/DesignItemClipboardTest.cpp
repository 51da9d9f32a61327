/*
 * Checks how selected frames are turned into property list data, travel over the clipboard and
 * come back as frames, along with the pictures and plain text that can be pasted too. Two owners
 * act as separate documents, each with its own undo manager, image store and one item, so a paste
 * can stay in a document or cross into the other. Tests copy from the source, or build data by
 * hand, then look at the frames, selection, images and undo steps of the receiving side. Data can
 * also go straight into an item without the clipboard.
 */
#include "CountingOwner.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "FramesCopyData.h"
#include "ImageCache.h"
#include "OnlyImage.h"
#include "Pasteboard.h"
#include "PlistSerialization.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
// Two documents, each with an undo manager and an image store, and one
// design item in each.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    // New items and stores, an empty clipboard.
    void fresh()
    {
        for (CountingOwner *owner : {&m_source, &m_target}) {
            owner->items.clear();
            owner->undo.removeAllActions();
            owner->images = std::make_shared<ImageCache>();
            owner->adopt(DesignItem::init());
        }
        // The clipboard is shared by the whole process, so content from an earlier test or round
        // would otherwise be pasted here.
        QGuiApplication::clipboard()->clear();
    }

    // Refers to the item the owner holds now. A reference taken before fresh() must not be used
    // after it, because the items are replaced.
    DesignItem &source() { return *m_source.items.first(); }
    DesignItem &target() { return *m_target.items.first(); }

    // Only adds the frame; a test that wants it copied has to select it as well.
    static BaseFrame::Ptr addFrame(DesignItem &item, const QRectF &rect, qint32 type = BaseFrame::Rectangle)
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        item.addFrames({frame});
        return frame;
    }
    static QRectF selectionBounds(const DesignItem &item)
    {
        // Starts as a null rectangle, which leaves the first frame's bounds unchanged when united
        // with them. An empty selection therefore gives a null rectangle.
        QRectF bounds;
        for (const BaseFrame::Ptr &frame : item.getSelectedFrames())
            bounds |= frame->getFrameBounds();
        return bounds;
    }
    // The source selects two rectangles spanning (10, 20)-(70, 60) and copies them.
    void copyTwoRectangles()
    {
        // Braced lists are evaluated from left to right, so the frames are added in the order
        // written.
        source().addSelectedFrames({addFrame(source(), QRectF(10, 20, 30, 40)),
                                    addFrame(source(), QRectF(50, 30, 20, 10))});
        source().copySelectedFrames();
    }

    CountingOwner m_source;
    CountingOwner m_target;
};

QByteArray plist(const PlistDictionary &dict)
{
    return PlistSerialization::dataFromPropertyList(PlistValue(dict), PlistSerialization::Format::Binary);
}
} // namespace

TEST_F(Clipboard, pastedFramesAreOffsetByTheCounterOrPutAtThePoint)
{
    const QRectF copied(10, 20, 60, 40);
    struct Case {
        const char *name;
        bool intoSource;
        QPointF point;
        QList<QPointF> origins; // of the pasted frames' bounds after each paste
    };
    // The point becomes the top left corner of the pasted bounds. The target's first paste ignores
    // it and keeps the copied place (10, 20), and only the second goes to (100, 60). The case that
    // pastes into the target must stay last, because the undo checks after the loop use what it
    // leaves behind.
    const QList<Case> cases = {
        {"into the copied-from item: +5 then +10", true, QPointF(), {{15, 25}, {20, 30}}},
        {"at a point", true, QPointF(100, 60), {{100, 60}}},
        {"into an item nothing was copied from", false, QPointF(100, 60), {{10, 20}, {100, 60}}},
    };
    for (const Case &c : cases) {
        // New items and a new copy, so that offsets counted in one case do not carry over into the
        // next.
        fresh();
        copyTwoRectangles();
        DesignItem &item = c.intoSource ? source() : target();
        for (const QPointF &origin : c.origins) {
            const qint64 before = item.getFramesArrayCount();
            item.pasteSelectedFrames(c.point, true);
            ASSERT_EQ(item.getFramesArrayCount(), before + 2) << c.name;
            // A paste selects just what it brought in, so these bounds leave out the originals and
            // earlier pastes.
            EXPECT_EQ(selectionBounds(item), QRectF(origin, copied.size())) << c.name;
        }
        EXPECT_TRUE(item.isDirty()) << c.name;
    }
    // A paste is one undo step that takes exactly the pasted frames away.
    UndoManager &undo = m_target.undo;
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Frames"));
    // The target holds 4 frames from two pastes. Undoing the second leaves 2 and selects the first
    // pair again, still at the copied bounds.
    undo.undo();
    EXPECT_EQ(target().getFramesArrayCount(), 2);
    EXPECT_EQ(selectionBounds(target()), copied);
}

TEST_F(Clipboard, turnedSelectionPastesTurnedAsAWhole)
{
    source().addSelectedFrames({addFrame(source(), QRectF(0, 0, 40, 20)), addFrame(source(), QRectF(60, 0, 40, 20))});
    // The turn is set on the frame that stands for the whole selection. It must arrive there
    // again, while the members keep a rotation of 0; turning them as well would apply the angle
    // twice.
    source().getSelectedFrame()->setRotation1(30);
    source().copySelectedFrames();

    target().pasteSelectedFrames(QPointF(), true);
    ASSERT_EQ(target().getCountSelectedFrames(), 2);
    EXPECT_FLOAT_EQ(target().getSelectedFrame()->getRotation1(), 30);
    for (const BaseFrame::Ptr &frame : target().getSelectedFrames())
        EXPECT_FLOAT_EQ(frame->getRotation1(), 0);
}

TEST_F(Clipboard, chainedTextFramesPasteChainedWithNewIDs)
{
    const BaseFrame::Ptr head = addFrame(source(), QRectF(0, 0, 100, 40), BaseFrame::Text);
    const BaseFrame::Ptr follower = addFrame(source(), QRectF(0, 100, 100, 40), BaseFrame::Text);
    head->setTextString(QString(QStringLiteral("word ")).repeated(100));
    // Linking makes both frames show one text storage, which is what the checks below compare.
    follower->setTextLink(head->getTextView(), true);
    source().addSelectedFrames({head, follower});
    source().copySelectedFrames();

    // Pasting into the item copied from is the hard case: the originals are still there, so reused
    // IDs or a link to the old storage would mix the two chains.
    source().pasteSelectedFrames(QPointF(), true);
    const QList<BaseFrame::Ptr> pasted = source().getSelectedFrames();
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_NE(pasted[0]->getID(), head->getID());
    EXPECT_NE(pasted[1]->getID(), follower->getID());
    ASSERT_TRUE(pasted[0]->textStorage());
    EXPECT_EQ(pasted[1]->textStorage(), pasted[0]->textStorage()) << "chained to each other";
    EXPECT_NE(pasted[0]->textStorage(), head->textStorage()) << "not to the originals";
    EXPECT_EQ(pasted[0]->getTextString(), head->getTextString());
}

TEST_F(Clipboard, dataThatGivesNoFrameAnswersNoAndChangesNothing)
{
    const LogCapture quiet;
    const PlistDictionary frame = addFrame(source(), QRectF(0, 0, 10, 10))->getProperties();
    // A complete frame in other respects, but of the type used for the selection itself, which
    // must not be added as a frame.
    PlistDictionary selectionFrame = frame;
    selectionFrame.insert(QStringLiteral("OT"), PlistValue::integer(BaseFrame::Selection));
    // Has a valid type but no path to build a rectangle from.
    PlistDictionary noOutline;
    noOutline.insert(QStringLiteral("OT"), PlistValue::integer(BaseFrame::Rectangle));
    const auto withFrames = [](const PlistArray &frames) {
        PlistDictionary dict;
        dict.insert(QStringLiteral("CopyFrames"), PlistValue(frames));
        return dict;
    };
    // Good frames, but more bytes than any frames data needs.
    PlistDictionary padded = withFrames({PlistValue(frame)});
    // The padding alone has the size of the limit, so the encoded whole goes beyond it. As the
    // frame inside is good, only the size can be the reason for refusing it.
    padded.insert(QStringLiteral("pad"), QByteArray(FramesCopyData::kMaxDataSize, 'p'));
    PlistDictionary framesAsText;
    framesAsText.insert(QStringLiteral("CopyFrames"), QStringLiteral("frames"));
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a property list", QByteArrayLiteral("bplist00 garbage")},
        {"not a dictionary", PlistSerialization::dataFromPropertyList(PlistValue(PlistArray{PlistValue(frame)}),
                                                                     PlistSerialization::Format::Binary)},
        {"no frames", plist(PlistDictionary())},
        {"frames of the wrong kind", plist(framesAsText)},
        {"frame dictionaries that give no frame",
         plist(withFrames({PlistValue::integer(1), QStringLiteral("x"), PlistValue(PlistDictionary()),
                           PlistValue(selectionFrame), PlistValue(noOutline)}))},
        {"too large", plist(padded)},
    };
    // Sends the same bytes through the three ways in: adding to the selection, making one frame,
    // and pasting from the clipboard.
    for (const auto &c : cases) {
        EXPECT_FALSE(target().addDataToSelectedFrame(c.data, 1, QPointF())) << c.name;
        EXPECT_EQ(target().addDataTo1Frame(c.data), nullptr) << c.name;
        QGuiApplication::clipboard()->clear();
        // Offers the bad bytes under the frames type, so the paste finds its own format there and
        // has to cope with the content.
        Pasteboard::declareTypes({DesignItem::framesPasteboardType()});
        Pasteboard::setData(c.data, DesignItem::framesPasteboardType());
        target().pasteSelectedFrames(QPointF(), true);
    }
    EXPECT_EQ(target().getFramesArrayCount(), 0);
    // A refused paste must not leave even an empty undo step.
    EXPECT_FALSE(m_target.undo.canUndo());

    // Among bad entries the good frame is taken; a rotation of the wrong kind counts as none.
    PlistDictionary mixed = withFrames({PlistValue(PlistDictionary()), PlistValue(frame)});
    mixed.insert(QStringLiteral("SelRotate"), QStringLiteral("30"));
    // Two entries give one frame: the empty dictionary is skipped without making the call fail.
    EXPECT_TRUE(target().addDataToSelectedFrame(plist(mixed), 0, QPointF()));
    EXPECT_EQ(target().getFramesArrayCount(), 1);
    EXPECT_FLOAT_EQ(target().getSelectedFrame()->getRotation1(), 0);
}

TEST_F(Clipboard, imagesTravelWithTheFramesIntoAnotherDocument)
{
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The same pixels are added twice under two IDs, so only the ID tells the used picture from
    // the unused one.
    const double used = m_source.images->addCImage(picture);
    const double unused = m_source.images->addCImage(picture);
    const BaseFrame::Ptr frame = addFrame(source(), QRectF(0, 0, 80, 40));
    frame->setImageID1(used);
    source().addSelectedFrames({frame});
    source().copySelectedFrames();
    EXPECT_EQ(Pasteboard::mimeType(DesignItem::framesPasteboardType()),
              QStringLiteral("application/x-tessaly-labels-pro-frames"));

    target().pasteSelectedFrames(QPointF(), true);
    ASSERT_EQ(target().getCountSelectedFrames(), 1);
    // The ID stays the same in the other document, whose store now has the picture under it.
    EXPECT_EQ(target().getSelectedFrames().first()->getImageID(), used);
    const std::shared_ptr<OnlyImage> image = m_target.images->getImageByID(used);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getBounds().size(), QSizeF(8, 4));
    EXPECT_FALSE(m_target.images->hasImage(unused)) << "only the images the frames use";
}

TEST_F(Clipboard, picturesBecomeFramesOneOffsetApartTakingTheirProportions)
{
    const QString folder = TestSupport::makeTempDir();
    // One wide and one tall picture, so a frame that ignored the proportions, or took those of the
    // other picture, would be noticed.
    const QList<QSize> sizes = {QSize(40, 20), QSize(20, 40)};
    QList<QUrl> files;
    for (const QSize &size : sizes) {
        files << QUrl::fromLocalFile(folder + QStringLiteral("/%1x%2.png").arg(size.width()).arg(size.height()));
        QFile out(files.last().toLocalFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(TestSupport::pngBytes(size, Qt::red));
    }
    auto *data = new QMimeData;
    data->setUrls(files);
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(data);

    const QPointF point(200, 150);
    target().pasteSelectedFrames(point, true);
    const QList<BaseFrame::Ptr> frames = target().getSelectedFrames();
    ASSERT_EQ(frames.size(), 2);
    for (qsizetype k = 0; k < frames.size(); ++k) {
        const QRectF bounds = frames[k]->getFrameBounds();
        // The first picture is already one step away: its centre is (205, 155), and that of the
        // second is (210, 160).
        const QPointF center = point + QPointF(5, 5) * double(k + 1);
        EXPECT_NEAR(bounds.center().x(), center.x(), 1e-3) << k;
        EXPECT_NEAR(bounds.center().y(), center.y(), 1e-3) << k;
        // The expected ratios are 40 / 20 = 2 and 20 / 40 = 0.5, in the order of the files.
        EXPECT_NEAR(bounds.width() / bounds.height(), double(sizes[k].width()) / sizes[k].height(), 1e-3) << k;
        EXPECT_EQ(frames[k]->getFill1(), 0);
        // The pictures must be in the receiving document's store, otherwise the frames would refer
        // to images it does not have.
        EXPECT_TRUE(m_target.images->hasImage(frames[k]->getImageID())) << k;
    }
}

TEST_F(Clipboard, plainTextBecomesATextFrameAtThePoint)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Side A"));
    target().pasteSelectedFrames(QPointF(120, 80), false);
    const QList<BaseFrame::Ptr> frames = target().getSelectedFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]->getFrameType(), BaseFrame::Text);
    // Text is centred on the point with no step, unlike pasted pictures, which move on by 5, and
    // copied frames, which put their corner there.
    EXPECT_EQ(frames[0]->getFrameBounds().center(), QPointF(120, 80));
    EXPECT_EQ(frames[0]->getTextString(), QStringLiteral("Side A"));
}

TEST_F(Clipboard, newLayerWithTheSelectedFramesLeavesTheClipboardAlone)
{
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    // The preference object is shared, so its value is remembered and restored.
    const bool saved = pref->newlayerWithSelectedFrame();
    pref->setNewlayerWithSelectedFrame(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's"));
    source().addSelectedFrames({addFrame(source(), QRectF(10, 20, 30, 40))});

    LayerItem *layer = source().addSelectedLayerName2(QStringLiteral("Copies"), true);
    // Put back before the first ASSERT: a failing ASSERT leaves the function at once and would
    // skip it.
    pref->setNewlayerWithSelectedFrame(saved);
    ASSERT_TRUE(layer);
    const QList<BaseFrame::Ptr> copies = source().getLayerFrames(layer->getID());
    ASSERT_EQ(copies.size(), 1);
    // The copies lie exactly over the originals, without the offset of a paste.
    EXPECT_EQ(copies[0]->getFrameBounds(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's"));
    // The text alone could survive next to added frames data, so the frames type is checked too.
    EXPECT_FALSE(Pasteboard::availableType(DesignItem::framesPasteboardType()));
}

TEST_F(Clipboard, dataHoldsTheTurnTheFramesWithoutClassAndTheImagesTheyUse)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const double used = m_source.images->addCImage(picture);
    m_source.images->addCImage(picture);
    const BaseFrame::Ptr pictureFrame = addFrame(source(), QRectF(0, 0, 40, 40));
    pictureFrame->setImageID1(used);
    const BaseFrame::Ptr text = addFrame(source(), QRectF(50, 0, 40, 40), BaseFrame::Text);
    const BaseFrame::Ptr plain = addFrame(source(), QRectF(100, 0, 40, 40));

    // With true as its first argument the data call answers only for a plain shape; a frame with a
    // picture or a text frame gives empty data. With false all three give data.
    const struct {
        const char *name;
        BaseFrame::Ptr frame;
        bool plainShape;
    } cases[] = {{"picture", pictureFrame, false}, {"text", text, false}, {"plain", plain, true}};
    for (const auto &c : cases) {
        // Selecting adds to the selection, so the frame of the round before has to be taken out
        // first.
        source().unselectSelectedFrames(std::nullopt);
        source().addSelectedFrames({c.frame});
        EXPECT_EQ(source().getDataFromSelectedFrame(true, false).isEmpty(), !c.plainShape) << c.name;
        EXPECT_FALSE(source().getDataFromSelectedFrame(false, false).isEmpty()) << c.name;
    }

    // The plain frame is still selected from the last round, which is why 3 frames are expected in
    // the data below.
    source().addSelectedFrames({pictureFrame, text});
    source().getSelectedFrame()->setRotation1(30);
    bool ok = false;
    const PlistValue data =
        PlistSerialization::propertyListWithData(source().getDataFromSelectedFrame(false, true), nullptr, &ok);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(data.value(QStringLiteral("SelRotate")).toFloat(), 30);
    const PlistArray frames = data.value(QStringLiteral("CopyFrames")).toArray();
    ASSERT_EQ(frames.size(), 3);
    for (const PlistValue &frame : frames)
        EXPECT_FALSE(frame.toDictionary().contains(QStringLiteral("ClassKey")));
    // The second argument decides whether images go along: "IC" is there with true and absent with
    // false.
    EXPECT_TRUE(data.value(QStringLiteral("IC")).isDictionary());
    EXPECT_FALSE(PlistSerialization::propertyListWithData(source().getDataFromSelectedFrame(false, false), nullptr, &ok)
                     .toDictionary()
                     .contains(QStringLiteral("IC")));
    source().unselectSelectedFrames(std::nullopt);
    EXPECT_TRUE(source().getDataFromSelectedFrame(false, true).isEmpty()) << "nothing selected";
}

TEST_F(Clipboard, placementModesCentreOnTheLabelOrThePointOrLeaveInPlace)
{
    copyTwoRectangles(); // bounds (10, 20)-(70, 60)
    const QByteArray data = source().getDataFromSelectedFrame(false, false);
    const QSizeF size(60, 40);
    const QPointF point(300, 200);
    // The copied bounds have their centre at (40, 40), from 10 + 60 / 2 and 20 + 40 / 2. Mode -2
    // centres on the point, so the frames span (270, 180)-(330, 220). This differs from a
    // clipboard paste, where the point is the corner.
    const struct {
        const char *name;
        qint64 mode;
        QPointF center;
    } cases[] = {
        {"-1 label centre", -1, target().getCenterDesignElement()},
        {"-2 the point", -2, point},
        {"0 in place", 0, QPointF(40, 40)},
        {"other negative modes in place", -3, QPointF(40, 40)},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(target().addDataToSelectedFrame(data, c.mode, point)) << c.name;
        // The target is not emptied between cases. The check works because an add selects only the
        // frames it brought.
        const QRectF bounds = selectionBounds(target());
        EXPECT_NEAR(bounds.center().x(), c.center.x(), 1e-3) << c.name;
        EXPECT_NEAR(bounds.center().y(), c.center.y(), 1e-3) << c.name;
        EXPECT_EQ(bounds.size(), size) << c.name;
    }
}

TEST_F(Clipboard, oneFrameFromTheDataIsTheFrameOrAGroupTakingTheTurn)
{
    source().addSelectedFrames({addFrame(source(), QRectF(0, 0, 40, 20), BaseFrame::Oval)});
    source().getSelectedFrame()->setRotation1(30);
    const BaseFrame::Ptr single = target().addDataTo1Frame(source().getDataFromSelectedFrame(false, false));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->getFrameType(), BaseFrame::Oval);
    EXPECT_FLOAT_EQ(single->getRotation1(), 0) << "a single frame does not take the turn";
    // A new ID, so the frame can be added to the document it was copied from without clashing with
    // the original.
    EXPECT_NE(single->getID(), source().getSelectedFrames().first()->getID());

    const BaseFrame::Ptr second = addFrame(source(), QRectF(60, 0, 40, 20));
    // The oval is still selected, so the data now holds two frames, and the answer has to be a
    // group to remain one frame.
    source().addSelectedFrames({second});
    source().getSelectedFrame()->setRotation1(30);
    const BaseFrame::Ptr group = target().addDataTo1Frame(source().getDataFromSelectedFrame(false, false));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getFrameType(), BaseFrame::Group);
    ASSERT_EQ(group->getSubFramesCount(), 2);
    EXPECT_EQ(group->subFrames()[0]->getFrameType(), BaseFrame::Oval) << "members in data order";
    EXPECT_EQ(group->subFrames()[1]->getFrameType(), BaseFrame::Rectangle);
    // The group can carry the turn of the whole selection, so the angle is not lost as it is for a
    // single frame.
    EXPECT_FLOAT_EQ(group->getRotation1(), 30);
    EXPECT_EQ(target().getFramesArrayCount(), 0) << "the caller adds it";
    EXPECT_FALSE(m_target.undo.canUndo());
}

TEST_F(Clipboard, cutTakesAwayOnlyWhatMayBeDeleted)
{
    for (const bool locked : {false, true}) {
        // Also empties the clipboard, so frames found there in the second round come from that
        // round's cut.
        fresh();
        const BaseFrame::Ptr frame = addFrame(source(), QRectF(10, 20, 30, 40));
        frame->setLocked(locked);
        source().addSelectedFrames({frame});
        source().cutSelectedFrames();
        EXPECT_TRUE(Pasteboard::availableType(DesignItem::framesPasteboardType())) << locked;
        // A locked frame is copied but stays in the item, so cutting it works like a copy.
        EXPECT_EQ(source().getFramesArrayCount(), locked ? 1 : 0) << locked;
        target().pasteSelectedFrames(QPointF(), true);
        EXPECT_EQ(target().getFramesArrayCount(), 1) << locked;
    }
}

TEST_F(Clipboard, pastingInTheSameDocumentKeepsItsImagesAsTheyAre)
{
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const double used = m_source.images->addCImage(picture);
    const BaseFrame::Ptr frame = addFrame(source(), QRectF(0, 0, 80, 40));
    frame->setImageID1(used);
    source().addSelectedFrames({frame});
    source().copySelectedFrames();
    // Pasted twice, because a picture added again on each paste would raise the count of images
    // above 1.
    source().pasteSelectedFrames(QPointF(), true);
    source().pasteSelectedFrames(QPointF(), true);
    EXPECT_EQ(m_source.images->getImages().size(), 1);
    EXPECT_EQ(source().getSelectedFrames().first()->getImageID(), used);

    // Data without images: the frames keep their image IDs.
    source().unselectSelectedFrames(std::nullopt);
    // After the pastes the selection was the pasted frame, so the original is selected again on
    // its own.
    source().addSelectedFrames({frame});
    const QByteArray bare = source().getDataFromSelectedFrame(false, false);
    ASSERT_TRUE(target().addDataToSelectedFrame(bare, 0, QPointF()));
    // The frame keeps the ID although the target's store is empty: without images in the data,
    // nothing is added to the store and the ID is not reset to 0.
    EXPECT_EQ(target().getSelectedFrames().first()->getImageID(), used);
    EXPECT_TRUE(m_target.images->getImages().isEmpty());
}
