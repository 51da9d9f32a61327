/*
 * Draws frames into small in-memory bitmaps and judges the result by single pixels, by stored
 * sheets or by counters of renderings and decodes. The helpers put a painter on a white image,
 * wrap it in a context and make that context current, since frames paint into the current context
 * and are not handed one. Host doubles supply frames with pictures, masks, layers and a selection,
 * and one of them records what a frame asks for. The content hooks, the preferences and the
 * picture cache are shared between tests, so a test that changes a hook or preference puts it
 * back, and cache counts are compared as differences.
 */
#include "ImageHostDouble.h"

#include "DocPref.h"
#include "FrameContentHooks.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageRenderer.h"
#include "MyImage.h"
#include "ModifierFlags.h"
#include "PictureCache.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Draws frames into a white 100 x 100 bitmap, y down, and answers it.
QImage render(const QList<BaseFrame::Ptr> &frames, float zoom = 1)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    // Frames look up the current context while drawing, so the scope has to live until the loop
    // below is done.
    GraphicsContextScope scope(&context);
    // The zoom is only passed on to the frames; the painter keeps its scale. A frame drawn at zoom
    // 2 therefore stays at the same pixels here, and callers can use one set of coordinates for
    // every zoom.
    for (const auto &frame : frames)
        frame->draw(zoom);
    // Painting ends before the image is returned, because the painter is destroyed later than the
    // return value is made and would still be active on the image.
    painter.end();
    return image;
}

bool isDark(const QImage &image, int x, int y)
{
    // Colours count as dark too: qGray weighs red, green and blue 11, 16 and 5 out of 32, so pure
    // red gives 87, while white gives 255.
    return qGray(image.pixel(x, y)) < 200;
}

// Makes a black frame with a hard black shadow 10 points away. Without blur the shadow is the
// frame's shape moved by the offset, so a single pixel tells whether it is there.
BaseFrame::Ptr shadowed(qint32 type, const QRectF &rect, float angle)
{
    auto frame = makeFrame(type, rect);
    frame->setFillColor1(MyColor::blackColor());
    frame->setShadow1(1);
    frame->setShadowDistance1(10);
    frame->setShadowAngle1(angle);
    frame->setShadowBlur1(0);
    frame->setShadowColor1(MyColor::blackColor());
    return frame;
}

TEST(FrameDraw, ShadowFallsAlongItsAngle)
{
    // The frame covers 20 to 60 both ways. At 90 degrees the shadow moves right and covers x 30 to
    // 70, so (65, 40) lies in the shadow alone and (40, 65) stays white; at 0 degrees it moves
    // down and the two swap.
    const QImage right = render({shadowed(BaseFrame::Rectangle, QRectF(20, 20, 40, 40), 90)});
    EXPECT_TRUE(isDark(right, 65, 40));
    EXPECT_FALSE(isDark(right, 40, 65));
    const QImage down = render({shadowed(BaseFrame::Rectangle, QRectF(20, 20, 40, 40), 0)});
    EXPECT_TRUE(isDark(down, 40, 65));
    EXPECT_FALSE(isDark(down, 65, 40));
}

TEST(FrameDraw, ContentCastsAShadowOnlyWithoutFill)
{
    FrameContentHooks &hooks = FrameContentHooks::shared();
    // Text frames draw their text themselves; the Power Text hook stands in
    // for any content here.
    const auto saved = hooks.drawPowerText;
    hooks.drawPowerText = [](BaseFrame &, float) {
        GraphicsContext *context = GraphicsContext::currentContext();
        context->setFillColor(Qt::black);
        QPainterPath p;
        p.addRect(0, 0, 20, 20);
        context->fillPath(p);
    };
    auto filled = shadowed(BaseFrame::PowerText, QRectF(50, 50, 40, 40), 90);
    auto unfilled = shadowed(BaseFrame::PowerText, QRectF(50, 50, 40, 40), 90);
    unfilled->setFill1(0);
    EXPECT_FALSE(isDark(render({filled}), 25, 10));
    EXPECT_TRUE(isDark(render({unfilled}), 25, 10));
    // The hooks are shared by the whole process, so the saved one must go back. EXPECT does not
    // leave the test on failure, which means a failed check above still gets here; an ASSERT would
    // skip it.
    hooks.drawPowerText = saved;
}

