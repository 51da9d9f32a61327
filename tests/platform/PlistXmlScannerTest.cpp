/*
 * Checks that the property list scanner and the full XML parser give the same value for the same
 * bytes. A shared helper runs the scanner first and compares only when it accepts, so declining
 * counts as a valid answer there. It is fed a document from the project's own XML writer,
 * hand-written forms at the limits of the format, and randomly damaged copies of the written
 * document. The undamaged document must also be accepted, and must equal the value it was written
 * from.
 */
#include "PlistSerialization.h"
#include "PlistXmlReader.h"
#include "PlistXmlScanner.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {
// The scanner may decline anything, but what it reads must be what the XML
// parser reads, and the parser must accept it too.
void expectSameAsParser(const QByteArray &data)
{
    PlistValue quick;
    // A declined document ends the check without a failure, so a test that needs the scanner to
    // accept has to assert that itself, as the test of written documents does.
    if (!PlistXmlScanner::read(data, quick))
        return;
    bool ok = false;
    const PlistValue parsed = PlistXmlReader::readWithParser(data, &ok);
    EXPECT_TRUE(ok) << data.constData();
    EXPECT_TRUE(quick == parsed) << data.constData() << "\nquick: " << quick.debugString().toStdString()
                                 << "\nparser: " << parsed.debugString().toStdString();
}

PlistValue scannerSample()
{
    // Values that are hard to carry through XML: markup characters that need escaping; a carriage
    // return, which a parser turns into a line feed if it is written raw; the lowest qint64, whose
    // magnitude is no positive qint64; the smallest double above zero; and 200 bytes of data,
    // which make 67 base64 groups or 268 characters.
    return PlistDictionary{
        {"text", QString::fromUtf8("a<b>&c\"' – 日本 😀\r\n")},
        {"numbers", PlistArray{0, -7, std::numeric_limits<qint64>::min(), PlistValue::real(-0.0),
                               PlistValue::real(5e-324), PlistValue::real(1e300), PlistValue::real(0.1)}},
        {"flags", PlistArray{true, false}},
        {"data", QByteArray(200, '\x5a')},
        {"date", QDateTime(QDate(2023, 5, 17), QTime(13, 45, 30), Qt::UTC)},
        {"uid", PlistValue::uid(12)},
        {"empty", PlistDictionary{}},
    };
}
} // namespace

TEST(PlistXmlScanner, ReadsWhatWeWriteAsTheParserDoes)
{
    const QByteArray xml = PlistSerialization::dataFromPropertyList(scannerSample(), PlistSerialization::Format::Xml);
    PlistValue quick;
    ASSERT_TRUE(PlistXmlScanner::read(xml, quick));
    EXPECT_EQ(quick, scannerSample());
    expectSameAsParser(xml);
}

