/*
 * Checks that a frame written to a property list and read back keeps its state. The usual path is
 * to set values, call getProperties, sometimes encode as binary, call initWithProperties, and then
 * use getters or compare a second getProperties with the first. Other tests feed the reader
 * hand-made dictionaries with old versions, wrong kinds of value, too deep nesting or keys that do
 * not suit the frame type. Reading is lenient about single values, but the outermost one has to be
 * a dictionary.
 */
#include "FrameHostDouble.h"

#include "AppVersion.h"
#include "BaseFrameTextView.h"
#include "KeyedArchiver.h"
#include "PlistSerialization.h"
#include "TextArchiving.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Write, encode as a binary property list, decode, read.
BaseFrame::Ptr throughBinaryPlist(const BaseFrame &frame)
{
    const QByteArray data =
        PlistSerialization::dataFromPropertyList(frame.getProperties(), PlistSerialization::Format::Binary);
    bool ok = false;
    const PlistValue decoded = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    // Non-fatal, because ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(ok);
    return BaseFrame::initWithProperties(decoded);
}

// Sorting makes the comparison independent of the dictionary's own order, so expected lists must
// be sorted too, digits before letters.
QStringList keysOf(const PlistDictionary &dict)
{
    QStringList keys = dict.keys();
    keys.sort();
    return keys;
}

TEST(BaseFrameProperties, NewRectangleWritesExactlyItsKeys)
{
    auto frame = BaseFrame::frameFromPath(MyBezierPath::bezierPathWithRect(QRectF(1, 2, 30, 40)).get());
    frame->setFrameType(BaseFrame::Rectangle);
    const PlistDictionary dict = frame->getProperties();
    // The full key list is compared, so a newly written key fails here until it is added in its
    // sorted place. Some defaults are left out on purpose: a visible frame, for one, has no "OV".
    EXPECT_EQ(keysOf(dict), (QStringList{"00", "FC", "FF", "GB", "GD", "GH", "GI", "GV", "ID", "IS", "LL", "OD",
                                         "OR", "OT"}));
    EXPECT_EQ(dict.value("00"), PlistValue::integer(AppVersion::number()));
    EXPECT_EQ(dict.value("OT"), PlistValue::integer(1));
    EXPECT_EQ(dict.value("GD"), PlistValue::real(5));
    EXPECT_EQ(dict.value("GH"), PlistValue::real(100));
    EXPECT_EQ(dict.value("IS"), PlistValue::integer(2));
    EXPECT_EQ(dict.value("OR"), PlistValue(true));

    auto back = BaseFrame::initWithProperties(dict);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getID(), frame->getID());
    EXPECT_EQ(back->getFillColor1(), frame->getFillColor1());
    EXPECT_EQ(back->framePath()->bounds(), QRectF(1, 2, 30, 40));
    EXPECT_EQ(back->getProperties(), dict);
}

