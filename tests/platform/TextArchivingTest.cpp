/*
 * Tests that styled text survives being written as a keyed archive and read back, and that the
 * archives have the layout other software expects. Texts go through TextArchiving in both
 * directions and are compared whole. Python's plistlib serves as an independent reader and writer:
 * scripts held here as strings either assert on our output or build archives for us to decode, so
 * python3 must be available to run. The last test damages an archive in its property list form and
 * expects decoding to give no text.
 */
#include "TextArchiving.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three runs over text with a character outside the basic plane, so that
// run lengths count UTF-16 units.
AttributedString richText()
{
    TextAttributes title;
    title.font = TextFont(QStringLiteral("DejaVu Sans"), 12, true, false);
    title.foregroundColor = QColor(255, 0, 0);
    // The numbers set on this style differ from one another, so two swapped fields would show in
    // the round trip.
    ParagraphStyle centred;
    centred.alignment = ParagraphStyle::Alignment::Center;
    centred.lineHeightMultiple = 1.5;
    centred.minimumLineHeight = 4;
    centred.maximumLineHeight = 40;
    centred.lineSpacing = 2;
    centred.paragraphSpacing = 6;
    centred.paragraphSpacingBefore = 3;
    centred.firstLineHeadIndent = 10;
    centred.headIndent = 5;
    centred.tailIndent = -5;
    centred.tabStops = {{28.0, 0}, {56.0, 2}};
    title.paragraphStyle = centred;

    TextAttributes body;
    body.font = TextFont(QStringLiteral("Liberation Serif"), 9.5, false, true);
    body.foregroundColor = QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f);
    body.kern = 1.25;
    body.baselineOffset = -2;
    body.underline = 1;
    // An attribute without a field of its own goes into this map under its archive key, and the
    // Python check finds it in the archive under that same key.
    body.other.insert(QStringLiteral("NSLink"), PlistValue(QStringLiteral("https://example.org/")));

    // The runs have 14, 20 and 9 UTF-16 units, 43 together: the note sign takes two as a surrogate
    // pair, so the first is 11 + 2 + 1. The third run repeats the first one's attributes, so the
    // archive can be checked for storing two dictionaries rather than three.
    AttributedString text(QStringLiteral("Summer Mix \U0001F3B5\n"), title);
    text.append(AttributedString(QStringLiteral("Track one, track two"), body));
    text.append(AttributedString(QStringLiteral(" and more"), title));
    return text;
}

QString writeTemp(const QString &name, const QByteArray &data)
{
    const QString path = QDir(TestSupport::makeTempDir()).filePath(name);
    QFile file(path);
    // A short write counts as failure too. The file is closed as it goes out of scope, so its
    // bytes are written out before a caller passes the path to another program.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

TEST(TextArchivingTest, TextsRoundTrip)
{
    TextAttributes plain;
    plain.font = TextFont::fromName(QStringLiteral("TimesNewRomanPS-BoldItalicMT"), 18);
    TextAttributes notANumber;
    // PlistValue treats NaN as equal to NaN; otherwise this text could not match its own copy.
    notANumber.other.insert(QStringLiteral("NSObliqueness"), PlistValue::real(qQNaN()));
    const AttributedString cases[] = {
        richText(),
        AttributedString(QStringLiteral("one run only"), plain),
        AttributedString(QStringLiteral("read twice, read the same"), notANumber),
        AttributedString(QStringLiteral("no attributes")),
        AttributedString(),
    };
    for (const AttributedString &text : cases) {
        SCOPED_TRACE(text.debugString().toStdString());
        const QByteArray data = TextArchiving::archivedData(text);
        // Even the text with no characters must give data, and must come back as an empty text
        // rather than as no result, which the check before the dereference tells apart.
        ASSERT_FALSE(data.isEmpty());
        const auto back = TextArchiving::attributedStringWithData(data);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text) << back->debugString().toStdString();
    }
    // A stored name is written back as read, and its family and traits are understood.
    EXPECT_EQ(plain.font->name(), QStringLiteral("TimesNewRomanPS-BoldItalicMT"));
    // The family is the stored name without its PS and what follows the hyphen; BoldItalic gives
    // both traits. The last line maps a family name without spaces to its spaced form.
    EXPECT_EQ(plain.font->family(), QStringLiteral("TimesNewRoman"));
    EXPECT_TRUE(plain.font->isBold());
    EXPECT_TRUE(plain.font->isItalic());
    EXPECT_EQ(TextFont::installedFamily(QStringLiteral("LiberationSerif")), QStringLiteral("Liberation Serif"));
}

