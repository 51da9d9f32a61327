#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include "TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr int kSize = 100;
const QRectF kSquare(30, 30, 40, 40); // symmetric, so the same on screen either way up
const QColor kFill(255, 0, 0);

QImage whiteImage()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Pixels of a screen rectangle (y down) that are not white.
int markedPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return count;
}

QPainterPath squarePath()
{
    QPainterPath path;
    path.addRect(kSquare);
    return path;
}

} // namespace

TEST(GraphicsContext, ShadowFallsWhereItsOffsetPoints)
{
    struct Case {
        bool flipped;
        qreal blur;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{false, 4}, Case{true, 4}}) {
        SCOPED_TRACE(testing::Message() << "flipped " << c.flipped << " blur " << c.blur);
        QImage image = whiteImage();
        {
            QPainter painter(&image);
            if (!c.flipped)
                painter.setTransform(GraphicsContext::yUpTransform(kSize));
            GraphicsContext context(&painter, c.flipped);
            EXPECT_TRUE(context.isDrawingToBitmap());
            context.setFillColor(kFill);
            context.setShadow(QPointF(5, -5), c.blur, Qt::black);
            context.fillPath(squarePath());
        }
        EXPECT_EQ(image.pixel(50, 50), kFill.rgb());

        // On screen, (5, -5) is right and down in a y-up view, right and up in a flipped one.
        const QRect towards = c.flipped ? QRect(71, 40, 3, 10) : QRect(71, 50, 3, 10);
        const QRect vertical = c.flipped ? QRect(40, 26, 10, 3) : QRect(40, 71, 10, 3);
        const QRect away = c.flipped ? QRect(40, 71, 20, 29) : QRect(40, 0, 20, 29);
        EXPECT_EQ(markedPixels(image, towards), towards.width() * towards.height());
        EXPECT_EQ(markedPixels(image, vertical), vertical.width() * vertical.height());
        EXPECT_EQ(markedPixels(image, QRect(0, 0, 29, kSize)), 0); // never to the left
        EXPECT_EQ(markedPixels(image, away), 0);
        // A sharp shadow ends at the offset square's edge; a blurred one reaches past it.
        const int past = markedPixels(image, QRect(76, 45, 2, 10));
        if (c.blur == 0) {
            EXPECT_EQ(past, 0);
        } else {
            EXPECT_GT(past, 0);
        }
    }
}

TEST(GraphicsContext, RestoreBringsBackColourShadowAndClip)
{
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        context.setFillColor(kFill);
        context.saveGraphicsState();
        context.setFillColor(Qt::blue);
        context.setShadow(QPointF(3, 3), 1, Qt::black);
        QPainterPath corner;
        corner.addRect(0, 0, 10, 10);
        context.clipToPath(corner);
        context.restoreGraphicsState();

        EXPECT_EQ(context.fillColor(), kFill);
        EXPECT_FALSE(context.shadow().has_value());
        QPainterPath everything;
        everything.addRect(0, 0, kSize, kSize);
        context.fillPath(everything);

        LogCapture log;
        context.restoreGraphicsState(); // nothing left to restore: logged, harmless
        EXPECT_TRUE(log.contains("restoreGraphicsState"));
    }
    EXPECT_EQ(image.pixel(5, 5), kFill.rgb());
    EXPECT_EQ(image.pixel(95, 95), kFill.rgb());
}

TEST(GraphicsContext, ClipLimitsDrawingAndItsShadow)
{
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        QPainterPath leftHalf;
        leftHalf.addRect(0, 0, 50, kSize);
        context.clipToPath(leftHalf);
        context.setFillColor(kFill);
        context.setShadow(QPointF(5, 5), 2, Qt::black);
        context.fillPath(squarePath());
    }
    EXPECT_EQ(image.pixel(40, 50), kFill.rgb());
    EXPECT_EQ(markedPixels(image, QRect(50, 0, 50, kSize)), 0);
    EXPECT_GT(markedPixels(image, QRect(30, 71, 20, 5)), 0); // the shadow inside the clip stays
}

// A frame saves the state, sets a shadow, draws several things through the
// painter and restores: everything drawn in between casts one shadow, and the
// restore finishes the layer.
TEST(GraphicsContext, ShadowedDrawingThroughThePainterEndsWithTheState)
{
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        context.saveGraphicsState();
        context.setAlpha(0.5);
        context.setShadow(QPointF(0, 10), 0, QColor(0, 0, 0));
        context.beginShadowedDrawing();
        EXPECT_NE(context.painter(), &painter);
        context.painter()->fillRect(QRectF(10, 10, 20, 20), kFill);
        context.painter()->fillRect(QRectF(20, 10, 20, 20), kFill); // overlaps: one layer, one opacity
        context.restoreGraphicsState();
        EXPECT_EQ(context.painter(), &painter);
        EXPECT_EQ(painter.opacity(), 1.0);
    }
    // Half-transparent red over white, no darker where the two overlap.
    EXPECT_EQ(image.pixel(15, 15), image.pixel(25, 15));
    EXPECT_NEAR(qGreen(image.pixel(25, 15)), 128, 2);
    EXPECT_EQ(qRed(image.pixel(25, 15)), 255);
    // The shadow, 10 down, shows below the shapes, half transparent too.
    EXPECT_NEAR(qGray(image.pixel(25, 35)), 128, 2);
    EXPECT_EQ(image.pixel(25, 41), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(45, 35), qRgb(255, 255, 255));
}

TEST(GraphicsContext, CurrentContextIsPerThreadAndScoped)
{
    QImage image = whiteImage();
    QPainter painter(&image);
    GraphicsContext outer(&painter, false);
    GraphicsContext inner(&painter, true, GraphicsContext::Target::Print);
    EXPECT_FALSE(inner.isDrawingToScreen());
    EXPECT_EQ(GraphicsContext::currentContext(), nullptr);
    {
        GraphicsContextScope outerScope(&outer);
        {
            GraphicsContextScope innerScope(&inner);
            EXPECT_EQ(GraphicsContext::currentContext(), &inner);
            GraphicsContext *seenByOtherThread = &outer;
            std::thread([&] { seenByOtherThread = GraphicsContext::currentContext(); }).join();
            EXPECT_EQ(seenByOtherThread, nullptr);
        }
        EXPECT_EQ(GraphicsContext::currentContext(), &outer);
        {
            // A context that dies while current is no longer handed out.
            auto shortLived = std::make_unique<GraphicsContext>(&painter, false);
            GraphicsContextScope scope(shortLived.get());
            shortLived.reset();
            EXPECT_EQ(GraphicsContext::currentContext(), nullptr);
        }
    }
    EXPECT_EQ(GraphicsContext::currentContext(), nullptr);
}