TEST(BaseFrameProperties, EveryTypeAndANestedGroupSurviveARoundTrip)
{
    QList<BaseFrame::Ptr> frames;
    // Covers the valid types 1 to 13. The rectangle depends on the type, for example (3, 6) for
    // type 3, so no two of these frames share a position.
    for (qint32 type = 1; type <= 13; ++type) {
        auto frame = makeFrame(type, QRectF(type, 2 * type, 40, 30));
        frame->setObjName(QStringLiteral("frame %1").arg(type));
        frame->setLinkID1(1);
        frame->setRotation1(12.5f);
        frame->setShapeParameter1(0, 0.4f);
        frame->setShapeParameter1(4, 7);
        frame->setLine1(1);
        frame->setLineColor1(MyColor::colorWithDeviceRed(0.25f, 0.5f, 0.75f, 1));
        frame->setShadow1(1);
        frame->setShadowColor1(MyColor::colorWithDeviceWhite(0.5f, 0.5f));
        frame->setImageID1(type);
        frame->setTextAngle(33);
        // The scale belongs to power text; a round rectangle, for one, ignores its key on reading.
        if (type == BaseFrame::PowerText)
            frame->setPowerTextScale(QPointF(1.5, 0.75));
        frame->setFrameAttribute(QStringLiteral("ImagePath"), QStringLiteral("images/a.png"));
        frames.append(frame);
    }
    frames[2]->setFillType1(1);
    frames[2]->initGradient();
    auto inner = makeGroup({makeFrame(BaseFrame::Oval), makeFrame(BaseFrame::Text)});
    frames.append(makeGroup({inner, makeFrame(BaseFrame::Line)}));

    for (const auto &frame : frames) {
        const PlistDictionary first = frame->getProperties();
        auto back = throughBinaryPlist(*frame);
        ASSERT_TRUE(back);
        // Comparing dictionaries also works for types that do not store some of the values set
        // above. A value the writer leaves out is absent on both sides and goes unnoticed, so
        // settings that must survive need getter checks like those in the next test.
        EXPECT_EQ(back->getProperties(), first) << frame->getFrameTypeName(1).toStdString();
    }
}

TEST(BaseFrameProperties, ValuesUnlikeTheReadersDefaultsAreKept)
{
    // Zero and false are the values at risk here: if the writer dropped them as empty, the reader
    // would put its defaults back, for example opacity 100, tile 0.5 and resizable true.
    auto star = makeFrame(BaseFrame::Bezier);
    star->setImageOpacity1(0);
    star->setImageTile1(0);
    star->setResizable1(false);
    star->setDeleted1(false);
    star->setIsRotationDiscrete1(false);
    star->setRotationDiscrete1(0);
    star->setImageScaleMode1(0);
    star->setFlipH1(0);
    star->setLineWidth1(3); // line off
    star->setShadowAngle1(0);
    // Parameters 3 to 6 are tested on the Bezier frame and 0 to 2 on the round rectangle, because
    // a round rectangle ignores a stored value for index 3.
    for (int i = 3; i < 7; ++i)
        star->setShapeParameter1(i, 0);
    auto round = makeFrame(BaseFrame::RoundRectangle);
    for (int i = 0; i < 3; ++i)
        round->setShapeParameter1(i, 0);

    auto back = throughBinaryPlist(*star);
    EXPECT_EQ(back->getImageOpacity1(), 0);
    EXPECT_EQ(back->getImageTile1(), 0);
    EXPECT_FALSE(back->isResizable1());
    EXPECT_FALSE(back->isDeleted1());
    EXPECT_FALSE(back->isRotationDiscrete1());
    EXPECT_EQ(back->getRotationDiscrete1(), 0);
    EXPECT_EQ(back->getImageScaleMode1(), 0);
    EXPECT_EQ(back->getFlipH1(), 0);
    EXPECT_EQ(back->getLineWidth1(), 3);
    EXPECT_EQ(back->getShadowAngle1(), 0);
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(back->getShapeParameter1(i), 0) << i;
    auto roundBack = throughBinaryPlist(*round);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(roundBack->getShapeParameter1(i), 0) << i;
}