TEST(FrameDraw, ImageIsTintedByTheFillAndRenderedOncePerZoom)
{
    ImageHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(20, 20, 40, 40)));
    frame->setFillColor1(MyColor::redColor());
    frame->setImageScaleMode1(3); // fit: bands above and below the wide picture
    // The 20 x 10 picture is doubled to 40 x 20 in the 40 x 40 frame, so it covers y 30 to 50 and
    // leaves bands of 10 above and below. Row 40 below hits the picture and row 24 the upper band.
    frame->setImagePath(writePicture(QSize(20, 10), Qt::blue), 0);
    // The fill colours the picture where it is opaque; the bands stay clear.
    const QImage image = render({frame});
    EXPECT_EQ(QColor(image.pixel(40, 40)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(40, 24)), QColor(Qt::white));
    EXPECT_EQ(frame->imageRenderCount(), 1);
    // Drawing again at the same zoom must reuse the rendering, so the count stays at 1; the new
    // zoom then raises it to 2.
    render({frame});
    EXPECT_EQ(frame->imageRenderCount(), 1);
    render({frame}, 2);
    EXPECT_EQ(frame->imageRenderCount(), 2);
}

namespace {
// A 40 × 30 picture of four coloured quarters, the lower right one half
// transparent, so that scaling, mirroring and tinting all show.
QString quarteredPicture()
{
    // The format needs an alpha channel for the half transparent quarter, and PNG keeps it in the
    // file.
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 20, 15, Qt::red);
    painter.fillRect(20, 0, 20, 15, Qt::green);
    painter.fillRect(0, 15, 20, 15, Qt::blue);
    painter.fillRect(20, 15, 20, 15, QColor(255, 200, 0, 128));
    painter.end();
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/quarters.png");
    picture.save(path);
    return path;
}

// Picture frames of every way a picture is shown, each in a 60-point cell,
// drawn on screen at the zoom and for print.
QImage pictureFrameSheet(const QString &picture, float zoom)
{
    // One column of the sheet per case, in this order. The stored sheets have the same layout, so
    // adding, removing or reordering cases calls for new ones. Fit 1 covers the frame, 2 stretches
    // the picture into it and 3 fits it inside.
    struct Case {
        qint32 type;
        qint64 fit;
        float tile;
        bool flipH;
        bool filled;
        bool shadow;
        bool masked;
    } cases[] = {
        {BaseFrame::Rectangle, 2, 0.5f, false, false, false, false},
        {BaseFrame::Rectangle, 1, 0.5f, false, false, false, false},
        {BaseFrame::Rectangle, 3, 0.5f, false, false, false, false},
        {BaseFrame::Rectangle, 4, 0.5f, false, false, false, false},
        {BaseFrame::Oval, 3, 0.5f, false, false, false, false},
        {BaseFrame::Rectangle, 3, 0.5f, true, false, false, false},
        {BaseFrame::Rectangle, 3, 0.5f, false, true, false, false},
        {BaseFrame::Oval, 1, 0.5f, false, false, true, false},
        {BaseFrame::Rectangle, 1, 0.5f, false, false, false, true},
        {BaseFrame::RoundRectangle, 4, 2.0f, false, false, false, false},
    };
    ImageHostDouble host;
    const QString mask = writePicture(QSize(8, 8), Qt::black);
    // Ten cases give 600 x 120 pixels at zoom 1 and 1200 x 240 at zoom 2.
    QImage sheet(int(std::size(cases) * 60 * zoom), int(120 * zoom), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case &c = cases[i];
            // The second row is 30 points high instead of 40, so the print row also shows the fit
            // modes at another aspect ratio: the picture is 4:3, the frames are 5:4 and 5:3.
            auto frame = host.add(makeFrame(c.type, QRectF(60 * i + 5, 60 * row + 5, 50, 40 - 10 * row)));
            frame->setImageScaleMode1(c.fit);
            frame->setImageTile1(c.tile);
            frame->setImagePath(picture, 0);
            // Set after the picture because setImagePath can change the fill itself, as it does
            // when its second argument is 2.
            frame->setFill1(c.filled ? 1 : 0);
            frame->setFillColor1(MyColor::colorWithDeviceRed(0.2f, 0.4f, 0.8f, 1));
            frame->setLine1(0);
            if (c.flipH)
                frame->setFlipH1(-100);
            if (c.shadow) {
                frame->setShadow1(1);
                frame->setShadowDistance1(3);
                frame->setShadowBlur1(0);
            }
            if (c.masked)
                frame->setImageMaskID1(host.addPathImage(mask));
            // The upper row is drawn as on screen and the lower one as for print, both with the
            // same zoom.
            frame->setPrinting(row == 1);
            frame->draw(zoom);
        }
    }
    painter.end();
    return sheet;
}

} // namespace

