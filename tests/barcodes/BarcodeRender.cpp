/*
 * Draws barcodes into white images in memory and turns such images into values a test can compare:
 * the text zbarimg reads, or a count of dark pixels. params and frameFor supply the parameters and
 * rectangle for render, whose barcode overload wraps its drawing in a function and passes it to
 * the other.
 */
#include "BarcodeRender.h"

#include "BarcodeDrawing.h"
#include "BarcodeFont.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

QImage BarcodeRender::render(const TBarInfo &info, const QRectF &rect, double dotsPerInch, double margin)
{
    return render([&info, &rect] { BarcodeDrawing::drawBarcodeInRect(info, rect); }, rect, dotsPerInch, margin);
}

QImage BarcodeRender::render(const std::function<void()> &draw, const QRectF &rect, double dotsPerInch,
                             double margin)
{
    const double scale = dotsPerInch / 72.0;
    const QSize size(int((rect.width() + 2 * margin) * scale), int((rect.height() + 2 * margin) * scale));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The shift is in points because it follows the scaling: with margin 36, x 10 moves by 26 to
    // 36, which is pixel 150 at 300 dpi.
    painter.translate(margin - rect.x(), margin - rect.y());
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    draw();
    painter.end();
    return image;
}

QString BarcodeRender::decode(const QImage &image, const QStringList &extra)
{
    static int counter = 0;
    const QString path = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("symbol%1.png").arg(++counter));
    EXPECT_TRUE(image.save(path));
    QByteArray output;
    TestSupport::runProgram(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--raw"), QStringLiteral("-q")}
                                                           + extra + QStringList{path},
                            &output);
    // Trimming drops the newline after the last symbol, and also any spaces at either end of the
    // data.
    return QString::fromUtf8(output).trimmed();
}

int BarcodeRender::darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb needs a 32-bit format, such as the RGB32 that render produces.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qGray(line[x]) < 128 ? 1 : 0;
    }
    return count;
}

TBarInfo BarcodeRender::params(qint64 type, const QString &data)
{
    TBarInfo info;
    info.setType(type);
    info.setData(data);
    info.setFont(BarcodeFont::labelFont(10));
    info.setBarW(15);
    info.setSpaceW(15);
    info.setWidthAdjust(0);
    return info;
}

QRectF BarcodeRender::frameFor(TBarInfo info)
{
    // info is a copy, so calcRect leaves the caller's parameters as they were.
    info.calcRect();
    const ShortRect r = info.BarRect();
    return QRectF(10, 20, r.right - r.left, r.bottom - r.top);
}
