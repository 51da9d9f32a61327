/*
 * Checks that property lists survive PlistSerialization in both binary and XML form, and that
 * values or input beyond its limits are refused. Expected results come from several sides: trees
 * built here, Python's plistlib run as a separate process on files in a temporary directory, and
 * libplist by way of its XML. Broken or extreme binary files are put together by hand with Bplist
 * and ref(), since a proper writer would not produce them. Several tests also look for the reason
 * of a refusal in the log, so their LogCapture has to exist before the call that is expected to
 * fail. The tests with Python scripts need a python3 that runs.
 */
#include "PlistSerialization.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Format = PlistSerialization::Format;

// One value tree, given once here and once as the same Python literal below,
// so that plistlib is an independent judge of both directions.
PlistValue sample()
{
    // Together with the loop this makes 61 arrays around "bottom", the same number as the Python
    // literal builds; change one side and the other has to follow.
    PlistValue nested = PlistArray{PlistValue("bottom")};
    for (int i = 0; i < 60; ++i)
        nested = PlistArray{nested};
    // The numbers sit at the edges: both ends of qint64, 2^32 as the first value that needs more
    // than four bytes, the largest finite and the smallest subnormal double. The real 2.0 has to
    // come back as a real and not as an integer.
    PlistDictionary dict{
        {"neg", qint64(-1)},
        {"min", std::numeric_limits<qint64>::min()},
        {"max", std::numeric_limits<qint64>::max()},
        {"u32", qint64(4294967296LL)},
        {"small", 42},
        {"real", PlistValue::real(0.1)},
        {"negreal", PlistValue::real(-1.7976931348623157e308)},
        {"tiny", PlistValue::real(5e-324)},
        {"whole", PlistValue::real(2.0)},
        {"t", true},
        {"f", false},
        {"date", QDateTime(QDate(2023, 5, 17), QTime(13, 45, 30), Qt::UTC)},
        {"olddate", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)},
        {"data", QByteArray("\x00\x01\xff<&>", 6)},
        {"empty", QByteArray()},
        {QString::fromUtf8("ключ ✓ 😀"), QString::fromUtf8("värde 日本 😀")},
        {"escaped", "a<b>&c\"'"},
        {"mixed", PlistArray{1, "two", PlistValue::real(3.5), PlistArray{}, PlistDictionary{}}},
        {"nested", nested},
    };
    return dict;
}

// A raw string, so escapes such as \x00 and \" reach Python untouched and are decoded there.
// same() compares types before values because Python holds 1 == 1.0 == True, which would hide an
// integer read as a real or a boolean.
const char *const kPythonSample = R"(
import datetime, plistlib, sys
nested = ["bottom"]
for i in range(60):
    nested = [nested]
sample = {
    "neg": -1, "min": -2**63, "max": 2**63 - 1, "u32": 4294967296, "small": 42,
    "real": 0.1, "negreal": -1.7976931348623157e308, "tiny": 5e-324, "whole": 2.0,
    "t": True, "f": False,
    "date": datetime.datetime(2023, 5, 17, 13, 45, 30),
    "olddate": datetime.datetime(1999, 12, 31, 23, 59, 59),
    "data": b"\x00\x01\xff<&>", "empty": b"",
    "ключ ✓ 😀": "värde 日本 😀",
    "escaped": "a<b>&c\"'",
    "mixed": [1, "two", 3.5, [], {}],
    "nested": nested,
}

def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b
)";

// The arguments follow the script on the command line, so the script finds them from sys.argv[1]
// on. Callers compare the result with 0: a script reports a mismatch by sys.exit(1) or by a failed
// assert, which also ends Python with a status other than 0.
int runPython(const QString &script, const QStringList &arguments, QByteArray *output = nullptr)
{
    return TestSupport::runProgram(QStringLiteral("python3"),
                                   QStringList{QStringLiteral("-c"), script} + arguments, output);
}

// A short write counts as failure too. The file is closed when the function returns, so the bytes
// have left Qt's buffer before another process opens it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A binary property list from hand-written objects, with two-byte references
// (write them with ref()) and offsets; the trailer fields can be overridden to
// make it lie.
QByteArray ref(int index)
{
    // High byte first: 300 gives 0x01 0x2c. Two bytes reach up to 65535, which bounds both the
    // object indexes and the offsets that Bplist writes with it.
    return QByteArray(1, char(index >> 8)) + char(index & 0xff);
}

// The tests fill this by position, as in Bplist{{object}, 0, -1, 2}, so the order of the fields
// matters. An override of -1 means the true value is written; 0 or more replaces it.
struct Bplist {
    QList<QByteArray> objects;
    quint64 top = 0;
    qint64 countOverride = -1;
    qint64 tableOverride = -1;