// A run for every character, most of them with kerning of their own: the
// archive is written and read in time that grows with the runs.
TEST(TextArchivingTest, ATextOfManyRunsRoundTrips)
{
    AttributedString text;
    for (int i = 0; i < 20000; ++i) {
        TextAttributes attributes;
        // Odd characters get a kern equal to their index and even ones none, so neighbours differ,
        // and there are 10001 distinct attribute sets: 10000 kerns and the empty one.
        if (i % 2)
            attributes.kern = i;
        text.appendRun(QString(QChar(u'a' + i % 26)), attributes);
    }
    ASSERT_EQ(text.runs().size(), 20000);
    const QByteArray data = TextArchiving::archivedData(text);
    ASSERT_FALSE(data.isEmpty());
    const auto back = TextArchiving::attributedStringWithData(data);
    ASSERT_TRUE(back);
    // Compared inside EXPECT_TRUE, so that a failure does not print both texts with their 20000
    // runs.
    EXPECT_TRUE(*back == text);
}

TEST(TextArchivingTest, PlistlibReadsAWellFormedKeyedArchive)
{
    const QString path = writeTemp(QStringLiteral("text.plist"), TextArchiving::archivedData(richText()));
    ASSERT_FALSE(path.isEmpty());
    // Objects refer to each other by UID, an index into $objects, which obj() follows. The run
    // information is a row of varints, seven bits to a byte with the low bits first, the high bit
    // meaning that more follows; in pairs they are a run's length and the index of its attributes.
    // Python counts the note sign as one character, so the text is encoded as UTF-16 to get the 43
    // units the lengths must add up to. In this raw literal, backslash escapes are left for Python
    // to read.
    const QString script = QStringLiteral(R"(
import plistlib, sys
sys.stderr = sys.stdout
a = plistlib.load(open(sys.argv[1], 'rb'))
assert a['$archiver'] == 'NSKeyedArchiver' and a['$version'] == 100000, a
objs = a['$objects']
def obj(ref): return objs[ref.data]
def cls(o): return obj(o['$class'])['$classname']
root = obj(a['$top']['root'])
assert cls(root) == 'NSMutableAttributedString', root
assert 'NSAttributedString' in obj(root['$class'])['$classes']
text = obj(root['NSString'])
assert text == 'Summer Mix \U0001F3B5\nTrack one, track two and more', text
dicts = [obj(r) for r in obj(root['NSAttributes'])['NS.objects']]
assert len(dicts) == 2, dicts
info = root['NSAttributeInfo']
values, v, shift = [], 0, 0
for b in info:
    v |= (b & 0x7f) << shift; shift += 7
    if not b & 0x80: values.append(v); v, shift = 0, 0
units = len(text.encode('utf-16-le')) // 2
assert values == [14, 0, 20, 1, 9, 0] and sum(values[0::2]) == units, values
def attrs(d): return {obj(k): obj(o) for k, o in zip(d['NS.keys'], d['NS.objects'])}
title, body = attrs(dicts[0]), attrs(dicts[1])
assert cls(dicts[0]) in ('NSDictionary', 'NSMutableDictionary')
font = title['NSFont']
assert cls(font) == 'NSFont' and obj(font['NSName']) == 'DejaVuSans-Bold' and font['NSSize'] == 12.0, font
assert isinstance(font['NSfFlags'], int)
color = title['NSColor']
assert cls(color) == 'NSColor' and color['NSColorSpace'] == 1 and color['NSRGB'] == b'1 0 0\x00', color
style = title['NSParagraphStyle']
assert cls(style) == 'NSParagraphStyle' and style['NSAlignment'] == 2 and style['NSLineHeightMultiple'] == 1.5, style
assert style['NSTailIndent'] == -5 and 'NSLineSpacing' in style
tabs = [obj(r) for r in obj(style['NSTabStops'])['NS.objects']]
assert [cls(t) for t in tabs] == ['NSTextTab', 'NSTextTab'] and tabs[1]['NSLocation'] == 56, tabs
assert body['NSKern'] == 1.25 and body['NSBaselineOffset'] == -2 and body['NSUnderline'] == 1, body
assert body['NSLink'] == 'https://example.org/'
assert body['NSColor']['NSRGB'] == b'0.25 0.5 0.75 0.5\x00', body['NSColor']
print('ok')
)");
    QByteArray output;
    // A failed assertion gives a nonzero exit code, and its traceback goes where the script's
    // output goes, because the script points stderr at stdout.
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}, &output), 0)
        << output.toStdString();
    EXPECT_EQ(output.trimmed(), "ok");
}

