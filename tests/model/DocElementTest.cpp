/*
 * Checks a DocElement from storage to notification: saving as a compressed package and reading it
 * back, filtered loading, refused input, held-back refreshes, redrawing after new image pixels,
 * dirty flags, undo steps and document names. The saving tests share one prepared content whose
 * frames have passed through the stored property form, and they look into a package by inflating
 * its document entry. The other tests build small contents on the fixture and count the refreshes
 * and undo steps that arrive at its document.
 */
#include "DocElementFixture.h"

#include "Compression.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "OnlyImage.h"
#include "PlistSerialization.h"
#include "QarWrapper.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The number i shifts the frame and numbers its text, which keeps the frames apart. For i = 3 the
// rectangle starts at 13, 23, and a text frame reads "Track 3".
BaseFrame::Ptr frameOfType(qint32 type, double layerId, int i)
{
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(10 + i, 20 + i, 60, 30));
    auto frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
    frame->setLayerID(layerId);
    if (frame->isTextFrameType())
        frame->setTextString(QStringLiteral("Track %1").arg(i));
    return frame;
}

// Gives each design item its frames through the stored form, as a document
// read from a file has them.
void giveFrames(DocElement &content, const QList<QList<BaseFrame::Ptr>> &frames)
{
    PlistDictionary dict = content.getProperties();
    PlistArray items = dict.value(QStringLiteral("DI")).toArray();
    // Stops at the shorter list: surplus frame lists are ignored, and design items beyond the
    // lists keep the frames they have.
    for (qsizetype i = 0; i < frames.size() && i < items.size(); ++i) {
        PlistDictionary item = items.at(i).toDictionary();
        item.insert(QStringLiteral("FA"), Properties::arrayToProperties(frames.at(i), QStringLiteral("BaseFrame")));
        // The dictionaries and arrays here are copies, so each changed level has to be put back
        // into the one above it: the item into the array, then the array into the document
        // dictionary.
        items[i] = item;
    }
    dict.insert(QStringLiteral("DI"), items);
    // Loading builds the design items anew, so pointers to them taken before this call must be
    // fetched again. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(content.loadProperties(dict));
}

QImage filled(int side, Qt::GlobalColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Returns an empty array when the entry cannot be inflated, so callers check for emptiness before
// they use it.
QByteArray inflatedDocument(const QString &package)
{
    const auto inflated = Compression::gzipInflate(QarWrapper::readData(package, DocElement::kDocEntry));
    return inflated ? *inflated : QByteArray();
}

class DocElementSaving : public DocElementFixture {
protected:
    // A disc and a cover, frames of every kind on the disc's layers 0 and 1
    // and on the cover, an image shown by a frame and one shown by none.
    void SetUp() override
    {
        DocElementFixture::SetUp();
        disc = addItem(QStringLiteral("CDDisc"));
        cover = addItem(QStringLiteral("CDCover"));
        content->addLabelElement(fourDiscSheet().get());
        // The ampersand is there on purpose: the project name is kept with "and" in its place,
        // which the tests below read back.
        content->setDocName(DocElement::kProjectName, QStringLiteral("CD & DVD"));
        QList<BaseFrame::Ptr> discFrames;
        QList<BaseFrame::Ptr> coverFrames;
        // Runs through twelve consecutive types. With type % 2 choosing the disc's layer, six
        // frames land on layer 0 and six on layer 1; the cover gets all twelve on layer 1.
        for (qint32 type = BaseFrame::Rectangle; type <= BaseFrame::Group; ++type) {
            discFrames.append(frameOfType(type, disc->getLayerByIndex(type % 2)->getID(), type));
            coverFrames.append(frameOfType(type, cover->getLayerByIndex(1)->getID(), type));
        }
        giveFrames(*content, {discFrames, coverFrames});
        // giveFrames reloaded the content, so both pointers are fetched again before anything else
        // uses them.
        disc = content->getDesignItemByIndex(0);
        cover = content->getDesignItemByIndex(1);
        ImageCache *store = content->getImageCache();
        shown = store->addMyImage(std::make_shared<MyImage>(filled(4, Qt::red)));
        unused = store->addMyImage(std::make_shared<MyImage>(filled(3, Qt::blue)));
        // Only this frame refers to an image, so the blue one stays unused and a save has to leave
        // it out.
        disc->getFramesArray().first()->setImageID1(shown);
        content->setSelectedDesignItem(cover);
        // Set last, after the steps that may change the flag, so that the tests start from a
        // content with unsaved changes.
        content->setDirty(true);
        package = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("Disc.tlp"));
    }

    DesignItem *disc = nullptr;
    DesignItem *cover = nullptr;
    double shown = 0;
    double unused = 0;
    QString package;
};