    // Lays out header, objects, offset table and a 32-byte trailer. A single one-byte object
    // starts at 8, its two-byte table entry starts at 9, and the file is 8 + 1 + 2 + 32 = 43 bytes
    // long. Nothing is checked here, as most callers want a file that is wrong somewhere.
    QByteArray bytes() const
    {
        QByteArray out("bplist00");
        QByteArray table;
        for (const QByteArray &object : objects) {
            // The offset is taken before the object is appended, so it points at the object's
            // first byte. It is cut to two bytes, so an object has to start below 65536; a very
            // long one therefore goes last.
            table.append(ref(int(out.size())));
            out.append(object);
        }
        const quint64 tableOffset = tableOverride >= 0 ? quint64(tableOverride) : quint64(out.size());
        out.append(table);
        QByteArray trailer(6, '\0');
        // Offsets and references are both two bytes wide, matching what ref() writes.
        trailer.append(char(2)).append(char(2));
        const quint64 count = countOverride >= 0 ? quint64(countOverride) : quint64(objects.size());
        for (quint64 field : {count, top, tableOffset})
            for (int shift = 56; shift >= 0; shift -= 8)
                trailer.append(char((field >> shift) & 0xff));
        return out + trailer;
    }
};

// Gives exactly depth arrays inside each other, the innermost empty, so a caller can stand right
// on maximumDepth or one past it.
QByteArray nestedXml(int depth)
{
    return "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</plist>";
}

// The address space this process has mapped, in bytes (0 when unknown).
QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty data, which the reader refuses, so the calling test
    // fails at its check of ok.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Levels of arrays, each holding the next level twice, down to a string: as
// small as a file as levels + 1 objects, 2^levels strings once expanded.
QByteArray sharedLevels(int levels)
{
    // Object i refers twice to object i + 1, and the string comes last. With 22 levels the file is
    // 8 + 22 * 5 + 5 + 23 * 2 + 32 = 201 bytes, yet it stands for 2^22 = 4194304 strings.
    Bplist shared;
    for (int i = 0; i < levels; ++i)
        shared.objects << QByteArray("\xa2", 1) + ref(i + 1) + ref(i + 1);
    shared.objects << QByteArray("\x54leaf", 5);
    return shared.bytes();
}

// The same shape built here: each level holds the one below twice.
PlistValue sharedTree(int levels, const PlistValue &leaf)
{
    // Built from the leaf outwards, with dictionaries at even i and arrays at odd i, so that both
    // containers are shared. With 22 levels the outermost is i = 21, an array; the Python check in
    // SharedPartsAreWrittenOnce walks down in that order and depends on it.
    PlistValue level = leaf;
    for (int i = 0; i < levels; ++i)
        level = i % 2 ? PlistValue(PlistArray{level, level}) : PlistValue(PlistDictionary{{"a", level}, {"b", level}});
    return level;
}

// What libplist reads from binary data, as we read it back from libplist's
// XML.
PlistValue throughLibplist(const QByteArray &binary)
{
    plist_t root = nullptr;
    plist_from_bin(binary.constData(), uint32_t(binary.size()), &root);
    // When libplist cannot read the data the root stays null, and the null value returned differs
    // from whatever tree the caller expects.
    if (!root)
        return PlistValue();
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    // The bytes are copied here, so the buffer libplist allocated can be freed before they are
    // parsed.
    const QByteArray bytes(xml, qsizetype(length));
    free(xml);
    return PlistSerialization::propertyListWithData(bytes);
}
} // namespace

// Both formats are written first and then judged in one Python run, which compares each loaded
// file with its own copy of the sample. An exception in plistlib fails the test just as a mismatch
// does.
TEST(PlistSerialization, PlistlibReadsWhatWeWrite)
{
    const QString dir = TestSupport::makeTempDir();
    for (Format format : {Format::Binary, Format::Xml}) {
        const QByteArray bytes = PlistSerialization::dataFromPropertyList(sample(), format);
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(writeFile(dir + (format == Format::Binary ? "/ours.bin" : "/ours.xml"), bytes));
    }
    const QString check = QString::fromUtf8(kPythonSample) + QStringLiteral(R"(
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        value = plistlib.load(f)
    if not same(value, sample):
        print(name, value)
        sys.exit(1)
)");
    QByteArray output;
    EXPECT_EQ(runPython(check, {dir + "/ours.bin", dir + "/ours.xml"}, &output), 0) << output.constData();
}

