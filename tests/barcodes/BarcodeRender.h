#pragma once

#include "TBarInfo.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

// Renders barcodes the way a frame draws them and reads them back.
namespace BarcodeRender {
// The barcode of the parameters drawn into the rectangle (points) through
// a graphics context, on white, at dotsPerInch; the image covers the
// rectangle plus margin points on every side.
QImage render(const TBarInfo &info, const QRectF &rect, double dotsPerInch = 300, double margin = 36);
// The same for any drawing into the current graphics context (a frame's).
QImage render(const std::function<void()> &draw, const QRectF &rect, double dotsPerInch = 300, double margin = 36);
// What zbarimg reads from the image, one symbol a line; the extra
// arguments go to zbarimg before the file.
QString decode(const QImage &image, const QStringList &extra = {});
// Number of pixels darker than mid grey.
int darkPixels(const QImage &image);
// The frame a barcode frame would get for the parameters, at (10, 20).
QRectF frameFor(TBarInfo info);
// Parameters of a symbology with data, sized for reliable decoding.
TBarInfo params(qint64 type, const QString &data);
} // namespace BarcodeRender
