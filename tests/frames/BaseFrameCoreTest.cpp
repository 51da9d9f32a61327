/*
 * Checks how frames behave in memory: the names they go by, searches through nested sub-frames,
 * taking over another frame's style, copying, layer and invalidation flags, and hit testing.
 * Frames come from makeFrame and makeGroup, and a test that needs a host attaches one first.
 * Nesting matters throughout, because a call on an outer frame has to reach its members or answer
 * through its direct children.
 */
#include "FrameHostDouble.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageHostDouble.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The imageId column matters for shapes: an oval with picture 7 becomes "Image Frame" in mode 1,
// and in mode 2 its role picks the name, 4 giving "BANNER2 IMAGE" and 0 "CUSTOM IMAGE". Types 0
// and 14 lie just outside the range 1 to 13 and fall back to "None Frame".
TEST(BaseFrameNames, FrameTypeNamesByMode)
{
    struct Case {
        qint32 type;
        double imageId;
        qint64 role;
        const char *mode0, *mode1, *mode2;
    } cases[] = {
        {BaseFrame::Rectangle, 0, 0, "Graphics Frame", "Rectangle Frame", "Rectangle Frame"},
        {BaseFrame::Oval, 7, 4, "Graphics Frame", "Image Frame", "BANNER2 IMAGE"},
        {BaseFrame::Bezier, 7, 0, "Graphics Frame", "Image Frame", "CUSTOM IMAGE"},
        {BaseFrame::Line, 0, 0, "Line Frame", "Line Frame", "Line Frame"},
        {BaseFrame::FreePath, 0, 0, "Graphics Frame", "Graphics Frame", "Graphics Frame"},
        {BaseFrame::OvalText, 0, 0, "Text Frame", "Oval Text Frame", "CUSTOM TEXT"},
        {BaseFrame::PowerText, 0, 0, "Power Text Frame", "Power Text Frame", "Power Text Frame"},
        {BaseFrame::Barcode, 0, 0, "Barcode Frame", "Barcode Frame", "Barcode Frame"},
        {BaseFrame::Group, 0, 0, "Group Frame", "Group Frame", "Group Frame"},
        {BaseFrame::Selection, 0, 0, "Selected Frame", "Selected Frame", "Selected Frame"},
        {0, 0, 0, "None Frame", "None Frame", "None Frame"},
        {14, 0, 0, "None Frame", "None Frame", "None Frame"},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(c.type);
        frame->setImageID1(c.imageId);
        frame->setImageType(c.role);
        EXPECT_EQ(frame->getFrameTypeName(0), QLatin1String(c.mode0)) << c.type;
        EXPECT_EQ(frame->getFrameTypeName(1), QLatin1String(c.mode1)) << c.type;
        EXPECT_EQ(frame->getFrameTypeName(2), QLatin1String(c.mode2)) << c.type;
    }
}

TEST(BaseFrameNames, TextRoles)
{
    // Letter case is ignored but spacing is not: the doubled space makes the second string
    // unknown, which gives 0.
    EXPECT_EQ(BaseFrame::convertTextType(QStringLiteral("list text")), 8);
    EXPECT_EQ(BaseFrame::convertTextType(QStringLiteral("LIST  TEXT")), 0);
    EXPECT_EQ(BaseFrame::convertTextType(QStringLiteral("Main Title")), 1);
    EXPECT_EQ(BaseFrame::convertTypeText(3), QStringLiteral("SUB TITLE2"));
    EXPECT_EQ(BaseFrame::convertTypeText(9), QStringLiteral("CUSTOM TEXT"));
}

TEST(BaseFrameKinds, SearchesAnswerTheTopLevelSubFrame)
{
    auto text = makeFrame(BaseFrame::Text);
    auto group = makeGroup({makeFrame(BaseFrame::Line), text});
    auto selection = makeFrame(BaseFrame::Selection);
    selection->addSubFrame(group);
    // Asked from the selection, the search returns the group, the direct child that contains the
    // match; asked from the group, it returns the text itself. A caller that wants the inner frame
    // has to descend level by level.
    EXPECT_EQ(selection->get1TextFrame(), group.get());
    EXPECT_EQ(group->get1TextFrame(), text.get());
    EXPECT_EQ(group->get1ImageFrame(), nullptr); // a line takes no image
    EXPECT_TRUE(selection->isHasTextFrame());
    EXPECT_FALSE(selection->isHasBarcodeFrame());
    EXPECT_EQ(makeGroup({makeFrame(BaseFrame::RoundRectangle), makeFrame(BaseFrame::Bezier)})->isHasShape(), 3);
}

