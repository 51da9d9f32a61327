/*
 * Sends made-up drag and drop events to the canvas and checks what it accepts and what becomes of
 * the document. The helpers write small files and wrap them as file drags or library drags; the
 * tests then send enter, move or drop events to host.wv and read the accepted flag, the frames of
 * the disc or their drag mode. Frames pile up on one disc while a test runs through its cases, so
 * results are taken relative to the count before the drop. Frame positions are in design
 * coordinates, event positions in widget coordinates.
 */
#include "CanvasFixture.h"

#include "CanvasDrop.h"
#include "MyBezierPath.h"
#include "Pasteboard.h"
#include "TestSupport.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

// The format is given apart from the name, so a file called "d" can hold PNG data. An empty result
// means that writing failed.
QString writeImage(const QString &folder, const QString &name, const char *format)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = QDir(folder).filePath(name);
    return image.save(file, format) ? file : QString();
}

// Writes plain text whatever the name says, which gives a file with a picture's extension and no
// picture in it.
QString writeText(const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write("not a picture at all\n");
    return file;
}

// The caller owns the data, and drag events keep no more than a pointer to it. In drop(host.wv,
// *fileDrag(...), at) the temporary lives until the call has returned, which is long enough.
std::unique_ptr<QMimeData> fileDrag(const QStringList &files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

// The path goes in as raw bytes under the library's own type, not as a URL, so the canvas cannot
// take it for a file drag.
std::unique_ptr<QMimeData> libraryDrag(const QString &type, const QByteArray &path)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(Pasteboard::mimeType(type), path);
    return data;
}

// Drops on the canvas at a widget point; whether the drop was taken.
bool drop(workView *wv, const QMimeData &data, const QPointF &at)
{
    // An enter event goes first, as in a real drag, so the canvas has seen the data before the
    // drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wv, &enter);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so a true result can come from nothing but the canvas's handler.
    event.setAccepted(false);
    QCoreApplication::sendEvent(wv, &event);
    return event.isAccepted();
}

TEST(CanvasDrop, ImageFilesAreChosenByContentAndPlacedOneStepApart)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    const QString folder = TestSupport::makeTempDir();
    const QString png = writeImage(folder, QStringLiteral("a.png"), "PNG");
    const QString jpg = writeImage(folder, QStringLiteral("b.JPG"), "JPEG");
    const QString bmp = writeImage(folder, QStringLiteral("c.Bmp"), "BMP");
    const QString noName = writeImage(folder, QStringLiteral("d"), "PNG");
    const QString text = writeText(folder, QStringLiteral("notes.png"));
    ASSERT_FALSE(png.isEmpty() || jpg.isEmpty() || bmp.isEmpty() || noName.isEmpty() || text.isEmpty());

    const QPointF at(200, 180);
    // The frames report their bounds in design coordinates, so the drop point is converted before
    // the two are compared.
    const QPointF p = host.wv->designPoint(at);
    struct Case {
        const char *name;
        QStringList files;
        bool taken;
        // The offsets of the new frames' corners from the drop point: the
        // n-th image added goes with mode n.
        QList<double> steps;
    };
    // The drop is taken if at least one file is a picture. Files that are not are passed over
    // without using up a step: in the mixed case the BMP is the second image added and lands at
    // 10, not at 15.
    const QList<Case> cases = {
        {"three images", {png, jpg, bmp}, true, {0, 10, 15}},
        {"a text file named .png", {text}, false, {}},
        {"upper-case extension", {jpg}, true, {0}},
        {"no extension, picture content", {noName}, true, {0}},
        {"a text file between two pictures", {png, text, bmp}, true, {0, 10}},
        {"a missing file", {QDir(folder).filePath(QStringLiteral("gone.png"))}, false, {}},
    };
    for (const Case &c : cases) {
        // Frames of the earlier cases stay on the disc; the new ones start at this index.
        const qsizetype before = disc->getFramesArray().size();
        EXPECT_EQ(drop(host.wv, *fileDrag(c.files), at), c.taken) << c.name;
        const QList<BaseFrame::Ptr> frames = disc->getFramesArray();
        // Fatal, since the loop below indexes the new frames by the expected number.
        ASSERT_EQ(frames.size() - before, c.steps.size()) << c.name;
        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            const QPointF corner = frames.at(before + i)->getFrameBounds().topLeft();
            // x and y are checked against the same step, so the images go down a diagonal from the
            // drop point.
            EXPECT_NEAR(corner.x() - p.x(), c.steps.at(i), 0.01) << c.name << " " << i;
            EXPECT_NEAR(corner.y() - p.y(), c.steps.at(i), 0.01) << c.name << " " << i;
        }
    }
}

