/*
 * Checks how a design item takes in new frames: plain ones, pictures and shapes from the library.
 * The fixture points the resources folder at a temporary one, writes two pictures there and
 * installs a stub image library that answers for their paths. The library's entry for a path and
 * the current selection together decide whether a call makes a new frame, fills the selected ones
 * or replaces one. The tests read frames, order, selection and attributes back from the item, and
 * undo through the owner's undo manager.
 */
#include "CountingOwner.h"
#include "DesignElement.h"
#include "MediaLibraryInterface.h"
#include "OneTemplateInterface.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {
// A library entry whose kind, categories and data are plain fields, so a test can still change
// them after the entry was put in the library. File name, document path and selected categories
// come back empty.
class Package : public OneTemplateInterface {
public:
    QString kind;
    std::optional<QString> category;
    std::optional<QString> subCategory;
    QByteArray data;

    QString getDocPath() const override { return QString(); }
    std::optional<QString> sel_category() const override { return std::nullopt; }
    std::optional<QString> sel_subCategory() const override { return std::nullopt; }
    std::optional<QString> getFirstCategoryName() const override { return category; }
    std::optional<QString> getFirstSubCategoryName() const override { return subCategory; }
    QString originalFileName() const override { return QString(); }
    QString type() const override { return kind; }
    QByteArray getDocData() const override { return data; }
};

// The image library: its packages by path.
class Library : public MediaLibraryInterface {
public:
    QMap<QString, std::shared_ptr<Package>> packages;

    QString path2ImageTemplatePath(const QString &) override { return QString(); }
    std::shared_ptr<OneTemplateInterface> templateAt(const QString &) override { return nullptr; }
    std::shared_ptr<OneTemplateInterface> findByFileName(const QString &, bool) override { return nullptr; }
    bool isTmplDocPathZipped(const QString &) override { return false; }
    std::shared_ptr<MyImage> getiTunesImage(const QString &, bool) override { return nullptr; }
    // The one lookup here that can find something; the others answer empty, null or false. An
    // unknown path gives a null pointer, because QMap::value returns a default-made value for a
    // missing key.
    std::shared_ptr<OneTemplateInterface> findByFilePath(const QString &path, bool) override
    {
        return packages.value(path);
    }
};

// Makes a frame without adding it to an item, so a test can set rotation or opacity on it first.
BaseFrame::Ptr rectFrame(const QRectF &rect, qint32 type = BaseFrame::Rectangle)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), type, 0);
}

// A 300 x 150 label in a document with an image store and undo, pictures
// in the resources and an image library that knows some of them.
class AddFrames : public ::testing::Test {
protected:
    // The order matters: the resources path must be known before pictures are written under it,
    // and the pictures must exist as paths before the packages, which use those paths as keys.
    void SetUp() override
    {
        // The variable belongs to the whole process, so its earlier value is kept for TearDown.
        m_previous = qgetenv("TESSALY_RESOURCES");
        m_resources = QDir(TestSupport::makeTempDir()).filePath("resources");
        qputenv("TESSALY_RESOURCES", m_resources.toUtf8());
        owner.images = std::make_shared<ImageCache>();
        item = owner.adopt(DesignItem::init());
        DesignElement::Ptr label = DesignElement::init();
        label->setWidth(300);
        label->setHeight(150);
        item->setDesignElement(*label);
        picture = addPicture("Images/cat.png");
        background = addPicture("Images/sky.png");
        // The registry gets the same object the fixture holds, so packages that a test adds later
        // are found too.
        MediaLibraryInterface::install(library);
        addPackage(picture, "image", "Animals", "Cats");
        addPackage(background, "image", "Background_Background", "Blue");
    }
    void TearDown() override
    {
        MediaLibraryInterface::install(nullptr);
        qputenv("TESSALY_RESOURCES", m_previous);
    }

