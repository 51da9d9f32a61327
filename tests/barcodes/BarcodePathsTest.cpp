#include "BarcodeDrawing.h"
#include "BarcodeFont.h"
#include "BarcodeRender.h"
#include "BarcodeRowFill.h"
#include "BarcodeSymbol.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
using Method = BarcodeRowFill::Method;

struct NamedSymbol {
    const char *name;
    BarcodeSymbol symbol;
    QRectF rect; // points, the area the image covers
};

NamedSymbol encoded(const char *name, const TBarInfo &info)
{
    const QRectF rect = BarcodeRender::frameFor(info);
    return {name, BarcodeDrawing::barcodeSymbolInRect(info, rect), rect};
}

QList<NamedSymbol> symbols()
{
    TBarInfo qr;
    qr.setType(TBarInfo::QRCode);
    qr.setData(QStringLiteral("https://example.org/x"));
    QList<NamedSymbol> list{
        {"QR", BarcodeDrawing::barcodeSymbolInRect(qr, QRectF(10, 20, 90, 90)), QRectF(10, 20, 90, 90)},
        encoded("Code 128", BarcodeRender::params(TBarInfo::Code128, QStringLiteral("Order 2024-0815 x12A"))),
        encoded("EAN-13 and add-on", BarcodeRender::params(TBarInfo::EAN13, QStringLiteral("40063813339312345"))),
        encoded("ISBN", BarcodeRender::params(TBarInfo::ISBN, QStringLiteral("030640615")))};

    // Bars before, between and after texts of two colours, one bar across
    // a text drawn before it, one slanted shape.
    BarcodeSymbol mixed(QColor(20, 40, 160));
    const QFont font = BarcodeFont::labelFont(10);
    for (int i = 0; i < 6; ++i)
        mixed.addBar({12 + i * 5.2, 22, 14.5 + i * 5.2, 60});
    mixed.addText(font, QStringLiteral("Ab 12"), QPointF(14, 70), QColor(20, 40, 160));
    mixed.addBar({20, 40, 23, 75});
    mixed.addText(font, QStringLiteral("x"), QPointF(60, 50), QColor(200, 10, 10));
    mixed.addBar({50, 24, 80, 30});
    mixed.addShape(QPolygonF{{70, 60}, {80, 60}, {84, 75}, {74, 75}});
    list.append({"mixed", mixed, QRectF(10, 20, 80, 60)});
    return list;
}

struct Placement {
    const char *name;
    double dotsPerInch;
    QPointF shift; // device pixels
    QImage::Format format;
};

const Placement kPlacements[] = {
    {"300 dpi", 300, {}, QImage::Format_ARGB32_Premultiplied},
    {"300 dpi, a third of a pixel off", 300, {0.33, 0.71}, QImage::Format_RGB32},
    {"203 dpi", 203, {3, 2}, QImage::Format_ARGB32},
    {"partly off the image", 300, {-40, 25}, QImage::Format_ARGB32_Premultiplied},
    {"too coarse for whole pixels", 40, {}, QImage::Format_RGB32},
};

QTransform toImage(const Placement &placement, const QRectF &rect)
{
    const double scale = placement.dotsPerInch / 72;
    return QTransform::fromTranslate(placement.shift.x(), placement.shift.y())
        .scale(scale, scale)
        .translate(-rect.x(), -rect.y());
}

QImage blankImage(const Placement &placement, const QRectF &rect)
{
    const double scale = placement.dotsPerInch / 72;
    return QImage(qCeil(rect.width() * scale) + 7, qCeil(rect.height() * scale) + 5, placement.format);
}

// A background of other pixels, as a canvas holds under a frame.
QImage busyImage(const Placement &placement, const QRectF &rect)
{
    QImage image = blankImage(placement, rect);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 11) % 256, (x * y) % 256, 255));
    return image;
}

// The symbol drawn by the painter alone: a clip of the whole image in two
// pieces keeps it in charge of every pixel.
QImage paintedByQt(const NamedSymbol &named, const Placement &placement, QImage image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(QRegion(0, 0, image.width(), 10) + QRegion(0, 10, image.width(), image.height()));
    painter.setTransform(toImage(placement, named.rect));
    named.symbol.draw(painter);
    return image;
}