TEST(PlistSerialization, WeReadWhatPlistlibWrites)
{
    const QString dir = TestSupport::makeTempDir();
    const QString make = QString::fromUtf8(kPythonSample) + QStringLiteral(R"(
with open(sys.argv[1], "wb") as f:
    plistlib.dump(sample, f, fmt=plistlib.FMT_BINARY)
with open(sys.argv[2], "wb") as f:
    plistlib.dump(sample, f, fmt=plistlib.FMT_XML)
)");
    // Without the two files nothing below has a meaning, so a failed script ends the test here.
    ASSERT_EQ(runPython(make, {dir + "/theirs.bin", dir + "/theirs.xml"}), 0);
    for (const auto &[name, expected] : {std::pair{"/theirs.bin", Format::Binary}, {"/theirs.xml", Format::Xml}}) {
        SCOPED_TRACE(name);
        // Starts as XML, so for the binary file a match shows that the reader set it.
        Format format = Format::Xml;
        bool ok = false;
        const PlistValue value = PlistSerialization::propertyListWithData(readFile(dir + name), &format, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(format, expected);
        EXPECT_EQ(value, sample());
    }
}

// The UIDs are of different widths: 7 fits in one byte, 70000 is more than two bytes hold. In XML
// a UID has no element of its own and has to be recognised again from its dictionary form.
TEST(PlistSerialization, UidsAndMillisecondDatesRoundTrip)
{
    const PlistValue value = PlistDictionary{
        {"uid", PlistValue::uid(7)},
        {"big uid", PlistValue::uid(70000)},
        {"date", QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 250), Qt::UTC)},
    };
    for (Format format : {Format::Binary, Format::Xml}) {
        bool ok = false;
        PlistValue back = PlistSerialization::propertyListWithData(
            PlistSerialization::dataFromPropertyList(value, format), nullptr, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back.value("uid"), PlistValue::uid(7));
        EXPECT_EQ(back.value("big uid"), PlistValue::uid(70000));
        // The XML form writes dates in whole seconds, so the 250 milliseconds can come back from
        // binary data but not from XML.
        if (format == Format::Binary) {
            EXPECT_EQ(back.value("date"), value.value("date"));
        }
    }
}