TEST_F(DocElementSaving, SavesAsCompressedPackageAndReadsBackEqual)
{
    // Taken before the save to show at the end that saving does not alter the content itself.
    const PlistDictionary before = content->getProperties();
    ASSERT_TRUE(content->saveDocElement(package));

    const QByteArray stored = inflatedDocument(package);
    ASSERT_FALSE(stored.isEmpty());
    const DocElement::Ptr read = DocElement::loadDocElementFromData(stored);
    ASSERT_TRUE(read);
    // Compared as values (a difference would print both documents); the
    // images by their pixels, since their stored form also carries a
    // resolution.
    PlistDictionary readBack = read->getProperties();
    PlistDictionary original = content->getProperties();
    // The image entry is taken out on both sides, since the saved one also lacks the unused image
    // and could not be equal.
    readBack.remove(QStringLiteral("IC"));
    original.remove(QStringLiteral("IC"));
    EXPECT_TRUE(PlistValue(readBack) == PlistValue(original));
    EXPECT_EQ(read->getDesignItems().size(), 2);
    EXPECT_EQ(read->getDesignItemByIndex(0)->getFramesArrayCount(), 12);
    EXPECT_EQ(read->getDocName(DocElement::kProjectName), QStringLiteral("CD and DVD"));
    // Only the image a frame shows is written; the store keeps both.
    ASSERT_TRUE(read->getImageCache()->getImageByID(shown));
    EXPECT_EQ(read->getImageCache()->getImageByID(shown)->getMyImage(false)->image().convertToFormat(
                  QImage::Format_ARGB32),
              filled(4, Qt::red));
    EXPECT_FALSE(read->getImageCache()->getImageByID(unused));
    // Leaving an image out of the package must not remove it from the open document, where a frame
    // may still come to use it.
    EXPECT_TRUE(content->getImageCache()->getImageByID(unused));
    EXPECT_EQ(PlistValue(before), PlistValue(content->getProperties()));
}

// Reads the saved document with Python's plistlib, a reader independent of the program's own, so a
// mistake shared by its writer and reader would show. It needs python3 to be found on the machine.
TEST_F(DocElementSaving, PythonReadsTheInflatedPropertyList)
{
    ASSERT_TRUE(content->saveDocElement(package));
    const QString plist = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("doc.plist"));
    QFile file(plist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(inflatedDocument(package));
    // The file is closed before Python opens it, since buffered bytes might otherwise still be
    // missing.
    file.close();
    // The script insists on the binary format and prints a summary as JSON. Another format or a
    // missing key ends it with an error, which the exit code check below catches.
    const QString script = QStringLiteral(
        "import json, plistlib, sys\n"
        "top = plistlib.load(open(sys.argv[1], 'rb'), fmt=plistlib.FMT_BINARY)\n"
        "de = top['DocElement']\n"
        "print(json.dumps({'top': sorted(top), 'dn': [d['DN'] for d in de['DI']],\n"
        "  'frames': [len(d['FA']) for d in de['DI']], 'images': len(de['IC']['Images']),\n"
        "  'pn': de['PN'], 'li': len(de['LI']), 'version': top['00']}))\n");
    QByteArray output;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, plist}, &output), 0);
    const QJsonObject json = QJsonDocument::fromJson(output).object();
    EXPECT_EQ(json.value("top").toVariant().toStringList(),
              QStringList({QStringLiteral("00"), QStringLiteral("AppVersion"), QStringLiteral("DocElement")}));
    EXPECT_EQ(json.value("dn").toVariant().toStringList(), QStringList({"CDDisc", "CDCover"}));
    EXPECT_EQ(json.value("frames").toVariant().toList(), QVariantList({12, 12}));
    // Two images are in the store, but only the one shown by a frame was written.
    EXPECT_EQ(json.value("images").toInt(), 1);
    EXPECT_EQ(json.value("pn").toString(), QStringLiteral("CD and DVD"));
    EXPECT_EQ(json.value("li").toInt(), 1);
    EXPECT_GT(json.value("version").toInteger(), 0);
}

