/*
 * Checks the images of BarcodeCoverage::picture against a slow reference that intersects every
 * rectangle with every pixel square. Both get the same rectangles, colour and area, and the
 * largest difference between their images decides. The first test varies the shapes over a fixed
 * area; the second takes its area from BarcodeCoverage::area, so it depends on both calls.
 */
#include "BarcodeCoverage.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <cmath>

namespace {
// Each pixel worked out on its own: the area of every rectangle over it.
QImage pixelByPixel(const QList<QRectF> &rects, const QColor &color, const QRect &area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb premultiplied = qPremultiply(color.rgba());
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRectF pixel(area.left() + x, area.top() + y, 1, 1);
            double covered = 0;
            for (const QRectF &r : rects) {
                // normalized() turns a height of -8 from y 9.5 into the span 1.5 to 9.5. A
                // rectangle that misses the pixel leaves an empty part and adds 0.
                const QRectF part = r.normalized().intersected(pixel);
                covered += part.width() * part.height();
            }
            // Areas are summed, so bars meeting inside a pixel fill its width: an edge at 2.7
            // gives 0.7 + 0.3 = 1. The cap keeps overlaps from passing level 255.
            const int level = int(std::min(covered, 1.0) * 255.0 + 0.5);
            // Adding 127 rounds to the nearest value; scaling alpha along with the colours keeps
            // the pixel premultiplied.
            const auto part = [level](int channel) { return (channel * level + 127) / 255; };
            image.setPixel(x, y,
                           qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                                 part(qAlpha(premultiplied))));
        }
    }
    return image;
}

} // namespace

// Rows crossed alike are made once and copied; every row must still come out
// as if each pixel had been worked out on its own.
TEST(BarcodeCoverage, EveryPixelIsTheAreaOfTheRectanglesOverIt)
{
    const struct {
        const char *name;
        QList<QRectF> rects;
    } cases[] = {
        {"bars of one height with fractional edges",
         {QRectF(1.3, 0.4, 1.4, 20.2), QRectF(2.7, 0.4, 0.9, 20.2), QRectF(5.25, 0.4, 2.5, 20.2)}},
        {"guard bars longer than the others",
         {QRectF(1, 1.5, 1.5, 12), QRectF(3.5, 1.5, 1.5, 15.75), QRectF(6, 1.5, 0.5, 12), QRectF(8, 1.5, 1, 15.75)}},
        {"modules of a 2D symbol, rows a fraction apart",
         {QRectF(0.5, 0.5, 2.6, 2.6), QRectF(5.7, 0.5, 2.6, 2.6), QRectF(3.1, 3.1, 2.6, 2.6), QRectF(0.5, 5.7, 2.6, 2.6),
          QRectF(3.1, 5.7, 5.2, 2.6)}},
        {"a bar given upside down and one reaching out of the area",
         {QRectF(2.5, 9.5, 1.5, -8), QRectF(-3.2, 2.2, 5, 30)}},
    };
    const QRect area(0, 0, 10, 16);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage made = BarcodeCoverage::picture(c.rects.constData(), c.rects.size(), QColor(20, 40, 200, 230), area);
        ASSERT_EQ(made.size(), area.size());
        EXPECT_LE(TestSupport::largestDifference(made, pixelByPixel(c.rects, QColor(20, 40, 200, 230), area)), 1);
    }
}

TEST(BarcodeCoverage, AnAreaAwayFromTheOriginIsCountedFromItsCorner)
{
    const QList<QRectF> rects{QRectF(101.5, 50, 2, 10.5), QRectF(104, 49.25, 1.25, 11)};
    const QRect area = BarcodeCoverage::area(rects.constData(), rects.size(), QRect(0, 0, 200, 200));
    // The rectangles span 101.5 to 105.25 across and 49.25 to 60.5 down; rounded outwards that is
    // 101 to 106 and 49 to 61, hence 5 by 12.
    EXPECT_EQ(area, QRect(101, 49, 5, 12));
    const QImage made = BarcodeCoverage::picture(rects.constData(), rects.size(), Qt::black, area);
    EXPECT_EQ(TestSupport::largestDifference(made, pixelByPixel(rects, Qt::black, area)), 0);
}