TEST(BaseFrameKinds, IdentityAndSearches)
{
    auto named = makeFrame(BaseFrame::Oval);
    named->setObjName(QStringLiteral("logo"));
    named->setFrameAttribute(QStringLiteral("ImagePath"), QStringLiteral("a.png"));
    auto group = makeGroup({makeFrame(BaseFrame::Rectangle), named});
    group->setObjName(QStringLiteral("logo"));

    EXPECT_EQ(group->findID(named->getID()), named.get());
    EXPECT_EQ(group->findID(-3), nullptr);
    const auto names = group->findObjName(QStringLiteral("logo"));
    ASSERT_TRUE(names);
    // The searched frame is part of its own result and comes after its members, so both frames
    // named "logo" are listed, the oval first.
    EXPECT_EQ(*names, (QList<BaseFrame *>{named.get(), group.get()}));
    // A null name yields no list, so callers must test the result before dereferencing it.
    EXPECT_FALSE(group->findObjName(QString()));
    EXPECT_EQ(group->findFrameAttribute(QStringLiteral("ImagePath"))->size(), 1);

    const double before = named->getID();
    group->setNewID();
    EXPECT_NE(named->getID(), before);
    EXPECT_GT(group->getID(), named->getID()); // sub-frames first
}

TEST(BaseFrameStyle, TakingTheSelectionsStyle)
{
    auto source = makeFrame(BaseFrame::Selection);
    source->setFill1(0);
    source->setLine1(1);
    source->setLineWidth1(0);
    source->setWrapExtraSpace1(3);
    source->setRotation1(30);
    source->setFixAspectRatio1(true);

    auto text = makeFrame(BaseFrame::Text);
    text->initFromFrame(*source);
    EXPECT_EQ(text->getFill1(), 0);
    // Text takes over the missing fill but leaves its line off, although the source has the line
    // on.
    EXPECT_EQ(text->getLine1(), 0);
    EXPECT_EQ(text->wrapExtraSpace1(), 3);
    EXPECT_EQ(text->getRotation1(), 30);
    EXPECT_TRUE(text->isFixAspectRatio1());

    auto line = makeFrame(BaseFrame::Line);
    line->initFromFrame(*source);
    EXPECT_EQ(line->getLine1(), 1);
    EXPECT_EQ(line->getLineWidth1(), 1.0f);

    // With both fill and line off a shape would show nothing, so one is turned back on: the
    // rectangle gets its fill, the free path its line.
    source->setLine1(0);
    auto rect = makeFrame(BaseFrame::Rectangle);
    rect->initFromFrame(*source);
    EXPECT_EQ(rect->getFill1(), 1);
    auto freePath = makeFrame(BaseFrame::FreePath);
    freePath->initFromFrame(*source);
    EXPECT_EQ(freePath->getFill1(), 0);
    EXPECT_EQ(freePath->getLine1(), 1);
    EXPECT_TRUE(rect->isImageInvalid());
}

TEST(BaseFrameCopy, CopiesEveryStoredFieldAndKeepsIdentifiers)
{
    FrameHostDouble host;
    auto frame = makeFrame(BaseFrame::Oval);
    frame->setParent(&host);
    frame->setWrapExtraSpace1(5);
    frame->setFixAspectRatio1(true);
    frame->setLocked(true);
    frame->setLineColor1(MyColor::colorWithDeviceRed(0.1f, 0.2f, 0.3f, 1));
    frame->setFrameAttribute(QStringLiteral("k"), QStringLiteral("v"));
    auto group = makeGroup({frame});

    // The copy is deep: members and their paths are new objects and parent pointers lead to the
    // copied group, while the host is shared. Identifiers stay equal, so they cannot tell copy and
    // original apart until setNewID is called.
    auto copy = group->copyWithZone();
    ASSERT_EQ(copy->subFrames().size(), 1);
    auto inner = copy->subFrames().first();
    EXPECT_EQ(copy->getID(), group->getID());
    EXPECT_EQ(inner->getID(), frame->getID());
    EXPECT_EQ(inner->getParentFrame(), copy.get());
    EXPECT_EQ(copy->getParentFrame(), nullptr);
    EXPECT_EQ(inner->getParent(), &host);
    EXPECT_NE(inner->framePath().get(), frame->framePath().get());

    // Every stored value survives a copy exactly as it survives saving.
    PlistDictionary original = frame->getProperties();
    PlistDictionary copied = inner->getProperties();
    EXPECT_EQ(copied, original);

    inner->setNewID();
    EXPECT_NE(inner->getID(), frame->getID());
}