// An archive laid out as the platform's own archiver writes it: a mutable
// string object, dictionaries with keys and objects, a grey colour, a
// paragraph style with a tab stop.
const char *const kHandMadeArchive = R"(
import plistlib, sys
U = plistlib.UID
objs = ['$null',
  {'$class': U(2), 'NSString': U(3), 'NSAttributes': U(5), 'NSAttributeInfo': bytes([5, 0, 130, 1, 1])},
  {'$classname': 'NSAttributedString', '$classes': ['NSAttributedString', 'NSObject']},
  {'$class': U(4), 'NS.string': 'Hello' + 'w' * 130},
  {'$classname': 'NSMutableString', '$classes': ['NSMutableString', 'NSString', 'NSObject']},
  {'$class': U(6), 'NS.objects': [U(7), U(12)]},
  {'$classname': 'NSArray', '$classes': ['NSArray', 'NSObject']},
  {'$class': U(8), 'NS.keys': [U(9)], 'NS.objects': [U(10)]},
  {'$classname': 'NSDictionary', '$classes': ['NSDictionary', 'NSObject']},
  'NSFont',
  {'$class': U(14), 'NSName': U(15), 'NSSize': 14.0, 'NSfFlags': 16},
  'NSColor',
  {'$class': U(8), 'NS.keys': [U(11), U(16)], 'NS.objects': [U(13), U(17)]},
  {'$class': U(18), 'NSColorSpace': 3, 'NSWhite': b'0.5\x00'},
  {'$classname': 'NSFont', '$classes': ['NSFont', 'NSObject']},
  'Helvetica-Bold',
  'NSParagraphStyle',
  {'$class': U(19), 'NSAlignment': 1, 'NSParagraphSpacing': 4.0, 'NSTabStops': U(20)},
  {'$classname': 'NSColor', '$classes': ['NSColor', 'NSObject']},
  {'$classname': 'NSMutableParagraphStyle', '$classes': ['NSMutableParagraphStyle', 'NSParagraphStyle', 'NSObject']},
  {'$class': U(6), 'NS.objects': [U(21)]},
  {'$class': U(22), 'NSLocation': 36.0},
  {'$classname': 'NSTextTab', '$classes': ['NSTextTab', 'NSObject']},
]
plistlib.dump({'$archiver': 'NSKeyedArchiver', '$version': 100000, '$top': {'root': U(1)}, '$objects': objs},
              open(sys.argv[1], 'wb'), fmt=plistlib.FMT_BINARY)
)";

// The archive's run information 5, 0, 130, 1, 1 reads as 5 units of dictionary 0, then 130 units
// of dictionary 1: byte 130 has its high bit set and gives 2, and the next byte adds 1 times 128.
// That covers the 5 letters of Hello and the 130 after them.
TEST(TextArchivingTest, AnArchiveOfThePlatformLayoutDecodes)
{
    const QString path = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("hand.plist"));
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"),
                                      {QStringLiteral("-c"), QString::fromUtf8(kHandMadeArchive), path}),
              0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto text = TextArchiving::attributedStringWithData(file.readAll());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("Hello") + QString(130, QLatin1Char('w')));
    const QList<AttributedString::Run> runs = text->runs();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].length, 5);
    EXPECT_EQ(runs[1].length, 130); // a two-byte varint
    const TextAttributes &first = runs[0].attributes;
    ASSERT_TRUE(first.font);
    EXPECT_EQ(first.font->name(), QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(first.font->family(), QStringLiteral("Helvetica"));
    EXPECT_TRUE(first.font->isBold());
    EXPECT_EQ(first.font->pointSize(), 14.0);
    // The first dictionary has no colour, and the reader must report that as no value instead of
    // filling in a default.
    EXPECT_EQ(first.foregroundColor, std::nullopt);
    const TextAttributes &second = runs[1].attributes;
    // Both are optional and dereferenced below, so the test has to stop here if either is absent.
    ASSERT_TRUE(second.foregroundColor && second.paragraphStyle);
    EXPECT_EQ(second.foregroundColor->space(), TextRunColor::Space::CalibratedWhite);
    // NSWhite holds one number, 0.5; the alpha it leaves out comes back as 1.
    EXPECT_EQ(second.foregroundColor->components(), (QList<double>{0.5, 1}));
    // The archive's 1 means right; the Python check of our own output shows centre written as 2.
    EXPECT_EQ(second.paragraphStyle->alignment, ParagraphStyle::Alignment::Right);
    EXPECT_EQ(second.paragraphStyle->paragraphSpacing, 4.0);
    // The tab object gives just a location, so the second member becomes 0.
    EXPECT_EQ(second.paragraphStyle->tabStops, (QList<ParagraphTab>{{36.0, 0}}));
}

