/*
 * Archives colours and gradient stops and checks the result from two sides: read back by the
 * program's own unarchiver, and read by Python's plistlib, which shares no code with the writer. A
 * hand-built archive covers input the writer is not seen to produce, with colour components left
 * out. The plistlib test needs a python3 that can be run.
 */
#include "GradientColor.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "MyColor.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
template <class T>
std::shared_ptr<const T> roundTrip(const T &object)
{
    // The object is copied into a shared pointer first, because the archive holds its root by
    // shared ownership and the caller's object may be a temporary.
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(std::make_shared<const T>(object)));
    bool ok = false;
    const ArchiveObject back = KeyedUnarchiver::unarchiveObjectWithData(data, &ok);
    EXPECT_TRUE(ok);
    return back.as<T>();
}

// The root object of an archive as Python's plistlib reads it: its class name,
// then each key with its value (another object's class name for a reference).
QString describedByPlistlib(const QByteArray &archive)
{
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/archive.plist");
    QFile file(path);
    // The byte count is compared too, since a short write would leave a truncated archive that
    // looks like a fault of the archiver.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        return QStringLiteral("cannot write");
    // Closing flushes QFile's buffer. Without it python3 could open the file before the data has
    // reached it.
    file.close();
    const QString script = QStringLiteral(R"(
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    archive = plistlib.load(f)
assert archive['$archiver'] == 'NSKeyedArchiver' and archive['$version'] == 100000
objects = archive['$objects']
def resolve(uid):
    return objects[uid.data]
root = resolve(archive['$top']['root'])
words = [resolve(root['$class'])['$classname']]
for key in sorted(k for k in root if k != '$class'):
    value = root[key]
    if isinstance(value, plistlib.UID):
        target = resolve(value)
        value = resolve(target['$class'])['$classname'] if isinstance(target, dict) else target
    words.append('%s=%s' % (key, value))
print(' '.join(words))
)");
    QByteArray output;
    // The path is passed as an argument and read as sys.argv[1], so it needs no quoting inside the
    // script. A failed assert in the script gives a non-zero status.
    const int status = TestSupport::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}, &output);
    return status == 0 ? QString::fromUtf8(output).trimmed() : QStringLiteral("python3 failed");
}
} // namespace

TEST(ColorArchive, RoundTripsThroughTheKeyedArchiver)
{
    const MyColor color = MyColor::colorWithDeviceRed(0.1f, 0.2f, 0.3f, 0.4f);
    const auto colorBack = roundTrip(color);
    ASSERT_TRUE(colorBack);
    EXPECT_EQ(*colorBack, color);

    // Whatever the colour space, an archived colour comes back as device RGB.
    const auto greyBack = roundTrip(MyColor::colorWithDeviceWhite(0.5f, 1));
    ASSERT_TRUE(greyBack);
    EXPECT_EQ(*greyBack, MyColor::grayColor());

    // The second stop has no colour, so the absence of one has to survive the archive as well as a
    // colour does.
    for (const GradientColor &stop :
         {GradientColor::initWithColor(color, 0.75f), GradientColor::initWithColor(std::nullopt, 0.5f)}) {
        const auto stopBack = roundTrip(stop);
        ASSERT_TRUE(stopBack);
        EXPECT_EQ(*stopBack, stop);
    }
}

TEST(ColorArchive, MissingAlphaMeansOpaque)
{
    // References are indexes into $objects: 0 is the $null entry, 1 the object made from the given
    // fields, and 2 its class. Reordering that array would break both uid values.
    const auto archiveOf = [](const PlistDictionary &fields) {
        PlistDictionary object = fields;
        object.insert("$class", PlistValue::uid(2));
        return PlistDictionary{
            {"$archiver", "NSKeyedArchiver"},
            {"$version", 100000},
            {"$top", PlistDictionary{{"root", PlistValue::uid(1)}}},
            {"$objects", PlistArray{"$null", object,
                                    PlistDictionary{{"$classname", "MyColor"},
                                                    {"$classes", PlistArray{"MyColor", "NSObject"}}}}},
        };
    };
    const auto opaque = KeyedUnarchiver::unarchiveObjectWithPlist(
                            archiveOf({{"RC", 1.0}, {"GC", 0.5}, {"BC", 0.0}}))
                            .as<MyColor>();
    ASSERT_TRUE(opaque);
    EXPECT_EQ(*opaque, MyColor::colorWithDeviceRed(1, 0.5f, 0, 1));
    // With just AC given, the red, green and blue that are left out must come out as they are in
    // the clear colour.
    const auto clear = KeyedUnarchiver::unarchiveObjectWithPlist(archiveOf({{"AC", 0.0}})).as<MyColor>();
    ASSERT_TRUE(clear);
    EXPECT_EQ(*clear, MyColor::clearColor());
}

TEST(ColorArchive, PlistlibReadsAWellFormedArchive)
{
    // These components are exact in binary, so Python prints them short. A value such as 0.1f
    // would print as 0.10000000149011612. The script sorts the keys, hence AC before RC.
    const MyColor color = MyColor::colorWithDeviceRed(0.25f, 0.5f, 0.75f, 1);
    EXPECT_EQ(describedByPlistlib(KeyedArchiver::archivedDataWithRootObject(
                  ArchiveObject(std::make_shared<const MyColor>(color)))),
              "MyColor AC=1.0 BC=0.75 GC=0.5 RC=0.25");
    EXPECT_EQ(describedByPlistlib(KeyedArchiver::archivedDataWithRootObject(
                  ArchiveObject(std::make_shared<const GradientColor>(GradientColor::initWithColor(color, 0.5f))))),
              "GradientColor color=MyColor position=0.5");
}
