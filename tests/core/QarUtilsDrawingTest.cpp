/*
 * Draws with QarUtils into small images and judges the drawing by its dark pixels. render() makes
 * a graphics context current while a callback draws, because the drawing functions are given no
 * context, and the helpers then measure runs, thickness or area in the finished image. Positions
 * are given in points with y up, while image rows count downwards, so a test turns y round before
 * it looks at a pixel. The tests for shadow, text fitting, string replacement and cursors check
 * returned values or the state of the context instead.
 */
#include "QarUtils.h"

#include "GradientColor.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Drawing is done in points at ten pixels a point, y up, so that dashes of a
// fraction of a point are whole runs of pixels.
constexpr int kScale = 10;
// A page of 60 by 20 points makes an image of 600 by 200 pixels.
constexpr int kWidthPt = 60;
constexpr int kHeightPt = 20;

QImage render(const std::function<void()> &draw, bool flipped = false)
{
    QImage image(kWidthPt * kScale, kHeightPt * kScale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the ink tests count on a white ground.
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!flipped)
        painter.setTransform(GraphicsContext::yUpTransform(image.height()));
    // Has to follow the y-up transform, because setTransform replaces what the painter had. That
    // transform works in pixels and this one turns points into pixels: y = 0 lands on row 200 and
    // y = 20 on row 0.
    painter.scale(kScale, kScale);
    GraphicsContext context(&painter, flipped);
    // Makes the context current for the call of draw() below. It is declared after the painter and
    // the context, so it is gone before either of them.
    GraphicsContextScope scope(&context);
    draw();
    return image;
}

bool isInk(QRgb pixel)
{
    // Middle grey is the limit, so a smoothed edge pixel of a black shape on white counts once
    // more than about half of it is covered.
    return qGray(pixel) < 128;
}

// Lengths of the inked and blank runs along a pixel row, in points, from
// the first ink on; the last, unfinished run is left out.
std::vector<double> runsAlongRow(const QImage &image, int y)
{
    std::vector<double> runs;
    int x = 0;
    while (x < image.width() && !isInk(image.pixel(x, y)))
        ++x;
    while (x < image.width()) {
        const bool ink = isInk(image.pixel(x, y));
        int end = x;
        while (end < image.width() && isInk(image.pixel(end, y)) == ink)
            ++end;
        // A run that touches the right edge may have been cut short, so its length says nothing. A
        // solid line is one such run and gives an empty list, which the tests below use as the
        // sign of a solid line. A blank row gives an empty list as well.
        if (end == image.width())
            break;
        runs.push_back(double(end - x) / kScale);
        x = end;
    }
    return runs;
}

// Inked pixels down a column, in points.
double thicknessAt(const QImage &image, int x)
{
    // Adds up all the ink in the column, so the result is a thickness only where a single line
    // crosses it.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += isInk(image.pixel(x, y));
    return double(count) / kScale;
}

// Counted in pixels, not in points like the other measures.
int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isInk(image.pixel(x, y));
    }
    return count;
}

MyBezierPath::Ptr horizontalLine()
{
    MyBezierPath::Ptr path = MyBezierPath::bezierPath();
    path->moveToPoint(QPointF(0, kHeightPt / 2.0));
    path->lineToPoint(QPointF(kWidthPt, kHeightPt / 2.0));
    return path;
}

// Row 100, inside the line at y = 10 that the dash tests draw: at one point wide it covers the
// rows from 95 to 104.
const int kMiddleRow = kHeightPt * kScale / 2;

void expectRuns(const std::vector<double> &runs, double dash, double gap)
{
    // Without this an empty list would pass, as the loop would have nothing to check. Three runs
    // are a dash, a gap and another dash.
    ASSERT_GE(runs.size(), 3u);
    // Runs begin with ink, so even numbers are dashes and odd ones gaps. The tolerance is one
    // pixel, 0.1 points, and a little for rounding.
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i], i % 2 ? gap : dash, 0.11) << "run " << i;
}

} // namespace

