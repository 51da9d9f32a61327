/*
 * Tests how TBarInfo stores its fields in a property dictionary, reads them back, and derives the
 * byte form of its data and its bounding rectangle. Most storage tests write or build a
 * dictionary, load an object from it and look at the fields. Error level and vCard use also depend
 * on the user defaults, which are shared by the whole process, so a test that changes them has to
 * restore them.
 */
#include "BarcodeFont.h"
#include "TBarInfo.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <gtest/gtest.h>

namespace {
QStringList keysOf(const PlistDictionary &dict)
{
    // Sorted so that the comparison does not depend on the dictionary's own key order.
    QStringList keys = dict.keys();
    keys.sort();
    return keys;
}
} // namespace

TEST(TBarInfo, DefaultsAreOmittedButQROptionsAlwaysWritten)
{
    // The QR options are written even at their default, because a new object takes them from the
    // user defaults, which may have changed by the time the dictionary is read.
    const TBarInfo info;
    EXPECT_EQ(keysOf(info.getProperties()),
              (QStringList{"00", "CR", "EL", "TT", "VC"}));
}

TEST(TBarInfo, RoundTripKeepsEveryStoredField)
{
    // A field lost in storage falls back to its default, so it is noticed only where the value set
    // here differs from that default.
    TBarInfo info;
    info.setData(QStringLiteral("ABC-123"));
    info.setType(TBarInfo::ISBN);
    info.setBarH(0.75);
    info.setBarW(11);
    info.setSpaceW(12);
    info.setChargap(2);
    info.setWidthAdjust(-1);
    info.setHRT(false);
    info.setSSymbol(false);
    info.setESymbol(false);
    info.setPrintChChar(false);
    info.setCheckSymb(false);
    info.setBearers(true);
    info.setChange(false);
    info.setAttachment(3);
    info.setIsbnFormat(7);
    info.setTextHeight(9);
    info.setFont(BarcodeFont::labelFont(9));
    // These fractions are exact in binary, so converting between float and double cannot disturb
    // the comparison of colours.
    info.setColor(MyColor::colorWithDeviceRed(0.25f, 0.5f, 0.75f, 1));
    info.setTextOffset(3);
    info.setUseTemplate(true);
    info.setUseVCard(false);
    info.setTemplateType(6);
    info.setErrorLevel(0);

    // Loading goes by class name and returns a base pointer; the cast gives null if an object of
    // another class was made.
    const auto back =
        std::dynamic_pointer_cast<TBarInfo>(Properties::loadProperties(info.getProperties(), QStringLiteral("TBarInfo")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->barStr(), info.barStr());
    // The byte form is filled on loading too, not just by setData.
    EXPECT_EQ(back->BarStr(), QByteArray("ABC-123"));
    EXPECT_EQ(back->type(), TBarInfo::ISBN);
    EXPECT_DOUBLE_EQ(back->barH(), 0.75);
    EXPECT_DOUBLE_EQ(back->barW(), 11);
    EXPECT_DOUBLE_EQ(back->spaceW(), 12);
    EXPECT_DOUBLE_EQ(back->chargap(), 2);
    EXPECT_DOUBLE_EQ(back->widthAdjust(), -1);
    EXPECT_FALSE(back->HRT() || back->sSymbol() || back->eSymbol() || back->printChChar() || back->CheckSymb()
                 || back->change());
    EXPECT_TRUE(back->bearers());
    EXPECT_EQ(back->attachment(), 3);
    EXPECT_EQ(back->isbnFormat(), 7);
    EXPECT_DOUBLE_EQ(back->TextHeight(), 9);
    ASSERT_TRUE(back->font());
    EXPECT_EQ(back->font()->family(), info.font()->family());
    EXPECT_EQ(back->color(), info.color());
    EXPECT_DOUBLE_EQ(back->textOffset(), 3);
    EXPECT_TRUE(back->useTemplate());
    EXPECT_FALSE(back->useVCard());
    EXPECT_EQ(back->templateType(), 6);
    EXPECT_EQ(back->errorLevel(), 0);
    EXPECT_TRUE(back->saveStr().isNull());
    EXPECT_EQ(back->BarRect(), ShortRect());
}

TEST(TBarInfo, StoredQRLevelWinsOverTheUserDefault)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue::integer(2), QStringLiteral("QRCodeErrorLevel"));
    defaults.setObject(PlistValue(false), QStringLiteral("UseVCard"));
    // Created while the changed defaults are in force, as the object picks them up when it is
    // constructed.
    const TBarInfo fresh;
    EXPECT_EQ(fresh.errorLevel(), 2);
    EXPECT_FALSE(fresh.useVCard());

    TBarInfo levelL;
    levelL.setErrorLevel(0);
    // Loaded while the user default is still 2; with the default removed first, a result of 0
    // would not prove that the stored level wins.
    const auto back = TBarInfo::initWithProperties(levelL.getProperties());
    // Removed before the ASSERT below, which leaves the test on failure and would otherwise pass
    // the changed defaults on to later tests.
    defaults.removeObjectForKey(QStringLiteral("QRCodeErrorLevel"));
    defaults.removeObjectForKey(QStringLiteral("UseVCard"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->errorLevel(), 0);
}

