#include "PlistLimitCheck.h"
#include "PlistSerialization.h"
#include "PlistXmlReader.h"

#include <gtest/gtest.h>

namespace {
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";

QByteArray plist(const QByteArray &value)
{
    return kHead + value + "</plist>\n";
}

// The data given in pieces of step bytes, as an inflater hands it over:
// the length taken when it was refused, or -1.
qint64 refusedAt(const QByteArray &data, qint64 step)
{
    PlistLimitCheck check;
    for (qint64 size = std::min<qint64>(step, data.size());; size = std::min<qint64>(size + step, data.size())) {
        if (!check.take(data.constData(), size))
            return size;
        if (size == data.size())
            return -1;
    }
}
} // namespace

// Markup that holds angle brackets or tag-like text counts nothing, however
// the data is cut; what passes a limit is refused as soon as it arrives,
// and the reader refuses it too without building it.
TEST(PlistLimitCheck, CountsWhatTheReadersCountWhereverTheDataIsCut)
{
    const qint64 entries = PlistSerialization::maximumEntries;
    QByteArray tooLong = "<array>";
    // Past the limit, and on for a while after it.
    for (qint64 i = 0; i <= entries + 1000; ++i)
        tooLong += "<true/>";
    const QByteArray tooDeep = QByteArray("<array>").repeated(PlistSerialization::maximumDepth + 1);
    const QByteArray quiet = "<dict><!-- <array><true/> --><key a='>'>k</key><string><![CDATA[<x>]]></string>"
                             "<?pi <y/> ?><key>n</key><array/></dict>";
    const QByteArray deepEnough = QByteArray("<array>").repeated(PlistSerialization::maximumDepth)
                                  + QByteArray("</array>").repeated(PlistSerialization::maximumDepth);
    struct Case {
        const char *name;
        QByteArray data;
        bool refused;
    } cases[] = {
        {"an array of one entry too many", plist(tooLong + "</array>"), true},
        {"nesting one level too deep", plist(tooDeep), true},
        {"an element inside a scalar", plist("<string><string/></string>"), true},
        {"comments, sections, instructions and attributes", plist(quiet), false},
        {"nesting as deep as read", plist(deepEnough), false},
        {"binary data", QByteArray("bplist00") + tooDeep, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!PlistLimitCheck::withinLimits(c.data), c.refused);
        for (const qint64 step : {1, 7, 4096}) {
            const qint64 at = refusedAt(c.data, step);
            EXPECT_EQ(at >= 0, c.refused) << step;
            if (c.refused && c.data.size() > 100000) {
                EXPECT_LT(at, c.data.size() - 2000) << "refused as it arrives, step " << step;
            }
        }
    }
    // The parser behind the quick scanner is never reached with data past a
    // limit (a processing instruction sends the data to the parser).
    bool ok = true;
    EXPECT_TRUE(PlistXmlReader::read(plist("<?pi?>" + tooLong + "</array>"), &ok).isNull());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(PlistXmlReader::read(plist(quiet), &ok).isDictionary());
    EXPECT_TRUE(ok);
}
