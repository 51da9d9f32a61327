#include "PdfImageRenderer.h"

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

TEST(PdfImageRenderer, RefusesUnreadableDataAndOversizedBitmaps)
{
    EXPECT_TRUE(PdfImageRenderer::render("%PDF-1.4 broken", 72).isNull());
    EXPECT_FALSE(PdfImageRenderer::pageSize("no pdf").isValid());
    EXPECT_TRUE(PdfImageRenderer::render(twoColourPdf(), 72, 144 * 72 - 1).isNull());
    EXPECT_TRUE(PdfImageRenderer::render(twoColourPdf(), 0).isNull());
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