// Pictures look as they always have, however they are fitted, tiled,
// mirrored, tinted, clipped and masked, on screen and in print, at two
// zooms. A sheet that differs is kept in the temporary folder to look at.
TEST(FrameDraw, PictureFramesLookAsTheyAlwaysHave)
{
    const QString picture = quarteredPicture();
    for (const float zoom : {1.0f, 2.0f}) {
        const QString name = QStringLiteral("frames/picture-frames-%1x.png").arg(zoom);
        const QImage sheet = pictureFrameSheet(picture, zoom);
        const QImage expected(TestSupport::fixturePath(name));
        const int difference = TestSupport::largestDifference(sheet, expected);
        // Differences of up to 2 are let through, so slight rounding in scaling or blending does
        // not fail the test.
        if (difference > 2) {
            // The kept file has the fixture's own name, one per zoom, so the next failing run
            // overwrites it.
            const QString kept = QDir::tempPath() + QStringLiteral("/") + QFileInfo(name).fileName();
            sheet.save(kept);
            ADD_FAILURE() << name.toStdString() << " differs by " << difference << "; drawn: " << kept.toStdString();
        }
    }
}

// Frames showing one picture file decode it once and share one rendering
// of it, however often the zoom changes; each frame still asks again.
TEST(FrameDraw, ZoomChangesDecodeNothingAgain)
{
    ImageHostDouble host;
    const QString picture = writePicture(QSize(300, 200), Qt::darkGreen);
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < 3; ++i) {
        // The widths are 20, 23 and 26 points, so the frames need different sizes of the same
        // picture and still have to share one rendering in the cache.
        auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(5 + 30 * i, 10, 20 + 3 * i, 20)));
        frame->setImagePath(picture, 2); // fill off: the picture shows as it is
        frames.append(frame);
    }
    PictureCache &cache = PictureCache::shared();
    // Earlier tests may have used the shared cache already, so the counts before drawing are kept
    // and subtracted below.
    const qint64 decodes = cache.decodeCount();
    const qint64 made = cache.makeCount();
    for (const float zoom : {1.0f, 2.0f, 1.0f, 0.5f})
        render(frames, zoom);
    EXPECT_EQ(cache.decodeCount() - decodes, 1);
    EXPECT_EQ(cache.makeCount() - made, 1);
    // The frames were drawn at 1, 2, 1 and 0.5. Going back to 1 counts as well, since a frame asks
    // again whenever the zoom differs from that of its last drawing, which makes four.
    for (const auto &frame : frames)
        EXPECT_EQ(frame->imageRenderCount(), 4);
    EXPECT_EQ(QColor(render(frames).pixel(15, 20)), QColor(Qt::darkGreen));
}

namespace {
// Shows the pictures of its store decoded whole, as small pictures always are.
struct WholePictureHost : ImageHostDouble {
    std::shared_ptr<MyImage> pictureByID(double id) const override
    {
        // An ID without a path gives null. Otherwise the file is read in full on each call, so the
        // picture has all its pixels however small the frame is, which makes it the yardstick for
        // pictures decoded to size.
        const std::optional<QString> path = imagePathByID(id);
        return path ? MyImage::initWithTImage(QImage(*path)) : nullptr;
    }
};

// The frame of a 60 × 45 point picture frame at (10, 10) in a white view
// shown at the zoom, scaled as the frame shows its picture.
QImage drawPictureFrame(FrameHostDouble &host, const QString &picture, qint64 fit, bool printing, float zoom)
{
    // Each call adds a new frame to the host. Anything that carries over between two calls, such
    // as the size a picture was decoded at, is therefore kept with the picture and not with the
    // frame.
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(10, 10, 60, 45)));
    frame->setImageScaleMode1(fit);
    frame->setImagePath(picture, 2);
    frame->setLine1(0);
    frame->setPrinting(printing);
    // The view leaves a margin of 10 points around the frame, and both it and the painter are
    // scaled: at zoom 4 it has 320 x 260 pixels and the frame is 240 wide.
    QImage view(int(80 * zoom), int(65 * zoom), QImage::Format_ARGB32);
    view.fill(Qt::white);
    QPainter painter(&view);
    painter.scale(zoom, zoom);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    frame->draw(zoom);
    painter.end();
    return view;
}
} // namespace

