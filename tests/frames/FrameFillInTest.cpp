// Frames that a screen shows as pictures of its own pixels (Power Text,
// barcodes): a view that fills in later leaves them out of its first
// drawing and, once they have arrived, draws exactly what a drawing made at
// once draws; printing and offscreen images never wait for them.
#include "FrameHostDouble.h"

#include "FrameFillIn.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "TBarInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kWaitMs = 20000;

BaseFrame::Ptr powerText()
{
    auto frame = makeFrame(BaseFrame::PowerText, QRectF(10, 10, 120, 40));
    GlyphInfo style;
    style.setPowerText(QStringLiteral("Summer"));
    style.setPowerTextEffect(3);
    style.setFillColor(MyColor::colorWithDeviceRed(0.9f, 0.2f, 0.1f, 1));
    style.setStrokeWidth(2);
    frame->setGlyphInfo(&style);
    return frame;
}

BaseFrame::Ptr barcode()
{
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(10, 10, 150, 60));
    auto frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Barcode, TBarInfo::Code128);
    TBarInfo info = TBarInfo::initWithData();
    info.setType(TBarInfo::Code128);
    info.setData(QStringLiteral("TRACK-7"));
    frame->applyBarInfo(&info);
    return frame;
}

// The frame's content drawn on a white target at the zoom.
QImage drawn(BaseFrame &frame, GraphicsContext::Target target, bool fillInLater, double zoom)
{
    QImage image(int(200 * zoom), int(100 * zoom), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    GraphicsContext context(&painter, true, target);
    context.setMayFillInLater(fillInLater);
    GraphicsContextScope scope(&context);
    frame.drawContent(1);
    return image;
}

QImage blank(double zoom)
{
    QImage image(int(200 * zoom), int(100 * zoom), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

const struct Kind {
    const char *name;
    std::function<BaseFrame::Ptr()> make;
    int picturesWhenMoved; // a Power Text picture is made for the frame's size, wherever it lies
} kKinds[] = {{"Power Text", powerText, 0}, {"barcode", barcode, 1}};

TEST(FrameFillIn, AScreenThatFillsInLaterShowsWhatItWouldHaveDrawnAtOnce)
{
    FrameFillIn &fillIn = FrameFillIn::shared();
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const BaseFrame::Ptr frame = kind.make();
        const BaseFrame::Ptr twin = kind.make();
        const QImage atOnce = drawn(*twin, GraphicsContext::Target::Screen, false, 1.5);
        ASSERT_NE(atOnce, blank(1.5));

        EXPECT_EQ(drawn(*frame, GraphicsContext::Target::Screen, true, 1.5), blank(1.5)) << "left out at first";
        EXPECT_EQ(fillIn.pending(), 1);
        ASSERT_TRUE(fillIn.waitForAll(kWaitMs));
        EXPECT_EQ(drawn(*frame, GraphicsContext::Target::Screen, true, 1.5), atOnce);
        EXPECT_EQ(fillIn.pending(), 0) << "the picture is kept, not made again";

        // Moved, it shows at once (the picture before standing in while
        // one is made for the new place), then as drawn at once there.
        frame->moveBy(12, 7);
        twin->moveBy(12, 7);
        EXPECT_NE(drawn(*frame, GraphicsContext::Target::Screen, true, 1.5), blank(1.5));
        EXPECT_EQ(fillIn.pending(), kind.picturesWhenMoved);
        ASSERT_TRUE(fillIn.waitForAll(kWaitMs));
        EXPECT_EQ(drawn(*frame, GraphicsContext::Target::Screen, true, 1.5),
                  drawn(*twin, GraphicsContext::Target::Screen, false, 1.5));

        // At another zoom the picture is made again for it; the one of the
        // old zoom stands in meanwhile.
        EXPECT_NE(drawn(*frame, GraphicsContext::Target::Screen, true, 3), blank(3));
        EXPECT_EQ(fillIn.pending(), 1);
        ASSERT_TRUE(fillIn.waitForAll(kWaitMs));
        EXPECT_EQ(drawn(*frame, GraphicsContext::Target::Screen, true, 3),
                  drawn(*twin, GraphicsContext::Target::Screen, false, 3));

        // A change made while the picture is being made is not overtaken by it.
        drawn(*frame, GraphicsContext::Target::Screen, true, 2);
        frame->setTextString(QStringLiteral("Winter 12"));
        twin->setTextString(QStringLiteral("Winter 12"));
        ASSERT_TRUE(fillIn.waitForAll(kWaitMs));
        drawn(*frame, GraphicsContext::Target::Screen, true, 2);
        ASSERT_TRUE(fillIn.waitForAll(kWaitMs));
        EXPECT_EQ(drawn(*frame, GraphicsContext::Target::Screen, true, 2),
                  drawn(*twin, GraphicsContext::Target::Screen, false, 2));
    }
}

TEST(FrameFillIn, PrintingAndOffscreenImagesAreDrawnWholeAtOnce)
{
    for (const Kind &kind : kKinds) {
        for (const GraphicsContext::Target target : {GraphicsContext::Target::Print, GraphicsContext::Target::Bitmap}) {
            SCOPED_TRACE(kind.name);
            const BaseFrame::Ptr frame = kind.make();
            const QImage whole = drawn(*frame, target, true, 4);
            EXPECT_EQ(FrameFillIn::shared().pending(), 0);
            EXPECT_NE(whole, blank(4));
            EXPECT_EQ(whole, drawn(*kind.make(), target, false, 4));
        }
    }
}

} // namespace
