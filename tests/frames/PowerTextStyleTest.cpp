#include "GlyphInfo.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "PowerTextInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const MyColor kRed = MyColor::colorWithDeviceRed(1, 0, 0, 1);
const MyColor kBlack = MyColor::colorWithDeviceRed(0, 0, 0, 1);

// Stored colours come back in device RGB, so styles that are to compare
// equal after a round trip start with device colours.
void useDeviceColors(GlyphInfo &style)
{
    style.setFillColor(kBlack);
    style.setStrokeColor(kBlack);
}

TEST(PowerTextStyle, DictionaryWritesOnlyWhatDiffersAndReadsItBack)
{
    // A row changes one style and names keys that must or must not turn up. The lists needn't be
    // complete: a key in neither list goes unchecked.
    struct Case {
        const char *name;
        std::function<void(GlyphInfo &)> change;
        QStringList written; // besides "00", "PT", and the colours and gradient of what is on
        QStringList absent;
    } cases[] = {
        {"defaults", [](GlyphInfo &) {}, {"FC", "FG", "SC"}, {"PE", "UF", "FT", "FO", "UT", "SW", "SO"}},
        {"fill off", [](GlyphInfo &g) { g.setUseFill(0); }, {"UF", "SC"}, {"FC", "FG", "FT"}},
        {"stroke off", [](GlyphInfo &g) { g.setUseStroke(0); }, {"UT", "FC"}, {"SC", "SW", "ST"}},
        {"stroke width 0", [](GlyphInfo &g) { g.setStrokeWidth(0); }, {"SW"}, {}},
        {"every look field",
         [](GlyphInfo &g) {
             // These values have to differ from the defaults, since a field left at its default is
             // not written. A stroke width of 2 here, for example, would leave "SW" out and fail
             // the row. Fill and stroke stay on, which is why "UF" and "UT" are expected to be
             // absent.
             g.setPowerTextEffect(7);
             g.setFillType(2);
             g.setFillColor(kRed);
             g.setFillOpacity(0.25f);
             g.setGradient({GradientColor::initWithColor(kRed, 0.5f)});
             g.setFillAngle(45);
             g.setFillCenterX(-0.5f);
             g.setFillCenterY(0.75f);
             g.setStrokeType(3);
             g.setStrokeColor(kRed);
             g.setStrokeWidth(6);
             g.setStrokeOpacity(0.5f);
         },
         {"PE", "FT", "FO", "FA", "FX", "FY", "ST", "SW", "SO"},
         {"UF", "UT"}},
    };
    for (const Case &c : cases) {
        GlyphInfo style;
        style.setPowerText(QStringLiteral("Hello"));
        // Must run before the row's change: afterwards it would overwrite the red that the last
        // row sets with black.
        useDeviceColors(style);
        c.change(style);
        const PlistDictionary dict = style.getProperties();
        // "00" holds the version and is needed even for an all-default style, because a dictionary
        // without it is read as an old one and its colours are dropped.
        EXPECT_TRUE(dict.contains(QStringLiteral("00"))) << c.name;
        for (const QString &key : c.written)
            EXPECT_TRUE(dict.contains(key)) << c.name << ": " << key.toStdString();
        for (const QString &key : c.absent)
            EXPECT_FALSE(dict.contains(key)) << c.name << ": " << key.toStdString();

        const auto read = GlyphInfo::initWithProperties(PlistValue(dict));
        ASSERT_TRUE(read) << c.name;
        // With the fill or stroke off its other fields are neither written nor read.
        if (style.useFill() > 0 && style.useStroke() > 0) {
            // Equality leaves out the text and the effect, so a lost "PT" or "PE" would pass here
            // and is caught by the separate checks below.
            EXPECT_EQ(*read, style) << c.name;
        }
        EXPECT_EQ(read->useFill(), style.useFill()) << c.name;
        EXPECT_EQ(read->useStroke(), style.useStroke()) << c.name;
        // Holds with the stroke off too: "SW" is then not written, but the row left the width at
        // its default of 2, which is also what the reader falls back to.
        EXPECT_EQ(read->strokeWidth(), style.strokeWidth()) << c.name;
        EXPECT_EQ(read->powerText(), QStringLiteral("Hello")) << c.name;
        EXPECT_EQ(read->powerTextEffect(), style.powerTextEffect()) << c.name;
        EXPECT_EQ(read->strokeOpacity(), style.strokeOpacity()) << c.name;
    }
}

