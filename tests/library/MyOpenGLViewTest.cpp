/*
 * Tests a strip of preview tiles as it is dragged, clicked, wheeled, painted and filled from a
 * template. Each test builds a Strip, which fixes the view's size and gives it a clock that stands
 * still until the test moves it, so glides can be worked out exactly. Aimed at a tile d tiles
 * away, a glide lasts sqrt(20 d) / 10 seconds. Offsets and tileRect() count tiles from 0, but
 * selectedIndex(), moveToIndex() and selectObjectByX() from 1. The last two tests clear
 * PreviewPictures::shared() first, since pictures kept from an earlier test would be there at
 * once.
 */
#include "MyOpenGLView.h"

#include "FormatType.h"
#include "LibraryFixture.h"
#include "OneTemplate.h"
#include "PackageFormat.h"
#include "PreviewPictures.h"
#include "TestSupport.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A strip 1000 x 300 of n previews 320 points square, on a clock of its own.
struct Strip {
    QWidget parent;
    // The parent widget deletes the view, so nothing here frees it. The parent has to stay
    // declared before the view, whose initialiser takes its address.
    MyOpenGLView *view = new MyOpenGLView(&parent);
    double seconds = 100;

    explicit Strip(int n)
    {
        parent.resize(1000, 800);
        view->setGeometry(0, 48, 1000, 300);
        // The lambda reads the field through this, so a change to seconds is the view's new time
        // at once and no glide has to be waited for.
        view->setClock([this] { return seconds; });
        QList<QImage> previews;
        for (int i = 0; i < n; ++i)
            previews.append(LibraryFixture::picture({320, 320}, QColor::fromHsv(i * 30 % 360, 200, 230)));
        view->initObjects(previews);
    }
    // The clock moves on and the glide's timer fires.
    void after(double time)
    {
        seconds += time;
        // Driven by hand once the clock has moved; the other way round the view would work out its
        // place for the old time.
        view->driveAnimation();
    }
    void mouse(QEvent::Type type, const QPointF &at)
    {
        // Qt reports the buttons still held after the event, so a release carries none although
        // the button that caused it is the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    // x of the strip position p (strip units: the view spans 10 tiles).
    double xOf(double p) const { return (p + 5) / 10 * view->width(); }
};

TEST(MyOpenGLView, AReleaseGlidesToAWholeTileAtTenTilesPerSecondSquared)
{
    struct Case {
        const char *what;
        int tiles;
        double releaseSpeed; // strip units per second, before the limit of 10
        double expectedOffset;
        double seconds;
    };
    // In both cases the drag ends at offset 3. From 10 tiles/s, slowed by 10, the strip runs 10² /
    // 20 = 5 tiles in 10 / 10 = 1 s. Ten tiles leave room to stop at 8; six end at offset 5, yet
    // the glide is still expected to last the full second.
    const Case cases[] = {
        {"20 tiles/s is limited to 10: 5 tiles in 1 s", 10, 20, 8, 1.0},
        {"the strip ends at its last tile", 6, 20, 5, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Strip strip(c.tiles);
        strip.view->setOffset(2);
        // Drag one tile to the left within 0.05 s: offset 3.
        strip.view->touchesBegan({strip.xOf(0), 100});
        strip.seconds += 0.05;
        // A drag to the left is a negative strip position and raises the offset: 20 × 0.05 = 1
        // tile, so the pointer goes from x 500 to x 400.
        const double p = -c.releaseSpeed * 0.05;
        strip.view->touchesMoved({strip.xOf(p), 100});
        strip.view->touchesEnded({strip.xOf(p), 100});
        ASSERT_TRUE(strip.view->isAnimating());
        EXPECT_NEAR(strip.view->runDelta(), c.seconds, 0.05);
        // Stopping halfway catches a view that ends its glide too early; the extra 0.001 s further
        // down puts the clock past the end whatever the rounding.
        strip.after(strip.view->runDelta() / 2);
        EXPECT_TRUE(strip.view->isAnimating());
        strip.after(strip.view->runDelta() / 2 + 0.001);
        EXPECT_FALSE(strip.view->isAnimating());
        EXPECT_DOUBLE_EQ(strip.view->offset(), c.expectedOffset);
        EXPECT_EQ(strip.view->selectedIndex(), qint64(c.expectedOffset) + 1);
    }

    Strip back(10);
    back.view->setOffset(2.4);
    // A speed of 0.3 carries the strip 0.3² / 20, less than 0.005 of a tile, so it settles on the
    // nearest whole tile, 2. The 0.4 tiles back take sqrt(20 × 0.4) / 10 = 0.283 s, which 0.1 +
    // 0.19 just passes.
    back.view->startAnimation(0.3);
    EXPECT_NEAR(back.view->runDelta(), std::sqrt(8.0) / 10, 1e-9); // 0.28 s
    back.after(0.1);
    EXPECT_LT(back.view->offset(), 2.4);
    back.after(0.19);
    EXPECT_DOUBLE_EQ(back.view->offset(), 2);
    EXPECT_EQ(back.view->selectedIndex(), 3);
}

TEST(MyOpenGLView, AClickGlidesTheTileUnderThePointerToTheMiddle)
{
    Strip strip(8);
    // Tile 4's visible part, right of its nearer neighbour.
    const QRectF four = strip.view->tileRect(3);
    // Four points inside the right edge, because a point further left could fall on the neighbour
    // that overlaps this tile.
    const QPointF point(four.right() - 4, four.center().y());
    ASSERT_EQ(strip.view->selectObjectByX(int(point.x()), int(point.y())), 4);
    EXPECT_EQ(strip.view->selectObjectByX(int(strip.view->tileRect(0).center().x()), 150), 1);
    EXPECT_EQ(strip.view->selectObjectByX(2, 2), 0);

    strip.mouse(QEvent::MouseButtonPress, point);
    strip.mouse(QEvent::MouseButtonRelease, point);
    ASSERT_TRUE(strip.view->isAnimating());
    // From offset 0 to 3 is three tiles: sqrt(20 × 3) / 10 = 0.775 s, so the 0.78 s below ends the
    // glide.
    EXPECT_NEAR(strip.view->runDelta(), std::sqrt(60.0) / 10, 1e-9); // 0.77 s
    strip.after(0.78);
    EXPECT_DOUBLE_EQ(strip.view->offset(), 3);
    EXPECT_EQ(strip.view->selectedIndex(), 4);

    // Gliding is measured from where the strip stands, whatever was selected.
    strip.view->setSeletedIndex(7);
    // The selection says 7 while the offset is still 3. The glide therefore runs two tiles back to
    // offset 1 and needs sqrt(40) / 10 = 0.63 s of the second it gets.
    strip.view->moveToIndex(2);
    strip.after(1);
    EXPECT_DOUBLE_EQ(strip.view->offset(), 1);
    EXPECT_EQ(strip.view->selectedIndex(), 2);
}

TEST(MyOpenGLView, APressMovingTwoPointsIsNeitherDragNorClickButStopsAGlide)
{
    Strip strip(8);
    // From offset 0 to 5 is a glide of 1 s that starts at 10 tiles/s. After 0.3 s it stands at 10
    // × 0.3 - 5 × 0.09 = 2.55, so the press settles it on 3, the nearest whole tile, and not on
    // the goal.
    strip.view->moveToIndex(6);
    strip.after(0.3);
    const double gliding = strip.view->offset();
    ASSERT_GT(gliding, 0);
    const QPointF press(500, 150);
    strip.mouse(QEvent::MouseButtonPress, press);
    strip.mouse(QEvent::MouseMove, press + QPointF(2, -2));
    EXPECT_FALSE(strip.view->isAnimating());
    const double stopped = std::floor(gliding + 0.5);
    EXPECT_DOUBLE_EQ(strip.view->offset(), stopped);
    strip.mouse(QEvent::MouseButtonRelease, press + QPointF(2, -2));
    EXPECT_FALSE(strip.view->isAnimating());
    EXPECT_DOUBLE_EQ(strip.view->offset(), stopped);
    EXPECT_EQ(strip.view->selectedIndex(), qint64(stopped) + 1);

    strip.mouse(QEvent::MouseButtonPress, press);
    // Three points make a drag where two did not, and the whole way from the press counts: 3 of
    // the 100 points a tile spans are 0.03.
    strip.mouse(QEvent::MouseMove, press + QPointF(-3, 0));
    EXPECT_DOUBLE_EQ(strip.view->offset(), stopped + 0.03);
}

TEST(MyOpenGLView, TheWheelStepsOneTileAndStopsAtEitherEnd)
{
    struct Case {
        const char *what;
        double from;
        int delta;
        qint64 expected;
    };
    const Case cases[] = {
        {"forward", 2, 120, 4},
        {"backward", 2, -120, 2},
        {"forward on the last", 4, 120, 5},
        {"backward on the first", 0, -120, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Strip strip(5);
        strip.view->setOffset(c.from);
        strip.view->setSeletedIndex(qint64(c.from) + 1);
        QWheelEvent wheel({500, 150}, strip.view->mapToGlobal(QPointF(500, 150)), {}, {0, c.delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(strip.view, &wheel);
        // One step takes sqrt(20) / 10 = 0.45 s, so a second is enough. At either end there is no
        // glide to wait for, and offset and selection must simply stay.
        strip.after(1);
        EXPECT_EQ(strip.view->selectedIndex(), c.expected);
        EXPECT_DOUBLE_EQ(strip.view->offset(), double(c.expected - 1));
    }
}

TEST(MyOpenGLView, TilesShrinkAndDarkenTowardsTheSidesOverTheirReflections)
{
    EXPECT_EQ(MyOpenGLView::halfSides({320, 320}, 320), QSizeF(0.5, 0.5));
    // Half the picture is not half the tile: 160 points give 0.375, three quarters of what 320
    // points give.
    EXPECT_EQ(MyOpenGLView::halfSides({160, 160}, 320), QSizeF(0.375, 0.375));

    Strip tall(3);
    tall.view->setFrame({0, 10, 1000, 450});
    EXPECT_EQ(tall.view->geometry(), QRect(0, 48, 1000, 300));
    // The frame 450 high ended up 300 high at y 48, where the strip already stood; one of 250 is
    // taken as given, y included.
    tall.view->setFrame({0, 10, 1000, 250});
    EXPECT_EQ(tall.view->geometry(), QRect(0, 10, 1000, 250));

    Strip strip(6);
    strip.view->setOffset(1);
    const QRectF middle = strip.view->tileRect(1);
    // Three tiles from the middle one, so its depth of 0.15 comes to 0.05 per tile; the factor
    // 0.85 below is 1 - 0.15.
    const QRectF side = strip.view->tileRect(4);
    EXPECT_GT(middle.height(), side.height());
    EXPECT_DOUBLE_EQ(strip.view->reflectionRect(1).top(), middle.bottom());

    QImage frame(strip.view->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    strip.view->paintFrame(painter);
    painter.end();
    TestSupport::keepPicture(frame, QStringLiteral("cover-flow.png"));
    // The middle tile shows its own colour; tile 5, at depth 0.15, is 15 % darker.
    const QColor own = QColor::fromHsv(30, 200, 230);
    EXPECT_TRUE(LibraryFixture::near(LibraryFixture::colourAt(frame, middle.center().toPoint()), own, 3));
    const QColor darker = LibraryFixture::colourAt(frame, QPoint(int(side.right()) - 3, int(side.center().y())));
    const QColor five = QColor::fromHsv(120, 200, 230);
    EXPECT_TRUE(LibraryFixture::near(darker, QColor::fromRgbF(five.redF() * 0.85f, five.greenF() * 0.85f,
                                                              five.blueF() * 0.85f), 4))
        << darker.name().toStdString();
    // Under the middle tile its reflection: tinted, not the tile's colour.
    const QColor mirrored = LibraryFixture::colourAt(frame, strip.view->reflectionRect(1).center().toPoint() -
                                                                QPoint(0, int(strip.view->reflectionRect(1).height() / 2) - 3));
    // The probe lies 3 points below the reflection's top edge, as half its height less 3 is taken
    // off the centre.
    EXPECT_FALSE(LibraryFixture::near(mirrored, own, 20));
}

TEST(MyOpenGLView, AGlideSeenFrameByFrame)
{
    // Frames of a glide for looking at (kept when TESSALY_KEEP_PICTURES is set).
    Strip strip(6);
    strip.view->moveToIndex(4);
    // The glide over three tiles lasts 0.775 s. The sixth picture is taken at 0.75 s, still
    // moving, and the last step, to 0.9 s, brings it to rest.
    for (int frame = 0; frame < 6; ++frame) {
        QImage picture(strip.view->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        strip.view->paintFrame(painter);
        painter.end();
        TestSupport::keepPicture(picture, QStringLiteral("cover-flow-glide-%1.png").arg(frame));
        strip.after(0.15);
    }
    EXPECT_DOUBLE_EQ(strip.view->offset(), 3);
}

// A template of the format's design elements whose stored previews are
// JPEG 2000 pictures of the colour, 700 x 520 pixels, but the last, of
// 200 x 200 pixels, which the strip frames.
OneTemplate::Ptr stripTemplate(const FormatType &format, const QColor &colour)
{
    QMap<QString, QByteArray> entries;
    // Entries are named after the format's own elements, the names the tests later ask for. The
    // first keeps the plain colour, as darker(100) changes nothing, and each one after it is a
    // shade darker, so previews in the wrong order would not compare equal.
    const QStringList names = format.de();
    for (int i = 0; i < names.size(); ++i)
        entries.insert(PackageFormat::kDesignElements + QLatin1Char('/') + names.at(i),
                       LibraryFixture::jp2Bytes(i + 1 < names.size() ? QSize(700, 520) : QSize(200, 200),
                                                colour.darker(100 + 10 * i)));
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/Strip.qvxtmp");
    LibraryFixture::makePackage(path, entries);
    return OneTemplate::templateAt(path);
}

QList<QImage> pictures(const OneTemplate::Images &images)
{
    QList<QImage> list;
    for (const OneTemplate::Image &image : images)
        list.append(image->image());
    return list;
}

QImage frameOf(MyOpenGLView *view)
{
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    view->paintFrame(painter);
    return frame;
}

// The previews come from a thread of the pool, decoded for the tiles' box:
// as a decode on the spot at that size gives them, and looking as the
// previews decoded whole do.
TEST(MyOpenGLView, StoredPreviewsArriveDecodedForTheTilesAsOnTheSpot)
{
    PreviewPictures::shared().clear();
    const FormatType format = FormatType::getFormatType(QStringLiteral("CD"));
    ASSERT_GE(format.de().size(), 2);
    const OneTemplate::Ptr item = stripTemplate(format, QColor(40, 160, 220));
    Strip strip(0);
    strip.view->setTemplate(item, format);
    // Setting the template must not wait for the decoding: the strip has no tiles yet and only
    // reports that pictures are coming. They arrive while the event loop runs below.
    EXPECT_EQ(strip.view->numTiles(), 0);
    EXPECT_TRUE(strip.view->picturesOnTheWay());
    ASSERT_TRUE(LibraryFixture::processEventsUntil([&] { return !strip.view->picturesOnTheWay(); }, 20));

    const QList<QImage> onTheSpot = pictures(item->dePreviewImagesAt(format.de(), true, strip.view->tileBox()));
    EXPECT_EQ(strip.view->previews(), onTheSpot);
    EXPECT_EQ(strip.view->numTiles(), format.de().size());
    // More than twice the box each way, a preview is decoded smaller.
    EXPECT_EQ(onTheSpot.first().width(), 350);

    Strip whole(0);
    whole.view->initObjects(pictures(item->dePreviewImagesCreate(format.de(), true)));
    EXPECT_EQ(whole.view->previews().first().width(), 700);
    // Where a tile stands must not depend on how many pixels were decoded: the first has 350
    // across in one strip and 700 in the other, with equal rects.
    for (int i = 0; i < whole.view->numTiles(); ++i)
        EXPECT_EQ(strip.view->tileRect(i), whole.view->tileRect(i)) << i;
    const QImage shown = frameOf(strip.view);
    const QImage today = frameOf(whole.view);
    const QPoint middle = strip.view->tileRect(0).center().toPoint();
    EXPECT_TRUE(LibraryFixture::near(LibraryFixture::colourAt(shown, middle), LibraryFixture::colourAt(today, middle), 2));

    // Shown again, the kept pictures answer at once.
    strip.view->setTemplate(nullptr, format);
    // The template was taken away first, so this call is a real change and not the same template
    // set twice.
    strip.view->setTemplate(item, format);
    EXPECT_FALSE(strip.view->picturesOnTheWay());
    EXPECT_EQ(strip.view->previews(), onTheSpot);
}

// The previews of a template the strip has left before they arrive are
// dropped.
TEST(MyOpenGLView, PreviewsOfATemplateLeftBeforeTheyArriveAreDropped)
{
    PreviewPictures::shared().clear();
    const FormatType format = FormatType::getFormatType(QStringLiteral("CD"));
    const OneTemplate::Ptr left = stripTemplate(format, Qt::red);
    const OneTemplate::Ptr shown = stripTemplate(format, Qt::blue);
    Strip strip(0);
    // The second template's pictures are kept: they show at once, and the
    // first's arrive after them.
    PreviewPictures::shared().decode({shown, format.de(), QString(), strip.view->tileBox()});
    // The order matters: the first template's previews are still to come when the second, answered
    // from the kept pictures, takes the strip over.
    strip.view->setTemplate(left, format);
    strip.view->setTemplate(shown, format);
    const QList<QImage> previews = strip.view->previews();
    ASSERT_FALSE(previews.isEmpty());
    // Waits on the shared queue and not on the view, which already shows its own previews and
    // could not tell when the first template's decoding is over.
    ASSERT_TRUE(LibraryFixture::processEventsUntil([] { return PreviewPictures::shared().pending() == 0; }, 20));
    EXPECT_EQ(strip.view->previews(), previews);
    EXPECT_EQ(strip.view->currentTemplate(), shown);
    EXPECT_FALSE(strip.view->picturesOnTheWay());
}

} // namespace