// The XML text byte for byte: every kind, escaping, empty elements, data
// lines, shortest reals in both forms, and one tab per level.
TEST(PlistSerialization, XmlKeepsItsLayout)
{
    // The 60 bytes run through mixed values, as i * 37 is cut to eight bits. They become 80 base64
    // characters, enough to need a second line: 68 characters on the first and 12 on the next.
    QByteArray bytes(60, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 37);
    // Holds a carriage return, which is written as &#13; while the line feed stays as it is, then
    // a surrogate pair that has to become one four-byte UTF-8 character, and last a lone low
    // surrogate that becomes U+FFFD.
    const QString text =
        QStringLiteral("x\r\ny \u00e9\u2713") + QChar(0xd83d) + QChar(0xde00) + QChar(0xdc00);
    // The largest UID has all 64 bits set, so it comes out right only when written as unsigned:
    // 18446744073709551615, not -1.
    const PlistValue value = PlistDictionary{
        {"", PlistValue::uid(3)},
        {"a<&>\"'\r",
         PlistArray{true, false, -42, PlistValue::real(0.1), PlistValue::real(1e-05), PlistValue::real(123456789012.0),
                    PlistValue::real(-0.0), PlistValue::real(-INFINITY), PlistValue::real(NAN), QString(), text}},
        {"d", bytes},
        {"e", QByteArray()},
        {"f", PlistArray{}},
        {"g", PlistDictionary{}},
        {"h", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), Qt::UTC)},
        {"n", PlistArray{PlistArray{PlistDictionary{{"k", "v"}}}}},
        {"u", PlistValue::uid(~quint64(0))},
    };
    // Details that are easy to lose: the null string gives <string/> but empty data gives
    // <data></data>, the lines of data and their closing tag are not indented, -0.0 keeps its sign
    // and decimal while 123456789012.0 loses its own, and the date drops its 789 milliseconds.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "\t<dict>\n"
        "\t\t<key/>\n"
        "\t\t<dict>\n"
        "\t\t\t<key>CF$UID</key>\n"
        "\t\t\t<integer>3</integer>\n"
        "\t\t</dict>\n"
        "\t\t<key>a&lt;&amp;&gt;&quot;'&#13;</key>\n"
        "\t\t<array>\n"
        "\t\t\t<true/>\n"
        "\t\t\t<false/>\n"
        "\t\t\t<integer>-42</integer>\n"
        "\t\t\t<real>0.1</real>\n"
        "\t\t\t<real>1e-05</real>\n"
        "\t\t\t<real>123456789012</real>\n"
        "\t\t\t<real>-0.0</real>\n"
        "\t\t\t<real>-infinity</real>\n"
        "\t\t\t<real>nan</real>\n"
        "\t\t\t<string/>\n"
        "\t\t\t<string>x&#13;\n"
        "y \xc3\xa9\xe2\x9c\x93\xf0\x9f\x98\x80\xef\xbf\xbd</string>\n"
        "\t\t</array>\n"
        "\t\t<key>d</key>\n"
        "\t\t<data>ACVKb5S53gMoTXKXvOEGK1B1mr/kCS5TeJ3C5wwxVnugxeoPNFl+o8jtEjdcgabL8BU6\n"
        "X4SpzvMYPWKH\n"
        "</data>\n"
        "\t\t<key>e</key>\n"
        "\t\t<data></data>\n"
        "\t\t<key>f</key>\n"
        "\t\t<array/>\n"
        "\t\t<key>g</key>\n"
        "\t\t<dict/>\n"
        "\t\t<key>h</key>\n"
        "\t\t<date>2001-02-03T04:05:06Z</date>\n"
        "\t\t<key>n</key>\n"
        "\t\t<array>\n"
        "\t\t\t<array>\n"
        "\t\t\t\t<dict>\n"
        "\t\t\t\t\t<key>k</key>\n"
        "\t\t\t\t\t<string>v</string>\n"
        "\t\t\t\t</dict>\n"
        "\t\t\t</array>\n"
        "\t\t</array>\n"
        "\t\t<key>u</key>\n"
        "\t\t<dict>\n"
        "\t\t\t<key>CF$UID</key>\n"
        "\t\t\t<integer>18446744073709551615</integer>\n"
        "\t\t</dict>\n"
        "\t</dict>\n"
        "</plist>\n";
    EXPECT_EQ(PlistSerialization::dataFromPropertyList(value, Format::Xml), expected);

    // Reals in the shortest form Qt gives, plain or scientific, whichever is
    // shorter: any bit pattern, single-precision values, round numbers.
    QRandomGenerator random(7);
    // Counts the mismatches, of which the first five are printed, so that a broken number format
    // does not flood the output. The generator has a fixed seed, so a failure comes back on the
    // next run.
    int differing = 0;
    for (int i = 0; i < 30000; ++i) {
        const quint64 bits = random.generate64();
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        if (i % 3 == 1)
            real = float(real);
        else if (i % 3 == 2)
            real = double(random.bounded(-99999, 99999)) * std::pow(10.0, random.bounded(-12, 24));
        // Random bits can form a NaN or an infinity, and narrowing to float can give an infinity
        // or a zero. Those have spellings of their own, checked in the layout above.
        if (!std::isfinite(real) || real == 0.0)
            continue;
        const QByteArray xml = PlistSerialization::dataFromPropertyList(PlistArray{PlistValue::real(real)}, Format::Xml);
        // The tags are part of what is searched for, so a number cannot match as a piece of a
        // longer one.
        const QByteArray line = "<real>" + QString::number(real, 'g', QLocale::FloatingPointShortest).toLatin1() + "</real>";
        if (!xml.contains(line) && ++differing <= 5)
            ADD_FAILURE() << line.constData() << " not in " << xml.constData();
    }
    EXPECT_EQ(differing, 0);
}

TEST(PlistSerialization, ValuesWithoutAFaithfulFormAreNotWritten)
{
    // The loop runs maximumDepth + 1 times, which makes one array more than allowed.
    PlistValue tooDeep = 1;
    for (int i = 0; i <= PlistSerialization::maximumDepth; ++i)
        tooDeep = PlistArray{tooDeep};
    // A part within the limit where it is first met, beyond it further down.
    PlistValue deepPart = 1;
    // Has maximumDepth - 10 arrays, and deeperPath puts 20 more around it. In the case below the
    // part is first met directly, within the limit, and then again ending at maximumDepth + 11. A
    // writer that remembered the part as already checked would let the second path through.
    for (int i = 0; i < PlistSerialization::maximumDepth - 10; ++i)
        deepPart = PlistArray{deepPart};
    PlistValue deeperPath = deepPart;
    for (int i = 0; i < 20; ++i)
        deeperPath = PlistArray{deeperPath};
    // binaryOk speaks of the binary form alone; XML has to refuse every case. The two differ for
    // the control character, which XML 1.0 cannot hold but a binary string can.
    const struct {
        const char *name;
        PlistValue value;
        bool binaryOk;
    } cases[] = {
        {"null", PlistValue(), false},
        {"null inside", PlistArray{1, PlistValue()}, false},
        {"too deep", tooDeep, false},
        {"too deep through a shared part", PlistArray{deepPart, deeperPath}, false},
        {"NUL in a string", QString(QChar(0)), false},
        {"control character", QStringLiteral("a\x01"), true},
        {"date no reader takes", QDateTime(QDate(5000000, 1, 1), QTime(0, 0), Qt::UTC), false},
        {"a list longer than a reader takes", PlistArray(PlistSerialization::maximumEntries + 1, 1), false},
    };
    LogCapture log;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PlistSerialization::dataFromPropertyList(c.value, Format::Xml).isEmpty());
        // Refusal shows as empty data, so the result has to be empty exactly where binaryOk is
        // false.
        EXPECT_EQ(PlistSerialization::dataFromPropertyList(c.value, Format::Binary).isEmpty(), !c.binaryOk);
    }
    EXPECT_TRUE(log.contains("Could not write a property list"));
}