TEST_F(DocElementSaving, OnlyASuccessfulWriteMarksTheContentClean)
{
    // Collecting the properties is part of a save but not a save, so by itself it must not clear
    // the dirty flag.
    content->getProperties();
    EXPECT_TRUE(content->isDirty());
    EXPECT_TRUE(content->getLastSelectedDesignItem());

    // A package path below a regular file cannot be written.
    const QString blocker = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("file"));
    TestSupport::touchFile(blocker);
    EXPECT_FALSE(content->saveDocElement(blocker + QStringLiteral("/Disc.tlp")));
    // An empty path is refused in the same way, and after both failures the content still counts
    // as unsaved.
    EXPECT_FALSE(content->saveDocElement(QString()));
    EXPECT_TRUE(content->isDirty());

    // The design item is marked as well, to show that a successful save clears the flags of the
    // items along with that of the content.
    disc->setDirty(true);
    ASSERT_TRUE(content->saveDocElement(package));
    EXPECT_FALSE(content->isDirty());
    EXPECT_FALSE(disc->isDirty());
    EXPECT_FALSE(content->getLastSelectedDesignItem());
}

TEST_F(DocElementSaving, FiltersChooseDesignItemsLabelItemsAndLayers)
{
    // The content now has two label items. Which of them survives a filtered load depends on the
    // media named by the design items that are loaded.
    content->addLabelElement(LabelElement::findLabelElementByName(QStringLiteral("Avery Zweckform L6015 (A4)")).get());
    // The disc takes its media from the second label item.
    PlistDictionary dict = content->getProperties();
    PlistArray items = dict.value("DI").toArray();
    PlistDictionary discDict = items.at(0).toDictionary();
    PlistDictionary shapeDict = discDict.value("DE").toDictionary();
    // This names the second sheet as the disc's medium. The cover names neither sheet, which is
    // why loading only the cover leaves no label item.
    shapeDict.insert(QStringLiteral("MD"), PlistValue(QStringLiteral("Avery Zweckform L6015 (A4)")));
    discDict.insert(QStringLiteral("DE"), shapeDict);
    items[0] = discDict;
    dict.insert(QStringLiteral("DI"), items);

    struct Case {
        const char *name;
        PlistDictionary filter;
        QStringList designItems;
        int labelItems;
        // The value -1 means that the disc is not loaded, so there are no frames to count.
        int discFrames;
    };
    // The disc has twelve frames, six of them on layer 1, so the layer filter leaves six. The last
    // case sets an empty dictionary as filter, which keeps all items, layers and frames but still
    // drops the sheet that no item uses.
    const QList<Case> cases = {
        {"discs only", {{"di_names", PlistArray{"CDDisc"}}}, {"CDDisc"}, 1, 12},
        {"covers only", {{"di_names", PlistArray{"CDCover"}}}, {"CDCover"}, 0, -1},
        // Any filter keeps only the label items of the loaded items' media.
        {"first layers", {{"layer_indexes", PlistArray{1}}}, {"CDDisc", "CDCover"}, 1, 6},
        {"no filter keys", {}, {"CDDisc", "CDCover"}, 1, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto read = DocElement::makeDocElementEmpty();
        // The filter has to be set before loading, because it acts while the properties are read.
        // Each case takes a fresh content, so no filter carries over.
        read->setFilter(c.filter);
        ASSERT_TRUE(read->loadProperties(dict));
        QStringList types;
        for (const auto &item : read->getDesignItems())
            types.append(item->getDesignElement()->getID());
        EXPECT_EQ(types, c.designItems);
        EXPECT_EQ(read->getLabelItems().size(), c.labelItems);
        if (c.discFrames >= 0) {
            EXPECT_EQ(read->getDesignItemBySID("CDDisc")->getFramesArrayCount(), c.discFrames);
        }
    }
}

TEST_F(DocElementFixture, RefusedInputLeavesTheContentAsItWas)
{
    addItem(QStringLiteral("CDDisc"));
    content->addLabelElement(fourDiscSheet().get());
    // Kept to show that the refused value is turned down before anything in the content is
    // replaced.
    const PlistDictionary before = content->getProperties();
    EXPECT_FALSE(content->loadProperties(PlistValue(QStringLiteral("not a dictionary"))));
    EXPECT_EQ(PlistValue(content->getProperties()), PlistValue(before));

    EXPECT_FALSE(DocElement::loadDocElementFromData(QByteArray()));
    // These bytes begin like a binary property list but go on with nonsense, so a check of the
    // beginning alone would let them through.
    EXPECT_FALSE(DocElement::loadDocElementFromData(QByteArray("bplist00 damaged")));
    // A valid property list without the DocElement entry is refused too, so being readable is not
    // enough.
    const PlistDictionary noContent{{"00", PlistValue::integer(1)}};
    EXPECT_FALSE(DocElement::loadDocElementFromData(
        PlistSerialization::dataFromPropertyList(noContent, PlistSerialization::Format::Binary)));
}

// ---- refreshes

TEST_F(DocElementFixture, RefreshesAreHeldBackDuringAGesture)
{
    content->refreshMode(true);
    // None of these sixty requests may reach the document while the mode is on.
    for (int i = 0; i < 20; ++i) {
        content->refreshWorkView();
        content->refreshInfo();
        content->refreshControls(DocElementProtocol::kLayerSelected);
    }
    content->refreshMode(false);
    // The one view counted below comes from this call. Requests held back earlier are dropped, not
    // delivered when the mode ends, so infos and controls stay empty.
    content->refreshWorkView();
    EXPECT_EQ(document.views, 1);
    EXPECT_EQ(document.infos, 0);
    EXPECT_TRUE(document.controls.isEmpty());

    // The mode is a counter that does not go below 0: one call too many with false leaves it at 0,
    // and the next true still holds refreshes back.
    content->refreshMode(false);
    EXPECT_EQ(content->getRefreshMode(), 0);
    content->refreshMode(true);
    content->refreshMode(true);
    // Two calls with true and one with false leave the counter at 1, so the refresh that follows
    // is still held back and the view count stays at 1.
    content->refreshMode(false);
    EXPECT_EQ(content->getRefreshMode(), 1);
    content->refreshWorkView();
    EXPECT_EQ(document.views, 1);
}

TEST_F(DocElementFixture, ARequestWhileTheSameKindIsForwardedIsDropped)
{
    // The callback runs while a view refresh is being forwarded. Its own view request must be
    // dropped, or the two would call each other without end, while the info request is of another
    // kind and goes through.
    document.onView = [this] {
        content->refreshWorkView();
        content->refreshInfo();
    };
    content->refreshWorkView();
    EXPECT_EQ(document.views, 1);
    EXPECT_EQ(document.infos, 1);

    // A content without a document takes a refresh request without harm and has no undo manager to
    // offer.
    auto windowless = DocElement::makeDocElementEmpty();
    windowless->refreshWorkView();
    EXPECT_FALSE(windowless->undoManager());
}

TEST_F(DocElementFixture, ImageArrivalsReachOnlyTheirOwnDocument)
{
    CountingDocument otherDocument;
    auto other = DocElement::makeDocElement(&otherDocument);
    DesignItem *item = addItem(QStringLiteral("CDDisc"));
    content->setSelectedDesignItem(item);
    // Adding and selecting the item may have set the flag and caused refreshes, so both are reset
    // before the arrivals are counted.
    content->setDirty(false);
    document.views = 0;

    // Both contents exist side by side, so an arrival has to be told apart by the store it comes
    // from.
    other->getImageCache()->loadImage_Finished();
    EXPECT_FALSE(content->isDirty());
    EXPECT_EQ(document.views, 0);

    content->getImageCache()->loadImage_Finished();
    EXPECT_TRUE(content->isDirty());
    EXPECT_EQ(document.views, 1);
}

// New pixels of an image (a finished download) reach every frame showing it
// in every design item, and no other frame.
TEST_F(DocElementFixture, NewPixelsOfAnImageReachTheFramesShowingIt)
{
    QImage pixels(8, 8, QImage::Format_ARGB32);
    pixels.fill(Qt::green);
    // The two images have the same pixels and differ only in their identifiers, so a redraw
    // decided by content rather than by identifier would be noticed.
    const double shown = content->getImageCache()->addMyImage(MyImage::initWithTImage(pixels));
    const double other = content->getImageCache()->addMyImage(MyImage::initWithTImage(pixels));
    // A design item read back with one framed picture per identifier.
    const auto itemShowing = [](const QList<double> &imageIds) {
        QList<BaseFrame::Ptr> frames;
        for (double imageId : imageIds) {
            const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 20, 20));
            BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
            frame->setImageID1(imageId);
            frames << frame;
        }
        PlistDictionary dict = DesignItem::init()->getProperties();
        dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));
        return DesignItem::initWithProperties(PlistValue(dict), nullptr);
    };
    DesignItem *first = content->addDesignItem(itemShowing({shown, other}));
    DesignItem *second = content->addDesignItem(itemShowing({shown}));
    ASSERT_TRUE(first && second);
    // The order is the first item's frames with shown and other, then the second item's frame with
    // shown. The render counts below follow this order.
    const QList<BaseFrame::Ptr> frames = first->getFramesArray() + second->getFramesArray();
    ASSERT_EQ(frames.size(), 3);
    // Draws each frame once and returns how often its image has been rendered so far. The counts
    // add up over calls, so an unchanged number means that the earlier rendering was used again.
    const auto drawAll = [&] {
        QImage canvas(40, 40, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        GraphicsContext context(&painter, true);
        // Declared last and so ended first: the scope goes before the context, the painter and the
        // canvas that it depends on.
        GraphicsContextScope scope(&context);
        QList<qint64> renders;
        for (const BaseFrame::Ptr &frame : frames) {
            frame->draw(1);
            renders << frame->imageRenderCount();
        }
        return renders;
    };
    EXPECT_EQ(drawAll(), QList<qint64>({1, 1, 1}));
    EXPECT_EQ(drawAll(), QList<qint64>({1, 1, 1}));

    content->getImageCache()->getImageByID(shown)->setInvalid(true);
    // Only the frames showing the changed image render again, going from 1 to 2; the one in the
    // middle keeps its earlier rendering.
    EXPECT_EQ(drawAll(), QList<qint64>({2, 1, 2}));
}

