/*
 * Sends plain values and self-coding objects through KeyedArchiver and KeyedUnarchiver, and checks
 * the archive layout from outside by letting Python's plistlib read and write archives. An archive
 * is a property list whose "$objects" list holds the entries; references are positions in that
 * list, with "$null" at 0, and "$top" names the root. TestShape exercises the typed coding calls
 * and is registered before the tests run, while StrangeShape stays unregistered. The helpers build
 * archives entry by entry, which lets the tests make cycles, bad references and heavy sharing. The
 * Python tests need python3 to be runnable.
 */
#include "KeyedArchiver.h"
#include "KeyedCoding.h"
#include "KeyedUnarchiver.h"
#include "PlistSerialization.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// A small class of the test's own that codes itself, with a child object.
class TestShape : public KeyedCoding {
public:
    QString name;
    qint64 sides = 0;
    double ratio = 0;
    float weight = 0;
    bool filled = false;
    QByteArray raw;
    ArchiveObject child;

    // Written into the archive as the class name and looked up again when decoding, so it must
    // equal the name in the registration below.
    QString archiveClassName() const override { return QStringLiteral("TestShape"); }
    // Values are stored by key, so these keys and types must match those in decode().
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeObject("name", PlistValue(name));
        coder.encodeInt("sides", sides);
        coder.encodeDouble("ratio", ratio);
        coder.encodeFloat("weight", weight);
        coder.encodeBool("filled", filled);
        // The key starts with the same mark as the archive's own keys, such as "$class", so this
        // also checks that such a key does not clash with them.
        coder.encodeBytes("$raw", raw);
        coder.encodeObject("child", child);
    }
    // Builds the shape while it is still mutable and hands it out as const. The registration
    // passes this function on as the way to make a TestShape from an archive.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder)
    {
        auto shape = std::make_shared<TestShape>();
        shape->name = coder.decodeObject("name").value().toString();
        shape->sides = coder.decodeInt("sides");
        shape->ratio = coder.decodeDouble("ratio");
        shape->weight = coder.decodeFloat("weight");
        shape->filled = coder.decodeBool("filled");
        shape->raw = coder.decodeBytes("$raw");
        shape->child = coder.decodeObject("child");
        return shape;
    }
};
// Runs during static initialisation, before a test can decode. Without it a TestShape would meet
// the same refusal as StrangeShape.
const KeyedCodingRegistration registerTestShape(QStringLiteral("TestShape"), &TestShape::decode);

// The same shape under a name nobody registered.
class StrangeShape : public TestShape {
public:
    // Encoding is inherited and works; it is decoding that finds no match for this name.
    QString archiveClassName() const override { return QStringLiteral("StrangeShape"); }
};

// Picked for edge cases: the same non-ASCII text twice to show string sharing, an integer beyond
// 32 bits, data starting with a zero byte, nested containers and an empty one. The expected value
// in the plistlib script below repeats these contents, so change both together.
PlistValue plainSample()
{
    return PlistDictionary{
        {"text", QString::fromUtf8("Grüße 😀")},
        {"again", QString::fromUtf8("Grüße 😀")},
        {"int", qint64(-9000000000LL)},
        {"real", PlistValue::real(2.5)},
        {"flag", true},
        {"data", QByteArray("\x00\x01\x02", 3)},
        {"list", PlistArray{1, "two", PlistArray{PlistDictionary{{"deep", "yes"}}}}},
        {"empty", PlistDictionary{}},
    };
}

// Goes through serialised bytes, not just the property list in memory, so the file format is
// covered too.
ArchiveObject roundTrip(const ArchiveObject &root, bool *ok)
{
    return KeyedUnarchiver::unarchiveObjectWithData(KeyedArchiver::archivedDataWithRootObject(root), ok);
}

// The script goes on the command line and the input to standard input. A failed Python assert ends
// the script with a non-zero exit code, which reaches the caller if code is given.
QByteArray runPython(const QString &script, const QByteArray &input = QByteArray(), int *code = nullptr)
{
    QByteArray output;
    const int exit = TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script}, &output, input);
    if (code)
        *code = exit;
    return output;
}
// The root defaults to 1 because entry 0 is "$null". Nothing is checked here, so broken object
// lists pass through as given.
PlistValue archiveOf(const PlistArray &objects, quint64 root = 1)
{
    return PlistDictionary{{"$archiver", "NSKeyedArchiver"},
                           {"$version", 100000},
                           {"$top", PlistDictionary{{"root", PlistValue::uid(root)}}},
                           {"$objects", objects}};
}

// "$classes" runs from the class itself up to its base.
PlistValue arrayClassEntry()
{
    return PlistDictionary{{"$classname", "NSArray"}, {"$classes", PlistArray{"NSArray", "NSObject"}}};
}

