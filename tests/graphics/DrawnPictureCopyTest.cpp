#include "DrawnPictureCopy.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace {
// A picture with detail down to single pixels: stripes and a disc.
MyImage detailedPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int x = 0; x < side; x += 3)
        painter.fillRect(QRect(x, 0, 1, side), QColor(200, 30, 30));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 60, 220, 180));
    painter.drawEllipse(QRectF(side * 0.1, side * 0.2, side * 0.7, side * 0.6));
    painter.end();
    MyImage picture(image);
    picture.setFlipped(true);
    return picture;
}

using PainterSetup = std::function<void(QPainter &)>;

QImage drawnInto(const PainterSetup &setup, const std::function<void(QPainter &)> &draw)
{
    QImage bitmap(120, 90, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(QColor(250, 250, 230));
    QPainter painter(&bitmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setup(painter);
    draw(painter);
    painter.end();
    return bitmap;
}
} // namespace

// Drawn from the kept copy, the first time and again, the picture looks as
// drawing it whole gives: moved by a fraction of a pixel, turned, at an
// opacity, partly off the bitmap, under a clip.
TEST(DrawnPictureCopy, DrawsWhatDrawingThePictureWholeGives)
{
    const MyImage picture = detailedPicture(400);
    const QRectF target(10.3, 5.6, 60.5, 48.2);
    const struct {
        const char *name;
        PainterSetup setup;
        float opacity;
        int tolerance;
    } cases[] = {
        {"moved by a fraction", [](QPainter &p) { p.translate(3.25, 7.5); }, 1.0f, 2},
        {"turned and scaled", [](QPainter &p) { p.translate(60, 10); p.rotate(30); p.scale(0.9, 0.9); }, 1.0f, 2},
        {"at an opacity", [](QPainter &p) { p.translate(0.5, 0.5); }, 0.4f, 2},
        {"reaching past the bitmap's edges", [](QPainter &p) { p.translate(-40.5, 60.25); }, 1.0f, 2},
        // Along the clip's smoothed edge the coverage is rounded once more.
        {"under a clip", [](QPainter &p) {
             QPainterPath clip;
             clip.addEllipse(QRectF(0, 0, 80, 70));
             p.setClipPath(clip);
         }, 1.0f, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage whole = drawnInto(c.setup, [&](QPainter &p) { picture.drawInRect(p, target, c.opacity); });
        DrawnPictureCopy copy;
        for (const char *round : {"first", "again"}) {
            SCOPED_TRACE(round);
            bool drawn = false;
            const QImage copied = drawnInto(c.setup, [&](QPainter &p) { drawn = copy.draw(p, picture, target, c.opacity); });
            ASSERT_TRUE(drawn);
            EXPECT_LE(TestSupport::largestDifference(copied, whole), c.tolerance);
        }
    }
}

// What is kept goes with the picture and the place: another picture or
// another place is drawn anew, never from the pixels kept before.
TEST(DrawnPictureCopy, AnotherPictureOrPlaceIsDrawnAnew)
{
    const MyImage first = detailedPicture(400);
    const MyImage second = detailedPicture(300);
    DrawnPictureCopy copy;
    const PainterSetup plain = [](QPainter &) {};
    drawnInto(plain, [&](QPainter &p) { copy.draw(p, first, QRectF(10, 10, 50, 50), 1); });
    for (const auto &[picture, target, setup] :
         {std::tuple{&second, QRectF(10, 10, 50, 50), plain}, std::tuple{&first, QRectF(20, 10, 50, 50), plain},
          std::tuple{&first, QRectF(10, 10, 50, 50), PainterSetup([](QPainter &p) { p.translate(5, 0); })}}) {
        const QImage whole = drawnInto(setup, [&](QPainter &p) { picture->drawInRect(p, target, 1); });
        const QImage copied = drawnInto(setup, [&](QPainter &p) { copy.draw(p, *picture, target, 1); });
        EXPECT_LE(TestSupport::largestDifference(copied, whole), 2);
    }
}

// Pages, and pictures drawn near their own size, are left to the picture.
TEST(DrawnPictureCopy, LeavesPagesAndNearlyFullSizePicturesAlone)
{
    const MyImage picture = detailedPicture(100);
    DrawnPictureCopy copy;
    bool drawn = true;
    drawnInto([](QPainter &) {}, [&](QPainter &p) { drawn = copy.draw(p, picture, QRectF(0, 0, 80, 80), 1); });
    EXPECT_FALSE(drawn);

    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(QStringLiteral("page.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter page(&writer);
    EXPECT_FALSE(copy.draw(page, picture, QRectF(0, 0, 10, 10), 1));
}