// A large picture is decoded for the pixels its frame shows: stretched into
// the frame, at the zoom of the view, decoded again when zoomed in; fitted,
// at the raster the frame renders at, finer for print. It looks as the same
// picture decoded whole.
TEST(FrameDraw, LargePictureIsDecodedForWhatTheFrameShows)
{
    // At 4:3 the picture has the shape of the 60 x 45 frame, so stretching and covering place the
    // quarters alike and the same sample points serve both.
    QImage quarters(2400, 1800, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved below.
        QPainter painter(&quarters);
        painter.fillRect(0, 0, 1200, 900, Qt::red);
        painter.fillRect(1200, 0, 1200, 900, Qt::green);
        painter.fillRect(0, 900, 1200, 900, Qt::blue);
        painter.fillRect(1200, 900, 1200, 900, Qt::yellow);
    }
    const QString folder = TestSupport::makeTempDir();
    // The upper bound is a quarter above the lower: stretched into 60 points at zoom 1 the picture
    // needs 60 pixels and may have 75, at zoom 4 it needs 240 and may have 300. Zooming out again
    // keeps the larger decode. Covering gives the same range at zoom 1 and 4, as the frame renders
    // at its own raster, and print takes three times as many pixels.
    const struct {
        const char *what;
        qint64 fit;
        bool printing;
        QList<float> zooms; // drawn at each in turn
        int least, most;    // the decoded width after the last
    } cases[] = {
        {"stretched", 2, false, {1}, 60, 75},
        {"stretched, zoomed in", 2, false, {1, 4}, 240, 300},
        {"stretched, zoomed in and out", 2, false, {4, 1}, 240, 300},
        {"covering", 1, false, {1}, 533, 667},
        {"covering, zoomed in", 1, false, {1, 4}, 533, 667},
        {"covering, printed", 1, true, {1}, 1600, 2000},
    };
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case saves its own file, so nothing decoded for an earlier case can count in its
        // width.
        const QString picture = folder + QStringLiteral("/quarters%1.png").arg(++serial);
        ASSERT_TRUE(quarters.save(picture));
        ImageHostDouble host;
        QImage view;
        for (const float zoom : c.zooms)
            view = drawPictureFrame(host, picture, c.fit, c.printing, zoom);
        // Adding the same path again gives an ID for the picture the frames have just drawn, whose
        // decoded size shows what the last drawing needed.
        const std::shared_ptr<MyImage> shown = host.pictureByID(host.addPathImage(picture));
        ASSERT_TRUE(shown->isDecodedWhenDrawn());
        EXPECT_GE(shown->decodedPixelSize().width(), c.least);
        EXPECT_LE(shown->decodedPixelSize().width(), c.most);

        WholePictureHost whole;
        const float zoom = c.zooms.last();
        const QImage expected = drawPictureFrame(whole, picture, c.fit, c.printing, zoom);
        // The first four points lie inside one quarter each, away from the middle lines at x 40
        // and y 32.5 where two ways of scaling may blend differently; the fifth is in the white
        // margin. They are in points, so at zoom 4 (25, 20) becomes pixel (100, 80).
        for (const QPointF at : {QPointF(25, 20), QPointF(55, 20), QPointF(25, 45), QPointF(55, 45), QPointF(5, 5)})
            EXPECT_LE(TestSupport::largestDifference(view.copy(QRect((at * zoom).toPoint(), QSize(1, 1))),
                                                     expected.copy(QRect((at * zoom).toPoint(), QSize(1, 1)))),
                      2)
                << at.x() << ", " << at.y();
    }
}

// A line frame strokes its path and fills nothing, even a closed path with
// a fill colour.
TEST(FrameDraw, LinePaintsOnlyItsStroke)
{
    auto line = makeFrame(BaseFrame::Line, QRectF());
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({10, 10});
    path->lineToPoint({90, 10});
    path->lineToPoint({50, 90});
    path->closePath();
    line->setFramePath(path.get());
    line->setFill1(1);
    line->setFillColor1(MyColor::redColor());
    line->setLine1(1);
    line->setLineWidth1(2);
    line->setLineColor1(MyColor::blackColor());
    const QImage image = render({line});
    // At height 40 the triangle reaches from x 25 to 75, so this pixel would turn red if the
    // closed path were filled. The next one lies on the upper edge, which the stroke of width 2
    // covers.
    EXPECT_EQ(image.pixel(50, 40), qRgb(255, 255, 255));
    EXPECT_TRUE(isDark(image, 50, 10));
}