TEST(QarUtilsDrawing, CodedDashesScaleWithTheZoomButNeverThickenTheLine)
{
    struct Case {
        float zoom;
        double dash, gap, thickness;
    };
    // Code 7030 at width 2: dashes of 7 and gaps of 3 points divided by the
    // zoom; the width is divided by a zoom above 1 only.
    for (const Case c : {Case{2.0f, 3.5, 1.5, 1.0}, Case{0.5f, 14.0, 6.0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        // At zoom 0.5 the dash is 7 / 0.5 = 14 and the gap 3 / 0.5 = 6, while the width stays 2.
        // The 60 points then hold three dashes with two full gaps between them, five runs in all,
        // and the third gap is cut off by the edge.
        const QImage image = render([&] {
            QarUtils::drawPatternLine(QPointF(0, kHeightPt / 2.0), QPointF(kWidthPt, kHeightPt / 2.0), 2.0f,
                                      MyColor::blackColor(), 7030, c.zoom);
        });
        expectRuns(runsAlongRow(image, kMiddleRow), c.dash, c.gap);
        // Pixel column 5 is half a point from the start, well inside the first dash at both zooms.
        EXPECT_NEAR(thicknessAt(image, 5), c.thickness, 0.11);
    }
}

TEST(QarUtilsDrawing, CodedDashWithoutGapIsSolidAndNoWidthDrawsNothing)
{
    const QImage solid = render([] {
        QarUtils::drawPatternLine(QPointF(0, kHeightPt / 2.0), QPointF(kWidthPt, kHeightPt / 2.0), 1.0f,
                                  MyColor::blackColor(), 100, 1.0f);
    });
    EXPECT_TRUE(runsAlongRow(solid, kMiddleRow).empty());
    // Rules out a blank row, which would also give no runs. One point of width along the whole
    // page is 600 columns by 10 rows, or 6000 pixels.
    EXPECT_EQ(inkCount(solid), kWidthPt * kScale * kScale);

    // Zero needs care because a QPainter pen of width 0 still draws a line one pixel wide.
    for (float width : {0.0f, -1.0f}) {
        const QImage none = render([&] {
            QarUtils::drawPatternLine(QPointF(0, kHeightPt / 2.0), QPointF(kWidthPt, kHeightPt / 2.0), width,
                                      MyColor::blackColor(), 7030, 1.0f);
        });
        EXPECT_EQ(inkCount(none), 0) << "width " << width;
    }
}

TEST(QarUtilsDrawing, PatternsThatSelectNoDashKeepThePathsOwn)
{
    // Two points on and four off, a dash that none of the drawing calls here would make, so seeing
    // it proves that the path's own was used.
    const double own[] = {2.0, 4.0};
    struct Case {
        const char *what;
        std::function<void(MyBezierPath *)> draw;
        bool keepsOwn;
    };
    const Case cases[] = {
        {"coded 0", [](MyBezierPath *p) { QarUtils::drawPathPatternLine(p, 1, MyColor::blackColor(), 0, 1); }, true},
        {"table past its end", [](MyBezierPath *p) { QarUtils::drawStroke(p, 1, MyColor::blackColor(), 22, 1); }, true},
        {"table 0", [](MyBezierPath *p) { QarUtils::drawStroke(p, 1, MyColor::blackColor(), 0, 1); }, false},
        {"plain line", [](MyBezierPath *p) { QarUtils::drawPathLine(p, 1, MyColor::blackColor(), 1); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new path for each case, since a drawing call may change the dash stored in the path.
        MyBezierPath::Ptr path = horizontalLine();
        path->setLineDash(own, 2, 0);
        const QImage image = render([&] { c.draw(path.get()); });
        const std::vector<double> runs = runsAlongRow(image, kMiddleRow);
        // Code 0 and a table number past the end leave the dash alone. Table entry 0 and the plain
        // line choose a solid line and so override it.
        if (c.keepsOwn)
            expectRuns(runs, 2.0, 4.0);
        else
            EXPECT_TRUE(runs.empty());
    }
}

TEST(QarUtilsDrawing, DashTableRowsScaleWithTheLineWidth)
{
    // Row 1 is "4 2": at width 2 and zoom 1, dashes of 8 and gaps of 4.
    MyBezierPath::Ptr path = horizontalLine();
    const QImage image = render([&] { QarUtils::drawStroke(path.get(), 2, MyColor::blackColor(), 1, 1); });
    expectRuns(runsAlongRow(image, kMiddleRow), 8.0, 4.0);
}

TEST(QarUtilsDrawing, LinearGradientRunsAlongItsAngle)
{
    // Black at the start and white at the end, so the grey of a pixel tells how far along the
    // gradient it lies.
    const QList<GradientColor> stops = {GradientColor::initWithColor(MyColor::blackColor(), 0),
                                        GradientColor::initWithColor(MyColor::whiteColor(), 1)};
    const QRectF box(10, 2, 40, 16);
    MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(box);
    // Pixel of a point of the y-up drawing.
    auto greyAt = [](const QImage &image, QPointF pt) {
        // Turns y round: the point (30, 17.5) is read at column 300 and row (20 - 17.5) * 10 = 25.
        return qGray(image.pixel(int(pt.x() * kScale), int((kHeightPt - pt.y()) * kScale)));
    };
    const QImage across = render([&] { QarUtils::drawLinerGradient(path.get(), stops, 0); });
    // The box runs from x = 10 to 50, so x = 11 is 1/40 of the way and nearly black, and x = 49 is
    // nearly white. The next check compares two heights at the same x, which would differ if the
    // gradient were tilted.
    EXPECT_LT(greyAt(across, {11, 10}), 30);
    EXPECT_GT(greyAt(across, {49, 10}), 225);
    EXPECT_NEAR(greyAt(across, {30, 3}), greyAt(across, {30, 17}), 2);
    // Outside the path nothing is drawn.
    EXPECT_EQ(greyAt(across, {5, 10}), 255);

    // At 90 degrees the gradient climbs with y, dark at the bottom of the box and light at the
    // top, with no change from side to side.
    const QImage upwards = render([&] { QarUtils::drawLinerGradient(path.get(), stops, 90); });
    EXPECT_LT(greyAt(upwards, {30, 2.5}), 30);
    EXPECT_GT(greyAt(upwards, {30, 17.5}), 225);
    EXPECT_NEAR(greyAt(upwards, {11, 10}), greyAt(upwards, {49, 10}), 2);

    // The point is relative to the box: (0, 0) puts the dark start at its middle, not at the
    // origin of the page. Near the corner the grey is lighter than at a point closer in.
    const QImage radial = render([&] { QarUtils::drawRadialGradient(path.get(), stops, QPointF(0, 0)); });
    EXPECT_LT(greyAt(radial, box.center()), 30);
    EXPECT_GT(greyAt(radial, {11, 3}), greyAt(radial, {20, 10}));

    // No stops or no path draws nothing and must not fail. The black end of the gradient would
    // show up as ink.
    EXPECT_EQ(inkCount(render([&] { QarUtils::drawLinerGradient(path.get(), {}, 0); })), 0);
    EXPECT_EQ(inkCount(render([&] { QarUtils::drawLinerGradient(nullptr, stops, 0); })), 0);
}

TEST(QarUtilsDrawing, ShadowIsSetOnTheCurrentContext)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    GraphicsContext context(&painter, false);
    GraphicsContextScope scope(&context);
    // Angle 90 and distance 5 give the offset (5 cos 90, 5 sin 90) = (0, 5). The cosine is not
    // exactly zero in floating point, hence the small tolerance.
    QarUtils::createShadow(90, 5);
    ASSERT_TRUE(context.shadow().has_value());
    EXPECT_NEAR(context.shadow()->offset().x(), 0, 1e-6);
    EXPECT_NEAR(context.shadow()->offset().y(), 5, 1e-6);
    EXPECT_EQ(context.shadow()->blur(), 8);
    EXPECT_NEAR(context.shadow()->color().alphaF(), 0.3, 0.01);
    // The mask removes the alpha byte, which leaves the colour alone: black.
    EXPECT_EQ(context.shadow()->color().rgb() & 0xffffff, 0u);
}

TEST(QarUtilsDrawing, ShortTextsAreElidedWithoutEndlessLoops)
{
    const QString wide = QStringLiteral("A label name far too long for its box");
    const QString fitted = QarUtils::fitStringToWidth(wide, 12, 120);
    EXPECT_TRUE(fitted.endsWith(".."));
    // Without its two dots the result has to be the beginning of the text, so characters are taken
    // off the end and nowhere else.
    EXPECT_TRUE(wide.startsWith(fitted.chopped(2)));
    EXPECT_EQ(QarUtils::fitStringToWidth(QStringLiteral("Disc"), 12, 200), QStringLiteral("Disc"));
    // A negative width means no limit. Zero is a real width and is tested below.
    EXPECT_EQ(QarUtils::fitStringToWidth(wide, 12, -1), wide);

    // A width that nothing fits in: texts of three characters or more end as
    // the two dots, shorter ones stay as they are.
    struct Case {
        QString text, shown;
    };
    for (const Case &c : {Case{"", ""}, Case{"W", "W"}, Case{"WW", "WW"}, Case{"WWW", ".."}, Case{"WWWW", ".."}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(QarUtils::fitStringToWidth(c.text, 12, 0), c.shown);
    }
}

TEST(QarUtilsDrawing, TextIsDrawnUprightInsideItsBox)
{
    // In a y-up view the text stands on the point; with a width it is
    // centred in the box from x - 5 to x - 5 + width.
    const QImage image = render([] {
        // The box runs from 5 - 5 = 0 to 50, so its middle is at x = 25.
        QarUtils::drawStringSizeColorWidth(QStringLiteral("HH"), QPointF(5, 5), 10, MyColor::blackColor(), 50);
    });
    // Starts as a null rectangle, which a union ignores, and grows to the bounds of all the ink.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(ink.isNull());
    // The baseline y = 5 is row (20 - 5) * 10 = 150. Upright capitals end there, while text drawn
    // upside down would hang below it. The next check keeps the bottom within three points above
    // the baseline.
    EXPECT_LE(ink.bottom(), (kHeightPt - 5) * kScale);
    EXPECT_GT(ink.bottom(), (kHeightPt - 5 - 3) * kScale);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0 / kScale, 25, 1.5);
}

TEST(QarUtilsDrawing, ReplaceStringChangesTheFirstOccurrenceOnly)
{
    EXPECT_EQ(QarUtils::replaceString("a-b-c", "-", "+"), QStringLiteral("a+b-c"));
    EXPECT_EQ(QarUtils::replaceString("abc", "x", "+"), QStringLiteral("abc"));
    // An empty search string counts as not found, so nothing is put in front of the text.
    EXPECT_EQ(QarUtils::replaceString("abc", "", "+"), QStringLiteral("abc"));
}

TEST(QarUtilsDrawing, RotatedCursorKeepsEveryCorner)
{
    // A 20 x 10 picture, opaque everywhere, with a red top-left pixel.
    const QString folder = TestSupport::makeTempDir();
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // Marks one corner, so that the direction of a turn can be seen and not just the new size.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(folder + "/testCursor.png"));
    const QByteArray previous = qgetenv("TESSALY_RESOURCES");
    qputenv("TESSALY_RESOURCES", folder.toUtf8());

    // The name works without its extension here and with it in the rotated call below. A picture
    // that cannot be found gives no cursor in either function.
    EXPECT_TRUE(QarUtils::getImageCursor("testCursor", 3, 4).has_value());
    EXPECT_FALSE(QarUtils::getImageCursor("noSuchCursor", 0, 0).has_value());
    EXPECT_FALSE(QarUtils::getRotatedImageCursor("noSuchCursor", 0, 0, 30).has_value());
    EXPECT_TRUE(QarUtils::getRotatedImageCursor("testCursor.png", 0, 0, 30).has_value());

    struct Case {
        float angle;
        QSize size;
        // Given as a corner of the picture and not as a pixel, so it can equal the width or
        // height: at 90 degrees it is (0, 20) in an image 20 rows high.
        QPoint hotSpot; // of the top-left pixel
    };
    // Counter-clockwise on screen: at 90 degrees the top left goes to the
    // bottom left.
    for (const Case c : {Case{0, {20, 10}, {0, 0}}, Case{90, {10, 20}, {0, 20}}, Case{180, {20, 10}, {20, 10}}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        QPoint hotSpot;
        const QImage turned = QarUtils::rotatedCursorImage("testCursor", 0, 0, c.angle, &hotSpot);
        EXPECT_EQ(turned.size(), c.size);
        EXPECT_EQ(hotSpot, c.hotSpot);
        // Every pixel is covered, so no corner is lost.
        for (int y = 0; y < turned.height(); ++y) {
            // The limit is 200 and not 255, which leaves room for smoothing along the edges. A
            // corner that was cut off would be transparent.
            for (int x = 0; x < turned.width(); ++x)
                ASSERT_GT(qAlpha(turned.pixel(x, y)), 200) << x << "," << y;
        }
        // Brings the corner back to the nearest pixel inside: (0, 20) becomes (0, 19) and (20, 10)
        // becomes (19, 9).
        const QPoint red(std::min(c.hotSpot.x(), c.size.width() - 1), std::min(c.hotSpot.y(), c.size.height() - 1));
        EXPECT_GT(qRed(turned.pixel(red)), 200);
    }

    // At 45 degrees the picture's whole area lands inside the larger image
    // (smoothing blurs its edges, which only adds).
    QPoint hotSpot;
    // Both sides become (20 + 10) * 0.707 = 21.2, rounded up to 22. The hot spot (10, 5) is the
    // middle of the picture and has to stay in the middle, at (11, 11).
    const QImage diagonal = QarUtils::rotatedCursorImage("testCursor", 10, 5, 45, &hotSpot);
    EXPECT_EQ(diagonal.size(), QSize(22, 22));
    EXPECT_EQ(hotSpot, QPoint(11, 11));
    // Sums the coverage, so a half transparent pixel counts as half. The picture covers 20 * 10 =
    // 200 pixels, and losing more than 2 of them means that a part was cut off.
    double area = 0;
    for (int y = 0; y < diagonal.height(); ++y) {
        for (int x = 0; x < diagonal.width(); ++x)
            area += qAlpha(diagonal.pixel(x, y)) / 255.0;
    }
    EXPECT_GT(area, 20 * 10 - 2);

    qputenv("TESSALY_RESOURCES", previous);
}
