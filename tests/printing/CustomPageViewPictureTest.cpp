#include "PrintingFixture.h"

#include "LayerItem.h"
#include "MyBezierPath.h"
#include "TestSupport.h"

#include <QPainter>

namespace {
QImage render(CustomPageView &page)
{
    QImage picture(page.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    page.drawPage(painter);
    return picture;
}

bool isRed(const QImage &picture, const QPointF &viewPoint)
{
    const QColor colour = QColor::fromRgba(picture.pixel(viewPoint.toPoint()));
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60 && colour.alpha() == 255;
}
} // namespace

// The disc design filled red all over, on the page of two discs at zoom 1
// (a page point p is the view point p + (10, 10)).
class CustomPageViewPicture : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        disc->addFrames({filledRect(QRectF(-50, -50, 500, 500), Qt::red, disc->getSelectedLayer()->getID())});
        show(twoDiscs());
    }
    static QPointF view(double x, double y) { return QPointF(x + 10, y + 10); }
};

// Each position shows its design where the product puts it (the rings red,
// the holes and the paper between white); a removed position stays empty.
TEST_F(CustomPageViewPicture, positionsShowTheirDesignsWhereTheProductPutsThem)
{
    ASSERT_EQ(page->getZoomValue(), 1);
    QImage picture = render(*page);
    TestSupport::keepPicture(picture, QStringLiteral("step3-page-two-discs.png"));
    EXPECT_TRUE(isRed(picture, view(306, 200 - 120)));
    EXPECT_TRUE(isRed(picture, view(306, 580 + 120)));
    EXPECT_FALSE(isRed(picture, view(306, 200)));
    EXPECT_FALSE(isRed(picture, view(40, 390)));
    EXPECT_EQ(QColor::fromRgba(picture.pixel(view(40, 390).toPoint())), QColor(Qt::white));

    position(1)->setPrintingMode(CustomPageView::kRemovedMode);
    picture = render(*page);
    EXPECT_TRUE(isRed(picture, view(306, 200 - 120)));
    EXPECT_FALSE(isRed(picture, view(306, 580 + 120)));
}

// The print offsets move the white page and all on it by as many points,
// over the grey paper frame that stays.
TEST_F(CustomPageViewPicture, offsetsShiftThePage)
{
    const QImage before = render(*page);
    UserDefaults::standardUserDefaults().setObject(PlistValue(10.0), CustomPageView::kOffsetXKey);
    UserDefaults::standardUserDefaults().setObject(PlistValue(20.0), CustomPageView::kOffsetYKey);
    const QImage after = render(*page);
    TestSupport::keepPicture(after, QStringLiteral("step3-page-offsets.png"));
    const QRect inside(QPoint(60, 60), QPoint(560, 740));
    EXPECT_LE(TestSupport::largestDifference(before.copy(inside), after.copy(inside.translated(10, 20))), 2);
    // The grey strip: the paper frame left uncovered at the top left.
    const QColor strip = QColor::fromRgba(after.pixel(view(4, 300).toPoint()));
    EXPECT_EQ(strip, QColor(0xd3, 0xd3, 0xd3));
}

// A position moved partly off the paper is drawn only on the paper.
TEST_F(CustomPageViewPicture, positionsAreClippedToThePaper)
{
    page->moveDesignElement(position(0), -306 - 100 + 165.8f, 0);
    const QImage picture = render(*page);
    TestSupport::keepPicture(picture, QStringLiteral("step3-page-clipped.png"));
    const double centre = position(0)->getFrameT().center().x();
    ASSERT_LT(centre, 100);
    EXPECT_TRUE(isRed(picture, view(centre + 90, 200)));
    EXPECT_FALSE(isRed(picture, view(-5, 200)));
    EXPECT_EQ(qAlpha(picture.pixel(view(-5, 200).toPoint())), 0);
}

// While the chooser slides over the page, one snapshot stands in for it;
// the next opening shows the page as it is then.
TEST_F(CustomPageViewPicture, snapshotModeShowsOneSnapshotPerOpening)
{
    page->setStopDraw(true);
    const QImage first = render(*page);
    ASSERT_TRUE(page->drawImage());
    position(0)->setPrintingMode(CustomPageView::kRemovedMode);
    EXPECT_EQ(TestSupport::largestDifference(render(*page), first), 0);
    page->setStopDraw(false);
    EXPECT_FALSE(page->drawImage());
    page->setStopDraw(true);
    const QImage second = render(*page);
    EXPECT_FALSE(isRed(second, view(306, 200 - 120)));
    EXPECT_TRUE(isRed(first, view(306, 200 - 120)));
}
