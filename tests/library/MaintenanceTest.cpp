/*
 * Builds small template and clip-art packages on disk, runs one batch tool of DocElement over them
 * and reads the packages back to see what changed and what stayed the same byte for byte. A test
 * that runs a batch tool first writes its packages into the fixture's private resources, then
 * calls installedContent() to put the shared libraries over them, and finally calls the tool on
 * the empty document it gets. What a tool must not touch is snapshotted before the run and
 * compared after it. The PDF helpers cover the packet blanking, where even the file's length must
 * not change.
 */
#include "BaseFrame.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "ImageCodec.h"
#include "LayerItem.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "LibraryMaintenance.h"
#include "MyBezierPath.h"
#include "OneTemplate.h"
#include "PlistSerialization.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// Named to programResources() when the fixture sets up its resources. The tests look up their
// products, such as CDCover and DVDInsert, by ID in what is loaded from there.
const QStringList kCatalogueFiles = {QStringLiteral("DesignElements.xml"), QStringLiteral("LabelElements.xml"),
                                     QStringLiteral("PageFormats.xml")};
// Text types for textFrame(). The trimming test shows the difference: text of type 8 is cut to its
// frame, text of type 1 keeps its full length even when it overflows.
constexpr qint64 kMainTitle = 1;
constexpr qint64 kListText = 8;
// Too long for the 120 × 30 frames it is put in. No word occurs twice, so a prefix check can tell
// a cut at the end from words lost elsewhere.
const QString kLongText = QStringLiteral(
    "One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen");

// The bytes of every file below the folder, by relative path: what a tool
// must leave alone.
QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    // A map compares names and bytes together, so one equality check notices an entry added,
    // removed or rewritten.
    QMap<QString, QByteArray> files;
    QDir root(folder);
    // Lists one level only, the files directly in the folder, hidden ones included. A folder that
    // does not exist gives an empty map.
    const QStringList names = root.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        files.insert(name, ImageCodec::readFileData(root.filePath(name)));
    return files;
}

// Gives the bytes a template package holds as its "doc" entry; loadDocElementFromData() turns such
// bytes back into a document.
QByteArray binaryPlist(const DocElement &content)
{
    return PlistSerialization::dataFromPropertyList(content.getDocumentProperties(), PlistSerialization::Format::Binary);
}

// The layer is given by its ID, as getID() returns it, and not by its index. IDs belong to the
// item the frame is going into, so take the ID from that same item.
BaseFrame::Ptr textFrame(const QRectF &rect, qint64 textType, const QString &text, double layer)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
    frame->setLayerID(layer);
    frame->setTextType(textType);
    frame->setTextString(text);
    return frame;
}