// Both arguments speak in positions within "$objects": refs holds the elements' references, and
// classUid says where the class entry stands.
PlistValue arrayOf(const PlistArray &refs, quint64 classUid)
{
    return PlistDictionary{{"NS.objects", refs}, {"$class", PlistValue::uid(classUid)}};
}

// Levels of arrays each holding the level below twice, over one string: a
// small archive that stands for 2^levels strings once its sharing is lost.
PlistValue doublingArchive(int levels)
{
    // Entry 1 is the class and entry 2 the leaf. Two levels add entry 3 = [2, 2] and entry 4 = [3,
    // 3], which stands for 4 leaves.
    PlistArray objects{"$null", arrayClassEntry(), "leaf"};
    for (int i = 0; i < levels; ++i) {
        // Taken before the append, so it names the level below and not the new array, which would
        // be a cycle.
        const PlistValue below = PlistValue::uid(quint64(objects.size() - 1));
        objects.append(arrayOf({below, below}, 1));
    }
    // The last entry is the top level; with no levels it is the leaf itself.
    return archiveOf(objects, quint64(objects.size() - 1));
}

// The same doubling as a plain value. Forty levels are workable only because copies of a value
// share their contents.
PlistValue doublingPlist(int levels)
{
    PlistValue value = "leaf";
    for (int i = 0; i < levels; ++i)
        value = PlistArray{value, value};
    return value;
}
} // namespace

TEST(KeyedArchive, PlainValuesAndCodedObjectsRoundTrip)
{
    bool ok = false;
    EXPECT_EQ(roundTrip(ArchiveObject(plainSample()), &ok).toPlist(), plainSample());
    EXPECT_TRUE(ok);

    // The inner shape sits in an array, in a shape, in a dictionary, so coded objects and plain
    // containers have to nest both ways.
    auto inner = std::make_shared<TestShape>();
    inner->name = "inner";
    auto shape = std::make_shared<TestShape>();
    shape->name = "outer";
    shape->sides = 6;
    shape->ratio = 0.1;
    shape->weight = 1.5f;
    shape->filled = true;
    shape->raw = QByteArray("\xff\x00", 2);
    // The null in the middle must keep its place, or the string after it would move to index 1.
    shape->child = ArchiveObject(ArchiveObject::Array{ArchiveObject(inner), ArchiveObject(), ArchiveObject("x")});
    const ArchiveObject back = roundTrip(ArchiveObject(ArchiveObject::Dictionary{{"shape", ArchiveObject(shape)}}), &ok);
    ASSERT_TRUE(ok);
    auto decoded = back.dictionary().value("shape").as<TestShape>();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, "outer");
    EXPECT_EQ(decoded->sides, 6);
    // Compared exactly although 0.1 has no exact binary form: the stored double must keep all its
    // bits.
    EXPECT_EQ(decoded->ratio, 0.1);
    EXPECT_EQ(decoded->weight, 1.5f);
    EXPECT_TRUE(decoded->filled);
    EXPECT_EQ(decoded->raw, QByteArray("\xff\x00", 2));
    const ArchiveObject::Array &children = decoded->child.array();
    ASSERT_EQ(children.size(), 3);
    ASSERT_TRUE(children[0].as<TestShape>());
    EXPECT_EQ(children[0].as<TestShape>()->name, "inner");
    EXPECT_TRUE(children[1].isNull());
    EXPECT_EQ(children[2].value(), PlistValue("x"));
    EXPECT_TRUE(back.toPlist().isNull()) << "a coded object has no plain form";

    // A null root is a successful decode of nothing.
    EXPECT_TRUE(roundTrip(ArchiveObject(), &ok).isNull());
    EXPECT_TRUE(ok);
}

TEST(KeyedArchive, PlistlibSeesTheKeyedArchiverLayout)
{
    // The script follows the references itself, so a mistake that archiver and unarchiver share,
    // which a round trip would miss, can still show up here.
    const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(plainSample()));
    // Resolves the archive by hand, checking the layout on the way.
    const QString script = QStringLiteral(R"(
import plistlib, sys
a = plistlib.loads(sys.stdin.buffer.read())
assert a["$archiver"] == "NSKeyedArchiver" and a["$version"] == 100000, a
objs = a["$objects"]
assert objs[0] == "$null"
strings = [o for o in objs if isinstance(o, str)]
assert len(strings) == len(set(strings)), "equal strings share one entry"
def resolve(uid):
    o = objs[uid.data]
    if not isinstance(o, dict):
        return o
    cls = objs[o["$class"].data]
    assert cls["$classes"][-1] == "NSObject"
    name = cls["$classname"]
    if name == "NSArray":
        return [resolve(u) for u in o["NS.objects"]]
    assert name == "NSDictionary", name
    return {resolve(k): resolve(v) for k, v in zip(o["NS.keys"], o["NS.objects"])}
expected = {"text": "Grüße 😀", "again": "Grüße 😀", "int": -9000000000, "real": 2.5, "flag": True,
            "data": b"\x00\x01\x02", "list": [1, "two", [{"deep": "yes"}]], "empty": {}}
got = resolve(a["$top"]["root"])
assert got == expected, got
print("ok")
)");
    int code = -1;
    const QByteArray output = runPython(script, archive, &code);
    // A failed assert in the script shows both as a non-zero code and as a missing "ok".
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output.trimmed(), "ok");
}

