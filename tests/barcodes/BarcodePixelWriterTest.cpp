#include "BarcodePixelWriter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Every way of writing bars this processor runs gives the pixels the painter
// fills without antialiasing, over a busy background and on a plain one
// written in the same pass, in every 32-bit format, for rectangles that
// overlap, are one pixel wide, stick out of the image or end at its right
// edge, in an image whose width is no multiple of 16.
TEST(BarcodePixelWriter, EveryWayOfWritingFillsThePaintersPixels)
{
    const QSize size(121, 97);
    const QList<QRect> rects{{-5, 3, 20, 40},  {18, 0, 3, 90},  {30, 10, 50, 5}, {60, 20, 1, 60},
                             {90, 2, 31, 70}, {100, 80, 40, 30}, {33, 33, 2, 2}, {112, 50, 9, 9}};
    const QColor color(200, 30, 60);
    const BarcodePixelWriter::Plan plan(rects.constData(), rects.size(), size);
    using Method = BarcodeRowFill::Method;
    for (Method method : {Method::None, Method::Blend256, Method::Masked512}) {
        if (!BarcodeRowFill::supports(method))
            continue;
        for (QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
            SCOPED_TRACE(testing::Message() << int(method) << " " << format);
            QImage background(size, format);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    background.setPixelColor(x, y, QColor((x * 37) % 256, (y * 11) % 256, (x * y) % 256, 255));
            QImage painted = background.copy();
            {
                QPainter painter(&painted);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawRects(rects.constData(), int(rects.size()));
            }
            QImage written = background.copy();
            BarcodePixelWriter::write(written, plan, color, method);
            EXPECT_EQ(written, painted);

            const QColor paper(250, 245, 200, 180);
            QImage paperPainted(size, format);
            paperPainted.fill(paper);
            {
                QPainter painter(&paperPainted);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawRects(rects.constData(), int(rects.size()));
            }
            QImage onPaper = background.copy();
            BarcodePixelWriter::writeOnBackground(onPaper, plan, color,
                                                  BarcodePixelWriter::filledPixel(format, paper), method);
            EXPECT_EQ(onPaper, paperPainted);
        }
    }
}
