#include "ControlImages.h"
#include "CustomScroller.h"
#include "NewCustomScroller.h"
#include "ScrollerProxyStyle.h"
#include "drawThreePartImage.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QStyleOptionSlider barOption(Qt::Orientation orientation, QSize size, int maximum, int pageStep, int position)
{
    QStyleOptionSlider option;
    option.rect = QRect(QPoint(), size);
    option.orientation = orientation;
    option.minimum = 0;
    option.maximum = maximum;
    option.pageStep = pageStep;
    option.sliderPosition = position;
    option.sliderValue = position;
    return option;
}

// An upright scroller 200 high showing a fifth of its document, and a lying
// one; with both arrows at the end, and with the increment arrow at the start.
TEST(CustomScroller, partRectangles)
{
    ASSERT_EQ(CustomScroller::scrollerWidth(), 15);
    ASSERT_EQ(CustomScroller::minKnobHeight(), 25);
    struct Case {
        const char *what;
        Qt::Orientation orientation;
        bool together;
        int position;
        QRectF parts[7];
    };
    const Case cases[] = {
        {"upright, top", Qt::Vertical, true, 0,
         {{0, 0, 15, 200}, {0, 0, 15, 5}, {2, 5, 11, 28}, {0, 33, 15, 137}, {0, 185, 15, 15}, {0, 170, 15, 15},
          {0, 0, 15, 170}}},
        {"upright, bottom", Qt::Vertical, true, 800,
         {{0, 0, 15, 200}, {0, 0, 15, 141}, {2, 141, 11, 28}, {0, 169, 15, 1}, {0, 185, 15, 15}, {0, 170, 15, 15},
          {0, 0, 15, 170}}},
        {"upright, arrows apart", Qt::Vertical, false, 0,
         {{0, 0, 15, 200}, {0, 15, 15, 5}, {2, 20, 11, 28}, {0, 48, 15, 137}, {0, 185, 15, 15}, {0, 0, 15, 15},
          {0, 15, 15, 170}}},
        {"lying, start", Qt::Horizontal, true, 0,
         {{0, 0, 200, 15}, {0, 0, 5, 15}, {5, 2, 28, 11}, {33, 0, 137, 15}, {185, 0, 15, 15}, {170, 0, 15, 15},
          {0, 0, 170, 15}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CustomScroller style;
        style.setArrowsTogether(c.together);
        const QSize size = c.orientation == Qt::Vertical ? QSize(15, 200) : QSize(200, 15);
        const QStyleOptionSlider option = barOption(c.orientation, size, 800, 200, c.position);
        for (int part = 0; part <= 6; ++part)
            EXPECT_EQ(style.rectForPart(part, &option), c.parts[part]) << "part " << part;
        EXPECT_TRUE(style.rectForPart(7, &option).isEmpty());
    }
}

// A long document gets the shortest knob, drawn 6 shorter; the pages reach
// from the slot's ends to the knob, wherever the slot starts.
TEST(CustomScroller, shortestKnobAndPagesAlongTheSlot)
{
    CustomScroller style;
    style.setArrowsTogether(false);
    const QStyleOptionSlider option = barOption(Qt::Vertical, QSize(15, 200), 100000, 200, 0);
    const QRectF knob = style.rectForPart(CustomScroller::Knob, &option);
    EXPECT_EQ(knob.height(), CustomScroller::minKnobHeight() - 6);
    const QRectF slot = style.rectForPart(CustomScroller::KnobSlot, &option);
    EXPECT_EQ(style.rectForPart(CustomScroller::IncrementPage, &option).bottom(), slot.bottom());
    EXPECT_EQ(style.rectForPart(CustomScroller::DecrementPage, &option).top(), slot.top());
    // Just before the decrement arrow the slot still pages down.
    EXPECT_EQ(style.hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(7, 180)), QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(style.hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(7, 5)), QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(style.hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(7, 195)), QStyle::SC_ScrollBarSubLine);
}

// On a real scroll bar, a click below the knob pages down, on either arrow
// layout, and a click on an arrow steps.
TEST(CustomScroller, scrollBarPagesAndStepsThroughTheStyle)
{
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "arrows together" : "arrows apart");
        QScrollBar bar(Qt::Vertical);
        auto *style = ScrollerProxyStyle::install<CustomScroller>(&bar);
        style->setArrowsTogether(together);
        bar.setRange(0, 800);
        bar.setPageStep(200);
        bar.setSingleStep(10);
        bar.resize(15, 200);
        bar.show();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(7, 168));
        EXPECT_EQ(bar.value(), 200);
        const QStyleOptionSlider option = barOption(Qt::Vertical, bar.size(), 800, 200, bar.value());
        const QPoint decrement = style->rectForPart(CustomScroller::DecrementLine, &option).center().toPoint();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, decrement);
        EXPECT_EQ(bar.value(), 190);
    }
}

// A document that fits its view shows no knob: only the background.
TEST(Scrollers, noKnobWhenTheDocumentFits)
{
    QScrollBar custom(Qt::Vertical);
    ScrollerProxyStyle::install<CustomScroller>(&custom);
    QScrollBar thin(Qt::Vertical);
    ScrollerProxyStyle::install<NewCustomScroller>(&thin);
    for (QScrollBar *bar : {&custom, &thin}) {
        bar->setRange(0, 0);
        bar->setPageStep(200);
        bar->resize(15, 120);
        const QImage picture = bar->grab().toImage();
        const QColor first = picture.pixelColor(0, 0);
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixelColor(x, y), first) << x << "," << y;
        }
    }
}

// The middle and end pieces are drawn at the rectangle's place, not at the
// left or top edge.
TEST(Scrollers, threePartImageLiesInItsRectangle)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "upright" : "lying");
        QImage picture(60, 60, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        const QRectF area = vertical ? QRectF(20, 10, 11, 40) : QRectF(10, 20, 40, 11);
        {
            QPainter painter(&picture);
            if (vertical)
                drawThreePartImage(painter, "knob_top", "knob_mid", "knob_bot", true, area);
            else
                drawThreePartImage(painter, "down_slider_part", "middle_slider_part", "up_slider_part", false, area);
        }
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (!area.contains(QPointF(x + 0.5, y + 0.5))) {
                    ASSERT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;
                }
            }
        }
        // The middle and the end of the knob are drawn.
        const QPointF middle = area.center();
        const QPointF end = vertical ? QPointF(middle.x(), area.bottom() - 3) : QPointF(area.right() - 3, middle.y());
        EXPECT_GT(qAlpha(picture.pixel(middle.toPoint())), 200);
        EXPECT_GT(qAlpha(picture.pixel(end.toPoint())), 200);
    }
}
} // namespace