TEST(CanvasDrop, LibraryDragsTakeEitherTypeAndOnlyImagesOrHttps)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    const QString folder = TestSupport::makeTempDir();
    const QString png = writeImage(folder, QStringLiteral("art.png"), "PNG");
    const QString text = writeText(folder, QStringLiteral("art2.png"));
    struct Case {
        const char *name;
        QString type;
        QByteArray path;
        bool taken;
    };
    // Both library types lead to the same check of the path. The text file with a .png name is
    // refused, so content counts here as well, and a refused drag must add no frame.
    const QList<Case> cases = {
        {"first type", CanvasDrop::kLibraryType, png.toUtf8(), true},
        {"only the second type", CanvasDrop::kLibraryType2, png.toUtf8(), true},
        {"relative path", CanvasDrop::kLibraryType, "../../etc/passwd", false},
        {"system file", CanvasDrop::kLibraryType, "/etc/passwd", false},
        {"text named .png", CanvasDrop::kLibraryType2, text.toUtf8(), false},
        {"plain http", CanvasDrop::kLibraryType, "http://example.com/a.png", false},
        {"empty", CanvasDrop::kLibraryType, "", false},
    };
    for (const Case &c : cases) {
        const qsizetype before = disc->getFramesArray().size();
        EXPECT_EQ(drop(host.wv, *libraryDrag(c.type, c.path), QPointF(150, 150)), c.taken) << c.name;
        EXPECT_EQ(disc->getFramesArray().size() - before, c.taken ? 1 : 0) << c.name;
    }
    // The https address is given to libraryPath alone and is not dropped, so the test does not ask
    // the canvas to place it.
    EXPECT_TRUE(CanvasDrop::libraryPath(*libraryDrag(CanvasDrop::kLibraryType,
                                                     "https://images.example.com/disc.png")));

    // Colours are taken by the drag and change nothing.
    QMimeData colour;
    colour.setColorData(QColor(Qt::red));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &colour, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(host.wv, &enter);
    EXPECT_TRUE(enter.isAccepted());
    const qsizetype before = disc->getFramesArray().size();
    // The result is ignored on purpose: what counts is that the number of frames stays the same.
    drop(host.wv, colour, QPointF(10, 10));
    EXPECT_EQ(disc->getFramesArray().size(), before);
}