    // A 2:1 picture in the resources, so that fitting a 2:1 frame to it
    // changes nothing.
    QString addPicture(const QString &relative)
    {
        const QString path = m_resources + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TestSupport::pngBytes(QSize(200, 100), Qt::red));
        return path;
    }
    std::shared_ptr<Package> addPackage(const QString &path, const char *kind, const char *category,
                                        const char *subCategory)
    {
        auto package = std::make_shared<Package>();
        package->kind = kind;
        package->category = category;
        package->subCategory = subCategory;
        // Inserting under a path that is already there replaces its entry. The shape test relies
        // on this to swap a package with data for one without.
        library->packages.insert(path, package);
        return package;
    }
    QList<BaseFrame::Ptr> addSelected(const QList<QRectF> &rects)
    {
        QList<BaseFrame::Ptr> frames;
        for (const QRectF &rect : rects)
            frames.append(rectFrame(rect));
        // The new frames join the selection and do not replace it, so a test that wants a
        // selection of its own unselects first.
        item->addSelectedNewFrames(frames);
        return frames;
    }
    // Lets computed bounds be compared with whole numbers without depending on small fractions.
    static QRectF rounded(const QRectF &rect)
    {
        return QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
    }

    CountingOwner owner;
    DesignItem::Ptr item;
    std::shared_ptr<Library> library = std::make_shared<Library>();
    QString picture;
    QString background;
    QString m_resources;
    QByteArray m_previous;
};

