#include "BarcodeFont.h"
#include "BarcodeSymbol.h"
#include "PdfImageRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <gtest/gtest.h>

namespace {
QImage blankImage()
{
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

// Text laid out once and drawn later looks as the same text drawn directly.
TEST(BarcodeSymbol, LaidOutTextDrawsAsDrawText)
{
    const QFont font = BarcodeFont::labelFont(10);
    const QString text = QStringLiteral("Order 2024-0815 x12A");
    for (double scale : {1.0, 300.0 / 72, 1.5}) {
        SCOPED_TRACE(scale);
        QImage direct = blankImage();
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.setFont(BarcodeFont::forPainter(font, painter));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(3.5, 15.25), text);
        }
        QImage symbolImage = blankImage();
        {
            BarcodeSymbol symbol;
            symbol.addText(font, text, QPointF(3.5, 15.25), Qt::black);
            QPainter painter(&symbolImage);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            symbol.draw(painter);
        }
        EXPECT_EQ(direct, symbolImage);
    }
}

// Texts added one after another (as the digits under a symbol are) draw as
// each drawn with drawText.
TEST(BarcodeSymbol, TextsAddedInTurnDrawAsDrawText)
{
    const QFont font = BarcodeFont::labelFont(9);
    const QStringList texts{QStringLiteral("4"), QStringLiteral("0063"), QStringLiteral("8"), QStringLiteral("13"),
                            QStringLiteral("Ab x")};
    const auto placeOf = [](qsizetype i) { return QPointF(4.25 + i * 17.5, 20.5 + (i % 2) * 3.25); };
    QImage direct = blankImage();
    {
        QPainter painter(&direct);
        painter.scale(300.0 / 72, 300.0 / 72);
        painter.setFont(BarcodeFont::forPainter(font, painter));
        painter.setPen(Qt::black);
        for (qsizetype i = 0; i < texts.size(); ++i)
            painter.drawText(placeOf(i), texts[i]);
    }
    QImage symbolImage = blankImage();
    {
        BarcodeSymbol symbol;
        for (qsizetype i = 0; i < texts.size(); ++i)
            symbol.addText(font, texts[i], placeOf(i), Qt::black);
        QPainter painter(&symbolImage);
        painter.scale(300.0 / 72, 300.0 / 72);
        symbol.draw(painter);
    }
    EXPECT_EQ(direct, symbolImage);
}

// Bars that meet leave no seam however they are drawn: on whole pixels,
// antialiased under rotation, or on a device too coarse for rounding.
TEST(BarcodeSymbol, BarsThatMeetLeaveNoSeam)
{
    BarcodeSymbol symbol;
    // A 3 × 3 block of squares 7.3 points wide and tall, sharing edges.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            symbol.addBar({10 + column * 7.3, 10 + row * 7.3, 10 + (column + 1) * 7.3, 10 + (row + 1) * 7.3});
    }
    for (double angle : {0.0, 30.0}) {
        for (double scale : {300.0 / 72, 0.25}) {
            SCOPED_TRACE(testing::Message() << angle << " " << scale);
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(100, 100);
            painter.rotate(angle);
            painter.scale(scale, scale);
            painter.translate(-21, -21);
            symbol.draw(painter);
            painter.end();
            // The centre of the block, and the points where edges meet inside
            // it, are fully dark.
            const QTransform toImage = QTransform().translate(100, 100).rotate(angle).scale(scale, scale).translate(-21, -21);
            for (double x : {10 + 7.3, 10 + 14.6}) {
                for (double y : {10 + 7.3, 10 + 14.6}) {
                    const QPoint p = toImage.map(QPointF(x, y)).toPoint();
                    EXPECT_EQ(qGray(image.pixel(p)), 0) << x << " " << y;
                }
            }
        }
    }
}

// Bars written straight into an image's pixels are the pixels the painter
// fills, over any background and in every 32-bit format, including bars
// that overlap, stick out of the image or end at different heights.
TEST(BarcodeSymbol, BarsOnPixelsMatchThePainter)
{
    BarcodeSymbol symbol(QColor(200, 30, 60));
    for (int i = 0; i < 12; ++i)
        symbol.addBar({-3 + i * 4.1, 2.0 + (i % 3) * 1.7, 1 + i * 4.1, 30.0 + (i % 4) * 2.3});
    symbol.addBar({10, 10, 60, 14});      // across several bars
    symbol.addBar({40, -5, 45, 20});      // above the image
    symbol.addBar({20.2, 31, 90, 40.6});  // below the rest, past the right edge
    const QList<QImage::Format> formats{QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_ARGB32};
    for (QImage::Format format : formats) {
        for (bool plainBackground : {true, false}) {
            SCOPED_TRACE(testing::Message() << format << " " << plainBackground);
            QImage background(300, 160, format);
            background.fill(QColor(240, 250, 230));
            if (!plainBackground) {
                for (int y = 0; y < background.height(); ++y)
                    for (int x = (y * 7) % 5; x < background.width(); x += 5)
                        background.setPixelColor(x, y, QColor(x % 256, y % 256, (x * y) % 256));
            }
            const auto render = [&](bool throughPainter) {
                QImage image = background.copy();
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // A clip of the whole image in two pieces keeps the painter in charge.
                if (throughPainter)
                    painter.setClipRegion(QRegion(0, 0, 300, 80) + QRegion(0, 80, 300, 80));
                painter.scale(300.0 / 72, 300.0 / 72);
                symbol.draw(painter);
                painter.end();
                return image;
            };
            EXPECT_EQ(render(false), render(true));
        }
    }
}