// A library image dragged over a selected frame that takes images lights
// that frame up; nothing else does.
TEST(CanvasDrop, ALibraryImageOverASelectedImageFrameHighlightsIt)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    disc->setLayerVisibleByIndex(1, true);
    disc->setSelectedLayerByIndex(1);
    // Hands back the frame it added, so the cases can name the frame to be lit by its address.
    const auto add = [&](const QRectF &rect, qint32 type) {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        disc->addFrame(frame);
        return frame;
    };
    // This frame covers x 100 to 160 and y 100 to 140, so (130, 120) is its centre. The points
    // (130, 220) and (230, 120) are the centres of the other two, and (300, 300) lies outside all
    // three.
    const BaseFrame::Ptr picture = add({100, 100, 60, 40}, BaseFrame::Rectangle);
    const BaseFrame::Ptr other = add({100, 200, 60, 40}, BaseFrame::Rectangle);
    const BaseFrame::Ptr text = add({200, 100, 60, 40}, BaseFrame::Text);
    // Drops whatever selection adding the frames may have left, so that the second rectangle is
    // surely not selected.
    disc->unselectSelectedFrames(std::nullopt);
    disc->addSelectedFrames({picture, text});
    const QString png = writeImage(TestSupport::makeTempDir(), QStringLiteral("lit.png"), "PNG");
    struct Case {
        const char *name;
        // Each case owns its data through both events. A unique_ptr cannot be copied, which is why
        // the cases sit in a plain array and not in a QList.
        std::unique_ptr<QMimeData> data;
        QPointF over;
        BaseFrame *lit;
    };
    Case cases[] = {
        {"a library image over the selected picture frame", libraryDrag(CanvasDrop::kLibraryType, png.toUtf8()),
         QPointF(130, 120), picture.get()},
        {"over a frame not selected", libraryDrag(CanvasDrop::kLibraryType, png.toUtf8()), QPointF(130, 220), nullptr},
        {"over a selected text frame", libraryDrag(CanvasDrop::kLibraryType, png.toUtf8()), QPointF(230, 120), nullptr},
        {"beside the frames", libraryDrag(CanvasDrop::kLibraryType, png.toUtf8()), QPointF(300, 300), nullptr},
        {"an image file over the selected picture frame", fileDrag({png}), QPointF(130, 120), nullptr},
    };
    for (Case &c : cases) {
        // The points are written in design coordinates like the frames, while the events need
        // widget coordinates.
        const QPoint at = host.wv->widgetPoint(c.over).toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, c.data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.wv, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, c.data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.wv, &move);
        for (const BaseFrame::Ptr &frame : {picture, other, text}) {
            // With lit null no address matches, so all three frames must be dark.
            EXPECT_EQ(frame->getDragMode(), frame.get() == c.lit) << c.name;
            // No leave or drop event follows that could put the light out, so it is cleared by
            // hand for the next case.
            frame->setDragMode(false);
        }
    }
}

// The canvas takes a drag into it when it carries what it can use or knows
// to leave alone: library images, file names, PDF data, colours. Image data
// or web links alone are refused.
TEST(CanvasDrop, DragsEnterOnlyWithTheKindsTheCanvasTakes)
{
    CanvasHost host;
    ASSERT_TRUE(host.addDisc());
    const QString png = writeImage(TestSupport::makeTempDir(), QStringLiteral("e.png"), "PNG");
    const QUrl web(QStringLiteral("https://images.example.com/disc.png"));
    struct Case {
        const char *name;
        // QMimeData cannot be copied, so a case carries a function that fills a new object instead
        // of the data itself.
        std::function<void(QMimeData &)> fill;
        bool entered;
    };
    // The test never writes /x.png, so a library drag enters by its type and not by what the path
    // leads to. A web link is refused alone but does no harm beside a file.
    const QList<Case> cases = {
        {"a library image",
         [](QMimeData &d) { d.setData(Pasteboard::mimeType(CanvasDrop::kLibraryType), "/x.png"); }, true},
        {"the second library type",
         [](QMimeData &d) { d.setData(Pasteboard::mimeType(CanvasDrop::kLibraryType2), "/x.png"); }, true},
        {"a file", [&](QMimeData &d) { d.setUrls({QUrl::fromLocalFile(png)}); }, true},
        {"a web link and a file", [&](QMimeData &d) { d.setUrls({web, QUrl::fromLocalFile(png)}); }, true},
        {"PDF data", [](QMimeData &d) { d.setData(QStringLiteral("application/pdf"), "%PDF-1.4"); }, true},
        {"a colour", [](QMimeData &d) { d.setColorData(QColor(Qt::red)); }, true},
        {"image data only", [](QMimeData &d) { d.setImageData(QImage(4, 4, QImage::Format_RGB32)); }, false},
        {"a web link only", [&](QMimeData &d) { d.setUrls({web}); }, false},
        {"text only", [](QMimeData &d) { d.setText(QStringLiteral("words")); }, false},
    };
    for (const Case &c : cases) {
        QMimeData data;
        c.fill(data);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(host.wv, &enter);
        EXPECT_EQ(enter.isAccepted(), c.entered) << c.name;
        // The move is judged on its own, with its flag cleared too: the canvas must give the same
        // answer as on entering.
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        move.setAccepted(false);
        QCoreApplication::sendEvent(host.wv, &move);
        EXPECT_EQ(move.isAccepted(), c.entered) << c.name;
    }
}

} // namespace