// The run information as a data object, boxed ("NS.data") or plain, and
// colours in the forms the platform writes: calibrated RGB with its
// components and colour space beside the text form, CMYK given only by
// components in a colour space (an ICC profile, a colour model), a named
// colour with its fallback. The first run also carries a shadow, a class
// the program does not decode: that attribute alone is left out.
const char *const kPlatformFormsArchive = R"(
import plistlib, sys
U = plistlib.UID
objs = ['$null']
def add(o):
    objs.append(o)
    return U(len(objs) - 1)
def cls(*names):
    return add({'$classname': names[0], '$classes': list(names) + ['NSObject']})
root = add(None)
dictionary, color, space = cls('NSDictionary'), cls('NSColor'), cls('NSColorSpace')
shadow = add({'$class': cls('NSShadow'), 'NSShadowHoriz': 2.0, 'NSShadowBlurRadius': 3.0})
def attrs(c, foreign):
    keys, values = [add('NSColor')], [c]
    if foreign:
        keys.append(add('NSShadow'))
        values.append(shadow)
    return add({'$class': dictionary, 'NS.keys': keys, 'NS.objects': values})
icc = bytearray(128)
icc[16:20], icc[36:40] = b'CMYK', b'acsp'
colors = [
    add({'$class': color, 'NSColorSpace': 1, 'NSRGB': b'1 0 0\x00', 'NSComponents': b'1 0 0 1',
         'NSCustomColorSpace': add({'$class': space, 'NSID': 7})}),
    add({'$class': color, 'NSComponents': b'1 0 0 0',
         'NSCustomColorSpace': add({'$class': space, 'NSICC': add(bytes(icc))})}),
    add({'$class': color, 'NSColorSpace': 6, 'NSCatalogName': add('System'), 'NSColorName': add('textColor'),
         'NSColor': add({'$class': color, 'NSColorSpace': 3, 'NSWhite': b'0 1\x00'})}),
    add({'$class': color, 'NSComponents': b'1 1 0 0', 'NSCustomColorSpace': add({'$class': space, 'NSModel': 2})}),
]
runs = bytes([3, 0, 4, 1, 3, 2, 4, 3])
info = add({'$class': cls('NSMutableData', 'NSData'), 'NS.data': runs}) if sys.argv[2] == 'boxed' else add(runs)
objs[root.data] = {'$class': cls('NSMutableAttributedString', 'NSAttributedString'), 'NSString': add('RedCyanInkBlue'),
                   'NSAttributes': add({'$class': cls('NSArray'), 'NS.objects': [attrs(c, i == 0) for i, c in enumerate(colors)]}),
                   'NSAttributeInfo': info}
plistlib.dump({'$archiver': 'NSKeyedArchiver', '$version': 100000, '$top': {'root': root}, '$objects': objs},
              open(sys.argv[1], 'wb'), fmt=plistlib.FMT_BINARY)
)";

