/*
 * Steps the spinner through its ticks by calling onTick() directly, so the results depend on the
 * number of calls and not on time. What shows is judged by rendering the view to a transparent
 * picture and counting pixels.
 */
#include "MySpinView.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// How many pixels the view paints, on a transparent picture.
int paintedPixels(MySpinView &view)
{
    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so any pixel with alpha above 0 was
    // painted by the view or its children.
    view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            painted += qAlpha(picture.pixel(x, y)) > 0;
    return painted;
}

TEST(MySpinView, ShowsNothingForElevenTicksThenTurnsHalfTransparentByAnEighthEachTick)
{
    MySpinView view;
    view.title(QStringLiteral("Making previews"));
    view.go();
    for (int tick = 1; tick <= 11; ++tick) {
        view.onTick();
        EXPECT_EQ(paintedPixels(view), 0) << "tick " << tick;
        EXPECT_EQ(view.angle(), 0.0f);
    }
    // The twelfth tick is the first to show the image, and it already turns it by 360 / 8 = 45
    // degrees.
    view.onTick();
    EXPECT_TRUE(view.isShowingImage());
    EXPECT_GT(paintedPixels(view), 0);
    EXPECT_EQ(view.angle(), -45.0f);

    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int opaque = 0;
    // Half opacity gives an alpha of about 128; the limit of 140 leaves room for rounding. Only
    // the spinner's square is counted.
    for (int y = 0; y < MySpinView::kSpinSide; ++y)
        for (int x = 0; x < MySpinView::kSpinSide; ++x)
            opaque += qAlpha(picture.pixel(x, y)) > 140;
    EXPECT_EQ(opaque, 0) << "the image is drawn at half opacity";

    view.onTick();
    EXPECT_EQ(view.angle(), -90.0f);
}

TEST(MySpinView, AStopBeforeTheTwelfthTickNeverShowsAndTheNextRunGoesOnFromTheLastAngle)
{
    MySpinView view;
    view.go();
    // Eleven blank ticks, then three turns: 3 x -45 = -135.
    for (int tick = 0; tick < 14; ++tick)
        view.onTick();
    EXPECT_EQ(view.angle(), -135.0f);
    view.stop();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(paintedPixels(view), 0);

    view.go();
    view.go(); // a second go while running changes nothing
    // The blank ticks are counted afresh after a stop, while the angle is kept, so the next turn
    // gives -180.
    for (int tick = 0; tick < 11; ++tick)
        view.onTick();
    EXPECT_EQ(paintedPixels(view), 0);
    EXPECT_EQ(view.angle(), -135.0f);
    view.onTick();
    EXPECT_EQ(view.angle(), -180.0f);
    EXPECT_GT(paintedPixels(view), 0);

    // A paused tick neither turns the image nor leaves it visible.
    view.setPaused(true);
    view.onTick();
    EXPECT_EQ(view.angle(), -180.0f);
    EXPECT_EQ(paintedPixels(view), 0);
}

} // namespace