// A one-page PDF whose metadata stream, the second object, holds an XMP
// packet; everything after it is found through the cross-reference table.
QByteArray pdfWithPacket(bool withPacket)
{
    // The begin and end markers are what parseImageData() has to find. The three bytes in the
    // begin attribute are the UTF-8 byte order mark, so the packet is not plain ASCII.
    const QByteArray packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>\n"
                              "<?xpacket end=\"w\"?>";
    // Without the packet the stream still holds XMP, only not wrapped in markers. That makes it a
    // PDF with metadata in which there is nothing to blank.
    const QByteArray metadata = withPacket ? packet : QByteArray("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
    // A red rectangle from (20, 20) to (80, 60) with a blue square from (50, 50) to (80, 80) over
    // its corner, so that comparing two renderings compares more than an empty page.
    const QByteArray drawing = "1 0 0 rg 20 20 60 40 re f 0 0 1 rg 50 50 30 30 re f";
    // Objects are numbered by their place in the list, from 1, and the references rely on it: the
    // catalogue is 1, the metadata 2, the pages 3, the page 4 and its drawing 5. Inserting an
    // object means renumbering them. With the metadata second, a change of its length would shift
    // the three objects behind it.
    return TestSupport::pdfOfObjects(
        {"<< /Type /Catalog /Pages 3 0 R /Metadata 2 0 R >>",
         "<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(metadata.size()) + " >>\nstream\n" + metadata
             + "\nendstream",
         "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 100] /Contents 5 0 R /Resources << >> >>",
         "<< /Length " + QByteArray::number(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream"});
}

// Whether every entry of the cross-reference table points at its object.
bool offsetsHold(const QByteArray &pdf)
{
    // The last occurrence counts, because a PDF is read from its end.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    // Skips the nine letters of the keyword and one line break, then reads the number on the next
    // line as the table's position in the file.
    const qsizetype xref = pdf.mid(startxref + 10).trimmed().split('\n').first().toLongLong();
    if (!pdf.mid(xref).startsWith("xref"))
        return false;
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    for (int number = 1; number + 2 < lines.size() && lines[number + 2].endsWith("n "); ++number) {
        // The first ten digits are the byte offset from the start of the file: "0000000015 00000 n
        // " for object 1 means that "1 0 obj" must stand at byte 15.
        const qsizetype offset = lines[number + 2].left(10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(number) + " 0 obj"))
            return false;
    }
    return true;
}

// pdfinfo's whole output, errors included, and its exit code.
std::pair<int, QByteArray> pdfinfo(const QString &path)
{
    QProcess process;
    // Complaints go to standard error; merged into the output they can be found by the caller's
    // search for "Error".
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("pdfinfo"), {path});
    // Waits at most 30 seconds. The exit code means something only once the program has run, so it
    // is the caller's search for "Pages:" that shows it did.
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAll()};
}

// Gives a null image when pdftoppm fails. At 72 dots per inch a point is one pixel, so the 100 ×
// 100 page becomes a picture of that size.
QImage rendered(const QString &pdf)
{
    const QString prefix = TestSupport::makeTempDir() + QStringLiteral("/page");
    if (TestSupport::runProgram(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-singlefile"), pdf, prefix})
        != 0)
        return QImage();
    // With -singlefile no page number is added to the prefix, so the result is page.png.
    return QImage(prefix + QStringLiteral(".png"));
}

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clippings exported by an earlier run are removed too; otherwise the clip-art test could
        // find an old Star.pdf and pass without anything having been written.
        data = freshDataFolder();
        QDir(QDir::homePath() + QStringLiteral("/Clipparts")).removeRecursively();
    }
    // Runs after every test, also the packet test that installs nothing. It comes before the
    // fixture's members are destroyed, so the libraries are gone before the resources they stand
    // on.
    void TearDown() override { LibraryFactory::uninstall(); }

    QString templatePath(const QString &name) const
    {
        return resources.folder() + QStringLiteral("/Data/Templates/G.fld/") + name + QStringLiteral(".qvxtmp");
    }
    QString imagePath(const QString &name) const
    {
        return resources.folder() + QStringLiteral("/Data/Images/Clip.fld/") + name + QStringLiteral(".qvximg");
    }
    void addTemplate(const QString &name, const QMap<QString, QByteArray> &entries)
    {
        QMap<QString, QByteArray> all = entries;
        // Added last, so it replaces an info.xml the caller may have passed; a test cannot set its
        // own that way.
        all.insert(QStringLiteral("info.xml"), xmlPlist(info({QStringLiteral("Birthday")}, {}, {}, name)));
        makePackage(templatePath(name), all);
    }
    // The libraries the tools walk: the shared ones, over the resources.
    static DocElement::Ptr installedContent()
    {
        // Install after the packages are written, as the tests here do. The returned document is
        // empty: the tools are its methods, but their work is on the packages.
        LibraryFactory::install();
        return DocElement::makeDocElementEmpty();
    }

    // GoogleTest makes a new fixture object for each test, so packages written by one test are not
    // seen by the next.
    PrivateResources resources{programResources(kCatalogueFiles)};
    QString data;
};

