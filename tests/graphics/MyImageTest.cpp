#include "MyImage.h"

#include "ImageCodec.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// A 20 × 10 picture: its first five rows red, the last five blue.
QImage redOverBlue()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(0, 0, 20, 5, kRed);
    return image;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// A painter for a view of the given height whose y axis points up.
void makeYUp(QPainter &painter, int height)
{
    painter.translate(0, height);
    painter.scale(1, -1);
}

// PNG data of a picture of the size, red above blue, at 144 dpi: large
// enough to be decoded when drawn.
QByteArray largeRedOverBlue(const QSize &size = QSize(2400, 1800))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(0, 0, size.width(), size.height() / 2, kRed);
    return ImageCodec::encode(image, ImageCodec::Format::Png, 144);
}

// The picture drawn upright into the 120 × 90 rectangle at (10, 10) of a
// white 140 × 110 view shown at the zoom.
QImage drawnAtZoom(const MyImage &picture, double zoom)
{
    QImage view = canvas(int(140 * zoom), int(110 * zoom));
    QPainter painter(&view);
    painter.scale(zoom, zoom);
    MyImage upright = picture;
    upright.setFlipped(true);
    upright.drawInRect(painter, QRectF(10, 10, 120, 90), 1.0f);
    return view;
}

} // namespace

// A large picture read from data is decoded when drawn, at a little over
// the pixels it covers: decoded again, sharper, when drawn larger (a zoom
// in), and the sharper decoding serves when it is drawn smaller again. Its
// data stays as it was read; PDF pages and pixel work get it whole, and
// then it stays whole.
TEST(MyImage, LargePictureIsDecodedAtTheSizeItIsDrawn)
{
    const QByteArray data = largeRedOverBlue();
    const auto image = MyImage::initWithData(data);
    ASSERT_TRUE(image->isValid());
    EXPECT_TRUE(image->isDecodedWhenDrawn());
    EXPECT_EQ(image->size(), QSizeF(1200, 900));
    EXPECT_EQ(image->pixelSize(), QSize(2400, 1800));
    EXPECT_TRUE(image->decodedPixelSize().isEmpty());
    EXPECT_EQ(image->encodedData(), data);

    const struct {
        double zoom;
        int least, most; // the decoded width
    } steps[] = {{1, 120, 150}, {4, 480, 600}, {1, 480, 600}, {2, 480, 600}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.zoom);
        const QImage view = drawnAtZoom(*image, step.zoom);
        EXPECT_GE(image->decodedPixelSize().width(), step.least);
        EXPECT_LE(image->decodedPixelSize().width(), step.most);
        EXPECT_EQ(view.pixel(int(70 * step.zoom), int(30 * step.zoom)), kRed);
        EXPECT_EQ(view.pixel(int(70 * step.zoom), int(80 * step.zoom)), kBlue);
        EXPECT_EQ(view.pixel(int(5 * step.zoom), int(5 * step.zoom)), kWhite);
    }
    // A PDF page holds the picture at its own size, as the page's own reader sees it.
    const QString pdf = TestSupport::makeTempDir() + QStringLiteral("/page.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(200, 200), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        image->drawInRect(painter, QRectF(0, 0, 1000, 750), 1.0f);
    }
    QByteArray listed;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &listed), 0);
    EXPECT_TRUE(QString::fromLatin1(listed).simplified().contains(QStringLiteral(" image 2400 1800 ")))
        << listed.toStdString();
    EXPECT_EQ(image->decodedPixelSize(), QSize(2400, 1800));
    EXPECT_EQ(image->image().pixel(1200, 1700), kBlue);

    // A copy held to a longest side decodes within it however large it is shown.
    const auto held = MyImage::initWithData(largeRedOverBlue())->copyDecodedWithin(1000);
    drawnAtZoom(*held, 16);
    EXPECT_EQ(held->decodedPixelSize(), QSize(1000, 750));
}

// A large picture whose data breaks off after a sound header is taken on the
// header's word; drawing it then draws nothing and says so once.
TEST(MyImage, LargePictureThatDoesNotDecodeDrawsNothingAndSaysSo)
{
    QByteArray data = largeRedOverBlue();
    const qsizetype pixels = data.indexOf("IDAT") + 4;
    ASSERT_GT(pixels, 4);
    data.replace(pixels, 64, QByteArray(64, '\xa5'));
    const auto image = MyImage::initWithData(data);
    ASSERT_TRUE(image->isDecodedWhenDrawn());
    LogCapture log;
    for (int draw = 0; draw < 2; ++draw)
        EXPECT_EQ(drawnAtZoom(*image, 1).pixel(70, 30), kWhite);
    EXPECT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("2400 × 1800 pixels could not be decoded")));
    EXPECT_EQ(image->encodedData(), data);
}

