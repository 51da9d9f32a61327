/*
 * Renders the first label of the selected product with its printing design into an image, where
 * one point takes scale pixels. renderPosition does all the drawing; the other functions choose
 * scale and bleeds, encode the result as TIFF or hand it to the calibration view. Missing content,
 * product, design item or size gives a null image, which callers must expect.
 */
#include "PrintingPanel.h"

#include "CalibrationView.h"
#include "DocElement.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "PrintedDesignItem.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

DesignElement::Ptr PrintingPanel::firstPosition() const
{
    LabelElement *product = m_docEl ? m_docEl->getSelectedLabelElement() : nullptr;
    return product ? product->getDesignElementByIndex(0, true) : nullptr;
}

QImage PrintingPanel::createObjectImage(qint32 scale)
{
    return renderPosition(scale, bleed());
}

// The design printed on the first position (not the label product's own
// drawing), on white, cut to the label grown by the bleeds, with the image
// margin round the label.
QImage PrintingPanel::renderPosition(double scale, double bleeds)
{
    LabelElement *product = m_docEl ? m_docEl->getSelectedLabelElement() : nullptr;
    // Written as a negation so that a NaN scale is refused as well; the size test below does the
    // same.
    if (!product || !(scale > 0))
        return {};
    // The position fetched with false leads to the design item, the one fetched with true supplies
    // the size.
    const DesignElement::Ptr position = product->getDesignElementByIndex(0, false);
    const DesignElement::Ptr placed = product->getDesignElementByIndex(0, true);
    PrintedDesignItem *item = position ? position->getParentPrintingDesignItem() : nullptr;
    if (!item || !placed)
        return {};
    const double w = placed->getWidth();
    const double h = placed->getHeight();
    if (!(w > 0) || !(h > 0))
        return {};
    const double margin = CalibrationView::kImageMargin;
    // Rounded up so that no part pixel is cut off. With a margin of 36 points, a label of 100 by
    // 50 at scale 2 makes 344 by 244 pixels.
    const QSize size(int(std::ceil((w + 2 * margin) * scale)), int(std::ceil((h + 2 * margin) * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Scaling comes first, so the margin is given in points and grows with the image.
    painter.scale(scale, scale);
    painter.translate(margin, margin);
    {
        // The braces end the scope and the context before the painter they draw with is ended.
        GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
        GraphicsContextScope scope(&context);
        painter.save();
        item->drawFramesForPrint(true, 1, float(std::isfinite(bleeds) ? std::max(0.0, bleeds) : 0.0));
        painter.restore();
    }
    painter.end();
    return image;
}

QByteArray PrintingPanel::createObjectImageData()
{
    const QImage image = createObjectImage(1);
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setCompression(1); // LZW
    // A failed write, for instance where Qt has no TIFF plugin, gives empty data instead of a
    // partial file.
    return writer.write(image) ? data : QByteArray();
}

void PrintingPanel::setPreview(const QImage &image)
{
    mImage = image;
    // The whole margin drawn, so that the view can show any bleed.
    viewCalibration->setPreview(renderPosition(1, CalibrationView::kImageMargin), firstPosition());
    // The design lies where the present offsets put it.
    viewCalibration->setOffsetX(toPoints(calibrationOffsetValue.x()));
    viewCalibration->setOffsetY(toPoints(calibrationOffsetValue.y()));
}