TEST(TextArchivingTest, ArchivesInThePlatformsOwnFormsDecode)
{
    const QString path = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("forms.plist"));
    for (const char *info : {"boxed", "plain"}) {
        SCOPED_TRACE(info);
        ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"),
                                          {QStringLiteral("-c"), QString::fromUtf8(kPlatformFormsArchive), path,
                                           QLatin1String(info)}),
                  0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto text = TextArchiving::attributedStringWithData(file.readAll());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string(), QStringLiteral("RedCyanInkBlue"));
        const QList<AttributedString::Run> runs = text->runs();
        // The lengths 3, 4, 3 and 4 split the text's 14 units into Red, Cyan, Ink and Blue, one
        // colour form to a run.
        ASSERT_EQ(runs.size(), 4);
        // Four components are CMYK where the colour space says so, not RGB and alpha.
        const QColor expected[] = {QColor::fromRgbF(1, 0, 0), QColor::fromRgbF(0, 1, 1), QColor::fromRgbF(0, 0, 0),
                                   QColor::fromRgbF(0, 0, 1)};
        // Cyan is CMYK 1 0 0 0, known from the colour model at byte 16 of its ICC header; Blue is
        // 1 1 0 0, known from NSModel 2. Read as RGB with alpha, both would be fully transparent.
        // Ink takes its colour from the fallback, white 0 with alpha 1, which is black.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(runs[i].attributes.foregroundColor);
            const QColor color = runs[i].attributes.foregroundColor->color();
            EXPECT_NEAR(color.redF(), expected[i].redF(), 0.001);
            EXPECT_NEAR(color.greenF(), expected[i].greenF(), 0.001);
            EXPECT_NEAR(color.blueF(), expected[i].blueF(), 0.001);
            EXPECT_NEAR(color.alphaF(), expected[i].alphaF(), 0.001);
        }
        // Written again in our own form, the text reads back the same.
        const auto again = TextArchiving::attributedStringWithData(TextArchiving::archivedData(*text));
        ASSERT_TRUE(again);
        // The shadow was left out on the first read, so neither side has it here.
        EXPECT_EQ(*again, *text);
    }
}

// One run for each kind of colour the reader takes, each as the platform
// stores it. Written again, every colour must come out as it went in: its
// colour space number, its components in the digits the file held, and
// whatever it carries beside them (a name, a colour space of its own).
const char *const kColourKindsArchive = R"(
import plistlib, sys
U = plistlib.UID
icc = bytearray(128)
icc[16:20], icc[36:40] = b'RGB ', b'acsp'
colours = [
    {'NSColorSpace': 2, 'NSRGB': b'0.2 0.4 0.6 0.5\x00'},
    {'NSColorSpace': 1, 'NSRGB': b'1 0.5 0.25\x00'},
    {'NSColorSpace': 1, 'NSRGB': b'0.2000000029802322 0.4000000059604645 0.6000000238418579 1\x00'},
    {'NSColorSpace': 3, 'NSWhite': b'0.3\x00'},
    {'NSColorSpace': 4, 'NSWhite': b'0.7 0.5\x00'},
    {'NSColorSpace': 5, 'NSCMYK': b'0.1 0.2 0.3 0.4\x00'},
    {'NSColorSpace': 6, 'NSCatalogName': 'System', 'NSColorName': 'textColor',
     'NSColor': {'NSColorSpace': 3, 'NSWhite': b'0 1\x00'}},
    {'NSColorSpace': 1, 'NSRGB': b'1 0 0\x00', 'NSComponents': b'1 0 0 1', 'NSCustomColorSpace': {'NSID': 7}},
    {'NSComponents': b'1 0 0 0', 'NSCustomColorSpace': {'NSModel': 2}},
    {'NSColorSpace': 10, 'NSComponents': b'0.5 0.25 1 0.75', 'NSCustomColorSpace': {'NSICC': bytes(icc)}},
]
inline = {'NSRGB', 'NSWhite', 'NSCMYK', 'NSComponents'}
if sys.argv[2] == 'make':
    objs = ['$null']
    def add(o):
        objs.append(o)
        return U(len(objs) - 1)
    classes = {}
    def cls(*names):
        if names[0] not in classes:
            classes[names[0]] = add({'$classname': names[0], '$classes': list(names) + ['NSObject']})
        return classes[names[0]]
    def encode(value, name):
        if isinstance(value, dict):
            o = {'$class': cls(name)}
            for k, v in value.items():
                o[k] = v if (k in inline or isinstance(v, int)) else encode(v, 'NSColorSpace' if k == 'NSCustomColorSpace' else 'NSColor')
            return add(o)
        return add(value)
    root = add(None)
    dicts = [add({'$class': cls('NSDictionary'), 'NS.keys': [add('NSColor')], 'NS.objects': [encode(c, 'NSColor')]})
             for c in colours]
    runs = b''.join(bytes([1, i]) for i in range(len(colours)))
    objs[root.data] = {'$class': cls('NSMutableAttributedString', 'NSAttributedString'),
                       'NSString': add('abcdefghij'[:len(colours)]),
                       'NSAttributes': add({'$class': cls('NSArray'), 'NS.objects': dicts}), 'NSAttributeInfo': runs}
    plistlib.dump({'$archiver': 'NSKeyedArchiver', '$version': 100000, '$top': {'root': root}, '$objects': objs},
                  open(sys.argv[1], 'wb'), fmt=plistlib.FMT_BINARY)
