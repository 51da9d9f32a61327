/*
 * Builds the inputs the library tests feed to the program and reads its results back. Small
 * pictures, property lists, template and shape documents are made in memory with the program's own
 * classes, and writeFile and makePackage put such bytes on disk. plistlibJson and opjDecoded go
 * the other way and read files through outside tools, so a mistake shared by the program's writer
 * and reader still shows. PrivateResources and freshDataFolder set up the folders, and belong
 * before the code that reads them.
 */
#include "LibraryFixture.h"

#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "ImageCodec.h"
#include "LibraryFiles.h"
#include "MyBezierPath.h"
#include "PlistSerialization.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace LibraryFixture {

QImage picture(const QSize &size, const QColor &color)
{
    // A new QImage holds uninitialised memory, so the fill must cover it before anything is
    // encoded. The format keeps the alpha of the colour.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ImageCodec::setResolution(image, 72);
    return image;
}

QByteArray jp2Bytes(const QSize &size, const QColor &color)
{
    return ImageCodec::encode(picture(size, color), ImageCodec::Format::Jpeg2000, 72, 0.9);
}

QByteArray pngBytes(const QSize &size, const QColor &color)
{
    return ImageCodec::encode(picture(size, color), ImageCodec::Format::Png, 72);
}

QByteArray xmlPlist(const PlistDictionary &dict)
{
    return PlistSerialization::dataFromPropertyList(dict, PlistSerialization::Format::Xml);
}

// The title is left out only when null, so an empty but non-null title still writes a Titles
// entry; an empty type is left out.
PlistDictionary info(const QStringList &categories, const QStringList &subCategories, const QStringList &de,
                     const QString &title, const QString &type)
{
    const auto array = [](const QStringList &list) {
        PlistArray result;
        for (const QString &text : list)
            result.append(text);
        return result;
    };
    PlistDictionary dict;
    if (!categories.isEmpty())
        dict.insert(QStringLiteral("Categories"), array(categories));
    if (!subCategories.isEmpty())
        dict.insert(QStringLiteral("SubCategories"), array(subCategories));
    if (!de.isEmpty())
        dict.insert(QStringLiteral("DE"), array(de));
    if (!title.isNull())
        dict.insert(QStringLiteral("Titles"), PlistDictionary{{QStringLiteral("English"), title}});
    if (!type.isEmpty())
        dict.insert(QStringLiteral("Type"), type);
    return dict;
}

namespace {
// Layer IDs come from the design item, so the caller must have the item before it can build a
// frame for one of its layers.
BaseFrame::Ptr filledFrame(const QRectF &rect, const QColor &color, double layerId)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    frame->setFillColor1(MyColor::initWithTColor(color));
    frame->setLine1(0);
    frame->setLayerID(layerId);
    return frame;
}
} // namespace

// An unknown shape name fails the test without stopping it: that item is skipped and the others
// are still built.
QByteArray templateData(const QList<std::pair<QString, QColor>> &items, const QColor &layerTwo)
{
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    for (const auto &[sid, color] : items) {
        const DesignElement::ConstPtr shape = DesignElement::findDesignElementByID(sid);
        EXPECT_TRUE(shape) << sid.toStdString();
        DesignItem *item = shape ? content->addDesignElement(shape.get()) : nullptr;
        if (!item)
            continue;
        // Each frame already carries the ID of its layer, so automatic assignment is turned off
        // before the first addFrame; otherwise the choice between layer 0 and layer 2 could be
        // lost.
        item->setAssignLayerIDWhenAddFrame(false);
        // The frame reaches 10 units past the shape on every side, so a shape 100 wide gets a
        // frame 120 wide and no edge stays uncovered.
        const QRectF cover = shape->getFrame().adjusted(-10, -10, 10, 10);
        item->addFrame(filledFrame(cover, color, item->getLayerByIndex(0)->getID()));
        // Index 2 exists only with three or more layers; items with fewer get just the layer 0
        // frame.
        if (layerTwo.isValid() && item->getLayersArrayCount() > 2)
            item->addFrame(filledFrame(cover, layerTwo, item->getLayerByIndex(2)->getID()));
    }
    return PlistSerialization::dataFromPropertyList(content->getDocumentProperties(),
                                                    PlistSerialization::Format::Binary);
}