TEST(MyImage, ResizeCoversTheRectangleKeepingTheRatio)
{
    const auto image = MyImage::initWithTImage(QImage(200, 100, QImage::Format_RGB32));
    struct Case {
        QRectF rect;
        bool ratio;
        QSize pixels;
    };
    const Case cases[] = {
        {QRectF(0, 0, 50, 50), true, QSize(100, 50)},
        {QRectF(0, 0, 50, 10), true, QSize(50, 25)},
        {QRectF(0, 0, 50, 50), false, QSize(50, 50)},
    };
    for (const Case &c : cases) {
        const auto resized = image->resizeImage(c.rect, c.ratio, false);
        EXPECT_EQ(resized->image().size(), c.pixels);
        EXPECT_EQ(resized->size(), QSizeF(c.pixels));
        EXPECT_FALSE(resized->isFlipped());
    }
    // The resized copy shows the picture upright, unless flip asks otherwise.
    const auto source = MyImage::initWithTImage(redOverBlue());
    EXPECT_EQ(source->resizeImage(QRectF(0, 0, 40, 20), true, false)->image().pixel(5, 2), kRed);
    EXPECT_EQ(source->resizeImage(QRectF(0, 0, 40, 20), true, true)->image().pixel(5, 2), kBlue);
}

TEST(MyImage, FlippedPictureIsMirroredAndItsCopyKeepsTheFlag)
{
    const auto upright = MyImage::initWithTImage(redOverBlue());
    const auto flipped = MyImage::initWithTImage(redOverBlue());
    flipped->setFlipped(true);
    const auto copy = flipped->copyWithZone();
    ASSERT_TRUE(copy->isFlipped());

    // In a y-up view the plain picture stands upright and the flipped one is
    // mirrored about the rectangle's middle line (y = 40 for (10, 20, 100, 40)).
    auto drawn = [](const MyImage &image, bool yUp) {
        QImage target = canvas(120, 100);
        QPainter painter(&target);
        if (yUp)
            makeYUp(painter, 100);
        image.drawInRect(painter, QRectF(10, 20, 100, 40), 1.0f);
        return target;
    };
    const QImage plainUp = drawn(*upright, true);
    EXPECT_EQ(plainUp.pixel(50, 100 - 55), kRed);  // top of the rectangle, y = 55 up
    EXPECT_EQ(plainUp.pixel(50, 100 - 25), kBlue); // bottom, y = 25 up
    for (const auto &image : {flipped, copy}) {
        const QImage flippedUp = drawn(*image, true);
        EXPECT_EQ(flippedUp.pixel(50, 100 - 55), kBlue);
        EXPECT_EQ(flippedUp.pixel(50, 100 - 25), kRed);
        EXPECT_EQ(flippedUp.pixel(50, 100 - 62), kWhite); // nothing outside the rectangle
        // The rectangle spans view rows 40..79; mirroring about y = 40 maps row r to 119 - r.
        for (int row = 40; row < 80; ++row)
            EXPECT_EQ(flippedUp.copy(0, row, 120, 1), plainUp.copy(0, 119 - row, 120, 1)) << row;
        // A flipped picture stands upright in a y-down view.
        const QImage flippedDown = drawn(*image, false);
        EXPECT_EQ(flippedDown.pixel(50, 25), kRed);
        EXPECT_EQ(flippedDown.pixel(50, 55), kBlue);
    }
}

TEST(MyImage, DrawAtPointPlacesThePictureAtThePointWithItsOpacity)
{
    for (const bool flip : {false, true}) {
        const auto image = MyImage::initWithTImage(redOverBlue());
        image->setFlipped(flip);
        QImage target = canvas(100, 100);
        QPainter painter(&target);
        if (!flip)
            makeYUp(painter, 100);
        image->drawAtPoint(painter, flip ? QPointF(30, 50) : QPointF(30, 40), 0.5f);
        painter.end();
        // The picture covers x 30..50 and, from the view's top, rows 50..60.
        EXPECT_EQ(target.pixel(29, 52), kWhite) << flip;
        EXPECT_EQ(target.pixel(40, 49), kWhite) << flip;
        EXPECT_EQ(target.pixel(40, 60), kWhite) << flip;
        const QRgb top = target.pixel(40, 52);
        EXPECT_NEAR(qRed(top), 255, 1) << flip;
        EXPECT_NEAR(qGreen(top), 128, 2) << flip;
        EXPECT_NEAR(qRed(target.pixel(40, 58)), 128, 2) << flip;
    }
}