// Each case has to give both a null value and ok set to false. The end of the test then stands
// right on the limits, so that tightening a check too far fails as well.
TEST(PlistSerialization, MalformedInputGivesNull)
{
    const QByteArray good = PlistSerialization::dataFromPropertyList(sample(), Format::Binary);
    // Objects 0..n-1, each an array holding the next one; the last is empty.
    Bplist deep;
    // Makes maximumDepth + 5 arrays, and the empty one after them is a further level. Each object
    // is valid by itself, so nothing but the depth can be the reason for refusing.
    for (int i = 0; i < PlistSerialization::maximumDepth + 5; ++i)
        deep.objects << QByteArray("\xa1", 1) + ref(i + 1);
    deep.objects << QByteArray("\xa0", 1);
    // Forty levels of arrays holding the next level twice: tiny on disk,
    // 2^40 values once expanded.
    Bplist shared;
    for (int i = 0; i < 40; ++i)
        shared.objects << QByteArray("\xa2", 1) + ref(i + 1) + ref(i + 1);
    shared.objects << QByteArray("\x10\x01", 2);
    // One more reference to one value than a list may hold: 2 MB on disk,
    // a fraction of that compressed.
    const auto referencesTo0 = [](quint32 count) {
        // Object 0 is a single small value and object 1 the long array, named as top by the 1 at
        // the end. The array comes last because its start, offset 9, has to fit the two-byte table
        // while its length does not.
        QByteArray array("\xaf\x12", 2);
        for (int shift = 24; shift >= 0; shift -= 8)
            array.append(char((count >> shift) & 0xff));
        return Bplist{{QByteArray("\x09", 1), array + ref(0).repeated(count)}, 1}.bytes();
    };

    // Most cases break one thing in an otherwise valid file. In "array longer than the file" the
    // count is 2^63 - 1: times two bytes for a reference it no longer fits a signed 64-bit number,
    // so a size check that multiplies first would wrap. In "entity expansion" each entity repeats
    // the one before ten times, and the string holds the last ten times, which makes a million
    // copies of the first.
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", "bplist00"},
        {"truncated binary", good.left(good.size() - 10)},
        {"wrong magic", "bplist99" + good.mid(8)},
        {"not a plist", "hello"},
        {"top object out of range", Bplist{{QByteArray("\x09", 1)}, 5}.bytes()},
        {"object count beyond the table", Bplist{{QByteArray("\x09", 1)}, 0, 1000000}.bytes()},
        {"offset table inside the header", Bplist{{QByteArray("\x09", 1)}, 0, -1, 2}.bytes()},
        {"array longer than the file", Bplist{{QByteArray("\xaf\x13\x7f\xff\xff\xff\xff\xff\xff\xff", 10)}}.bytes()},
        {"string longer than the file", Bplist{{QByteArray("\x5f\x12\x7f\xff\xff\xff", 6)}}.bytes()},
        {"reference out of range", Bplist{{"\xa1" + ref(9)}}.bytes()},
        {"self-referencing array", Bplist{{"\xa1" + ref(0)}}.bytes()},
        {"non-string key", Bplist{{"\xd1" + ref(1) + ref(1), QByteArray("\x10\x01", 2)}}.bytes()},
        {"integer beyond 64 bits", Bplist{{QByteArray("\x14\x00\x00\x00\x00\x00\x00\x00\x01", 9) + QByteArray(8, '\0')}}.bytes()},
        {"binary too deep", deep.bytes()},
        {"shared objects expanding too far", shared.bytes()},
        {"a list longer than a reader takes", referencesTo0(quint32(PlistSerialization::maximumEntries) + 1)},
        {"unclosed XML", "<plist><dict><key>a</key><string>b</string>"},
        {"unknown element", "<plist><thing/></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"two root values", "<plist><true/><false/></plist>"},
        {"integer overflow", "<plist><integer>9223372036854775808</integer></plist>"},
        {"bad base64", "<plist><data>@@@@</data></plist>"},
        {"bad date", "<plist><date>yesterday</date></plist>"},
        {"XML too deep", nestedXml(PlistSerialization::maximumDepth + 1)},
        {"entity expansion",
         "<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
         "<plist><string>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</string></plist>"},
    };
    LogCapture log;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so the check below shows that the reader cleared it.
        bool ok = true;
        EXPECT_TRUE(PlistSerialization::propertyListWithData(c.data, nullptr, &ok).isNull());
        EXPECT_FALSE(ok);
    }
    // The log gathers the messages of all the cases, so this asks that each reason was given at
    // least once, not by which case.
    for (const char *reason : {"reference cycle", "nesting too deep", "too many values", "offset table out of range"})
        EXPECT_TRUE(log.contains(reason)) << reason;

    // The limits are limits, not errors: the deepest allowed nesting reads.
    bool ok = false;
    PlistSerialization::propertyListWithData(nestedXml(PlistSerialization::maximumDepth), nullptr, &ok);
    EXPECT_TRUE(ok);
    // Two references to one object are sharing and not a cycle: both places have to get the value
    // 5. A cycle check that marked objects as seen and never released them would fail here.
    EXPECT_EQ(PlistSerialization::propertyListWithData(Bplist{{"\xa2" + ref(1) + ref(1), QByteArray("\x10\x05", 2)}}.bytes()),
              PlistValue(PlistArray{5, 5}));
    // Exactly maximumEntries references read, while the case above with one more is refused.
    EXPECT_EQ(PlistSerialization::propertyListWithData(referencesTo0(quint32(PlistSerialization::maximumEntries)))
                  .toArray()
                  .size(),
              PlistSerialization::maximumEntries);
}