QImage drawn(const NamedSymbol &named, const Placement &placement, QImage image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toImage(placement, named.rect));
    named.symbol.draw(painter);
    return image;
}

QImage rendered(const NamedSymbol &named, const Placement &placement, const QColor &background)
{
    QImage image = blankImage(placement, named.rect);
    named.symbol.render(image, toImage(placement, named.rect), background);
    return image;
}

} // namespace

void PrintTo(BarcodeRowFill::Method method, std::ostream *out)
{
    *out << BarcodeRowFill::name(method);
}

namespace {
class BarcodePaths : public testing::TestWithParam<Method> {
protected:
    void SetUp() override
    {
        if (!BarcodeRowFill::force(GetParam()))
            GTEST_SKIP() << "this processor lacks " << BarcodeRowFill::name(GetParam());
    }
    void TearDown() override { BarcodeRowFill::force(std::nullopt); }
};
} // namespace

// Each way of writing bars draws and renders, byte for byte, what the
// portable way does and what the painter draws alone: symbols of every
// symbology, and bars before, after and across texts, over a busy
// background and rendered on a plain one, at several placements and in
// every 32-bit format. Drawing twice checks the kept placements and texts.
TEST_P(BarcodePaths, ImagesAreThoseOfThePortableWayAndOfThePainter)
{
    for (const NamedSymbol &named : symbols()) {
        for (const Placement &placement : kPlacements) {
            for (const QColor &background : {QColor(Qt::white), QColor(255, 250, 200), QColor(0, 0, 0, 0)}) {
                SCOPED_TRACE(testing::Message() << named.name << ", " << placement.name << ", " << background.name(QColor::HexArgb).toStdString());
                QImage plain = blankImage(placement, named.rect);
                plain.fill(background);
                const QImage expected = paintedByQt(named, placement, plain);
                for (int time = 0; time < 2; ++time)
                    EXPECT_EQ(rendered(named, placement, background), expected) << "rendered, time " << time;
            }
            SCOPED_TRACE(testing::Message() << named.name << ", " << placement.name);
            const QImage busy = busyImage(placement, named.rect);
            const QImage expected = paintedByQt(named, placement, busy);
            for (int time = 0; time < 2; ++time)
                EXPECT_EQ(drawn(named, placement, busy), expected) << "drawn, time " << time;

            BarcodeRowFill::force(Method::None);
            const QImage portableDrawn = drawn(named, placement, busy);
            const QImage portableRendered = rendered(named, placement, Qt::white);
            BarcodeRowFill::force(GetParam());
            EXPECT_EQ(drawn(named, placement, busy), portableDrawn);
            EXPECT_EQ(rendered(named, placement, Qt::white), portableRendered);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BarcodePaths, testing::Values(Method::Masked512, Method::Blend256, Method::None),
                         [](const testing::TestParamInfo<Method> &info) {
                             return std::string(BarcodeRowFill::name(info.param));
                         });

// Ways of writing bars go by their names; forcing one the processor lacks
// changes nothing, and lifting the force goes back to the way drawing
// started with.
TEST(BarcodeRowFill, WaysAreNamedAndForced)
{
    for (Method method : {Method::Masked512, Method::Blend256, Method::None})
        EXPECT_EQ(BarcodeRowFill::fromName(BarcodeRowFill::name(method)), method);
    EXPECT_EQ(BarcodeRowFill::fromName("sse9"), std::nullopt);
    const Method starting = BarcodeRowFill::current();
    EXPECT_TRUE(BarcodeRowFill::force(Method::None));
    EXPECT_EQ(BarcodeRowFill::current(), Method::None);
    for (Method method : {Method::Masked512, Method::Blend256}) {
        if (!BarcodeRowFill::supports(method)) {
            EXPECT_FALSE(BarcodeRowFill::force(method));
            EXPECT_EQ(BarcodeRowFill::current(), Method::None);
        }
    }
    EXPECT_TRUE(BarcodeRowFill::force(std::nullopt));
    EXPECT_EQ(BarcodeRowFill::current(), starting);
}