TEST_F(AddFrames, NewImageFramesArePlacedByModeAndCategory)
{
    struct Case {
        const char *name;
        bool background;
        QPointF point;
        qint64 mode;
        QRectF rect;
        const char *category;
    };
    // Both pictures have the same pixels, so the library category is what tells the background
    // from the other one and makes it cover the label from (0, 0).
    const QList<Case> cases = {
        // No point: the frame starts at the label's centre, a third of its size.
        {"library picture", false, QPointF(), 0, QRectF(150, 75, 100, 50), "Animals"},
        {"background", true, QPointF(), 0, QRectF(0, 0, 300, 150), "Background_Background"},
        // The third dropped file steps 3 x 5 points away from the drop point.
        {"third drop", false, QPointF(100, 100), 3, QRectF(115, 115, 100, 50), "Animals"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the frame of the round before would still be selected, and a selected image
        // frame can receive the picture itself, so no new frame would be made.
        item->unselectSelectedFrames(std::nullopt);
        // Puts a frame underneath, so that being last in the array says something even in the
        // first round.
        item->addFrames({rectFrame(QRectF(0, 0, 10, 10))});
        const QString path = c.background ? background : picture;
        const BaseFrame::Ptr frame = item->addSelectedNewImageFrame(path, c.point, c.mode, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(rounded(frame->getFrameBounds()), c.rect);
        EXPECT_EQ(item->getFrameIndex(frame.get()), item->getFramesArrayCount() - 1);
        EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{frame});
        EXPECT_NE(frame->getImageID(), 0);
        EXPECT_EQ(frame->getFill1(), 0);
        EXPECT_EQ(frame->getTextRunaroundMode1(), 3);
        EXPECT_EQ(frame->getTextWrap1(), 1);
        EXPECT_EQ(frame->getFrameAttribute("ImageCategory").toString(), c.category);
        EXPECT_EQ(frame->getFrameAttribute("BundlePath").toString(), QDir::cleanPath(m_resources));
        // The stored path is relative to the resources but keeps its leading slash, as in
        // "/Images/cat.png", so plain joining gives the full path back.
        EXPECT_EQ(m_resources + frame->getFrameAttribute("ImagePath").toString(), path);
    }
    EXPECT_EQ(owner.depth, 0);

    // One undo takes the whole placement back.
    const qint64 count = item->getFramesArrayCount();
    // Three rounds with two frames each make 6; the undo leaves 5, as only the last image frame
    // goes.
    owner.undo.undo();
    EXPECT_EQ(item->getFramesArrayCount(), count - 1);
}

TEST_F(AddFrames, SelectedImageFramesAllReceiveTheImage)
{
    // Image frames of one image type: two selected, one elsewhere, one of
    // them pinned; and one of another type.
    constexpr qint64 kPhoto = 3;
    // These become the frames elsewhere: they get image types 3, 3 and 4, and the second one is
    // pinned.
    const QList<BaseFrame::Ptr> others = addSelected({QRectF(0, 100, 40, 20), QRectF(50, 100, 40, 20),
                                                      QRectF(100, 100, 40, 20)});
    others.at(0)->setImageType(kPhoto);
    others.at(1)->setImageType(kPhoto);
    others.at(1)->setFramePinned(true);
    others.at(2)->setImageType(kPhoto + 1);
    item->unselectSelectedFrames(std::nullopt);
    const QList<BaseFrame::Ptr> frames = addSelected({QRectF(0, 0, 40, 20), QRectF(50, 50, 40, 20)});
    for (const BaseFrame::Ptr &frame : frames)
        frame->setImageType(kPhoto);
    // A text frame in the selection cannot take the image. It must neither be the answer nor stay
    // selected afterwards.
    item->addSelectedFrame(item->addSelectedNewFrame(nullptr, BaseFrame::Text, 0));
    const qint64 count = item->getFramesArrayCount();
    // Drops the steps of the setup, so that the undo below can only reach the image change.
    owner.undo.removeAllActions();

    const BaseFrame::Ptr answered = item->addSelectedNewImageFrame(picture, QPointF(), 0, nullptr);
    // With several receivers the last selected image frame is the one returned, and no frame is
    // added.
    ASSERT_EQ(answered, frames.last());
    EXPECT_EQ(item->getFramesArrayCount(), count);
    EXPECT_EQ(item->getSelectedFrames(), frames);
    // Image IDs are doubles, and 0 means that the frame has no image.
    const double image = answered->getImageID();
    EXPECT_NE(image, 0);
    for (const BaseFrame::Ptr &frame : frames) {
        EXPECT_EQ(frame->getImageID(), image);
        // Frames that were there keep their own wrapping.
        EXPECT_EQ(frame->getTextWrap1(), 0);
    }
    // The unpinned frame of the same image type elsewhere follows.
    EXPECT_EQ(others.at(0)->getImageID(), image);
    // Being pinned keeps the second frame out although its type matches; the third is unpinned but
    // of type 4.
    EXPECT_EQ(others.at(1)->getImageID(), 0);
    EXPECT_EQ(others.at(2)->getImageID(), 0);

    // One undo step takes the image back from all of them.
    owner.undo.undo();
    for (const BaseFrame::Ptr &frame : frames + others)
        EXPECT_EQ(frame->getImageID(), 0);
}

TEST_F(AddFrames, AShapeReplacesTheFrameItIsDroppedOn)
{
    // A shape of the library: one oval, copied from another design item.
    const DesignItem::Ptr source = DesignItem::init();
    // Adding also selects the oval, which the data call below needs, since it takes the selected
    // frames.
    source->addSelectedNewFrames({rectFrame(QRectF(0, 0, 10, 10), BaseFrame::Oval)});
    const QString shapePath = m_resources + "/Shapes/ring.qvxshape";
    addPackage(shapePath, "shape", "Shapes", "Rings")->data = source->getDataFromSelectedFrame(false, false);

    // Takes index 0, so the target comes to lie at 1 and the last rectangle at 2. A shape merely
    // appended would then show up at the wrong index.
    addSelected({QRectF(0, 0, 10, 10)});
    const BaseFrame::Ptr target = rectFrame(QRectF(100, 40, 80, 60));
    target->setRotation1(30);
    target->setFillOpacity(80);
    target->setImageOpacity(50);
    item->addSelectedNewFrames({target, rectFrame(QRectF(200, 0, 10, 10))});
    item->unselectSelectedFrames(std::nullopt);
    item->addSelectedFrame(target);

    // The point (140, 70) is the middle of the target: 100 + 80 / 2 and 40 + 60 / 2.
    const BaseFrame::Ptr shape = item->addSelectedNewImageFrame(shapePath, QPointF(140, 70), 1, nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(item->getFrameIndex(target.get()), DesignItem::kNoIndex);
    EXPECT_EQ(item->getFrameIndex(shape.get()), 1);
    // The 10 x 10 oval is stretched to the target's 80 x 60. The bounds are those of the unturned
    // frame, so the 30 degrees do not widen them.
    EXPECT_EQ(rounded(shape->getFrameBounds()), QRectF(100, 40, 80, 60));
    EXPECT_FLOAT_EQ(shape->getRotation1(), 30);
    // The smallest of the frame's opacities.
    EXPECT_FLOAT_EQ(shape->getFillOpacity1(), 50);
    EXPECT_FLOAT_EQ(shape->getImageOpacity1(), 50);
    EXPECT_EQ(shape->getFrameAttribute("ImageSubCategory").toString(), "Rings");

    owner.undo.undo();
    EXPECT_EQ(item->getFrameIndex(shape.get()), DesignItem::kNoIndex);
    // The target returns to its old place between the two others, not to the end.
    EXPECT_EQ(item->getFrameIndex(target.get()), 1);
    EXPECT_EQ(item->getFramesArrayCount(), 3);

    // A "shape" entry without frames data changes nothing.
    addPackage(shapePath, "shape", "Shapes", "Rings");
    EXPECT_EQ(item->addSelectedNewImageFrame(shapePath, QPointF(140, 70), 2, nullptr), nullptr);
    EXPECT_EQ(item->getFramesArrayCount(), 3);
}

TEST_F(AddFrames, ATinyPathMakesOnlyTheTypesThatNeedNone)
{
    const MyBezierPath::Ptr tiny = MyBezierPath::bezierPathWithRect(QRectF(20, 30, 2, 2));
    // A 2 x 2 path is too small to make a rectangle: the answer is null and the item stays empty.
    EXPECT_EQ(item->addSelectedNewFrame(tiny.get(), BaseFrame::Rectangle, 0), nullptr);
    EXPECT_EQ(item->getFramesArrayCount(), 0);
    const BaseFrame::Ptr text = item->addSelectedNewFrame(tiny.get(), BaseFrame::Text, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFrameType(), BaseFrame::Text);
    // The text frame keeps the path's origin (20, 30) but not its size.
    EXPECT_EQ(rounded(text->getFrameBounds()), QRectF(20, 30, 100, 50));
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{text});
}

TEST_F(AddFrames, UndoingAnAddRemovesOnlyTheAddedFrames)
{
    const QList<BaseFrame::Ptr> before = addSelected({QRectF(0, 0, 10, 10), QRectF(20, 0, 10, 10)});
    // Leaves the second add as the single step to undo.
    owner.undo.removeAllActions();
    const QList<BaseFrame::Ptr> added = addSelected({QRectF(40, 0, 10, 10)});
    EXPECT_EQ(item->getSelectedFrames(), before + added);

    owner.undo.undo();
    EXPECT_EQ(item->getFramesArray(), before);
    // Undo restores the selection as well. The lists hold pointers, so equality means the very
    // same frames in the same order, not lookalikes.
    EXPECT_EQ(item->getSelectedFrames(), before);
    owner.undo.redo();
    EXPECT_EQ(item->getFramesArray(), before + added);
}

TEST_F(AddFrames, ImagePathsOutsideTheResourcesAreNotStoredAsResources)
{
    const QString folder = QDir::cleanPath(m_resources);
    // Both paths begin with the folder's text, yet neither file lies in it: one is in a sibling
    // folder with a longer name, the other climbs out through "..". A bare prefix comparison would
    // accept both.
    for (const QString &path : {folder + "-other/cat.png", folder + "/../cat.png"}) {
        SCOPED_TRACE(path.toStdString());
        const BaseFrame::Ptr frame = item->addSelectedNewImageFrame(path, QPointF(), 2, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->getFrameAttribute("BundlePath").isNull());
        // The full path is kept as given, with its ".." unresolved. The test writes no file at
        // either path, and a frame is still made.
        EXPECT_EQ(frame->getFrameAttribute("ImagePath").toString(), path);
    }

    // A stored path that climbs out of the resources names no image.
    const BaseFrame::Ptr group = BaseFrame::frameFromPath(nullptr);
    group->setFrameType(BaseFrame::Group);
    group->setFrameAttribute("BundlePath", QDir::tempPath());
    group->setFrameAttribute("ImagePath", "../outside.png");
    EXPECT_EQ(group->getImagePath(), std::nullopt);
}
} // namespace