// ---- dirty flags and undo

TEST_F(DocElementFixture, ChangesMarkTheDocumentAndNameTheirUndoSteps)
{
    DesignItem *first = addItem(QStringLiteral("CDDisc"));
    addItem(QStringLiteral("CDCover"));
    content->addLabelElement(fourDiscSheet().get());
    struct Case {
        const char *name;
        std::function<void()> change;
        bool dirty;
        QString undoName; // empty: no undo step
    };
    // The rows run in order on one content and build on each other: the first item is selected
    // before it is removed, and the second label item is added before index 1 is selected. A first
    // selection has nothing to return to and registers no step, unlike a change to another item.
    const QList<Case> cases = {
        {"first selection", [&] { content->setSelectedDesignItem(first); }, false, QString()},
        {"same selection", [&] { content->setSelectedDesignItem(first); }, false, QString()},
        {"next design item", [&] { content->setSelectedNextDesignItem(); }, false, "Change Design Element"},
        {"add design item", [&] { addItem(QStringLiteral("CDBooklet")); }, true, "Add Design Element"},
        {"remove design item", [&] { content->removeDesignItem(first); }, true, "Remove Design Element"},
        {"add label item", [&] { content->addLabelElement(fourDiscSheet().get()); }, true, "Add Label Element"},
        {"select label item", [&] { content->setSelectedLabelItemByIndex(0); }, true, QString()},
        {"select other label item", [&] { content->setSelectedLabelItemByIndex(1); }, true, "Change Label Element"},
        {"reorder design items", [&] { content->designItemsOrderChanged(); }, true, "Change Design Items Order"},
        {"empty step", [&] { content->emptyUndo(QStringLiteral("Change Zoom")); }, false, "Change Zoom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Flag and stack are cleared before each row, so what is checked afterwards comes from
        // that row alone.
        content->setDirty(false);
        document.undo.removeAllActions();
        c.change();
        EXPECT_EQ(content->isDirty(), c.dirty);
        EXPECT_EQ(document.undo.canUndo(), !c.undoName.isEmpty());
        if (!c.undoName.isEmpty()) {
            EXPECT_EQ(document.undo.undoActionName(), c.undoName);
        }
    }
}

TEST_F(DocElementFixture, TemplateBracketsLeaveUndoRegistrationAsTheyFoundIt)
{
    addItem(QStringLiteral("CDDisc"));
    addItem(QStringLiteral("CDCover"));
    // Both starting states are tried, because brackets that simply switched registration back on
    // at the end would pass the first pass and fail the second.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        if (!enabled)
            document.undo.disableUndoRegistration();
        content->applyTemplateParameters();
        EXPECT_EQ(document.undo.isUndoRegistrationEnabled(), enabled);
        content->resetTemplateParameters();
        EXPECT_EQ(document.undo.isUndoRegistrationEnabled(), enabled);
        // The brackets may hold refreshes back while they work, but the counter must be back at 0
        // afterwards, or the document would stop refreshing.
        EXPECT_EQ(content->getRefreshMode(), 0);
    }
    // Balances the disabling done in the second pass, since registration is switched off and on in
    // matching pairs.
    document.undo.enableUndoRegistration();
    EXPECT_FALSE(document.undo.canUndo() && document.undo.undoActionName() == QString());
}

