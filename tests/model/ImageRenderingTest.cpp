#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "GradientColor.h"
#include "ImageRenderer.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "OnlyImage.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<OnlyImage> recordOf(const QImage &bitmap)
{
    return OnlyImage::initWithMyImage(MyImage::initWithTImage(bitmap));
}

QImage filled(const QSize &size, const QColor &color)
{
    QImage bitmap(size, QImage::Format_ARGB32);
    bitmap.fill(color);
    return bitmap;
}

// A page of width × height points, black from the left edge to x = edge.
QByteArray pdfWithEdge(double width, double height, double edge)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.fillRect(QRectF(0, 0, edge, height), Qt::black);
    painter.end();
    return data;
}

QSize sizeOf(const std::shared_ptr<MyImage> &image)
{
    return image ? image->image().size() : QSize();
}

} // namespace

TEST(ImageRendering, StepsScaleTileAndMirrorAsAsked)
{
    const auto record = recordOf(filled(QSize(400, 200), Qt::black));
    const QRectF square(0, 0, 100, 100);
    struct Case {
        qint32 fit;
        float tile;
        QSizeF size;
    } cases[] = {
        {3, 0, {100, 50}},  // fits inside: the smaller ratio
        {1, 0, {200, 100}}, // covers: the larger ratio
        {4, 0, {400, 200}}, // no tile value: not tiled, and the resize leaves it
        {2, 0, {400, 200}},
        {4, 0.5f, {100, 100}}, // tiled: cut to the rectangle
    };
    for (const Case &c : cases) {
        const CIImage result = record->getTransformCIImage(square, {}, 0, 0, c.fit, std::nullopt, c.tile, 100);
        EXPECT_EQ(result.extent(), QRectF(QPointF(0, 0), c.size)) << c.fit << " " << c.tile;
    }

    // Flip 3 turns the picture half round and keeps it at the origin.
    QImage corner = filled(QSize(4, 2), Qt::white);
    corner.setPixel(0, 0, qRgb(255, 0, 0));
    const CIImage turned = record->flip(3, CIImage::imageWithCGImage(corner));
    EXPECT_EQ(turned.extent(), QRectF(0, 0, 4, 2));
    const QImage pixels = turned.render(1);
    EXPECT_EQ(pixels.pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(ImageRendering, TileRepeatsThePictureAtOneOverTheTileValue)
{
    // A 2 × 2 picture, red on the left, tiled at 0.5: copies of 4 × 4 points.
    QImage halves = filled(QSize(2, 2), Qt::blue);
    halves.setPixel(0, 0, qRgb(255, 0, 0));
    halves.setPixel(0, 1, qRgb(255, 0, 0));
    const auto record = recordOf(halves);
    const auto result = record->getTransformImage(QRectF(0, 0, 16, 8), {}, 0, 0, 4, std::nullopt, 0.5f, 100,
                                                  nullptr, nullptr);
    ASSERT_TRUE(result);
    const QImage pixels = result->image();
    const double k = pixels.width() / 16.0;
    for (int x : {1, 5, 9, 13})
        EXPECT_EQ(QColor(pixels.pixel(int(x * k), pixels.height() / 2)), QColor(Qt::red)) << x;
    for (int x : {3, 7, 11, 15})
        EXPECT_EQ(QColor(pixels.pixel(int(x * k), pixels.height() / 2)), QColor(Qt::blue)) << x;
}

TEST(ImageRendering, TintAndBackImageColourOnlyWhereThePictureIsOpaque)
{
    // A logo: black in the left half at alpha 0.5, transparent on the right.
    QImage logo = filled(QSize(20, 10), Qt::transparent);
    QPainter(&logo).fillRect(0, 0, 10, 10, QColor(0, 0, 0, 128));
    const auto record = recordOf(logo);
    const QRectF rect(0, 0, 20, 10);
    const auto tinted = record->getTransformImage(rect, {}, 0, 0, 2, MyColor::redColor(), 0, 100, nullptr, nullptr);
    ASSERT_TRUE(tinted);
    const QColor inside = tinted->image().pixelColor(5, 5), outside = tinted->image().pixelColor(15, 5);
    EXPECT_NEAR(inside.alpha(), 128, 2);
    EXPECT_EQ(inside.red(), 255);
    EXPECT_EQ(inside.green(), 0);
    EXPECT_EQ(outside.alpha(), 0);

    // A back image of another size is scaled to the picture first: its
    // top half green, its bottom half blue, over a fully opaque picture.
    QImage back = filled(QSize(4, 40), Qt::blue);
    QPainter(&back).fillRect(0, 0, 4, 20, Qt::green);
    OnlyImage::setBackImage(MyImage::initWithTImage(back));
    const auto opaque = recordOf(filled(QSize(20, 10), Qt::black));
    const auto coloured = opaque->getTransformImage(rect, {}, 0, 0, 2, MyColor::redColor(), 0, 100, nullptr, nullptr);
    OnlyImage::setBackImage(nullptr);
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->image().pixelColor(10, 2), QColor(Qt::green));
    EXPECT_EQ(coloured->image().pixelColor(10, 8), QColor(Qt::blue));
}

// The tint colours the whole picture evenly whatever the frame's size: a
// hairline, a width between whole points, a frame larger than any bitmap.
TEST(ImageRendering, TintIsEvenForFramesOfAnySize)
{
    const auto record = recordOf(filled(QSize(40, 20), Qt::black));
    for (const QRectF rect : {QRectF(0, 0, 0.4, 100), QRectF(0, 0, 100.5, 50), QRectF(0, 0, 20000, 20000)}) {
        for (const qint32 fit : {1, 2}) {
            const auto tinted =
                record->getTransformImage(rect, {}, 0, 0, fit, MyColor::redColor(), 0, 100, nullptr, nullptr);
            ASSERT_TRUE(tinted) << rect.width() << " " << fit;
            const QImage pixels = tinted->image();
            for (const QPoint at : {QPoint(pixels.width() / 2, pixels.height() / 2),
                                    QPoint(pixels.width() - 1, pixels.height() - 1), QPoint(0, 0)}) {
                // The picture's own edge may lose a step of alpha to smoothing.
                const QColor colour = pixels.pixelColor(at);
                EXPECT_TRUE(colour.red() >= 252 && colour.alpha() >= 252 && colour.green() == 0)
                    << rect.width() << " " << fit << " " << at.x() << " " << colour.name(QColor::HexArgb).toStdString();
            }
        }
    }
    // So does a gradient fill of a frame between whole points.
    const QRectF between(0, 0, 100.5, 50.5);
    const QList<GradientColor> reds{GradientColor::initWithColor(MyColor::redColor(), 0),
                                    GradientColor::initWithColor(MyColor::redColor(), 1)};
    for (const qint64 type : {1, 2}) {
        OnlyImage::setBackImage(OnlyImage::createGradientImage(between, type, reds, QPointF(0.5, 0.5), 0));
        const auto coloured =
            record->getTransformImage(between, {}, 0, 0, 2, std::nullopt, 0, 100, nullptr, nullptr);
        OnlyImage::setBackImage(nullptr);
        ASSERT_TRUE(coloured);
        const QImage pixels = coloured->image();
        EXPECT_EQ(pixels.pixelColor(pixels.width() - 1, pixels.height() - 1), QColor(Qt::red)) << type;
    }

    const auto fill = OnlyImage::createFillImage(QRectF(0, 0, 0.4, 10.5), MyColor::redColor());
    ASSERT_TRUE(fill && fill->isValid());
    EXPECT_EQ(fill->image().pixelColor(0, fill->image().height() - 1), QColor(Qt::red));
}

TEST(ImageRendering, ClippedFrameRendersAtTheRasterSize)
{
    const auto record = recordOf(filled(QSize(30, 30), Qt::black));
    const auto oval = MyBezierPath::bezierPathWithOvalInRect(QRectF(10, 20, 50, 100));
    for (const bool printing : {true, false}) {
        record->setPrinting(printing);
        const auto result =
            record->getTransformImage(QRectF(10, 20, 50, 100), {}, 0, 0, 2, std::nullopt, 0, 100, oval.get(), nullptr);
        EXPECT_EQ(sizeOf(result), printing ? QSize(1200, 2400) : QSize(400, 800));
        // The oval's corners stay clear.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->image().pixelColor(2, 2).alpha(), 0);
        EXPECT_EQ(result->image().pixelColor(result->image().width() / 2, result->image().height() / 2).alpha(), 255);
    }
}

// k = max(S / w, S / h) alone would make 1200 × 720000 pixels of a
// 0.5 × 300 frame, and infinitely many of a frame without width.
TEST(ImageRendering, RenderSizeOfThinAndEmptyFramesIsBounded)
{
    const auto record = recordOf(filled(QSize(30, 30), Qt::black));
    record->setPrinting(true);
    const double longest = ImageRenderer::kMaxSideFactor * ImageRenderer::kPrintRasterSize;
    struct Case {
        QRectF rect;
        QSize size;
    } cases[] = {
        {QRectF(0, 0, 0.5, 300), QSize(8, 4800)},
        {QRectF(0, 0, 1, 60), QSize(80, 4800)},
        {QRectF(0, 0, 0, 300), QSize()},
        {QRectF(0, 0, 300, 0), QSize()},
    };
    for (const Case &c : cases) {
        for (const qint32 fit : {1, 3}) {
            const auto result =
                record->getTransformImage(c.rect, {}, 0, 0, fit, std::nullopt, 0, 100, nullptr, nullptr);
            EXPECT_EQ(sizeOf(result), c.size) << c.rect.width() << " " << fit;
            EXPECT_LE(sizeOf(result).height(), longest);
        }
    }
}

TEST(ImageRendering, PdfStaysVectorUntilARasterStepIsNeeded)
{
    const auto picture = MyImage::initWithData(pdfWithEdge(100, 50, 50.5));
    ASSERT_TRUE(picture->isPdfImage());
    const auto record = OnlyImage::initWithMyImage(picture);
    const QRectF rect(0, 0, 100, 50);
    EXPECT_EQ(record->getTransformImage(rect, {}, 0, 0, 2, std::nullopt, 0, 100, nullptr, nullptr), picture);

    // At print size the edge is as sharp as the PDF, not the 72 dpi bitmap
    // enlarged: the grey between black and white is a pixel or two wide.
    record->setPrinting(true);
    for (const qint32 fit : {3, 4}) {
        const auto printed = record->getTransformImage(rect, {}, 0, 0, fit, std::nullopt, fit == 4 ? 0 : 1, 100,
                                                       nullptr, nullptr);
        ASSERT_TRUE(printed);
        const QImage pixels = printed->image().convertToFormat(QImage::Format_RGB32);
        const double k = pixels.width() / 100.0;
        ASSERT_GE(k, 12) << fit;
        int grey = 0;
        for (int x = int(45 * k); x < int(56 * k); ++x) {
            const int g = qGray(pixels.pixel(x, pixels.height() / 2));
            grey += g > 30 && g < 225;
        }
        EXPECT_LE(grey, 2) << fit;
        EXPECT_LT(qGray(pixels.pixel(int(50 * k), pixels.height() / 2)), 30) << fit;
    }
}

// The label sheet draws the record's picture plainly: upright in either
// direction of the context, with the record's compositing operation.
TEST(ImageRendering, SimpleDrawingIsUprightAndUsesTheDrawOperation)
{
    QImage topRed = filled(QSize(10, 10), Qt::blue);
    QPainter(&topRed).fillRect(0, 0, 10, 5, Qt::red);
    const auto record = recordOf(topRed);
    struct Case {
        bool flipped;
        quint64 operation;
        QColor top, bottom;
    } cases[] = {
        {true, 2, Qt::red, Qt::blue},
        {false, 2, Qt::red, Qt::blue},
        {true, 8, Qt::transparent, Qt::transparent}, // destination-out erases
    };
    for (const Case &c : cases) {
        QImage target = filled(QSize(10, 10), Qt::green);
        QPainter painter(&target);
        GraphicsContext context(&painter, c.flipped);
        GraphicsContextScope scope(&context);
        if (!c.flipped)
            painter.setTransform(GraphicsContext::yUpTransform(10));
        record->setDrawOperation(c.operation);
        record->drawSimpleRect(QRectF(0, 0, 10, 10));
        painter.end();
        EXPECT_EQ(target.pixelColor(5, 2).rgba(), c.top.rgba()) << c.flipped << " " << c.operation;
        EXPECT_EQ(target.pixelColor(5, 8).rgba(), c.bottom.rgba()) << c.flipped << " " << c.operation;
    }
}