// Hand-written forms at the edge of what the scanner takes: each is either
// declined or read as the parser reads it.
TEST(PlistXmlScanner, EdgeFormsReadAsTheParserReadsThem)
{
    // Among the byte forms, C3 28 is a lead byte without its continuation, ED A0 80 a surrogate,
    // EF BF BE the noncharacter U+FFFE and C0 AF an overlong slash. Among the numbers, the long
    // row of nines exceeds qint64, 1e400 overflows a double and 1e-400 underflows.
    const char *const cases[] = {
        "<plist><string>a&#x1F600;&#65;&lt;&amp;&#13;</string></plist>",
        "<plist><string>a\r\nb</string></plist>",
        "<plist><string>]]></string></plist>",
        "<plist><string><![CDATA[x]]></string></plist>",
        "<plist><string>a<!-- c -->b</string></plist>",
        "<plist><string>&bogus;</string></plist>",
        "<plist><string>&#0;</string></plist>",
        "<plist><string>\x01</string></plist>",
        "<plist><string>\xc3\x28</string></plist>",
        "<plist><string>\xed\xa0\x80</string></plist>",
        "<plist><string>\xef\xbf\xbe</string></plist>",
        "<plist><string>\xc0\xaf</string></plist>",
        "<plist><integer> 12 </integer></plist>",
        "<plist><integer>+12</integer></plist>",
        "<plist><integer>0x1f</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer>-</integer></plist>",
        "<plist><real>1e400</real></plist>",
        "<plist><real>1e-400</real></plist>",
        "<plist><real>.5</real></plist>",
        "<plist><real>-0</real></plist>",
        "<plist><real>NaN</real></plist>",
        "<plist><real>1.5e+3</real></plist>",
        "<plist><true> </true></plist>",
        "<plist><true>x</true></plist>",
        "<plist><data>QUJD\nRA==</data></plist>",
        "<plist><data>QUJ\x01D</data></plist>",
        "<plist><data>QU JD&#13;</data></plist>",
        "<plist><data>!!</data></plist>",
        "<plist><dict><key>CF$UID</key><integer>3</integer></dict></plist>",
        "<plist><dict><key>CF$UID</key><integer>-3</integer></dict></plist>",
        "<plist><dict><key>b</key><true/><key>a</key><false/><key>b</key><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string></dict></plist>",
        "<plist><array>text<true/></array></plist>",
        "<plist><array><true/></dict></plist>",
        "<plist><true/><true/></plist>",
        "<plist/>",
        "<plist version=\"1.0\" version=\"2\"><true/></plist>",
        "<plist version=\"1.0\"x=\"1\"><true/></plist>",
        "<plist a='&lt;'><true/></plist>",
        "<plist xmlns:p=\"u\"><p:true/></plist>",
        "<true/>",
        "<key>k</key>",
        "<plist><true/></plist>trailing",
        "<plist><true/></plist><!-- end --> \n",
        "<plist><true/></plist><?pi x?>",
        "<plist><true/></plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><true/></plist>",
        "<?xml version=\"1.0\" encoding=\"latin1\"?>\n<plist><string>\xe9</string></plist>",
        "<?xml version=\"1.1\"?><plist><true/></plist>",
        "<?xml encoding=\"UTF-8\"?><plist><true/></plist>",
        " <?xml version=\"1.0\"?><plist><true/></plist>",
        "\xef\xbb\xbf<plist><true/></plist>",
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist><true/></plist>",
        "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
        "<!DOCTYPE plist SYSTEM><plist><true/></plist>",
        "<!DOCTYPE plist><!DOCTYPE plist><plist><true/></plist>",
        "<!-- a -- b --><plist><true/></plist>",
        "<!-- a ---><plist><true/></plist>",
        "<plist><array></array ></plist>",
        "<plist><array></arrays></plist>",
    };
    for (const char *xml : cases) {
        SCOPED_TRACE(xml);
        // The length comes from the terminating zero, so a case cannot hold a zero byte itself;
        // the one about it uses a character reference.
        expectSameAsParser(QByteArray(xml));
    }
}

// Damaged copies of a written document: whatever the scanner still reads, it
// reads as the parser does.
TEST(PlistXmlScanner, DamagedDocumentsReadAsTheParserReadsThem)
{
    const QByteArray xml = PlistSerialization::dataFromPropertyList(scannerSample(), PlistSerialization::Format::Xml);
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    QRandomGenerator random(27);
    // Characters with a meaning in XML, plus bytes that spoil UTF-8: a stray continuation, a lead
    // byte and FF. Both draws below use sizeof minus one, which leaves out the string's closing
    // zero.
    const char pieces[] = "<>/&;#x!-? \r\n\t\"'[]=0aZ\x80\xc3\xff";
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = xml;
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            // Taken from the current size, since an earlier edit of the round may have changed it.
            // A round removes at most twelve bytes, so the size stays above zero.
            const qsizetype at = random.bounded(damaged.size());
            switch (random.bounded(3)) {
            case 0:
                damaged[at] = pieces[random.bounded(int(sizeof pieces - 1))];
                break;
            case 1:
                damaged.remove(at, 1 + random.bounded(4));
                break;
            default:
                damaged.insert(at, pieces[random.bounded(int(sizeof pieces - 1))]);
                break;
            }
        }
        expectSameAsParser(damaged);
        // The helper's failures do not stop the test, so this ends the loop after the first bad
        // document.
        if (HasFailure())
            break;
    }
}
