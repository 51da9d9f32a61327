#include "DiscPrintingFixture.h"
#include "PrintingFixture.h"

#include "EpsonPrintingView.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

const QColor kPaper(Qt::white);

// The view on a white page of its own size.
QImage drawn(EpsonPrintingView &view)
{
    QImage page = plainImage(view.size(), kPaper);
    QPainter painter(&page);
    view.drawRect(painter, QRectF(QPointF(), view.size()));
    painter.end();
    return page;
}

// A view of 4000 x 5600 with the disc centre at (2000, 1500).
std::unique_ptr<EpsonPrintingView> trayView()
{
    auto view = EpsonPrintingView::initWithFrame(QRectF(0, 0, 4000, 5600));
    view->SetCDCenterPoint(QPointF(2000, 1500));
    return view;
}

// The top-left corner of the red area, or (-1, -1).
QPoint firstRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) > 200 && qGreen(line[x]) < 60)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

// Pixels not left white; the bounds of those drawn, when asked for.
int inkedPixels(const QImage &image, QRect *bounds = nullptr)
{
    int count = 0;
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 250) {
                ++count;
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    if (bounds)
        *bounds = inked;
    return count;
}

} // namespace

TEST(EpsonPrintingView, PlacesThePreviewOnTheDiscCentreShiftedAndOffset)
{
    auto view = trayView();
    view->setPreview(plainImage(QSize(900, 900), Qt::red));
    const struct {
        QPointF offsets;
        QPoint topLeft;
    } cases[] = {
        {{0, 0}, {1533, 1014}},
        {{40, -25}, {1573, 989}},
    };
    for (const auto &c : cases) {
        view->setOffsets(c.offsets);
        const QImage page = drawn(*view);
        EXPECT_EQ(firstRed(page), c.topLeft);
        EXPECT_EQ(page.pixelColor(c.topLeft + QPoint(899, 899)), QColor(Qt::red));
        EXPECT_EQ(page.pixelColor(c.topLeft + QPoint(900, 900)), kPaper);
    }
    // Without an image nothing is drawn.
    view->setPreview(QImage());
    EXPECT_EQ(inkedPixels(drawn(*view)), 0);
}

class EpsonPrintingViewOutline : public PrintingFixture {};

TEST_F(EpsonPrintingViewOutline, DrawsTheSelectedLabelShapeOrNothing)
{
    auto view = trayView();
    view->setPreview(plainImage(QSize(900, 900), Qt::red));
    view->setOutline(true);
    view->setDocElement(content.get());
    content->setSelectedDesignItem(disc);
    const QImage outlined = drawn(*view);
    QRect bounds;
    EXPECT_GT(inkedPixels(outlined, &bounds), 0);
    // Five times the disc's size, centred on the disc centre moved by (-17, -36).
    EXPECT_NEAR(bounds.center().x(), 2000 - 17, 2);
    EXPECT_NEAR(bounds.center().y(), 1500 - 36, 2);
    EXPECT_NEAR(bounds.width(), 5 * disc->getDesignElement()->getBezierPathWithBleeds(0)->bounds().width(), 3);
    EXPECT_EQ(firstRed(outlined), QPoint(-1, -1)); // the outline, not the image

    selectNoDesignItem();
    EXPECT_EQ(inkedPixels(drawn(*view)), 0);
    view->setDocElement(nullptr);
    EXPECT_EQ(inkedPixels(drawn(*view)), 0);
}

TEST(EpsonPrintingView, RulersAreFiveTimesThePaperRulers)
{
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric ? "metric" : "inch");
        auto view = EpsonPrintingView::initWithFrame(QRectF(0, 0, 800, 800));
        view->setMeasure(metric);
        QImage horizontal = plainImage(QSize(800, 800), kPaper);
        QImage vertical = horizontal;
        for (QImage *page : {&horizontal, &vertical}) {
            QPainter painter(page);
            GraphicsContext context(&painter, true);
            GraphicsContextScope scope(&context);
            if (page == &horizontal)
                view->drawHorizontalRuler(QRectF(400, 380, 0, 40));
            else
                view->drawVerticalRuler(QRectF(380, 400, 40, 0));
        }
        const auto inked = [](const QImage &page, int x, int y) { return qGray(page.pixel(x, y)) < 250; };
        const int half = metric ? 190 : 180; // 38.1 or 36 points, times 5
        // The base line runs the half length either side of the origin.
        EXPECT_TRUE(inked(horizontal, 400 - half + 2, 400));
        EXPECT_FALSE(inked(horizontal, 400 - half - 3, 400));
        EXPECT_TRUE(inked(vertical, 400, 400 + half - 3));
        EXPECT_FALSE(inked(vertical, 400, 400 + half + 3));
        // The big tick at the origin is 45 long, up on the horizontal ruler
        // and to the right on the vertical one.
        EXPECT_TRUE(inked(horizontal, 400, 400 - 43));
        EXPECT_FALSE(inked(horizontal, 400, 400 - 48));
        EXPECT_FALSE(inked(horizontal, 400, 400 + 3));
        EXPECT_TRUE(inked(vertical, 400 + 43, 400));
        EXPECT_FALSE(inked(vertical, 400 + 48, 400));
        // Only the metric ruler has medium ticks (30 long), at thirds of the half length.
        const int third = qRound(half / 3.0);
        EXPECT_EQ(inked(horizontal, 400 + third, 400 - 25), metric);
    }
}

// Printed through the print job the stand-in library configures, the page
// has the library's paper size and the preview sits where the view puts it,
// fitted to the page.
TEST_F(DiscPrintingFixture, PrintedPdfHasTheLibrarysPageAndThePreviewInPlace)
{
    ASSERT_EQ(run(), DirectToDiscPrinting::Outcome::OnDisc);
    ASSERT_TRUE(QFile::exists(pdfPath));
    QByteArray info;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdfinfo"), {pdfPath}, &info), 0);
    EXPECT_TRUE(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Page size:\\s+800 x 1120 pts"))))
        << info.constData();

    const QString prefix = TestSupport::makeTempDir() + QStringLiteral("/page");
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                       QStringLiteral("-singlefile"), pdfPath, prefix}),
              0);
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(800, 1120));
    // The view (4000 x 5600) fitted to the page at 1/5: the preview from
    // (306.6, 202.8) to (486.6, 382.8).
    const QPoint topLeft = firstRed(page.convertToFormat(QImage::Format_ARGB32));
    EXPECT_NEAR(topLeft.x(), 307, 1);
    EXPECT_NEAR(topLeft.y(), 203, 1);
    EXPECT_EQ(qRed(page.pixel(485, 381)) > 200 && qGreen(page.pixel(485, 381)) < 60, true);
    EXPECT_GT(qGreen(page.pixel(489, 385)), 200);
}