else:
    a = plistlib.load(open(sys.argv[1], 'rb'))
    objs = a['$objects']
    def resolve(v):
        if isinstance(v, U):
            return resolve(objs[v.data])
        if isinstance(v, dict):
            return {k: resolve(x) for k, x in v.items() if k != '$class'}
        if isinstance(v, list):
            return [resolve(x) for x in v]
        return v
    root = resolve(a['$top']['root'])
    info, runs, value, shift = root['NSAttributeInfo'], [], 0, 0
    for b in info:
        value |= (b & 0x7f) << shift
        shift += 7
        if not b & 0x80:
            runs.append(value)
            value, shift = 0, 0
    dicts = root['NSAttributes']['NS.objects']
    written = [dict(zip(dicts[runs[i + 1]]['NS.keys'], dicts[runs[i + 1]]['NS.objects']))['NSColor']
               for i in range(0, len(runs), 2)]
    ok = True
    for i, (w, c) in enumerate(zip(written, colours)):
        if w != c:
            ok = False
            print(i, 'wrote', w, 'for', c)
    print('ok' if ok and len(written) == len(colours) else 'differs')
)";

TEST(TextArchivingTest, ColoursAreWrittenBackInTheirOwnSpaceAndDigits)
{
    const QDir dir(TestSupport::makeTempDir());
    const QString original = dir.filePath(QStringLiteral("kinds.plist"));
    // One script does both jobs, chosen by its last argument: make builds an archive from the
    // table of colours, and another word loads an archive and compares its colours with that same
    // table. The comparison follows references and drops $class entries, so it covers the keys and
    // values of a colour but not its class names.
    const QString script = QString::fromUtf8(kColourKindsArchive);
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, original,
                                                                  QStringLiteral("make")}),
              0);
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto text = TextArchiving::attributedStringWithData(file.readAll());
    ASSERT_TRUE(text);
    // Ten colours, with one character and a run of length 1 for each. Another count would mean
    // that runs were joined or lost.
    ASSERT_EQ(text->runs().size(), 10);

    // Digits such as 0.2000000029802322 must come out as they went in, so the components cannot be
    // taken from a QColor, whose 16-bit channels move in steps of about 0.000015.
    const QString written = writeTemp(QStringLiteral("written.plist"), TextArchiving::archivedData(*text));
    ASSERT_FALSE(written.isEmpty());
    QByteArray output;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, written,
                                                                  QStringLiteral("check")},
                                      &output),
              0)
        << output.toStdString();
    // The script ends normally even when colours differ, after printing what was written for which
    // colour, so this text decides the test; the exit code above catches a script that broke off.
    EXPECT_EQ(output.trimmed(), "ok") << output.toStdString();

    // Read again, the text is the one first read: a device RGB colour with
    // alpha 0.5 is still device RGB, its alpha exactly 0.5.
    const auto again = TextArchiving::attributedStringWithData(TextArchiving::archivedData(*text));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *text);
    const auto deviceRgb = again->runs().first().attributes.foregroundColor;
    ASSERT_TRUE(deviceRgb);
    EXPECT_EQ(deviceRgb->space(), TextRunColor::Space::DeviceRGB);
    // The text 0.2 in the archive and the literal here give the same double, so no tolerance is
    // needed. A trip through float would give about 0.2000000029802322 instead.
    EXPECT_EQ(deviceRgb->components(), (QList<double>{0.2, 0.4, 0.6, 0.5}));
}