// Many objects (so references need one, two and three bytes), equal values
// that must be stored once, and equal-looking values of different kinds that
// must not be merged.
TEST(PlistSerialization, LargeSharedTreesReadBackEverywhere)
{
    const QString shared = QString::fromUtf8("shared label text \u00e9\u00e8");
    const QString dir = TestSupport::makeTempDir();
    // The numbers decide how many objects there are, and so the width of a reference: 100 stay
    // below 256 objects, 300 need two bytes, and 70000 pass 65536 and need three. The 1000 words
    // hardly count, as they are two strings stored once each.
    const struct {
        int numbers;
        int refSize;
    } cases[] = {{100, 1}, {300, 2}, {70000, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers);
        PlistArray numbers;
        for (int i = 0; i < c.numbers; ++i)
            numbers.append(i);
        PlistArray words;
        for (int i = 0; i < 1000; ++i)
            words.append(i % 2 ? PlistValue(shared) : PlistValue("plain"));
        // The entries in "kinds" look equal across types: 1, 1.0, true and a UID of 1. A writer
        // that looked for duplicates by number alone would merge them.
        const PlistValue value = PlistDictionary{
            {"numbers", numbers},
            {"words", words},
            {"kinds", PlistArray{1, PlistValue::real(1.0), true, 0, PlistValue::real(0.0), false,
                                 PlistValue::uid(1), "1"}},
        };
        const QByteArray bytes = PlistSerialization::dataFromPropertyList(value, Format::Binary);
        ASSERT_GT(bytes.size(), 32);
        // The trailer is the last 32 bytes, and its byte 7 holds the reference size, after six
        // zero bytes and the offset size, as Bplist writes it too.
        EXPECT_EQ(int(bytes.at(bytes.size() - 32 + 7)), c.refSize);
        // The word stands in 500 places of the array but may be in the file once.
        EXPECT_EQ(bytes.count(QByteArray("plain")), 1);
        bool ok = false;
        // Compared whole, as the tree is too long to print.
        EXPECT_TRUE(PlistSerialization::propertyListWithData(bytes, nullptr, &ok) == value);
        EXPECT_TRUE(ok);

        const QString path = dir + QStringLiteral("/shared%1.bin").arg(c.numbers);
        ASSERT_TRUE(writeFile(path, bytes));
        // The types in "kinds" are compared separately, because Python's == takes 1, 1.0 and True
        // for the same and would miss a merged entry.
        const QString check = QStringLiteral(R"(
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    value = plistlib.load(f)
shared = "shared label text \u00e9\u00e8"
expected = {
    "numbers": list(range(int(sys.argv[2]))),
    "words": [shared if i % 2 else "plain" for i in range(1000)],
    "kinds": [1, 1.0, True, 0, 0.0, False, plistlib.UID(1), "1"],
}
kinds = [type(x) for x in value["kinds"]]
if value != expected or kinds != [type(x) for x in expected["kinds"]]:
    print(value["kinds"])
    sys.exit(1)
)");
        QByteArray output;
        EXPECT_EQ(runPython(check, {path, QString::number(c.numbers)}, &output), 0) << output.constData();
    }
}