TEST_F(Maintenance, CompressingLeavesEveryPackageThatHasACompressedEntry)
{
    const QByteArray document = templateData({{QStringLiteral("CDCover"), Qt::red}});
    addTemplate(QStringLiteral("Plain"), {{QStringLiteral("doc"), document}});
    addTemplate(QStringLiteral("Zipped"), {{QStringLiteral("docz"), Compression::gzipDeflate(document)}});
    // The two entries differ on purpose: had the tool compressed "doc" over the existing "docz",
    // the word "older" would be gone and the snapshot would no longer match.
    addTemplate(QStringLiteral("Both"), {{QStringLiteral("doc"), document},
                                         {QStringLiteral("docz"), Compression::gzipDeflate("older")}});
    const auto zipped = contentsOf(templatePath(QStringLiteral("Zipped")));
    const auto both = contentsOf(templatePath(QStringLiteral("Both")));

    installedContent()->optimizeCreateZip(1);

    const auto plain = contentsOf(templatePath(QStringLiteral("Plain")));
    // The plain entry is replaced, not kept beside the compressed one, and the compressed one
    // inflates to the very same bytes.
    EXPECT_FALSE(plain.contains(QStringLiteral("doc")));
    EXPECT_EQ(Compression::gzipInflate(plain.value(QStringLiteral("docz")), 1 << 20), document);
    EXPECT_TRUE(plain.contains(QStringLiteral("info.xml")));
    EXPECT_EQ(contentsOf(templatePath(QStringLiteral("Zipped"))), zipped);
    EXPECT_EQ(contentsOf(templatePath(QStringLiteral("Both"))), both);
}

TEST_F(Maintenance, TheDvdInsertTakesTheTrayInsertsMissingLayersAndALikeInsertIsLeftAlone)
{
    // Builds a tray insert with one text on layer 0 and one on layer 3. The argument is the number
    // of layers the DVD insert keeps; 0 means that no insert is added at all.
    const auto trayTemplate = [](qint64 insertLayers) {
        const DocElement::Ptr content = DocElement::makeDocElementEmpty();
        DesignItem *tray = content->addDesignElement(
            DesignElement::findDesignElementByID(QStringLiteral("SuperJewelBoxDVDTrayInsertOutside")).get());
        // The frames bring the layer IDs they were given and must stay on those two layers, since
        // the test tells copied layers from others by them.
        tray->setAssignLayerIDWhenAddFrame(false);
        tray->addFrame(textFrame(QRectF(30, 30, 200, 40), kMainTitle, QStringLiteral("Front"),
                                 tray->getLayerByIndex(0)->getID()));
        tray->addFrame(textFrame(QRectF(30, 90, 200, 40), kMainTitle, QStringLiteral("Top layer"),
                                 tray->getLayerByIndex(3)->getID()));
        if (insertLayers > 0) {
            DesignItem *insert = content->addDesignElement(
                DesignElement::findDesignElementByID(QStringLiteral("DVDInsert")).get());
            // Takes layers off the end until the wanted number is left. With 2, the layers at
            // index 0 and 1 remain and those at 2 and 3 are what the tool has to supply.
            while (insert->getLayersArrayCount() > insertLayers)
                insert->removeLayer(insert->getLayerByIndex(insert->getLayersArrayCount() - 1));
        }
        return binaryPlist(*content);
    };
    addTemplate(QStringLiteral("Short"), {{QStringLiteral("doc"), trayTemplate(2)}});
    addTemplate(QStringLiteral("Like"), {{QStringLiteral("doc"), trayTemplate(4)}});
    // No insert, and the catalogue lacks the insert's label product.
    addTemplate(QStringLiteral("None"), {{QStringLiteral("doc"), trayTemplate(0)}});
    const auto like = contentsOf(templatePath(QStringLiteral("Like")));
    const auto none = contentsOf(templatePath(QStringLiteral("None")));

    installedContent()->optimizeAdd_DVDInsert();

    EXPECT_EQ(contentsOf(templatePath(QStringLiteral("Like"))), like);
    EXPECT_EQ(contentsOf(templatePath(QStringLiteral("None"))), none);
    const OneTemplate::Ptr shortened = OneTemplate::initWithPath(templatePath(QStringLiteral("Short")));
    const DocElement::Ptr loaded = DocElement::loadDocElementFromData(shortened->getDocData());
    ASSERT_TRUE(loaded);
    const DesignItem *tray = loaded->getDesignItemBySID(QStringLiteral("SuperJewelBoxDVDTrayInsertOutside"));
    const DesignItem *insert = loaded->getDesignItemBySID(QStringLiteral("DVDInsert"));
    ASSERT_TRUE(tray && insert);
    ASSERT_EQ(insert->getLayersArrayCount(), 4);
    EXPECT_EQ(insert->getLayerByIndex(3)->getName(), tray->getLayerByIndex(3)->getName());
    // Only the layers it lacked are copied: the top layer's frame, not the
    // front's.
    QStringList texts;
    // Written as text and layer index, such as "Top layer@3", because an ID is only meaningful
    // within its own item. Had layer 0 been copied as well, "Front@0" would be in the list.
    for (const BaseFrame::Ptr &frame : insert->getFramesArray())
        texts.append(QStringLiteral("%1@%2").arg(frame->getTextString().value_or(QString()))
                         .arg(insert->getLayerIndexByID(frame->getLayerID())));
    EXPECT_EQ(texts, QStringList{QStringLiteral("Top layer@3")});
    // The changed document was stored compressed, and the plain entry must not stay behind with
    // the old content.
    EXPECT_FALSE(QFileInfo::exists(templatePath(QStringLiteral("Short")) + QStringLiteral("/doc")));
}