// The object of an archive (as a property list) that holds a key.
PlistDictionary *objectWithKey(PlistValue &archive, const QString &key)
{
    // Gives the first match, as a pointer into the archive itself: the loop uses the writing
    // accessors, so a change made through the pointer reaches the archive and not a copy. The
    // pointer is good while the archive lives and its object list is left alone. It is null when
    // no object has the key.
    for (PlistValue &object : archive.dictionary()[QStringLiteral("$objects")].array()) {
        if (object.isDictionary() && object.contains(key))
            return &object.dictionary();
    }
    return nullptr;
}

TEST(TextArchivingTest, DamagedArchivesDecodeToNull)
{
    AttributedString twoRuns(QStringLiteral("abcdef"));
    TextAttributes red;
    red.foregroundColor = QColor(Qt::red);
    red.font = TextFont(QStringLiteral("DejaVu Sans"), 10);
    // Characters 0 to 2 keep no attributes and 3 to 5 get the red set, so sound run information is
    // 3, 0, 3, 1, with two dictionaries stored.
    twoRuns.setAttributes(red, 3, 3);

    struct Case {
        const char *name;
        const char *key;
        std::function<void(PlistDictionary &)> damage;
    };
    const auto info = [](const QByteArray &bytes) {
        // The bytes are captured by value, since the inner lambda is kept in the table and called
        // after the argument is gone.
        return [bytes](PlistDictionary &o) { o[QStringLiteral("NSAttributeInfo")] = PlistValue(bytes); };
    };
    // Against six characters, 3 + 2 is one short and 3 + 4 one over; with the empty run the
    // lengths still add up to 6, so the zero itself has to be refused. Index 2 is past the two
    // dictionaries. 0x83 promises another byte that is not there, and FF FF FF FF 7F is 35 set
    // bits, 34359738367, more than 32 bits hold. QByteArray is given explicit sizes because the
    // bytes include zeros, where a plain C string would end.
    const Case cases[] = {
        {"runs too short", "NSAttributeInfo", info(QByteArray("\x03\x00\x02\x01", 4))},
        {"runs too long", "NSAttributeInfo", info(QByteArray("\x03\x00\x04\x01", 4))},
        {"empty run", "NSAttributeInfo", info(QByteArray("\x03\x00\x00\x01\x03\x01", 6))},
        {"dictionary index out of range", "NSAttributeInfo", info(QByteArray("\x03\x00\x03\x02", 4))},
        {"cut-off varint", "NSAttributeInfo", info(QByteArray("\x03\x00\x83", 3))},
        {"huge varint", "NSAttributeInfo", info(QByteArray("\xff\xff\xff\xff\x7f\x00", 6))},
        {"no info", "NSAttributeInfo", [](PlistDictionary &o) { o.remove(QStringLiteral("NSAttributeInfo")); }},
        {"string not a string", "NSString", [](PlistDictionary &o) { o[QStringLiteral("NSString")] = PlistValue::uid(0); }},
        {"font without name", "NSName", [](PlistDictionary &o) { o.remove(QStringLiteral("NSName")); }},
        {"font of impossible size", "NSSize", [](PlistDictionary &o) { o[QStringLiteral("NSSize")] = PlistValue(1e300); }},
        {"colour that does not parse", "NSRGB", [](PlistDictionary &o) { o[QStringLiteral("NSRGB")] = PlistValue(QByteArray("red")); }},
        {"colour in no known space", "NSRGB", [](PlistDictionary &o) { o.remove(QStringLiteral("NSRGB")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's damage cannot reach the next.
        PlistValue archive = KeyedArchiver::archivedPlistWithRootObject(TextArchiving::archiveObject(twoRuns));
        // The archive must decode before the damage, so that a null result below can be laid to
        // the damage.
        ASSERT_TRUE(TextArchiving::attributedString(KeyedUnarchiver::unarchiveObjectWithPlist(archive)));
        PlistDictionary *object = objectWithKey(archive, QLatin1String(c.key));
        // Stops the test if the writer no longer uses the case's key: there would be no object to
        // damage, and the next line would dereference null.
        ASSERT_TRUE(object);
        c.damage(*object);
        LogCapture log;
        // These faults void the whole text, unlike an attribute of a foreign class, which is left
        // out on its own.
        EXPECT_FALSE(TextArchiving::attributedString(KeyedUnarchiver::unarchiveObjectWithPlist(archive)));
    }
    // Something other than a text is not taken for one.
    EXPECT_FALSE(TextArchiving::attributedStringWithData(
        KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(QStringLiteral("plain"))))));
}

} // namespace