TEST(BaseFrameProperties, KindDependentKeys)
{
    PlistDictionary dict = makeFrame(BaseFrame::Rectangle)->getProperties();
    // Key "S" plus n stands for parameter n - 1. The round rectangle accepts "S1" as index 0 with
    // 0.9 but ignores "S4", so index 3 stays at 0.5, and "PS" leaves the power text scale at zero.
    dict.insert("S1", PlistValue::real(0.9));
    dict.insert("S4", PlistValue::real(0.9));
    dict.insert("PS", PlistValue::real(2));
    dict.insert("OT", PlistValue::integer(BaseFrame::RoundRectangle));
    auto round = BaseFrame::initWithProperties(dict);
    EXPECT_FLOAT_EQ(round->getShapeParameter1(0), 0.9f);
    EXPECT_FLOAT_EQ(round->getShapeParameter1(3), 0.5f);
    EXPECT_EQ(round->powerTextScale(), QPointF());

    dict.remove("OT");
    EXPECT_EQ(BaseFrame::initWithProperties(dict)->getFrameTypeName(1), QStringLiteral("None Frame"));

    // A gradient fill stores no fill colour.
    auto gradient = makeFrame(BaseFrame::Rectangle);
    gradient->setFillType1(1);
    gradient->initGradient();
    const PlistDictionary written = gradient->getProperties();
    EXPECT_FALSE(written.contains("FC"));
    auto back = BaseFrame::initWithProperties(written);
    EXPECT_FALSE(back->getFillColor1());
    EXPECT_EQ(back->getFillGradient1(), gradient->getFillGradient1());

    // Hidden frames say so; the aspect lock never survives a load.
    auto hidden = makeFrame(BaseFrame::Oval);
    hidden->setVisible1(false);
    hidden->setFixAspectRatio1(true);
    EXPECT_EQ(hidden->getProperties().value("OV"), PlistValue(false));
    EXPECT_FALSE(makeFrame(BaseFrame::Oval)->getProperties().contains("OV"));
    EXPECT_FALSE(BaseFrame::initWithProperties(hidden->getProperties())->isFixAspectRatio1());
    // A value that is not a dictionary gives a null frame, so the result of initWithProperties
    // must be checked before use.
    EXPECT_FALSE(BaseFrame::initWithProperties(PlistValue(QStringLiteral("frame"))));
}

TEST(BaseFrameProperties, VersionBoundaries)
{
    const PlistDictionary colour = MyColor::colorWithDeviceRed(1, 0, 0, 1).getProperties();
    const QByteArray oldArchive("typedstream-like bytes");
    const PlistDictionary path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 5, 5))->getProperties();
    // The versions sit on both sides of a boundary. "TM" counts from 20000, while 19999 ignores it
    // and leaves 0. "LC" is read as a dictionary from 20200 and "GB" from 20400; below that they
    // are taken as archived bytes. Bytes that cannot be decoded are logged and leave no colour,
    // but still a path object and an empty attribute dictionary.
    struct Case {
        qint64 version;
        PlistDictionary extra;
        std::function<void(const BaseFrame &)> check;
        bool logs;
    } cases[] = {
        {19999, {{"TM", PlistValue::integer(1)}}, [](const BaseFrame &f) { EXPECT_EQ(f.getTextWrapMargin1(), 0); }, false},
        {20000, {{"TM", PlistValue::integer(1)}}, [](const BaseFrame &f) { EXPECT_EQ(f.getTextWrapMargin1(), 1); }, false},
        {20199, {{"LC", oldArchive}}, [](const BaseFrame &f) { EXPECT_FALSE(f.getLineColor1()); }, true},
        {20200, {{"LC", colour}}, [](const BaseFrame &f) { EXPECT_TRUE(f.getLineColor1()); }, false},
        {20399, {{"GB", oldArchive}}, [](const BaseFrame &f) { EXPECT_TRUE(f.framePath()->testclass()); }, true},
        {20399, {{"PR", oldArchive}}, [](const BaseFrame &f) { EXPECT_TRUE(f.getFrameAttributes()->isEmpty()); }, true},
        {20400, {{"GB", path}}, [](const BaseFrame &f) { EXPECT_EQ(f.framePath()->bounds(), QRectF(0, 0, 5, 5)); }, false},
    };
    for (const Case &c : cases) {
        PlistDictionary dict = c.extra;
        dict.insert("00", PlistValue::integer(c.version));
        dict.insert("OT", PlistValue::integer(BaseFrame::Rectangle));
        // Created anew for each case and before the read, so messages from one case cannot count
        // for the next.
        LogCapture log;
        auto frame = BaseFrame::initWithProperties(dict);
        ASSERT_TRUE(frame) << c.version;
        c.check(*frame);
        EXPECT_EQ(!log.messages().isEmpty(), c.logs) << c.version << " " << dict.firstKey().toStdString();
    }
}