TEST_F(Maintenance, LongTextsAreCutToTheirFramesAndEveryFrameBecomesATemplateFrame)
{
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    DesignItem *cover =
        content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
    const double layer = cover->getLayerByIndex(0)->getID();
    // Same size, same text and same layer in both frames: only the text type differs, so only it
    // can explain why one is cut and the other is not.
    cover->addFrame(textFrame(QRectF(20, 20, 120, 30), kListText, kLongText, layer));
    cover->addFrame(textFrame(QRectF(20, 100, 120, 30), kMainTitle, kLongText, layer));
    addTemplate(QStringLiteral("Texts"), {{QStringLiteral("doc"), binaryPlist(*content)}});

    installedContent()->optimizeTmplTextFrames();

    const OneTemplate::Ptr package = OneTemplate::initWithPath(templatePath(QStringLiteral("Texts")));
    // An empty path means that the package has no plain entry any more; getDocData() still gives
    // the document.
    EXPECT_TRUE(package->docPath().isEmpty());
    const DocElement::Ptr loaded = DocElement::loadDocElementFromData(package->getDocData());
    ASSERT_TRUE(loaded);
    const QList<BaseFrame::Ptr> frames = loaded->getDesignItemByIndex(0)->getFramesArray();
    ASSERT_EQ(frames.size(), 2);
    const QString cut = frames.at(0)->getTextString().value_or(QString());
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_LT(cut.size(), kLongText.size());
    EXPECT_TRUE(kLongText.startsWith(cut));
    EXPECT_EQ(frames.at(1)->getTextString(), kLongText) << "a title is not a long text";
    for (const BaseFrame::Ptr &frame : frames)
        EXPECT_TRUE(frame->isTemplate1());
    // What is left fits: the tool finds nothing more to cut.
    EXPECT_EQ(LibraryMaintenance::trimTextFrames(*loaded), 0);
}

TEST_F(Maintenance, MainPreviewsAreWrittenIntoThePackagesThatHaveNone)
{
    addTemplate(QStringLiteral("Bare"), {{QStringLiteral("doc"), templateData({{QStringLiteral("CDCover"), Qt::blue}})}});
    // Grey and 10 × 10, unlike anything drawn from the red cover, so a preview made anew would not
    // equal these bytes.
    const QByteArray own = jp2Bytes({10, 10}, Qt::gray);
    addTemplate(QStringLiteral("Shown"), {{QStringLiteral("doc"), templateData({{QStringLiteral("CDCover"), Qt::red}})},
                                          {QStringLiteral("preview"), own}});

    installedContent()->optimizeCreatePreview(1);

    const QImage preview =
        opjDecoded(ImageCodec::readFileData(templatePath(QStringLiteral("Bare")) + QStringLiteral("/preview")));
    ASSERT_FALSE(preview.isNull());
    // The centre is taken from the preview's own size, so the check does not depend on how large
    // the tool makes it.
    EXPECT_TRUE(near(colourAt(preview, QPoint(preview.width() / 2, preview.height() / 2)), Qt::blue));
    EXPECT_EQ(ImageCodec::readFileData(templatePath(QStringLiteral("Shown")) + QStringLiteral("/preview")), own);
}

