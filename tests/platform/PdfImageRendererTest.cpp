#include "PdfImageRenderer.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

// A 144 × 72 point page: red left half, blue right half.
QByteArray twoColourPdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(144, 72), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRectF(0, 0, 72, 72), Qt::red);
    painter.fillRect(QRectF(72, 0, 72, 72), Qt::blue);
    painter.end();
    return pdf;
}

// A 200 × 200 point page crossed by that many long blue strokes, written
// out by hand as a busy drawing (or a hostile file) would come.
QByteArray manyStrokesPdf(int strokes)
{
    // Every stroke runs through the middle of the page.
    QByteArray content = "0 0 1 RG 2 w\n";
    for (int i = 0; i < strokes; ++i) {
        const int x = i % 200;
        content += QByteArray::number(x) + " 0 m " + QByteArray::number(200 - x) + " 200 l S\n";
    }
    return TestSupport::onePagePdf("0 0 200 200", content);
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 200 && qBlue(pixel) < 60;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60;
}

} // namespace

TEST(PdfImageRenderer, RendersTheFirstPageAtTheResolutionAsked)
{
    const QByteArray pdf = twoColourPdf();
    ASSERT_TRUE(PdfImageRenderer::isPdf(pdf));
    EXPECT_EQ(PdfImageRenderer::pageSize(pdf), QSizeF(144, 72));
    struct Case {
        double dpi;
        QSize pixels;
    };
    for (const Case &c : {Case{72, QSize(144, 72)}, Case{300, QSize(600, 300)}}) {
        const QImage image = PdfImageRenderer::render(pdf, c.dpi);
        ASSERT_EQ(image.size(), c.pixels);
        EXPECT_TRUE(isReddish(image.pixel(c.pixels.width() / 4, c.pixels.height() / 2)));
        EXPECT_TRUE(isBluish(image.pixel(c.pixels.width() * 3 / 4, c.pixels.height() / 2)));
    }
}

// Each way of not drawing says which it was: only a page out of time may
// still be drawn with more time.
TEST(PdfImageRenderer, RefusesUnreadableDataAndOversizedBitmaps)
{
    using Outcome = PdfImageRenderer::Outcome;
    EXPECT_FALSE(PdfImageRenderer::pageSize("no pdf").isValid());
    struct Case {
        const char *name;
        QByteArray pdf;
        double dpi;
        qint64 pixelLimit;
        Outcome outcome;
    };
    const qint64 limit = PdfImageRenderer::kDefaultPixelLimit;
    const Case cases[] = {
        {"broken", "%PDF-1.4 broken", 72, limit, Outcome::Unreadable},
        {"no PDF", "GIF89a", 72, limit, Outcome::Unreadable},
        {"over the pixel limit", twoColourPdf(), 72, 144 * 72 - 1, Outcome::Refused},
        {"no resolution", twoColourPdf(), 0, limit, Outcome::Refused},
        // Fewer pixels than the limit, but taller than any bitmap.
        {"too tall", TestSupport::onePagePdf("0 0 10 70000", ""), 72, limit, Outcome::Refused},
        {"drawn", twoColourPdf(), 72, limit, Outcome::Drawn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PdfImageRenderer::Rendering rendering = PdfImageRenderer::renderPage(c.pdf, c.dpi, c.pixelLimit);
        EXPECT_EQ(rendering.outcome, c.outcome);
        EXPECT_EQ(rendering.image.isNull(), c.outcome != Outcome::Drawn);
        EXPECT_EQ(rendering.page, c.outcome == Outcome::Unreadable ? QSizeF() : PdfImageRenderer::pageSize(c.pdf));
    }
}

// A 100 × 100 point clip-art page: a red square in the middle and nothing
// around it.
QByteArray clipArtPdf()
{
    return TestSupport::onePagePdf("0 0 100 100", "1 0 0 rg 30 30 40 40 re f\n");
}

TEST(PdfImageRenderer, TheRestOfThePageIsTransparent)
{
    const QImage image = PdfImageRenderer::render(clipArtPdf(), 72);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
    EXPECT_TRUE(isReddish(image.pixel(50, 50)));
    EXPECT_EQ(qAlpha(image.pixel(50, 50)), 255);
}

// On any painter the page lands scaled in the target and leaves what is
// drawn around and behind its drawing as it was, also when the painter is
// already moved and scaled (as a design item's drawing is).
TEST(PdfImageRenderer, DrawsScaledIntoTheTargetOverWhatIsBehind)
{
    struct Case {
        const char *name;
        QTransform painterTransform;
        QRectF target;
    };
    const Case cases[] = {
        {"plain", QTransform(), QRectF(100, 50, 200, 100)},
        {"moved and scaled", QTransform::fromTranslate(20, 10).scale(2, 2), QRectF(40, 20, 100, 50)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::blue);
        QPainter painter(&target);
        painter.setTransform(c.painterTransform);
        ASSERT_TRUE(PdfImageRenderer::draw(clipArtPdf(), painter, c.target));
        painter.end();
        const QRectF onDevice = c.painterTransform.mapRect(c.target);
        const auto at = [&](double fx, double fy) {
            return target.pixel(QPointF(onDevice.left() + fx * onDevice.width(), onDevice.top() + fy * onDevice.height()).toPoint());
        };
        EXPECT_TRUE(isReddish(at(0.5, 0.5)));
        EXPECT_TRUE(isReddish(at(0.35, 0.35)));
        EXPECT_TRUE(isReddish(at(0.65, 0.65)));
        EXPECT_TRUE(isBluish(at(0.1, 0.1))) << "the page's paper covers the design";
        EXPECT_TRUE(isBluish(at(0.9, 0.5)));
        EXPECT_TRUE(isBluish(at(0.2, 0.5)));
    }
}

TEST(PdfImageRenderer, DrawsScaledIntoTheTargetOnAPainter)
{
    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    ASSERT_TRUE(PdfImageRenderer::draw(twoColourPdf(), painter, QRectF(20, 10, 80, 40)));
    painter.end();
    EXPECT_TRUE(isReddish(target.pixel(40, 30)));
    EXPECT_TRUE(isBluish(target.pixel(80, 30)));
    EXPECT_EQ(target.pixel(150, 30), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(40, 70), qRgb(255, 255, 255));
}

TEST(PdfImageRenderer, APageThatOutrunsTheTimeBudgetIsAbandoned)
{
    using namespace std::chrono_literals;
    // A few strokes draw well within the usual budget.
    const QImage few = PdfImageRenderer::render(manyStrokesPdf(20), 72);
    ASSERT_EQ(few.size(), QSize(200, 200));
    EXPECT_TRUE(isBluish(few.pixel(100, 100)));

    const QByteArray busy = manyStrokesPdf(50000);
    LogCapture log;
    const auto rendering = PdfImageRenderer::renderPage(busy, 72, PdfImageRenderer::kDefaultPixelLimit, 1ms);
    EXPECT_TRUE(rendering.image.isNull());
    EXPECT_EQ(rendering.outcome, PdfImageRenderer::Outcome::OutOfTime);
    EXPECT_EQ(rendering.page, QSizeF(200, 200));
    EXPECT_TRUE(log.contains(QStringLiteral("abandoned")));

    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    EXPECT_FALSE(PdfImageRenderer::draw(busy, painter, QRectF(0, 0, 200, 200), 1ms));
    painter.end();
}