// A symbol drawn again at another scale, offset or image size draws what a
// symbol never drawn before draws.
TEST(BarcodeSymbol, RedrawnBarsFollowTheDevice)
{
    BarcodeSymbol symbol;
    for (int i = 0; i < 8; ++i)
        symbol.addBar({5 + i * 6.3, 5, 8 + i * 6.3, 40});
    struct Placement {
        QSize imageSize;
        double scale;
        QPointF offset;
    };
    const Placement placements[] = {{{300, 200}, 300.0 / 72, {}},
                                    {{300, 200}, 300.0 / 72, {0.4, 0}},
                                    {{300, 200}, 3.0, {}},
                                    {{120, 90}, 3.0, {}},
                                    {{300, 200}, 300.0 / 72, {}}};
    const auto draw = [](const BarcodeSymbol &drawn, const Placement &placement) {
        QImage image(placement.imageSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(placement.scale, placement.scale);
        painter.translate(placement.offset);
        drawn.draw(painter);
        painter.end();
        return image;
    };
    for (const Placement &placement : placements) {
        SCOPED_TRACE(testing::Message() << placement.scale << " " << placement.offset.x() << " "
                                        << placement.imageSize.width());
        const BarcodeSymbol fresh = symbol; // a copy keeps no placements
        EXPECT_EQ(draw(symbol, placement), draw(fresh, placement));
    }
}

// Bars narrower than a pixel, under scales and offsets without rotation, a
// flip, a translucent colour and a clip, cover the pixels as the painter
// fills the same bars as one antialiased shape.
TEST(BarcodeSymbol, NarrowBarsCoverWhatThePainterFills)
{
    const QColor colours[] = {QColor(20, 20, 90), QColor(200, 30, 60, 140)};
    struct Placement {
        double sx;
        double sy;
        QPointF offset;
        bool clipped;
    };
    const Placement placements[] = {{0.7, 0.7, {3.3, 2.1}, false},
                                    {1.3, 1.1, {0.45, 0.8}, true},
                                    {0.9, -0.9, {1.7, 110.2}, false}};
    for (const QColor &colour : colours) {
        BarcodeSymbol symbol(colour);
        QPainterPath shape;
        shape.setFillRule(Qt::WindingFill);
        const auto add = [&](const BarcodeSymbol::Bar &bar) {
            symbol.addBar(bar);
            shape.addRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
        };
        for (int i = 0; i < 40; ++i)
            add({10 + i * 2.17, 10, 10 + i * 2.17 + 0.8 + (i % 3) * 0.45, 60.0 + (i % 5 == 0 ? 6 : 0)});
        // Rows of modules sharing their edges, as a QR symbol's.
        for (int row = 0; row < 6; ++row)
            add({120.0 + row % 2, 10 + row * 1.37, 131.5 - row % 3, 10 + (row + 1) * 1.37});
        for (const Placement &placement : placements) {
            SCOPED_TRACE(testing::Message() << colour.alpha() << " " << placement.sx << " " << placement.sy);
            const auto draw = [&](const std::function<void(QPainter &)> &bars) {
                QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(250, 240, 200));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                if (placement.clipped)
                    painter.setClipRect(QRectF(30.5, 0, 100, 60));
                painter.translate(placement.offset);
                painter.scale(placement.sx, placement.sy);
                bars(painter);
                painter.end();
                return image;
            };
            const QImage drawn = draw([&](QPainter &painter) { symbol.draw(painter); });
            const QImage filled = draw([&](QPainter &painter) { painter.fillPath(shape, colour); });
            int largest = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = filled.pixel(x, y);
                    largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                }
            }
            EXPECT_LE(largest, 6) << "the painter places edges to a 64th of a pixel";
            EXPECT_NE(drawn, draw([](QPainter &) {})) << "the bars are drawn";
        }
    }
}

// Bars written into a PDF page land where the painter draws them on pixels.
TEST(BarcodeSymbol, BarsInAPdfPageLandWhereTheyAreDrawn)
{
    BarcodeSymbol symbol;
    for (int i = 0; i < 20; ++i)
        symbol.addBar({10 + i * 3.37, 12.5, 11.2 + i * 3.37 + (i % 3) * 0.41, 50.0 + (i % 4 == 0 ? 4.7 : 0)});
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QSizeF(90, 70), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
        symbol.draw(painter);
    }
    const double dpi = 144;
    // The page on white paper (poppler leaves the paper transparent).
    const QImage rendered = PdfImageRenderer::render(pdf, dpi);
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    QImage drawn(page.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(dpi / 72, dpi / 72);
        symbol.draw(painter);
    }
    ASSERT_EQ(page.size(), QSize(180, 140));
    int apart = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            apart += std::abs(qGray(page.pixel(x, y)) - qGray(drawn.pixel(x, y))) > 64 ? 1 : 0;
    }
    EXPECT_LT(apart, page.width() * page.height() / 200) << "pixels of the page that differ from the drawing";
}

// Drawing a symbol on a PDF page leaves the painter as it found it, so that
// what the page draws next keeps its own pen, brush and transform.
TEST(BarcodeSymbol, DrawingOnAPdfPageLeavesThePainterAsItWas)
{
    BarcodeSymbol symbol(Qt::darkBlue);
    symbol.addBar({10, 12.5, 11.2, 50});
    symbol.addText(BarcodeFont::labelFont(9), QStringLiteral("0815"), QPointF(12, 60), Qt::darkRed);
    symbol.addBar({14.37, 12.5, 15.6, 54.7});
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(90, 70), QPageSize::Point));
    QPainter painter(&writer);
    painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
    painter.translate(3.5, 7.25);
    const QPen pen(QColor(20, 140, 60), 2.5);
    const QBrush brush(QColor(200, 30, 90), Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    const QTransform world = painter.worldTransform();
    symbol.draw(painter);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.worldTransform(), world);
}