TEST(PowerTextStyle, DictionaryReadingKeepsDefaultsForWhatItMustNotRead)
{
    // A value that is not a dictionary gives an empty result, not a default style.
    EXPECT_FALSE(GlyphInfo::initWithProperties(PlistValue(QStringLiteral("GY"))));

    const PlistDictionary red = kRed.getProperties();
    PlistDictionary dict;
    // 20200 is the lowest version whose colours are read as dictionaries; the loop at the end of
    // this test tries 20199, just below it.
    dict.insert(QStringLiteral("00"), PlistValue::integer(20200));
    dict.insert(QStringLiteral("UF"), PlistValue::integer(0));
    dict.insert(QStringLiteral("FC"), red); // fill keys are not read while the fill is off
    dict.insert(QStringLiteral("FO"), PlistValue::real(0.5));
    dict.insert(QStringLiteral("SW"), QStringLiteral("wide")); // wrong kind
    dict.insert(QStringLiteral("SC"), red);
    auto style = GlyphInfo::initWithProperties(PlistValue(dict));
    ASSERT_TRUE(style);
    const GlyphInfo defaults;
    EXPECT_EQ(style->useFill(), 0);
    EXPECT_EQ(style->fillColor(), defaults.fillColor());
    EXPECT_EQ(style->fillOpacity(), 1.0f);
    EXPECT_EQ(style->strokeWidth(), 2.0f);
    // "UT" is absent, so the stroke counts as on and "SC" is read, although the fill is off.
    EXPECT_EQ(style->strokeColor(), kRed);
    EXPECT_EQ(style->powerText(), QStringLiteral("Power Text"));

    // Fill on without "FG": no gradient at all, not the default stops.
    dict.insert(QStringLiteral("UF"), PlistValue::integer(1));
    // Apart from "UF" the dictionary is unchanged, so the red fill now appearing shows that the
    // switch alone held it back before.
    style = GlyphInfo::initWithProperties(PlistValue(dict));
    EXPECT_TRUE(style->gradient().isEmpty());
    EXPECT_EQ(style->fillColor(), kRed);

    // Before version 20200 colours are old platform archives, which keep the defaults.
    for (const PlistValue &old : {PlistValue::integer(20199), PlistValue()}) {
        PlistDictionary legacy = dict;
        legacy.remove(QStringLiteral("00"));
        if (!old.isNull())
            legacy.insert(QStringLiteral("00"), old);
        // Raw bytes replace the red dictionaries. Fill and stroke are both on here, so the colours
        // stay at their defaults because of the version and not because of a switch.
        legacy.insert(QStringLiteral("FC"), PlistValue(QByteArray("typedstream")));
        legacy.insert(QStringLiteral("SC"), PlistValue(QByteArray("typedstream")));
        style = GlyphInfo::initWithProperties(PlistValue(legacy));
        EXPECT_EQ(style->fillColor(), defaults.fillColor());
        EXPECT_EQ(style->strokeColor(), defaults.strokeColor());
    }
}

TEST(PowerTextStyle, EqualityLooksOnlyAtTheLook)
{
    GlyphInfo a, b;
    b.setPowerText(QStringLiteral("Other"));
    b.setPowerTextEffect(12);
    EXPECT_EQ(a, b);

    const std::function<void(GlyphInfo &)> changes[] = {
        [](GlyphInfo &g) { g.setStrokeOpacity(0.5f); },
        [](GlyphInfo &g) { g.setFillCenterY(0.1f); },
        [](GlyphInfo &g) { g.setStrokeColor(kRed); },
        [](GlyphInfo &g) { g.setGradient({}); },
    };
    for (const auto &change : changes) {
        // A fresh style per change, so that one differing field has to be enough to break
        // equality.
        GlyphInfo c;
        change(c);
        EXPECT_NE(a, c);
    }

    PowerTextInfo x, y;
    EXPECT_EQ(x, y);
    y.bki()->setBackOpacity(0.5f);
    EXPECT_NE(x, y);
    const PowerTextInfo copy(y);
    EXPECT_EQ(copy, y);
    // This compares the pointers, while the line above compares contents: equal values held in
    // separate objects, so a later edit to one style leaves the other alone.
    EXPECT_NE(copy.bki(), y.bki()); // the parts are copies
}