TEST(KeyedArchive, DecodesAnArchiveWrittenByHand)
{
    // Mutable classes, a subclass known only through "$classes", inline and
    // boxed strings and data (under either key), in both property-list formats.
    const QString script = QStringLiteral(R"(
import plistlib, sys
xml = sys.argv[1] == "xml"
# plistlib writes uids in binary only; XML archives spell them as CF$UID dictionaries.
U = (lambda n: {"CF$UID": n}) if xml else plistlib.UID
objs = ["$null",
    {"NS.keys": [U(2), U(3), U(4), U(13)], "NS.objects": [U(5), U(6), U(8), U(14)], "$class": U(10)},
    "title", "bytes", "items",
    {"NS.string": "Hello", "$class": U(11)},
    {"NS.bytes": b"\x01\x02", "$class": U(12)},
    7,
    {"NS.objects": [U(7), U(2), U(0)], "$class": U(9)},
    {"$classname": "FancyList", "$classes": ["FancyList", "NSMutableArray", "NSArray", "NSObject"]},
    {"$classname": "NSMutableDictionary", "$classes": ["NSMutableDictionary", "NSDictionary", "NSObject"]},
    {"$classname": "NSMutableString", "$classes": ["NSMutableString", "NSString", "NSObject"]},
    {"$classname": "NSMutableData", "$classes": ["NSMutableData", "NSData", "NSObject"]},
    "platform bytes",
    {"NS.data": b"\x03\x04", "$class": U(15)},
    {"$classname": "NSData", "$classes": ["NSData", "NSObject"]},
]
archive = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": U(1)}, "$objects": objs}
fmt = plistlib.FMT_XML if xml else plistlib.FMT_BINARY
sys.stdout.buffer.write(plistlib.dumps(archive, fmt=fmt))
)");
    for (const char *format : {"xml", "binary"}) {
        SCOPED_TRACE(format);
        QByteArray data;
        // With -c, the argument after the script arrives as sys.argv[1] and selects the format.
        ASSERT_EQ(TestSupport::runProgram("python3", {"-c", script, format}, &data), 0);
        bool ok = false;
        const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithData(data, &ok);
        ASSERT_TRUE(ok);
        // The value is a boxed mutable string, yet it must come out as a plain one, equal to an
        // inline string.
        EXPECT_EQ(root.dictionary().value("title").value(), PlistValue("Hello"));
        EXPECT_EQ(root.dictionary().value("bytes").value(), PlistValue(QByteArray("\x01\x02", 2)));
        EXPECT_EQ(root.dictionary().value("platform bytes").value(), PlistValue(QByteArray("\x03\x04", 2)));
        const ArchiveObject::Array items = root.dictionary().value("items").array();
        // The list's class is FancyList, which no registration here names; it decodes as an array
        // because "$classes" also lists NSArray.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0].value(), PlistValue(7));
        // Entry 2 serves both as a dictionary key and as this element, so one entry must be usable
        // from several places.
        EXPECT_EQ(items[1].value(), PlistValue("title"));
        EXPECT_TRUE(items[2].isNull());
    }
}

TEST(KeyedArchive, ForeignObjectsInsideAreLeftOut)
{
    LogCapture log;
    bool ok = false;
    // The unregistered object is an element here, so it becomes null and the decode still
    // succeeds. As the root it fails the whole decode, as the next test shows.
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithPlist(
        KeyedArchiver::archivedPlistWithRootObject(ArchiveObject(ArchiveObject::Array{
            ArchiveObject(PlistValue(7)), ArchiveObject(std::make_shared<StrangeShape>())})),
        &ok);
    ASSERT_TRUE(ok);
    // The gap stays in the array, so the indexes of the other elements do not shift.
    ASSERT_EQ(root.array().size(), 2);
    EXPECT_EQ(root.array()[0].value(), PlistValue(7));
    EXPECT_TRUE(root.array()[1].isNull());
    EXPECT_TRUE(log.contains("StrangeShape"));
    EXPECT_TRUE(log.contains("the object is left out"));
}

