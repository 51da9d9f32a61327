/*
 * Encodes a barcode into a BarcodeSymbol and paints it. The drawBarcodeInRect overloads lead to
 * barcodeSymbolInRect, which works on a copy of the parameters and sends QR codes to drawQR and
 * other types to drawLinearBarcode. Both draw through a BarcodeCanvas and put a centred error text
 * in place of data the encoder rejects. A QR code is scaled to the rectangle, while a linear
 * symbol takes just its top-left corner from it.
 */
#include "BarcodeDrawing.h"

#include "BarcodeCanvas.h"
#include "BarcodeFont.h"
#include "BarcodeLayout.h"
#include "Bookland.h"
#include "Code128.h"
#include "EAN13.h"
#include "GraphicsContext.h"
#include "QRSymbol.h"
#include "TBarInfo.h"


#include <cmath>

namespace {
constexpr double kErrorFontSize = 10;
constexpr double kQRInset = 2;
} // namespace

void BarcodeDrawing::drawBarcodeInRect(const TBarInfo &info, const QRectF &rect)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->painter())
        return;
    info.color().set();
    drawBarcodeInRect(info, rect, *context->painter());
}

void BarcodeDrawing::drawBarcodeInRect(const TBarInfo &info, const QRectF &rect, QPainter &painter)
{
    barcodeSymbolInRect(info, rect).draw(painter);
}

BarcodeSymbol BarcodeDrawing::barcodeSymbolInRect(const TBarInfo &info, const QRectF &rect)
{
    // Counted before encoding, so empty or rejected data counts too.
    ++s_symbolsEncoded;
    TBarInfo copy = info.copyWithZone();
    BarcodeSymbol symbol(copy.color().color());
    BarcodeCanvas canvas(&symbol, symbol.color());
    copy.setPt(ShortPoint{ShortRect::clampShort(rect.y()), ShortRect::clampShort(rect.x())});
    if (copy.type() == TBarInfo::QRCode) {
        drawQR(copy, rect, canvas);
    } else {
        // The text metrics are taken by drawLinearBarcode.
        copy.convertWidthsToPoints();
        drawLinearBarcode(copy, 72, canvas);
    }
    // The pending glyphs must be in the symbol before it is returned: the canvas is destroyed
    // after the return value is made, too late if that value was moved out of the local.
    canvas.finish();
    return symbol;
}

void BarcodeDrawing::drawQR(const TBarInfo &info, const QRectF &rect, BarcodeCanvas &canvas)
{
    canvas.metrics().qrErrorLevel = int(info.errorLevel());
    // Empty data leaves the symbol blank instead of showing an error.
    if (info.barStr().isEmpty())
        return;
    const auto symbol = QRSymbol::encodeQRString(info.barStr().toUtf8(), canvas.metrics().qrErrorLevel);
    if (!symbol) {
        drawErrorText(BarcodeLayout::barcodeErrorText(TBarInfo::QRCode), rect.top(), rect.left(), rect.bottom(),
                      rect.right(), 72, canvas);
        return;
    }
    const QRectF inset = rect.adjusted(kQRInset, kQRInset, -kQRInset, -kQRInset);
    if (inset.width() <= 0)
        return;
    // The width alone sets the module size: a rectangle 104 wide leaves 100 inside the insets, so
    // a symbol of 25 modules gets modules of 4. The size may be fractional, but the origin is cut
    // to whole points.
    const float moduleSize = float(inset.width() / symbol->width());
    symbol->drawQRModules(canvas, int(inset.x()), int(inset.y()), moduleSize);
}

// Changes the position and text height in info, so callers pass a copy. The font metrics come
// first because the rectangle is calculated from them.
void BarcodeDrawing::drawLinearBarcode(TBarInfo &info, qint16 resolution, BarcodeCanvas &canvas)
{
    const int q = resolution / 18;
    BarcodeLayout::calcBarFontMetrics(info, resolution, canvas.metrics());
    ShortRect symbolRect = BarcodeLayout::calcBarRect(info, resolution, canvas.metrics());
    ShortPoint pt = info.pt();
    // Moves the rectangle's top-left corner to the position: with left 3 and pt.h 10 it shifts by
    // 7. The bars then start q further in, 4 units at resolution 72, while an error text is
    // centred in the whole rectangle.
    BarcodeCanvas::offsetShortRect(symbolRect, pt.h - symbolRect.left, pt.v - symbolRect.top);
    pt.h = ShortRect::clampShort(pt.h + q);
    pt.v = ShortRect::clampShort(pt.v + q);
    info.setPt(pt);
    canvas.metrics().barResolution = resolution;
    if (drawBarcodeByType(info, canvas))
        return;
    const QString error = BarcodeLayout::barcodeErrorText(info.type());
    if (!error.isNull())
        drawErrorText(error, symbolRect.top, symbolRect.left, symbolRect.bottom, symbolRect.right, resolution,
                      canvas);
}

bool BarcodeDrawing::drawBarcodeByType(const TBarInfo &info, BarcodeCanvas &canvas)
{
    switch (info.type()) {
    case TBarInfo::Code128:
        return Code128::drawCode128(info, canvas);
    case TBarInfo::EAN13:
        return EAN13::drawEAN13(info, canvas);
    case TBarInfo::ISBN:
    case TBarInfo::ISSN:
    case TBarInfo::ISMN:
        return Bookland::drawBookland(info, canvas, false);
    // Counts as accepted, so an unknown type draws neither bars nor an error text.
    default:
        return true;
    }
}

void BarcodeDrawing::drawErrorText(const QString &text, double top, double left, double bottom, double right,
                                   qint16 resolution, BarcodeCanvas &canvas)
{
    const QFont font = BarcodeFont::systemFont(kErrorFontSize);
    const int lineHeight = int(font.pointSizeF() * resolution / 72);
    const int width = int(BarcodeFont::textWidth(font, text));
    // Centres the line by its baseline: between 0 and 60 with a line height of 10 it lies at 10 +
    // 25 = 35. A text wider than the rectangle gets a negative offset and sticks out on both
    // sides.
    const ShortPoint position{ShortRect::clampShort(top + lineHeight + std::trunc((bottom - top - lineHeight) / 2)),
                              ShortRect::clampShort(left + std::trunc((right - left - width) / 2))};
    canvas.drawBarText(font, text, position, canvas.color());
}