// An array claiming more elements than a property list may hold, in a file
// big enough to hold their references, is refused before anything is
// allocated for them.
TEST(PlistSerialization, HugeClaimedCountsAreRefusedBeforeAllocating)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than an address-space limit allows";
#endif
    // Past the limit by 1000, while the file really holds a one-byte reference for each claimed
    // element. A check against the file's length therefore passes, and the limit itself has to
    // refuse.
    const quint32 count = quint32(PlistSerialization::maximumObjects) + 1000;
    QByteArray data("bplist00\xaf\x12", 10);
    for (int shift = 24; shift >= 0; shift -= 8)
        data.append(char((count >> shift) & 0xff));
    // Every reference names object 1, the single byte appended next, so the references are all
    // valid.
    data.append(QByteArray(qsizetype(count), '\x01'));
    const quint32 second = quint32(data.size());
    data.append('\x09');
    const quint32 table = quint32(data.size());
    // The table has two four-byte entries: the array right behind the eight-byte header, and the
    // small object behind the references. The 4 and the 1 in the trailer below name the offset and
    // reference sizes.
    for (quint32 offset : {8u, second})
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((offset >> shift) & 0xff));
    data.append(QByteArray(6, '\0')).append(char(4)).append(char(1));
    for (quint64 field : {quint64(2), quint64(0), quint64(table)})
        for (int shift = 56; shift >= 0; shift -= 8)
            data.append(char((field >> shift) & 0xff));

    // The memory limit is what catches an early allocation: a reader that made room for the
    // claimed elements first could still return null in the end. The log has to name the limit, so
    // that a refusal for some other reason does not pass.
    const bool refused = TestSupport::passesWithinMemory(qint64(64) * 1024 * 1024, [&data] {
        LogCapture log;
        bool ok = true;
        return PlistSerialization::propertyListWithData(data, nullptr, &ok).isNull() && !ok
               && log.contains("too many values");
    });
    EXPECT_TRUE(refused);
}

// Values the readers accept are written so that they read back as they were,
// here and in plistlib: carriage returns, the sign of zero, dates far from
// now; a lone surrogate, which no reader takes, becomes U+FFFD.
TEST(PlistSerialization, WhatIsReadWritesBackFaithfully)
{
    // The high surrogate is followed by "b" and the low one ends the string, so neither has a
    // partner and each has to become a U+FFFD of its own.
    const QString surrogates = QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b") + QChar(0xdc00);
    const PlistValue value = PlistDictionary{
        {"cr", "line\r\nnext\rlast\r"},
        {"negzero", PlistValue::real(-0.0)},
        {"surrogates", surrogates},
        {"early", QDateTime(QDate(1800, 1, 1), QTime(0, 0), Qt::UTC)},
        {"late", QDateTime(QDate(2200, 6, 1), QTime(12, 0, 30), Qt::UTC)},
    };
    const QString dir = TestSupport::makeTempDir();
    QStringList paths;
    for (Format format : {Format::Binary, Format::Xml}) {
        SCOPED_TRACE(format == Format::Binary ? "binary" : "XML");
        const QByteArray bytes = PlistSerialization::dataFromPropertyList(value, format);
        ASSERT_FALSE(bytes.isEmpty());
        paths << dir + (format == Format::Binary ? "/back.bin" : "/back.xml");
        ASSERT_TRUE(writeFile(paths.last(), bytes));
        bool ok = false;
        const PlistValue back = PlistSerialization::propertyListWithData(bytes, nullptr, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back.value("cr"), value.value("cr"));
        // -0.0 == 0.0 holds, so a plain comparison would pass even if the sign were lost.
        EXPECT_TRUE(back.value("negzero").isReal() && std::signbit(back.value("negzero").toReal()));
        EXPECT_EQ(back.value("surrogates").toString(),
                  QStringLiteral("a") + QChar(0xfffd) + QStringLiteral("b") + QChar(0xfffd));
        EXPECT_EQ(back.value("early"), value.value("early"));
        EXPECT_EQ(back.value("late"), value.value("late"));
    }
    // Errors are sent to standard output so that the text of a failed assert lands in the output
    // shown with the failure. The "ok" at the end shows that the script got through all its
    // checks.
    const QString check = QStringLiteral(R"(
import datetime, math, plistlib, sys
sys.stderr = sys.stdout
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        v = plistlib.load(f)
    assert v["cr"] == "line\r\nnext\rlast\r", (name, v["cr"])
    assert math.copysign(1, v["negzero"]) == -1, (name, v["negzero"])
    assert v["surrogates"] == "a\ufffdb\ufffd", (name, v["surrogates"])
    assert v["early"] == datetime.datetime(1800, 1, 1), (name, v["early"])
    assert v["late"] == datetime.datetime(2200, 6, 1, 12, 0, 30), (name, v["late"])
print("ok")
)");
    QByteArray output;
    EXPECT_EQ(runPython(check, paths, &output), 0) << output.constData();
    EXPECT_EQ(output.trimmed(), "ok");
}