TEST(BaseFrameProperties, AValueOfTheWrongKindKeepsTheDefault)
{
    const PlistValue wrong(QStringLiteral("not a number"));
    PlistDictionary dict;
    // A string is the wrong kind for the keys listed here except "ON", which takes a string and
    // therefore gets a number.
    for (const char *key : {"OT", "FF", "LW", "IO", "IT", "IS", "GD", "GH", "OR", "OD", "OV", "TM", "SD", "GB", "FC",
                            "OS", "PR", "ON"})
        dict.insert(QString::fromLatin1(key), key == QLatin1String("ON") ? PlistValue::integer(3) : wrong);
    // The version stays valid, so the defaults checked below are those of the current format: the
    // wrap margin is 1 here, against 0 for version 19999.
    dict.insert("00", PlistValue::integer(AppVersion::number()));
    auto frame = BaseFrame::initWithProperties(dict);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getFrameType(), 0);
    EXPECT_EQ(frame->getFill1(), 1);
    EXPECT_EQ(frame->getLineWidth1(), 1.0f);
    EXPECT_EQ(frame->getImageOpacity1(), 100.0f);
    EXPECT_EQ(frame->getImageTile1(), 0.5f);
    EXPECT_EQ(frame->getImageScaleMode1(), 2);
    EXPECT_EQ(frame->getRotationDiscrete1(), 5.0f);
    EXPECT_EQ(frame->getFlipH1(), 100.0f);
    EXPECT_TRUE(frame->isResizable1());
    EXPECT_TRUE(frame->isDeleted1());
    EXPECT_TRUE(frame->isVisible1());
    EXPECT_EQ(frame->getTextWrapMargin1(), 1);
    EXPECT_EQ(frame->getShadowDistance1(), 10.0f);
    // Path and fill colour end up null, while the attribute dictionary exists and is empty. Code
    // working on a loaded frame has to check framePath before using it.
    EXPECT_FALSE(frame->framePath());
    EXPECT_FALSE(frame->getFillColor1());
    EXPECT_FALSE(frame->hasSubFrames());
    EXPECT_TRUE(frame->getFrameAttributes()->isEmpty());
    EXPECT_TRUE(frame->getObjName().isNull());
}

TEST(BaseFrameProperties, NestingAndTheDepthLimit)
{
    auto leaf = makeFrame(BaseFrame::Oval);
    auto group = makeGroup({makeGroup({leaf}), makeFrame(BaseFrame::Rectangle)});
    auto back = BaseFrame::initWithProperties(group->getProperties());
    ASSERT_EQ(back->subFrames().size(), 2);
    const auto subGroup = back->subFrames().first();
    EXPECT_EQ(subGroup->getParentFrame(), back.get());
    ASSERT_EQ(subGroup->subFrames().size(), 1);
    EXPECT_EQ(subGroup->subFrames().first()->getParentFrame(), subGroup.get());
    EXPECT_EQ(subGroup->subFrames().first()->getID(), leaf->getID());

    // Nested deeper than the limit: what lies beyond is dropped and logged.
    PlistDictionary nested = makeFrame(BaseFrame::Rectangle)->getProperties();
    // Built from the inside out: each pass wraps the result so far in one more group, giving 5
    // groups more than the limit around one rectangle.
    for (int i = 0; i < BaseFrame::kMaxNestingDepth + 5; ++i) {
        PlistDictionary outer = makeFrame(BaseFrame::Group)->getProperties();
        outer.insert("OS", PlistArray{nested});
        nested = outer;
    }
    LogCapture log;
    auto deep = BaseFrame::initWithProperties(nested);
    ASSERT_TRUE(deep);
    int depth = 0;
    // Counts the steps down from the outermost frame, which is itself one level. With a limit of
    // 10, 15 groups would be cut to 10 levels and the count would be 9; the deepest frame kept is
    // then a group without members.
    for (BaseFrame *f = deep.get(); f->hasSubFrames(); f = f->subFrames().first().get())
        ++depth;
    EXPECT_EQ(depth, BaseFrame::kMaxNestingDepth - 1);
    EXPECT_TRUE(log.contains(QStringLiteral("nested deeper")));
}