namespace {
// Keeps what a frame asks for when its picture is rendered.
struct RenderingHost : ImageHostDouble {
    std::shared_ptr<MyImage> getTransformImage(double imageId, bool printing, const QRectF &rect, QPointF offset,
                                               float angle, qint32 flip, qint32 fit,
                                               const std::optional<MyColor> &tint, float tileValue, float fraction,
                                               const MyBezierPath *clip,
                                               const std::shared_ptr<MyImage> &mask) const override
    {
        // Recorded before passing the call on, because the back image is set only while the call
        // runs. The clip and the mask are kept as flags, so no pointer is held after the call.
        asked = {printing, rect, tint, clip != nullptr, mask != nullptr, ImageRenderer::backImage() != nullptr};
        return ImageHostDouble::getTransformImage(imageId, printing, rect, offset, angle, flip, fit, tint, tileValue,
                                                  fraction, clip, mask);
    }
    // The empty default rectangle also shows when a frame never asked for its picture: the check
    // of the bounds then fails.
    struct Asked {
        bool printing = false;
        QRectF rect;
        std::optional<MyColor> tint;
        bool clip = false, mask = false, backImage = false;
    };
    // Mutable because the overridden method is const. A later request replaces the earlier one.
    mutable Asked asked;
};
} // namespace

// The frame hands its bounds, its fill as tint (the veil while another layer
// is marked), its outline as clip only where a shadow must keep the shape,
// its mask picture, and a gradient fill as the back image for the call only.
TEST(FrameDraw, ImageIsRenderedWithTheFramesFillClipAndMask)
{
    const QString blue = writePicture(QSize(20, 10), Qt::blue);
    const QColor veil = QColor::fromRgbF(1, 1, 1, 0.8f);
    // The expected values are the last three. An oval with a shadow is clipped, while the same
    // oval without one, or a rectangle with one, is not. Marking another layer replaces the red
    // tint with the veil, and a gradient fill keeps the red tint and adds a back image.
    struct Case {
        qint32 type;
        qint64 shadow;
        qint64 fill;
        qint64 fillType;
        bool marking;
        bool masked;
        std::optional<QColor> tint;
        bool clip;
        bool backImage;
    } cases[] = {
        {BaseFrame::Rectangle, 1, 1, 0, false, false, QColor(Qt::red), false, false},
        {BaseFrame::Rectangle, 0, 0, 0, false, true, std::nullopt, false, false},
        {BaseFrame::Oval, 1, 0, 0, false, false, std::nullopt, true, false},
        {BaseFrame::Oval, 0, 0, 0, false, false, std::nullopt, false, false},
        {BaseFrame::Rectangle, 0, 1, 0, true, false, veil, false, false},
        {BaseFrame::Rectangle, 0, 1, 1, false, false, QColor(Qt::red), false, true},
    };
    for (const Case &c : cases) {
        // A new host for each case, so a request from the case before cannot pass for this one.
        RenderingHost host;
        auto frame = host.add(makeFrame(c.type, QRectF(20, 20, 40, 40)));
        frame->setImagePath(blue, 0);
        frame->setShadow1(c.shadow);
        frame->setFill1(c.fill);
        frame->setFillColor1(MyColor::redColor());
        frame->setFillType1(c.fillType);
        frame->setFillGradient1({GradientColor::initWithColor(MyColor::greenColor(), 0),
                                 GradientColor::initWithColor(MyColor::blueColor(), 1)});
        if (c.masked)
            frame->setImageMaskID1(host.addPathImage(writePicture(QSize(4, 4), Qt::black)));
        // The frame lies on layer 1 while layer 2 is the one being marked, which brings up the
        // veil.
        if (c.marking) {
            frame->setLayerID(1);
            frame->setDrawLayerID(2);
        }
        render({frame});
        const auto &asked = host.asked;
        const std::string name = std::to_string(c.type) + " shadow " + std::to_string(c.shadow) + " fill "
                                 + std::to_string(c.fill) + "/" + std::to_string(c.fillType);
        EXPECT_EQ(asked.rect, QRectF(20, 20, 40, 40)) << name;
        EXPECT_EQ(asked.tint.has_value(), c.tint.has_value()) << name;
        // A missing tint has already been reported by the line above, which does not stop the
        // test, so the values are compared only when both are there.
        if (asked.tint && c.tint) {
            EXPECT_EQ(asked.tint->color().rgba(), c.tint->rgba()) << name;
        }
        EXPECT_EQ(asked.clip, c.clip) << name;
        EXPECT_EQ(asked.mask, c.masked) << name;
        EXPECT_EQ(asked.backImage, c.backImage) << name;
        // The back image is global to the renderer. If it stayed set after drawing, the next
        // picture rendered would get it too.
        EXPECT_FALSE(ImageRenderer::backImage()) << name;
    }
}

