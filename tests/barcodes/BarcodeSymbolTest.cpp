#include "BarcodeFont.h"
#include "BarcodeSymbol.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
QImage blankImage()
{
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

// Text laid out once and drawn later looks as the same text drawn directly.
TEST(BarcodeSymbol, LaidOutTextDrawsAsDrawText)
{
    const QFont font = BarcodeFont::labelFont(10);
    const QString text = QStringLiteral("Order 2024-0815 x12A");
    for (double scale : {1.0, 300.0 / 72, 1.5}) {
        SCOPED_TRACE(scale);
        QImage direct = blankImage();
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.setFont(BarcodeFont::forPainter(font, painter));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(3.5, 15.25), text);
        }
        QImage symbolImage = blankImage();
        {
            BarcodeSymbol symbol;
            symbol.addText(font, text, QPointF(3.5, 15.25), Qt::black);
            QPainter painter(&symbolImage);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            symbol.draw(painter);
        }
        EXPECT_EQ(direct, symbolImage);
    }
}

// Bars that meet leave no seam however they are drawn: on whole pixels,
// antialiased under rotation, or on a device too coarse for rounding.
TEST(BarcodeSymbol, BarsThatMeetLeaveNoSeam)
{
    BarcodeSymbol symbol;
    // A 3 × 3 block of squares 7.3 points wide and tall, sharing edges.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            symbol.addBar({10 + column * 7.3, 10 + row * 7.3, 10 + (column + 1) * 7.3, 10 + (row + 1) * 7.3});
    }
    for (double angle : {0.0, 30.0}) {
        for (double scale : {300.0 / 72, 0.25}) {
            SCOPED_TRACE(testing::Message() << angle << " " << scale);
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(100, 100);
            painter.rotate(angle);
            painter.scale(scale, scale);
            painter.translate(-21, -21);
            symbol.draw(painter);
            painter.end();
            // The centre of the block, and the points where edges meet inside
            // it, are fully dark.
            const QTransform toImage = QTransform().translate(100, 100).rotate(angle).scale(scale, scale).translate(-21, -21);
            for (double x : {10 + 7.3, 10 + 14.6}) {
                for (double y : {10 + 7.3, 10 + 14.6}) {
                    const QPoint p = toImage.map(QPointF(x, y)).toPoint();
                    EXPECT_EQ(qGray(image.pixel(p)), 0) << x << " " << y;
                }
            }
        }
    }
}