TEST_F(DocElementFixture, TemplateParametersIsolateLayerOneOfTheFirstItem)
{
    DesignItem *disc = addItem(QStringLiteral("CDDisc"));
    DesignItem *cover = addItem(QStringLiteral("CDCover"));
    // Adding the items marked the content as changed; cleared here, the flag shows that applying
    // the parameters does not count as a change.
    content->setDirty(false);
    content->applyTemplateParameters();
    EXPECT_TRUE(disc->isSelected());
    EXPECT_FALSE(cover->isSelected());
    EXPECT_EQ(disc->getSelectedLayerIndex(), 1);
    EXPECT_TRUE(disc->isTemplateFramesNotToDelete());
    EXPECT_TRUE(cover->isHiddenFramesNotToSelect());
    EXPECT_FALSE(content->isDirty());
    content->resetTemplateParameters();
    // The reset gives back the layer selected before, index 0, and lifts the protection of the
    // template frames.
    EXPECT_EQ(disc->getSelectedLayerIndex(), 0);
    EXPECT_FALSE(disc->isTemplateFramesNotToDelete());
}

TEST_F(DocElementFixture, ActivatingSelectsADesignItemAndItsLabelItem)
{
    struct Case {
        QStringList items;
        qint64 selected;
    };
    // With one item the index is 0, with two it is 1, the item added last. Without any item there
    // is nothing to select, and the index is kNotFound.
    const QList<Case> cases = {{{"CDDisc"}, 0}, {{"CDDisc", "CDCover"}, 1}, {{}, DocElement::kNotFound}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.items.join(",").toStdString());
        auto fresh = DocElement::makeDocElement(&document);
        for (const QString &sid : c.items)
            fresh->addDesignElement(shape(sid).get());
        fresh->addLabelElement(fourDiscSheet().get());
        fresh->activateDocElement();
        EXPECT_EQ(fresh->getSelectedDesignItemIndex(), c.selected);
        EXPECT_EQ(fresh->getSelectedLabelItemIndex(), 0);
        // Adding items and a sheet marks a content as changed, so activation must leave it clean
        // again.
        EXPECT_FALSE(fresh->isDirty());
        // The undo stack belongs to the document and outlives this content, so it is emptied
        // before the content goes away at the end of the pass.
        document.undo.removeAllActions();
    }
}

TEST_F(DocElementFixture, NamesOfTheDocument)
{
    content->setDocName(DocElement::kProjectName, QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(content->getDocName(DocElement::kProjectName), QStringLiteral("Tom and Jerry"));
    // A template name is cut down to the file name and keeps its ampersand, unlike the project
    // name above.
    content->setDocName(DocElement::kTemplateName, QStringLiteral("/lib/Rock & Roll.tlp"));
    EXPECT_EQ(content->getDocName(DocElement::kTemplateName), QStringLiteral("Rock & Roll.tlp"));
    content->setDocName(DocElement::kProjectNameInited, QStringLiteral("CD"));
    EXPECT_FALSE(content->getDocName(DocElement::kProjectNameInited));
    // Clearing the project name does not leave it empty, since a default name takes its place. An
    // unknown kind of name such as 7 gives no value.
    content->setDocName(DocElement::kProjectName, std::nullopt);
    EXPECT_TRUE(content->getDocName(DocElement::kProjectName)); // the first project format
    EXPECT_FALSE(content->getDocName(7));
}
} // namespace