TEST(FrameDraw, PrintShowsNoGuideAndNoVeil)
{
    // Both checks compare with the printing flag itself, so one line covers both directions. On
    // screen the veil lightens the black frame past the limit for dark and a guide marks the left
    // edge of the blank one; in print the first is black and the second leaves its edge white.
    for (const bool printing : {false, true}) {
        auto veiled = makeFrame(BaseFrame::Rectangle, QRectF(10, 10, 30, 30));
        veiled->setFillColor1(MyColor::blackColor());
        veiled->setLayerID(1);
        veiled->setDrawLayerID(2);
        veiled->setPrinting(printing);
        auto blank = makeFrame(BaseFrame::Rectangle, QRectF(50, 50, 30, 30));
        blank->setFill1(0);
        blank->setSelected(true);
        blank->setDrawGuide(true);
        blank->setPrinting(printing);
        const QImage image = render({veiled, blank});
        EXPECT_EQ(isDark(image, 25, 25), printing) << "veil, printing " << printing;
        EXPECT_EQ(image.pixel(50, 65) == qRgb(255, 255, 255), printing) << "guide, printing " << printing;
    }
}

TEST(FrameDraw, DashPastTheTableDrawsSolidAndHiddenFramesNothing)
{
    auto line = makeFrame(BaseFrame::Line, QRectF());
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0, 50});
    path->lineToPoint({100, 50});
    line->setFramePath(path.get());
    line->setLine1(1);
    line->setLineWidth1(4);
    line->setLineColor1(MyColor::blackColor());
    // The pattern number lies past the end of the dash table and must give a solid line.
    line->setLinePattern1(500);
    const QImage image = render({line});
    // The line is 4 wide and covers y 48 to 52, so any gap shows up in row 50. The outermost
    // pixels are left out because the line ends there.
    for (int x = 2; x < 98; ++x)
        ASSERT_TRUE(isDark(image, x, 50)) << x;

    // Only the group is hidden. Its member is visible and would blacken the whole bitmap, so a
    // white centre shows that members follow their group.
    auto hidden = makeGroup({shadowed(BaseFrame::Rectangle, QRectF(0, 0, 100, 100), 0)});
    hidden->setVisible1(false);
    EXPECT_FALSE(isDark(render({hidden}), 50, 50));
}
// Looks for any pixel that is not pure white, which suits thin, dashed or smoothed lines whose
// exact pixels are hard to foretell. The bottom and right of a QRect belong to it, hence the
// inclusive loops, and the area must lie inside the image.
bool anyDrawn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

// Runs a drawing operation into a white 100 x 100 bitmap, y down.
QImage paint(const std::function<void()> &draw)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    // The operation runs while the context is current, so it can reach the painter through
    // GraphicsContext::currentContext().
    draw();
    painter.end();
    return image;
}

TEST(FrameDraw, FrameUnderConstructionClosesWithOptionAndOnlyGraphicsFill)
{
    // Two sides of a triangle. Closing runs along the diagonal from (90, 90) to (10, 10), which
    // puts (70, 30) inside. With the line switched off below, that pixel can only get dark from
    // the fill.
    auto open = MyBezierPath::bezierPath();
    open->moveToPoint({10, 10});
    open->lineToPoint({90, 10});
    open->lineToPoint({90, 90});
    struct Case {
        qint32 type;
        quint32 flags;
        bool filled;
    } cases[] = {
        {BaseFrame::FreePath, 0, false},
        {BaseFrame::FreePath, ModifierFlags::Option, true},
        {BaseFrame::Bezier, ModifierFlags::Option, false},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(c.type);
        frame->setFramePath(open.get());
        frame->setFillColor1(MyColor::blackColor());
        frame->setLine1(0);
        const QImage image = paint([&] { frame->drawTask(1, c.flags); });
        EXPECT_EQ(isDark(image, 70, 30), c.filled) << c.type << " " << c.flags;
        // The drawing leaves the frame's own path open.
        EXPECT_FALSE(frame->framePath()->isClosed());
    }
}