TEST_F(Maintenance, TheXmpPacketIsBlankedOutByteForByteAndOtherDataIsLeftAlone)
{
    // The last field is the expected return value: whether a packet was found and blanked.
    struct Case {
        const char *name;
        QByteArray data;
        bool parsed;
    };
    const LogCapture log;
    const QByteArray png = pngBytes({4, 4}, Qt::red);
    const Case cases[] = {
        {"PDF without a packet", pdfWithPacket(false), false},
        {"PNG", png, false},
        {"empty", QByteArray(), false},
        {"a begin without an end", QByteArray("%PDF-1.4 <?xpacket begin=\"\"?> no end"), false},
    };
    for (const Case &c : cases) {
        // parseImageData() works on its argument in place, so each case gets a copy and the
        // untouched bytes stay available for comparison.
        QByteArray data = c.data;
        EXPECT_EQ(DocElement::parseImageData(data), c.parsed) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }

    const QByteArray original = pdfWithPacket(true);
    QByteArray parsed = original;
    ASSERT_TRUE(DocElement::parseImageData(parsed));
    // Blanking must keep the length. If the packet were cut out, each object after it would move
    // and the offsets in the cross-reference table would be wrong.
    EXPECT_EQ(parsed.size(), original.size());
    EXPECT_TRUE(log.contains(QStringLiteral("NEW LENGTH=%1").arg(original.size())));
    EXPECT_FALSE(parsed.contains("xpacket"));
    EXPECT_TRUE(offsetsHold(parsed));
    const QString folder = TestSupport::makeTempDir();
    writeFile(folder + QStringLiteral("/before.pdf"), original);
    writeFile(folder + QStringLiteral("/after.pdf"), parsed);
    const auto [code, output] = pdfinfo(folder + QStringLiteral("/after.pdf"));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(output.contains("Pages:")) << output.constData();
    EXPECT_FALSE(output.contains("Error")) << output.constData();
    const QImage before = rendered(folder + QStringLiteral("/before.pdf"));
    const QImage after = rendered(folder + QStringLiteral("/after.pdf"));
    ASSERT_FALSE(before.isNull());
    // Metadata is not drawn, so not one pixel may differ.
    EXPECT_EQ(TestSupport::largestDifference(before, after), 0);
}

TEST_F(Maintenance, ClipArtGoesOutToTheHomeFolderAndComesBackWithoutItsPacket)
{
    const LogCapture log;
    const QByteArray pdf = pdfWithPacket(true);
    makePackage(imagePath(QStringLiteral("Star")), {{QStringLiteral("doc"), pdf}});
    const DocElement::Ptr content = installedContent();

    content->optimizeExtractClipparts();
    // The path below Clipparts repeats the package's path in the resources, with the package's
    // extension replaced by that of the picture inside.
    const QString file = QDir::homePath() + QStringLiteral("/Clipparts/Data/Images/Clip.fld/Star.pdf");
    EXPECT_EQ(ImageCodec::readFileData(file), pdf);

    // Takes back the file just written by the extraction, so the order of the two calls matters.
    // The packet goes on the way in; the exported file still had it.
    content->optimizeInsertClipparts();
    const OneTemplate::Ptr package = OneTemplate::initWithPath(imagePath(QStringLiteral("Star")));
    EXPECT_TRUE(package->docPath().isEmpty());
    QByteArray expected = pdf;
    // The expected bytes come from the same function the tool is measured by. This test shows that
    // the blanking is applied; the packet test shows that it is right.
    DocElement::parseImageData(expected);
    EXPECT_EQ(package->getDocData(), expected);
}

} // namespace