// Writes a glyph style the way an older writer did: only some of its keys.
class SparseGlyphInfo : public KeyedCoding {
public:
    // The archive records this name, so the unarchiver builds a real GlyphInfo from the few keys
    // written below.
    QString archiveClassName() const override { return QStringLiteral("GlyphInfo"); }
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeInt(QStringLiteral("useFill"), 0);
        coder.encodeFloat(QStringLiteral("fillAngle"), 30);
    }
};

class StyleWithoutBackground : public KeyedCoding {
public:
    QString archiveClassName() const override { return QStringLiteral("PowerTextInfo"); }
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeObject(QStringLiteral("glyphInfo"), ArchiveObject(std::make_shared<const SparseGlyphInfo>()));
        coder.encodeObject(QStringLiteral("shadowInfo"), ArchiveObject(std::make_shared<const ShadowInfo>()));
    }
};

TEST(PowerTextStyle, SavedStylesSurviveTheKeyedArchive)
{
    auto full = std::make_shared<PowerTextInfo>();
    useDeviceColors(*full->gli());
    full->gli()->setPowerText(QStringLiteral("Sale"));
    full->gli()->setPowerTextEffect(4);
    full->gli()->setStrokeOpacity(0.3f);
    full->gli()->setFillType(1);
    full->gli()->setFillColor(kRed);
    full->bki()->setUseBack(1);
    full->bki()->setBackColor(QColor(0, 128, 255));
    full->bki()->setGradient({GradientColor::initWithColor(kRed, 0.1f)});
    full->bki()->setBackCenterX(0.5f);
    full->shi()->setUseShadow(1);
    full->shi()->setShadowColor(QColor(10, 20, 30, 128));
    full->shi()->setShadowAngle(45);

    // The same object is passed twice and two styles must come back: a repeated entry is not
    // merged away.
    const auto styles = PowerTextInfo::stylesWithData(PowerTextInfo::archivedStyles({full, full}));
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(*styles[0], *full);
    EXPECT_EQ(styles[0]->gli()->strokeOpacity(), 0.3f);
    EXPECT_EQ(styles[0]->gli()->powerText(), QStringLiteral("Sale"));
    EXPECT_EQ(styles[0]->gli()->powerTextEffect(), 4);

    // An archive without the background part and with a sparse glyph style.
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(
        ArchiveObject(std::make_shared<const StyleWithoutBackground>()));
    // Starts as false, so the check below passes only if the unarchiver itself reports success.
    bool ok = false;
    const auto decoded = KeyedUnarchiver::unarchiveObjectWithData(data, &ok).as<PowerTextInfo>();
    ASSERT_TRUE(ok);
    ASSERT_TRUE(decoded);
    // An absent part decodes to null and not to a default object, so code using a decoded style
    // must test bki() before following it.
    EXPECT_FALSE(decoded->bki());
    ASSERT_TRUE(decoded->shi());
    EXPECT_EQ(*decoded->shi(), ShadowInfo());
    ASSERT_TRUE(decoded->gli());
    const GlyphInfo &sparse = *decoded->gli();
    const GlyphInfo defaults;
    EXPECT_EQ(sparse.useFill(), 0);
    EXPECT_EQ(sparse.fillAngle(), 30.0f);
    EXPECT_EQ(sparse.powerText(), QStringLiteral("Power Text"));
    EXPECT_EQ(sparse.powerTextEffect(), 0);
    EXPECT_EQ(sparse.strokeOpacity(), 1.0f);
    EXPECT_EQ(sparse.strokeWidth(), 2.0f);
    // An absent number keeps the field's default instead of turning into 0; otherwise an older
    // archive would lose its stroke.
    EXPECT_EQ(sparse.useStroke(), 1);
    EXPECT_EQ(sparse.fillOpacity(), 1.0f);
    EXPECT_EQ(sparse.fillColor(), defaults.fillColor());
    EXPECT_EQ(sparse.gradient(), defaults.gradient());

    // Unreadable data yields an empty list.
    EXPECT_TRUE(PowerTextInfo::stylesWithData(QByteArray("not an archive")).isEmpty());
}

} // namespace