TEST(FrameDraw, OutlineAroundTheSelectionAndEachSelectedFrame)
{
    FrameHostDouble host;
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(10, 10, 20, 20)));
    host.add(makeFrame(BaseFrame::Rectangle, QRectF(60, 60, 20, 20)));
    // Recomputes the selection's outline from its members, so it has to follow the adding of
    // frames here and the removal further down.
    host.selection->updateFramePath();
    // Together the frames span 10 to 80. The first area sits on the right edge x 80 at a height
    // where neither frame lies, so only the selection's outline crosses it; the second sits on the
    // right edge x 30 of the first frame.
    const QRect ownEdge(79, 38, 3, 3), memberEdge(29, 18, 3, 3);

    const QImage whole = paint([&] { host.selection->drawAroundGuide(false, 1); });
    EXPECT_TRUE(anyDrawn(whole, ownEdge));
    EXPECT_FALSE(anyDrawn(whole, memberEdge));
    const QImage each = paint([&] { host.selection->drawAroundGuide(true, 1); });
    EXPECT_TRUE(anyDrawn(each, ownEdge));
    EXPECT_TRUE(anyDrawn(each, memberEdge));

    // A selection of one frame shows that frame's outline only.
    host.selection->delSubFrames(QList<BaseFrame::Ptr>{host.frames.last()}, false);
    host.selection->updateFramePath();
    const QImage one = paint([&] { host.selection->drawAroundGuide(true, 1); });
    EXPECT_TRUE(anyDrawn(one, memberEdge));
    EXPECT_FALSE(anyDrawn(one, ownEdge));
}

TEST(FrameDraw, TextGuidesShowEmptyFramesAndTextThatDoesNotFit)
{
    auto frame = makeFrame(BaseFrame::Text, QRectF(20, 20, 60, 40));
    frame->setFill1(0);
    frame->setLine1(0);
    frame->setDrawGuide(true);
    // Three pixels around the left edge at x 20, about halfway down the frame.
    const QRect leftEdge(19, 38, 3, 3);
    EXPECT_TRUE(anyDrawn(paint([&] { frame->drawGuide(false, 1); }), leftEdge)) << "empty text";
    frame->setTextString(QStringLiteral("word"));
    EXPECT_FALSE(anyDrawn(paint([&] { frame->drawGuide(false, 1); }), leftEdge)) << "text, borders off";

    // The over-fill marker: a red dot at the right edge, 5 + 10 % above the bottom.
    frame->setTextOverFill1(true);
    const QImage marked = paint([&] { frame->drawGuide(false, 1); });
    // The frame is 40 high and ends at y 60, so the marker is 5 + 4 above that, at y 51, on the
    // right edge at x 80.
    const QColor dot = marked.pixelColor(80, 51);
    // The limits leave room for smoothing at the dot's rim.
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.green(), 80);
}
// A picture drawn for a 300 dpi page after the canvas at 100 % is rendered
// again at the page's resolution, not enlarged from the screen's.
TEST(AuditImage, PictureIsRenderedAtTheDeviceResolution)
{
    // Single-pixel checks are the hardest pattern to enlarge: any resampling from a coarser raster
    // mixes black and white into grey.
    QImage checks(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/checks.png");
    ASSERT_TRUE(checks.save(path));
    ImageHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 25, 25)));
    frame->setLine1(0);
    frame->setFill1(0);
    frame->setImagePath(path, 0);
    // The first drawing leaves a rendering at screen resolution behind, which must not be reused
    // for the page.
    render({frame});
    EXPECT_EQ(frame->imageRenderCount(), 1);

    frame->setPrinting(true);
    const QImage page = paint([&] {
        // The painter's scale makes 25 points cover 100 pixels, one per pixel of the picture,
        // while draw still gets zoom 1. The finer raster therefore cannot come from the zoom
        // argument.
        GraphicsContext::currentContext()->painter()->scale(4, 4);
        frame->draw(1);
    });
    EXPECT_EQ(frame->imageRenderCount(), 2);
    // Counts the pixels that are neither nearly black nor nearly white, leaving out a border of 4.
    // Of the 92 x 92 = 8464 pixels, fewer than 5 %, that is 423, may be grey.
    int grey = 0;
    for (int y = 4; y < 96; ++y) {
        for (int x = 4; x < 96; ++x) {
            const int g = qGray(page.pixel(x, y));
            grey += g > 40 && g < 215;
        }
    }
    EXPECT_LT(grey, 92 * 92 / 20);
}
} // namespace