TEST(BaseFrameProperties, AttributesAndStoredTextTravelAsKeyedArchives)
{
    auto text = makeFrame(BaseFrame::Text);
    text->setFrameAttribute(QStringLiteral("ImagePath"), QStringLiteral("x.png"));
    text->setFrameAttribute(QStringLiteral("count"), PlistValue::integer(3));
    PlistDictionary archived{{"NSString", QStringLiteral("Hello")}};
    text->setTextArchive(KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(archived))));
    // The fraction matters: frame identifiers are doubles and must not be cut to whole numbers on
    // the way.
    text->setLinkedFramesID(QList<double>{text->getID(), 12345.5});

    auto back = throughBinaryPlist(*text);
    EXPECT_EQ(back->getFrameAttribute(QStringLiteral("ImagePath")), PlistValue(QStringLiteral("x.png")));
    EXPECT_EQ(back->getFrameAttribute(QStringLiteral("count")), PlistValue::integer(3));
    EXPECT_EQ(back->textArchive(), text->textArchive());
    EXPECT_EQ(back->linkedFramesID(), text->linkedFramesID());

    // A frame read without attributes has an empty dictionary, which needs no archive.
    auto plain = BaseFrame::initWithProperties(makeFrame(BaseFrame::Oval)->getProperties());
    ASSERT_TRUE(plain->getFrameAttributes());
    EXPECT_FALSE(plain->getProperties().contains("PR"));
    // Text keys belong to text frames only.
    PlistDictionary rect = text->getProperties();
    // The text keys are still in this dictionary, but with the type changed they are dropped, so
    // writing again yields no "TT".
    rect.insert("OT", PlistValue::integer(BaseFrame::Rectangle));
    EXPECT_FALSE(BaseFrame::initWithProperties(rect)->getProperties().contains("TT"));
}

// A text frame written again writes its text as it is then: after the
// characters changed, after only an attribute changed, and unchanged.
TEST(BaseFrameProperties, TextWrittenAgainIsTheTextAsItIsThen)
{
    auto frame = makeFrame(BaseFrame::Text);
    frame->setTextString(QStringLiteral("Side A"));
    // The edits below go straight to this storage and bypass the frame's setters, so getProperties
    // cannot rely on those to learn of a change.
    const auto storage = frame->getTextView()->textStorage();
    // The changes build on one another. Index 5 of "Side A" is the last letter, which gives "Side
    // B"; bold on the first 4 characters leaves the string equal, so comparing characters alone
    // would miss it.
    const std::function<void()> changes[] = {
        [&] { storage->replaceCharacters(5, 1, QStringLiteral("B")); },
        [&] {
            TextAttributes bold;
            bold.font = TextFont(QStringLiteral("DejaVu Sans"), 14, true, false);
            storage->addAttributes(bold, 0, 4);
        },
        [] {},
    };
    // One write comes before the changes, so that an archive kept from it would be out of date
    // after the first of them.
    frame->getProperties();
    for (const auto &change : changes) {
        change();
        EXPECT_EQ(frame->getProperties().value("TT").toData(), TextArchiving::archivedData(*storage));
    }
}

TEST(BaseFrameProperties, RegisteredForArraysOfFrames)
{
    const PlistArray stored = Properties::arrayToProperties(
        QList<BaseFrame::Ptr>{makeFrame(BaseFrame::Line), makeFrame(BaseFrame::Oval)}, QStringLiteral("BaseFrame"));
    const auto frames = Properties::propertyArrayToObjects<BaseFrame>(stored, QStringLiteral("BaseFrame"));
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1]->getFrameType(), BaseFrame::Oval);
}

} // namespace