TEST(BaseFrameFlags, LayersAndInvalidation)
{
    ImageHostDouble host;
    auto image = host.add(makeFrame(BaseFrame::Rectangle));
    auto other = host.add(makeFrame(BaseFrame::Oval));
    EXPECT_TRUE(image->isImageInvalid()); // never drawn
    image->setImagePath(writePicture(QSize(8, 8), Qt::red), 0);
    other->setImagePath(writePicture(QSize(8, 8), Qt::blue), 0);
    ASSERT_NE(image->getImageID(), other->getImageID());
    auto outer = makeGroup({makeGroup({image}), other});
    QImage canvas(100, 100, QImage::Format_ARGB32);
    {
        // Drawing clears the invalid flags. The inner block ends the scope, the context and the
        // painter in that order, before the canvas they draw on goes away.
        QPainter painter(&canvas);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        outer->draw(1);
    }
    EXPECT_FALSE(image->isImageInvalid());
    EXPECT_FALSE(other->isImageInvalid());
    // Only the frames showing that picture, at any depth, are marked.
    outer->setImageInvalidByID(image->getImageID(), true);
    EXPECT_TRUE(image->isImageInvalid());
    EXPECT_FALSE(other->isImageInvalid());
    outer->setImageInvalidByID(image->getImageID(), false);
    EXPECT_FALSE(image->isImageInvalid());
    outer->setLayerID(4);
    EXPECT_EQ(image->getLayerID(), 4);

    image->setDrawLayerID(5);
    EXPECT_TRUE(image->isDrawLayer());
    image->setPrinting(true);
    EXPECT_FALSE(image->isDrawLayer());
    EXPECT_EQ(makeFrame(BaseFrame::Rectangle)->saveArrayIndex(), -1); // no design item
}

TEST(BaseFrameHitTest, ShapesLinesAndGroups)
{
    auto rect = makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 50));
    EXPECT_TRUE(rect->isPtInFramePath(QPointF(50, 25)));
    EXPECT_FALSE(rect->isPtInFramePath(QPointF(150, 25)));

    // Turned by 90 degrees about its centre (50, 25): it spans y -25 … 75.
    rect->setRotation1(90);
    EXPECT_TRUE(rect->isPtInFramePath(QPointF(50, 70)));
    // Half the width, 50, now runs along y and half the height, 25, along x, so the frame spans x
    // 25 to 75. The point (5, 25) was inside before the turn and is outside now.
    EXPECT_FALSE(rect->isPtInFramePath(QPointF(5, 25)));

    auto path = MyBezierPath::bezierPath();
    path->moveToPoint(QPointF(0, 0));
    path->lineToPoint(QPointF(100, 0));
    auto line = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Line, 0);
    // A line encloses no area, so a hit means being near it: 0.5 away counts, 10 away does not.
    EXPECT_TRUE(line->isPtInFramePath(QPointF(50, 0.5)));
    EXPECT_FALSE(line->isPtInFramePath(QPointF(50, 10)));

    auto group = makeGroup({line, makeFrame(BaseFrame::Oval, QRectF(200, 200, 20, 20))});
    EXPECT_TRUE(group->isPtInFramePath(QPointF(210, 210)));
    // This point lies within the bounds around both members, 0 to 220 in x and y, yet touches
    // neither, so being inside those bounds is not enough for a hit.
    EXPECT_FALSE(group->isPtInFramePath(QPointF(150, 150)));
    EXPECT_TRUE(group->isRectInFramePath(QRectF(40, -5, 10, 10)));
    EXPECT_TRUE(group->isPtInBorderFramePath(QPointF(220, 210)));
}

} // namespace