namespace {
// A coefficient other than 1 makes the scaling visible: the shadow distance of 10 becomes 20 on
// screen and in print.
struct ZoomedHost : FrameHostDouble {
    float zoomCoefficient() const override { return 2; }
};
} // namespace

// Offsets as the shadow layer takes them: y up in an unflipped context, and
// scaled by the zoom coefficient on screens and printers, not in bitmaps.
TEST(FrameDraw, ShadowOffsetFollowsFlipAndTarget)
{
    using Target = GraphicsContext::Target;
    struct Case {
        bool flipped;
        Target target;
        float angle;
        QPointF offset;
    } cases[] = {
        {true, Target::Bitmap, 90, {10, 0}},  {true, Target::Bitmap, 0, {0, 10}},
        {false, Target::Bitmap, 0, {0, -10}}, {true, Target::Screen, 0, {0, 20}},
        {false, Target::Print, 90, {20, 0}},
    };
    ZoomedHost host;
    for (const Case &c : cases) {
        auto frame = host.add(shadowed(BaseFrame::Rectangle, QRectF(0, 0, 10, 10), c.angle));
        // The image is never looked at and just gives the painter a target. The test reads the
        // offset from the shadow that setShadowOn puts into the context.
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        GraphicsContext context(&painter, c.flipped, c.target);
        GraphicsContextScope scope(&context);
        // Stops the test if no shadow was set, as the next line goes through the context's shadow.
        ASSERT_TRUE(frame->setShadowOn(1));
        const QPointF offset = context.shadow()->offset();
        EXPECT_NEAR(offset.x(), c.offset.x(), 1e-4) << c.flipped << " " << int(c.target) << " " << c.angle;
        EXPECT_NEAR(offset.y(), c.offset.y(), 1e-4) << c.flipped << " " << int(c.target) << " " << c.angle;
        frame->setShadowOff();
    }
}

// Frames that paint nothing show a dashed outline while the preference is
// on; a line frame counts as unfilled whatever fill mode it stores.
TEST(FrameDraw, BlankFramesShowTheirOutlineWhenAskedTo)
{
    // The preference object is shared, so the value found here is put back at the end. The checks
    // between are EXPECTs, which do not leave the test early.
    const auto pref = DocPref::getDocPref();
    const bool saved = pref->graphicsFrameDrawBorder();
    pref->setGraphicsFrameDrawBorder(true);
    auto rule = MyBezierPath::bezierPath();
    rule->moveToPoint({10, 50});
    rule->lineToPoint({90, 50});
    struct Case {
        const char *what;
        qint32 type;
        qint64 fill;
        bool outlined;
    } cases[] = {
        {"unfilled rectangle", BaseFrame::Rectangle, 0, true},
        {"filled rectangle", BaseFrame::Rectangle, 1, false},
        {"line without line", BaseFrame::Line, 1, true},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(c.type, QRectF(10, 40, 80, 20));
        if (c.type == BaseFrame::Line)
            frame->setFramePath(rule.get());
        frame->setFill1(c.fill);
        // Without a fill colour, what decides is the fill mode alone: the rectangle with mode 1
        // counts as filled although it has no colour to show.
        frame->setFillColor1(std::nullopt);
        frame->setLine1(0);
        frame->setDrawGuide(true);
        const QImage image = paint([&] { frame->drawGuide(false, 1); });
        // The strips run along the line at y 50 and the rectangle's upper edge at y 40. They are
        // 80 pixels long, so a gap between two dashes cannot hide the outline.
        EXPECT_EQ(anyDrawn(image, QRect(10, 49, 80, 3)) || anyDrawn(image, QRect(10, 39, 80, 3)), c.outlined)
            << c.what;
    }
    pref->setGraphicsFrameDrawBorder(saved);
}