TEST(KeyedArchive, HostileArchivesAreRefused)
{
    const PlistValue arrayClass = arrayClassEntry();
    // Arrays each holding the next, deeper than the limit allows.
    PlistArray deep{"$null", arrayClass};
    // The list's size before the append is the new entry's own position, so size + 1 points at the
    // next one: entry 2 refers to 3, and the last array, 301, to "end" at 302. The references all
    // resolve, which leaves depth as the reason to refuse.
    for (int i = 0; i < 300; ++i)
        deep.append(arrayOf({PlistValue::uid(quint64(deep.size() + 1))}, 1));
    deep.append("end");

    // In the hand-built arrays the last argument is the position of the class entry: 2 after one
    // array, 3 after two. Keep it in step when adding entries, or a case fails for another reason
    // than its name says.
    const struct {
        const char *name;
        PlistValue archive;
    } cases[] = {
        {"unregistered class", KeyedArchiver::archivedPlistWithRootObject(ArchiveObject(std::make_shared<StrangeShape>()))},
        {"cycle", archiveOf({"$null", arrayOf({PlistValue::uid(1)}, 2), arrayClass})},
        {"cycle through two objects",
         archiveOf({"$null", arrayOf({PlistValue::uid(2)}, 3), arrayOf({PlistValue::uid(1)}, 3), arrayClass})},
        {"too deep", archiveOf(deep, 2)},
        {"reference out of range", archiveOf({"$null", arrayOf({PlistValue::uid(99)}, 2), arrayClass})},
        {"class entry used as an object", archiveOf({"$null", arrayOf({PlistValue::uid(2)}, 2), arrayClass})},
        {"non-reference element", archiveOf({"$null", arrayOf({5}, 2), arrayClass})},
        {"missing class", archiveOf({"$null", PlistDictionary{{"NS.objects", PlistArray{}}}})},
        {"not a keyed archive", PlistDictionary{{"$archiver", "Other"}, {"$objects", PlistArray{"$null"}}}},
    };
    LogCapture log;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true so that the refusal has to clear it.
        bool ok = true;
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithPlist(c.archive, &ok).isNull());
        EXPECT_FALSE(ok);
    }
    // The log spans the whole table, so this shows that each reason came up somewhere, not which
    // case gave it.
    for (const char *reason : {"is not allowed", "cycle", "too deeply", "out of range"})
        EXPECT_TRUE(log.contains(reason)) << reason;

    bool ok = true;
    // The length is explicit: 2 bytes, the 11 letters and 3 more bytes make 16. Such data must be
    // told apart from mere garbage in the log.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16), &ok).isNull());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("non-keyed"));

    // Encoding a chain of coded objects deeper than the limit fails cleanly too.
    auto chain = std::make_shared<TestShape>();
    // Each new shape wraps the previous one, so chain ends as the outermost of 301. Failure to
    // encode shows as empty data.
    for (int i = 0; i < 300; ++i) {
        auto next = std::make_shared<TestShape>();
        next->child = ArchiveObject(chain);
        chain = next;
    }
    EXPECT_TRUE(KeyedArchiver::archivedDataWithRootObject(ArchiveObject(chain)).isEmpty());
}

// Objects an archive shares stay shared when it is decoded, written again and
// turned into property lists, so a small archive cannot grow exponentially.
TEST(KeyedArchive, SharedObjectsStayShared)
{
    bool ok = false;
    // Forty levels take 43 entries but stand for 2^40 strings, about a million million. Decoding
    // each reference anew would never finish, so an entry's decoded object has to be reused.
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithPlist(doublingArchive(40), &ok);
    ASSERT_TRUE(ok);
    const QByteArray again = KeyedArchiver::archivedDataWithRootObject(root);
    EXPECT_FALSE(again.isEmpty());
    // The small size proves that the archiver writes a shared object once and refers to it
    // afterwards.
    EXPECT_LT(again.size(), 4096);
    KeyedUnarchiver::unarchiveObjectWithData(again, &ok);
    EXPECT_TRUE(ok);
    {
        // As a property list it would stand for more values than one may hold.
        LogCapture log;
        // The conversion gives null instead of starting on an expansion it could not complete.
        EXPECT_TRUE(root.toPlist().isNull());
    }
    // Three levels make just 8 leaves, so here the conversion goes through and can be compared
    // with the same value built directly.
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithPlist(doublingArchive(3)).toPlist(), doublingPlist(3));

    // The same from a shared property list, which also equals itself at once.
    const PlistValue shared = doublingPlist(40);
    // Comparing leaf by leaf would take 2^40 steps, so equality must stop early where both sides
    // share their contents.
    EXPECT_TRUE(shared == PlistValue(shared));
    // Here sharing must be found in plain arrays, without an earlier archive's entries to go by.
    const QByteArray fromPlist = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(shared));
    EXPECT_FALSE(fromPlist.isEmpty());
    EXPECT_LT(fromPlist.size(), 4096);
}
