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

int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qGray(line[x]) < 128;
    }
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
    EXPECT_EQ(darkPixels(drawn(*view)), 0);
    EXPECT_EQ(firstRed(drawn(*view)), QPoint(-1, -1));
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
    EXPECT_GT(darkPixels(outlined), 0);
    EXPECT_EQ(firstRed(outlined), QPoint(-1, -1)); // the outline, not the image

    selectNoDesignItem();
    EXPECT_EQ(darkPixels(drawn(*view)), 0);
    view->setDocElement(nullptr);
    EXPECT_EQ(darkPixels(drawn(*view)), 0);
}

TEST(EpsonPrintingView, RulersAreFiveTimesThePaperRulers)
{
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric ? "metric" : "inch");
        auto view = EpsonPrintingView::initWithFrame(QRectF(0, 0, 800, 800));
        view->setMeasure(metric);
        QImage page = plainImage(QSize(800, 800), kPaper);
        QPainter painter(&page);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        view->drawCalibrationRulers(QRectF(400, 400, 0, 0));
        painter.end();
        const int half = metric ? 190 : 180; // 38.1 or 36 times 5
        // The horizontal base line ends at the half length either side.
        EXPECT_LT(qGray(page.pixel(400 - half + 1, 400)), 200);
        EXPECT_EQ(page.pixelColor(400 - half - 3, 400), kPaper);
        // The centre tick is 45 long, pointing up; the vertical ruler's to the right.
        EXPECT_LT(qGray(page.pixel(400, 400 - 44)), 200);
        EXPECT_EQ(page.pixelColor(400, 400 - 48), kPaper);
        EXPECT_LT(qGray(page.pixel(400 + 44, 400)), 200);
        // Metric rulers have medium ticks (30 long) at a third of the half length.
        const int third = half / 3;
        EXPECT_EQ(qGray(page.pixel(400 + third, 400 - 25)) < 200, metric);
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