TEST(MyImage, OffscreenDrawingIsYUpUnlessFlipped)
{
    for (const bool flipped : {false, true}) {
        const auto image = MyImage::beginOffscreen(QSizeF(20, 10), flipped,
                                                   [](QPainter &painter) { painter.fillRect(0, 0, 20, 3, kRed); });
        ASSERT_TRUE(image->isValid());
        EXPECT_EQ(image->isFlipped(), flipped);
        EXPECT_EQ(image->image().pixel(5, flipped ? 1 : 8), kRed);
        EXPECT_EQ(qAlpha(image->image().pixel(5, 5)), 0);
    }
    EXPECT_FALSE(MyImage::initWithSize(QSizeF(0, 10))->isValid());
}

TEST(MyImage, MaskLetsBlackThroughAndScalesAMaskOfAnotherSize)
{
    const auto picture = MyImage::initWithTImage(redOverBlue());
    for (const QSize maskSize : {QSize(20, 10), QSize(7, 3)}) {
        // Black left half, white right half.
        QImage maskBitmap(maskSize, QImage::Format_RGB32);
        maskBitmap.fill(Qt::white);
        QPainter(&maskBitmap).fillRect(QRectF(0, 0, maskSize.width() / 2.0, maskSize.height()), Qt::black);
        const auto masked = picture->maskImage(MyImage::initWithTImage(maskBitmap), false);
        ASSERT_EQ(masked->image().size(), QSize(20, 10)) << maskSize.width();
        const QImage pixels = masked->image().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(pixels.pixel(2, 1), kRed) << maskSize.width();
        EXPECT_EQ(pixels.pixel(2, 8), kBlue) << maskSize.width();
        EXPECT_EQ(qAlpha(pixels.pixel(17, 1)), 0) << maskSize.width();
        EXPECT_EQ(qAlpha(pixels.pixel(17, 8)), 0) << maskSize.width();
    }
    EXPECT_FALSE(picture->maskImage(nullptr, false)->isValid());
    EXPECT_FALSE(picture->maskImage(std::make_shared<MyImage>(), false)->isValid());
}

TEST(MyImage, DataByImageTypeFollowsItsTypeCodesAndLabelsTheResolution)
{
    const auto image = MyImage::initWithTImage(QImage(60, 40, QImage::Format_RGB32));
    struct Case {
        quint64 type;
        double dpi;
        QByteArray signature;
        double expectedDpi;
    };
    const Case cases[] = {
        {0, 72, "II*", 72},           {1, 72, "BM", 72},
        {2, 150.9, "II*", 150},       {3, 300, "\xff\xd8", 300},
        {4, 72, "\x89PNG", 72},       {5, 300, QByteArray("\0\0\0\x0cjP", 6), 300},
        {6, 72, "II*", 72},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QByteArray data = image->getDataByImageType(c.type, c.dpi);
        EXPECT_TRUE(data.startsWith(c.signature));
        const QImage decoded = ImageCodec::decode(data);
        EXPECT_EQ(decoded.size(), QSize(60, 40));
        EXPECT_DOUBLE_EQ(ImageCodec::resolution(decoded), c.expectedDpi);
    }
    const QImage at300 = ImageCodec::decode(image->getJpgImageData300());
    EXPECT_EQ(at300.size(), QSize(60, 40));
    EXPECT_DOUBLE_EQ(ImageCodec::resolution(at300), 300);
    EXPECT_TRUE(image->getJpg2000ImageData().startsWith(QByteArray("\0\0\0\x0cjP", 6)));
    EXPECT_TRUE(MyImage().getPngImageData().isEmpty());
}

