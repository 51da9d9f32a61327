#include "BarcodeFont.h"
#include "BarcodeTextTiles.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
QImage textBackground(int kind)
{
    QImage image(500, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(kind == 2 ? QColor(230, 230, 230) : QColor(Qt::white));
    if (kind == 1) {
        // Bars under part of the text, as guard bars reach between digits.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 40; x < image.width(); x += 23)
                for (int dx = 0; dx < 7; ++dx)
                    image.setPixel(x + dx, y, 0xff000000);
    }
    return image;
}
} // namespace

// Text drawn again, over the pixels it was drawn over before or over other
// ones, at the same place or another, looks as text drawn for the first time.
TEST(BarcodeTextTiles, RedrawnTextLooksAsTextDrawnAfresh)
{
    QFont italic = BarcodeFont::labelFont(10);
    italic.setItalic(true);
    QFont underlined = BarcodeFont::labelFont(10);
    underlined.setUnderline(true);
    for (const QFont &font : {BarcodeFont::labelFont(10), italic, underlined}) {
        const QList<QGlyphRun> glyphs =
            BarcodeFont::glyphRuns(font, QStringLiteral("Order 2024-0815 x12A"), QPointF(3.5, 15.25));
        struct Draw {
            int background;
            double scale;
            double dx;
        };
        const Draw draws[] = {{0, 300.0 / 72, 0},   {0, 300.0 / 72, 0}, {1, 300.0 / 72, 0}, {0, 300.0 / 72, 0},
                              {2, 300.0 / 72, 0},   {2, 300.0 / 72, 0}, {0, 300.0 / 72, 0.3}, {0, 1.5, 0},
                              {0, 300.0 / 72, 0}};
        for (const Draw &draw : draws) {
            SCOPED_TRACE(testing::Message() << font.italic() << font.underline() << " " << draw.background << " " << draw.scale << " "
                                            << draw.dx);
            const auto render = [&](bool throughTiles) {
                QImage image = textBackground(draw.background);
                QPainter painter(&image);
                painter.translate(draw.dx, 0);
                painter.scale(draw.scale, draw.scale);
                if (throughTiles) {
                    BarcodeTextTiles::draw(painter, glyphs, Qt::black);
                } else {
                    painter.setPen(Qt::black);
                    for (const QGlyphRun &run : glyphs)
                        painter.drawGlyphRun(QPointF(), run);
                }
                painter.end();
                return image;
            };
            EXPECT_EQ(render(true), render(false));
        }
    }
}

// A text whose tile would be too large to keep (a big text drawn at a
// high resolution) is drawn without one, and has no known area either;
// an ordinary one has both.
TEST(BarcodeTextTiles, ATileTooLargeToKeepHasNoKnownArea)
{
    const QList<QGlyphRun> glyphs =
        BarcodeFont::glyphRuns(BarcodeFont::labelFont(10), QStringLiteral("Order 2024-0815 x12A"), QPointF(3.5, 15.25));
    QRectF ink;
    for (const QGlyphRun &run : glyphs)
        ink |= run.boundingRect();
    struct Case {
        double scale;
        bool known;
    };
    for (const Case &c : {Case{300.0 / 72, true}, Case{48, false}}) {
        SCOPED_TRACE(c.scale);
        const QTransform toDevice = QTransform::fromScale(c.scale, c.scale);
        // Room for the text and a margin all round.
        const QRect reach = toDevice.mapRect(ink).toAlignedRect().adjusted(0, 0, 16, 16);
        QImage image(reach.right() + 1, reach.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(toDevice);
        EXPECT_EQ(BarcodeTextTiles::draw(painter, glyphs, Qt::black), c.known);
        painter.end();
        const QRect area = BarcodeTextTiles::area(glyphs, toDevice);
        EXPECT_EQ(!area.isEmpty(), c.known);
        EXPECT_TRUE(area.isEmpty() || image.rect().contains(area));
    }
}