QByteArray shapeData(const QRectF &rect, const QColor &color)
{
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    const DesignElement::Ptr disc = DesignElement::initWithCD();
    DesignItem *item = content->addDesignElement(disc.get());
    const BaseFrame::Ptr frame = filledFrame(rect, color, item->getLayerByIndex(0)->getID());
    item->setAssignLayerIDWhenAddFrame(false);
    item->addFrame(frame);
    // The copy data is taken from the selection, so the frame has to be selected before
    // getDataFromSelectedFrame runs.
    item->addSelectedFrames({frame});
    return item->getDataFromSelectedFrame(false, false);
}

QColor colourAt(const QImage &image, const QPoint &point)
{
    const QRgb pixel = image.pixel(point);
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The limit is inclusive and alpha is ignored: with the default of 12, reds of 200 and 212 match
// while 200 and 213 do not.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A failed assertion leaves only this function, so the caller carries on with the test already
// marked as failed. An existing file is replaced.
void writeFile(const QString &path, const QByteArray &data)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

void makePackage(const QString &path, const QMap<QString, QByteArray> &entries)
{
    ASSERT_TRUE(QDir().mkpath(path));
    // Names may hold subfolders, since writeFile makes the folders a file needs; the trailing
    // slash is for folders that would otherwise stay empty, and the bytes of such an entry are
    // ignored.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.key().endsWith(QLatin1Char('/')))
            ASSERT_TRUE(QDir().mkpath(path + QLatin1Char('/') + it.key()));
        else
            writeFile(path + QLatin1Char('/') + it.key(), it.value());
    }
}

// The path travels as an argument instead of being pasted into the script, so quotes or spaces in
// it do no harm. Even an empty dictionary prints {}, so an empty result can only mean failure.
QByteArray plistlibJson(const QString &path)
{
    QByteArray output;
    const int code = TestSupport::runProgram(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import json,plistlib,sys\n"
                        "print(json.dumps(plistlib.load(open(sys.argv[1],'rb')),sort_keys=True))"),
         path},
        &output);
    return code == 0 ? output.trimmed() : QByteArray();
}

QImage opjDecoded(const QByteArray &data)
{
    const QString folder = TestSupport::makeTempDir();
    // The tool picks its formats from the file extensions, so both names must keep theirs.
    const QString jp2 = folder + QStringLiteral("/preview.jp2");
    const QString png = folder + QStringLiteral("/preview.png");
    writeFile(jp2, data);
    if (TestSupport::runProgram(QStringLiteral("opj_decompress"),
                                {QStringLiteral("-i"), jp2, QStringLiteral("-o"), png})
        != 0)
        return QImage();
    return QImage(png);
}

QMap<QString, QByteArray> programResources(const QStringList &names)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : names) {
        QFile file(TestSupport::sourceDir() + QStringLiteral("/resources/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, file.readAll());
    }
    return files;
}

// The old value of the variable is read before the body replaces it, and the files are in place
// before the variable points at their folder. The environment belongs to the whole process, so
// objects that overlap must end in reverse order.
PrivateResources::PrivateResources(const QMap<QString, QByteArray> &files)
    : m_folder(TestSupport::makeTempDir()), m_previous(qgetenv("TESSALY_RESOURCES"))
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(m_folder + QLatin1Char('/') + it.key(), it.value());
    qputenv("TESSALY_RESOURCES", QFile::encodeName(m_folder));
}

PrivateResources::~PrivateResources()
{
    qputenv("TESSALY_RESOURCES", m_previous);
}

// Everything in the folder is deleted, so call this before writing any test data there.
QString freshDataFolder()
{
    const QString data = LibraryFiles::appDataFolder();
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    return data;
}

// The condition is tested before the clock, so one that already holds succeeds without any event
// being handled, even with zero seconds. Call it on the thread whose events are awaited.
bool processEventsUntil(const std::function<bool()> &done, double seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > qint64(seconds * 1000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The short sleep keeps the loop from using a whole processor while another thread works.
        QThread::msleep(2);
    }
    return true;
}

} // namespace LibraryFixture