TEST(MyImage, SaveAsImageTypeWritesEachFormatAtTheResolution)
{
    const QString dir = TestSupport::makeTempDir();
    const auto image = MyImage::initWithTImage(QImage(1000, 500, QImage::Format_RGB32));
    struct Case {
        quint64 type;
        double dpi;
        QSizeF points; // GIF has no resolution and reads as 72 dpi
    };
    const Case cases[] = {
        {0, 72, QSizeF(1000, 500)}, {1, 300, QSizeF(240, 120)}, {2, 300, QSizeF(1000, 500)},
        {3, 72, QSizeF(1000, 500)}, {4, 300, QSizeF(240, 120)}, {5, 300, QSizeF(240, 120)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QString path = dir + QStringLiteral("/image%1").arg(c.type);
        LogCapture log;
        ASSERT_TRUE(image->saveAsImageType(c.type, c.dpi, path));
        EXPECT_TRUE(log.contains(QStringLiteral("current DPI 72.000000")));
        EXPECT_TRUE(log.contains(QStringLiteral("write image 1 ")));
        const auto read = MyImage::initWithContentsOfFile(path);
        EXPECT_EQ(read->image().size(), QSize(1000, 500));
        EXPECT_EQ(read->size(), c.points);
    }
    LogCapture log;
    EXPECT_FALSE(image->saveAsImageType(4, 72, dir + QStringLiteral("/missing/image.png")));
    EXPECT_TRUE(log.contains(QStringLiteral("write image 0 ")));
    EXPECT_FALSE(image->saveAsImageType(6, 72, dir + QStringLiteral("/image6")));
}

TEST(MyImage, UnreadableSourcesGiveAValueWithoutAPicture)
{
    const QString dir = TestSupport::makeTempDir();
    for (const auto &image : {MyImage::initWithContentsOfFile(dir + QStringLiteral("/missing.png")),
                              MyImage::initWithData("garbage"), MyImage::initWithData("%PDF-1.4 broken"),
                              // A page taller than any bitmap, though of fewer pixels than the limit.
                              MyImage::initWithData(TestSupport::onePagePdf("0 0 1000 70000", ""))}) {
        EXPECT_FALSE(image->isValid());
        EXPECT_FALSE(image->isPdfImage());
        EXPECT_FALSE(image->isFlipped());
        EXPECT_TRUE(image->CGImage().isNull());
        EXPECT_TRUE(image->TIFFRepresentation().isEmpty());
        EXPECT_FALSE(image->resizeImage(QRectF(0, 0, 10, 10), true, false)->isValid());
        EXPECT_TRUE(image->invertedImage().isNull());
    }
}

TEST(MyImage, PdfDataKeepsItsPageSizeAndPdf)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(144, 72), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter(&writer).fillRect(QRectF(0, 0, 10000, 10000), Qt::red);
    buffer.close();

    const auto image = MyImage::initWithData(pdf);
    ASSERT_TRUE(image->isPdfImage());
    EXPECT_EQ(image->getPdfImageData(), pdf);
    EXPECT_EQ(image->size(), QSizeF(144, 72));
    EXPECT_EQ(image->image().pixel(70, 30), kRed);
    EXPECT_TRUE(image->pdfImageData().isNull()); // the stored fields are the caller's own
}

TEST(MyImage, InvertedImageVeilsTheInvertedPictureAndFramesIt)
{
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::white);
    source.setPixel(5, 5, qRgba(0, 0, 0, 0));
    const QImage inverted = MyImage(source).invertedImage().convertToFormat(QImage::Format_ARGB32);
    // White turns black, then 40 % of mid grey covers it.
    EXPECT_NEAR(qRed(inverted.pixel(3, 3)), 51, 1);
    EXPECT_EQ(qAlpha(inverted.pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(inverted.pixel(5, 5)), 0);
    EXPECT_EQ(inverted.pixel(0, 4), qRgb(0, 0, 0));
    EXPECT_EQ(inverted.pixel(9, 9), qRgb(0, 0, 0));
}

// A page too busy to draw for the screen in its time (two million strokes)
// is shown as a blank page of its size, and keeps its
// PDF, so that the document saves it as it was and printing may try again.
TEST(MyImage, APdfTooBusyForTheScreenIsABlankPageThatKeepsItsPdf)
{
    QByteArray strokes = "0.2 w\n";
    strokes += QByteArray("10 10 m 200 200 l S\n").repeated(2000000);
    const QByteArray pdf = TestSupport::onePagePdf("0 0 300 200", strokes);

    const auto image = MyImage::initWithData(pdf);
    ASSERT_TRUE(image->isValid());
    EXPECT_TRUE(image->isPdfImage());
    EXPECT_EQ(image->getPdfImageData(), pdf);
    EXPECT_EQ(image->size(), QSizeF(300, 200));
}

// Clip-art comes as a PDF page that draws only its subject: the design
// behind the page stays visible around it, in the picture a window shows
// and in a sharper one drawn from the PDF.
TEST(MyImage, AClipArtPageLeavesTheDesignBehindItVisible)
{
    const auto clipArt = MyImage::initWithData(TestSupport::onePagePdf("0 0 100 100", "1 0 0 rg 30 30 40 40 re f\n"));
    ASSERT_TRUE(clipArt->isValid());
    ASSERT_TRUE(clipArt->isPdfImage());
    for (const double zoom : {1.0, 3.0}) {
        SCOPED_TRACE(zoom);
        QImage view(int(140 * zoom), int(110 * zoom), QImage::Format_ARGB32_Premultiplied);
        view.fill(kBlue);
        {
            QPainter painter(&view);
            painter.scale(zoom, zoom);
            MyImage upright = *clipArt;
            upright.setFlipped(true);
            upright.drawInRect(painter, QRectF(20, 5, 100, 100), 1.0f);
        }
        const auto at = [&](double x, double y) { return view.pixel(int(x * zoom), int(y * zoom)); };
        EXPECT_EQ(at(70, 55), kRed);
        EXPECT_EQ(at(30, 15), kBlue) << "the page's paper hides the design";
        EXPECT_EQ(at(110, 95), kBlue);
    }
}
