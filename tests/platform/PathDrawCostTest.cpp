#include "PathDrawCost.h"

#include "GraphicsContext.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QRectF kScreen(0, 0, 1280, 720);

// elements elements going back and forth between two corners of a square
// of side across the view: every edge crosses it.
QPainterPath zigzag(int elements, double side = 240, QPointF origin = {60, 60})
{
    QPainterPath path;
    path.moveTo(origin);
    for (int i = 1; i < elements; ++i)
        path.lineTo(i % 2 ? origin + QPointF(side, 0) : origin + QPointF(0, side));
    return path;
}

// elements short steps round a spiral, as a detailed outline has.
QPainterPath spiral(int elements)
{
    QPainterPath path;
    path.moveTo(640, 360);
    for (int i = 1; i < elements; ++i) {
        const double angle = i * 0.01, radius = 2 + i * 300.0 / elements;
        path.lineTo(640 + radius * std::cos(angle), 360 + radius * std::sin(angle));
    }
    return path;
}

TEST(PathDrawCost, OnlyCostlyPathsAreDrawnACheaperWayAndOnlyTheCostliestInPart)
{
    using Operation = PathDrawCost::Operation;
    QPainterPath rectangle;
    rectangle.addRect(10, 10, 300, 200);
    QPainterPath curves;
    curves.moveTo(0, 0);
    for (int i = 0; i < 100000; ++i)
        curves.cubicTo(i % 2 ? 900 : 0, 0, i % 2 ? 0 : 900, 700, i % 2 ? 900 : 0, 700);
    const struct {
        const char *name;
        QPainterPath path;
        Operation operation;
        QTransform toDevice;
        // Expected.
        bool antialiased, hairline, whole;
    } cases[] = {
        {"a rectangle", rectangle, Operation::Stroke, {}, true, false, true},
        {"a rectangle zoomed far in", rectangle, Operation::Fill, QTransform::fromScale(40, 40), true, false, true},
        {"a detailed outline filled", spiral(20000), Operation::Fill, {}, true, false, true},
        {"a detailed outline stroked", spiral(20000), Operation::Stroke, {}, true, true, true},
        {"a long zigzag filled", zigzag(100000), Operation::Fill, {}, false, false, false},
        {"a long zigzag stroked", zigzag(100000), Operation::Stroke, {}, true, true, false},
        {"curves across the view", curves, Operation::Stroke, {}, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PathDrawCost::Plan plan = PathDrawCost::plan(c.path, c.toDevice, kScreen, c.operation, true);
        EXPECT_EQ(plan.antialiased, c.antialiased);
        EXPECT_EQ(plan.hairline, c.hairline);
        EXPECT_EQ(plan.elements == c.path.elementCount(), c.whole) << plan.elements;
        EXPECT_GT(plan.elements, 0);
        // What is drawn ends with a whole element.
        if (plan.elements < c.path.elementCount()) {
            EXPECT_NE(c.path.elementAt(plan.elements).type, QPainterPath::CurveToDataElement);
        }
        // A painter that does not antialias is never made to.
        EXPECT_FALSE(PathDrawCost::plan(c.path, c.toDevice, kScreen, c.operation, false).antialiased);
    }
}

TEST(PathDrawCost, TheLeadingPartKeepsWholeCurvesAndTheFillRule)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.cubicTo(20, 0, 20, 10, 10, 10);
    path.lineTo(0, 10);
    ASSERT_EQ(path.elementCount(), 6);
    for (int cut : {3, 4}) {
        SCOPED_TRACE(cut);
        const QPainterPath part = PathDrawCost::leading(path, cut);
        EXPECT_EQ(part.elementCount(), 2);
        EXPECT_EQ(part.fillRule(), Qt::WindingFill);
    }
    EXPECT_EQ(PathDrawCost::leading(path, 5).elementCount(), 5);
    EXPECT_EQ(PathDrawCost::leading(path, 6), path);
}

// A path too costly for the screen: zigzags over the left of the view, then
// one last line down its right side.
TEST(PathDrawCost, TheScreenAndBitmapsGetWhatTheBudgetAllowsAndPrintingAll)
{
    QPainterPath path = zigzag(20000, 240, {60, 60});
    path.lineTo(1000, 100);
    path.lineTo(1000, 600);
    for (const auto target : {GraphicsContext::Target::Bitmap, GraphicsContext::Target::Print}) {
        SCOPED_TRACE(int(target));
        QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        LogCapture log;
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, 3));
            GraphicsContext context(&painter, false, target);
            context.setStrokeColor(Qt::black);
            context.strokePath(path);
        }
        const bool print = target == GraphicsContext::Target::Print;
        // The start is drawn either way, the end only where every path is drawn whole.
        EXPECT_EQ(image.pixelColor(180, 60), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(1000, 400) == QColor(Qt::black), print);
        EXPECT_EQ(log.contains(QStringLiteral("too costly to draw")), !print);
    }
}

} // namespace