// A part that several places hold is written once and referred to from each,
// as the reader takes it: a tree sharing its parts level after level stays
// as small as it came, reads back whole here, in plistlib and in libplist,
// and writes quickly. Copies changed after they were made are parts of their
// own.
TEST(PlistSerialization, SharedPartsAreWrittenOnce)
{
    bool ok = false;
    // Reading accepts 22 levels, so writing has to accept the same tree again. This value comes
    // from the reader, which makes the first case show that sharing survives reading.
    const PlistValue read = PlistSerialization::propertyListWithData(sharedLevels(22), nullptr, &ok);
    ASSERT_TRUE(ok);
    const QByteArray blob(100000, 'b');
    // The copy is made before the append, so it has to stay [1, 2] while changed becomes [1, 2,
    // 3]. A writer that still took the two for one part would write the wrong numbers in two
    // places.
    PlistValue changed = PlistArray{1, 2};
    PlistValue copy = changed;
    changed.array().append(3);
    // Each size limit is far below the expanded size. The 5000 characters of the second case take
    // two bytes each in UTF-16, 10000 in all, so 11000 leaves room for one copy; the 20000 uses of
    // the blob would be 2 GB if each were written out.
    const struct {
        const char *name;
        PlistValue value;
        qsizetype atMost;
    } cases[] = {
        {"levels read from a file", read, 400},
        {"levels built here", sharedTree(22, PlistDictionary{{"text", QString(5000, QChar(0x263a))}, {"n", 5}}), 11000},
        {"one data in many places", PlistArray(20000, blob), 200000},
        {"changed copies", PlistArray{changed, copy, changed, copy, PlistArray(), PlistDictionary()}, 100},
    };
    const QString dir = TestSupport::makeTempDir();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = PlistSerialization::dataFromPropertyList(c.value, Format::Binary);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_LE(bytes.size(), c.atMost);
        // Compared whole, as the trees are too long to print.
        bool back = false;
        EXPECT_TRUE(PlistSerialization::propertyListWithData(bytes, nullptr, &back) == c.value);
        EXPECT_TRUE(back);
        // The Python script below opens these files by the case names with underscores for spaces,
        // so renaming a case means changing the script as well.
        ASSERT_TRUE(writeFile(dir + "/" + QString::fromUtf8(c.name).replace(' ', '_') + ".bin", bytes));
    }
    // Shared parts count each time they are reached, as the reader counts them.
    LogCapture log;
    // Two levels more than the case that passes: 2^24 leaves. Few objects would be written, but
    // the reader would refuse the result, so the writer has to refuse it first.
    EXPECT_TRUE(PlistSerialization::dataFromPropertyList(sharedTree(24, 1), Format::Binary).isEmpty());
    EXPECT_TRUE(log.contains("too many values"));

    // libplist expands every reference, so it is given fewer levels.
    const PlistValue small = sharedTree(8, "leaf");
    EXPECT_EQ(throughLibplist(PlistSerialization::dataFromPropertyList(small, Format::Binary)), small);
    EXPECT_EQ(throughLibplist(PlistSerialization::dataFromPropertyList(copy, Format::Binary)), copy);

    // "is" asks for the very same Python object, which shows that both places refer to one object
    // in the file and not to two equal ones. The walk then follows one branch and takes 22 steps
    // instead of visiting millions of leaves.
    const QString check = QStringLiteral(R"(
import plistlib, sys
def load(name):
    with open(sys.argv[1] + "/" + name + ".bin", "rb") as f:
        return plistlib.load(f)
v = load("levels_read_from_a_file")
for i in range(22):
    assert len(v) == 2 and v[0] is v[1], i
    v = v[0]
assert v == "leaf", v
v = load("levels_built_here")
for i in reversed(range(22)):
    v = v[0] if i % 2 else v["a"]
assert v == {"text": "\u263a" * 5000, "n": 5}, v
v = load("one_data_in_many_places")
assert len(v) == 20000 and v[0] == b"b" * 100000 and v[0] is v[-1]
assert load("changed_copies") == [[1, 2, 3], [1, 2], [1, 2, 3], [1, 2], [], {}]
print("ok")
)");
    QByteArray output;
    EXPECT_EQ(runPython(check, {dir}, &output), 0) << output.constData();
    EXPECT_EQ(output.trimmed(), "ok");
}