TEST(TBarInfo, PrefixRowReadsAsIntegerOrOldFlag)
{
    // Integers 2 and 3 are taken as rows, and booleans as the old flag, true being 1 and false 0.
    // An integer out of range or a string gives row 1, even the string "2".
    const struct {
        PlistValue stored;
        int row;
    } cases[] = {{PlistValue::integer(2), 2}, {PlistValue::integer(3), 3}, {PlistValue(true), 1},
                 {PlistValue(false), 0},      {PlistValue::integer(9), 1}, {PlistValue("2"), 1}};
    for (const auto &c : cases) {
        PlistDictionary dict{{"00", PlistValue::integer(20300)}, {"AT", c.stored}};
        const auto info = TBarInfo::initWithProperties(dict);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->attachment(), c.row) << c.stored.debugString().toStdString();
    }
    TBarInfo row2;
    row2.setAttachment(2);
    // The row is written back as an integer, since a boolean could not tell row 2 from row 1.
    EXPECT_EQ(row2.getProperties().value("AT"), PlistValue::integer(2));
}

TEST(TBarInfo, RefusesBadStoredValues)
{
    EXPECT_FALSE(TBarInfo::initWithProperties(PlistValue("not a dictionary")));

    // Has to exist before the load, or the message about the row would not be captured.
    LogCapture log;
    PlistDictionary dict{{"00", PlistValue::integer(20199)},
                         {"IS", PlistValue::integer(15)},
                         {"BH", PlistValue("tall")},
                         {"CR", PlistValue(QByteArray("old archive"))}};
    // A dictionary with bad entries still loads: each bad value is replaced on its own, here by
    // row 1, height 1.0 and black. Only something that is not a dictionary is refused outright.
    const auto info = TBarInfo::initWithProperties(dict);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->isbnFormat(), 1);
    EXPECT_DOUBLE_EQ(info->barH(), 1.0);
    EXPECT_EQ(info->color(), MyColor::blackColor());
    EXPECT_TRUE(log.contains(QStringLiteral("hyphenation row")));
}

TEST(TBarInfo, DataBytesAreCutAt255)
{
    TBarInfo info;
    info.setData(QString(300, u'a'));
    // The limit applies to the bytes alone; the text keeps all 300 characters.
    EXPECT_EQ(info.BarStr(), QByteArray(255, 'a'));
    EXPECT_EQ(info.barStr().size(), 300);

    info.setData(QString());
    EXPECT_TRUE(info.BarStr().isEmpty());

    // Setting the text this way does not fill the bytes, while a copy builds them from the text.
    info.setBarStr(QStringLiteral("fresh"));
    EXPECT_TRUE(info.BarStr().isEmpty());
    EXPECT_EQ(info.copyWithZone().BarStr(), QByteArray("fresh"));
}

TEST(TBarInfo, RectangleWithoutFontKeepsTheTextHeight)
{
    TBarInfo info;
    info.setData(QStringLiteral("123456"));
    info.calcRect();
    EXPECT_DOUBLE_EQ(info.TextHeight(), 12);
    EXPECT_GT(info.BarRect().right, 0);
    EXPECT_EQ(info.BarRect().top, -4);
}

TEST(TBarInfo, RectangleIsHeldToSixteenBits)
{
    TBarInfo info;
    info.setData(QStringLiteral("123456"));
    // With the margin the bottom would be 72,004. Cut to its low 16 bits that is 6,468, a
    // believable but wrong height, so the value is held at 32,767 instead.
    info.setBarH(1000); // 72,000 points tall
    info.setHRT(false);
    info.calcRect();
    EXPECT_EQ(info.BarRect().bottom, 32767);
    EXPECT_EQ(info.BarRect().top, -4);
    EXPECT_EQ(ShortRect::clampShort(-1e9), -32768);
    // Fractions are dropped towards zero, so -7.9 becomes -7, not -8.
    EXPECT_EQ(ShortRect::clampShort(-7.9), -7);
}
