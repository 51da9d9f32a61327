/*
 * Supplies what drawing a linear symbol needs besides its encoder: text metrics, the symbol's
 * rectangle and the error texts. calcBarFontMetrics has to run before calcBarRect, which passes
 * the metrics on to the rectangle calculation of the symbology.
 */
#include "BarcodeLayout.h"

#include "BarcodeFont.h"
#include "Code128.h"
#include "EAN13.h"
#include "TBarInfo.h"

void BarcodeLayout::calcBarFontMetrics(TBarInfo &info, qint16 resolution, BarcodeMetrics &metrics)
{
    // Without a font, metrics and text height stay as they were; a resolution of 0 would divide by
    // zero.
    if (!info.font() || resolution == 0)
        return;
    const float ascender = float(BarcodeFont::ascender(*info.font()));
    const float descender = float(BarcodeFont::descender(*info.font()));
    metrics.barTextGap = 0.625 * ascender / resolution;
    // The descender is negative, so subtracting it adds its depth: 9 and -2 at resolution 72 give
    // 11 / 72.
    metrics.barTextLineHeight = double(ascender - descender) / resolution;
    info.setTextHeight(ascender / 72.0);
}

ShortRect BarcodeLayout::calcBarRect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics)
{
    switch (info.type()) {
    case TBarInfo::EAN13:
    case TBarInfo::ISBN:
    case TBarInfo::ISSN:
    case TBarInfo::ISMN:
        EAN13::calcEANRect(info, resolution, metrics);
        break;
    case TBarInfo::Code128:
        Code128::calcCode128Rect(info, resolution, metrics);
        break;
    // Other types get the rectangle that info already holds.
    default:
        break;
    }
    return info.BarRect();
}

QString BarcodeLayout::barcodeErrorText(qint64 type)
{
    switch (type) {
    case TBarInfo::Code128:
        return QStringLiteral("Code128 Incorrect Data");
    case TBarInfo::EAN13:
        return QStringLiteral("12, 14 or 17 digits allowed");
    case TBarInfo::ISBN:
    case TBarInfo::ISSN:
        return QStringLiteral("9, 11 or 14 digits allowed");
    case TBarInfo::QRCode:
        return QStringLiteral("QR Code Incorrect Data");
    case TBarInfo::ISMN:
        return QStringLiteral("8, 10 or 13 digits allowed");
    default:
        // A null string tells drawLinearBarcode that there is no error text to draw.
        return QString();
    }
}
