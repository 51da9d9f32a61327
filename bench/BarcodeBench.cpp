#include "BarcodeDrawing.h"
#include "BarcodeFont.h"
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "QRSymbol.h"
#include "TBarInfo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtMath>

#include <benchmark/benchmark.h>

#include <zint.h>

#include <memory>

namespace {
QList<TBarInfo> mixedBarcodes()
{
    TBarInfo qr;
    qr.setType(TBarInfo::QRCode);
    qr.setErrorLevel(1);
    QString qrData;
    for (int i = 0; i < 100; ++i)
        qrData.append(QChar(u'!' + (i * 7) % 90));
    qr.setData(qrData);

    TBarInfo code128;
    code128.setType(TBarInfo::Code128);
    code128.setData(QStringLiteral("Order 2024-0815 x12A"));
    code128.setFont(BarcodeFont::labelFont(10));

    TBarInfo ean;
    ean.setType(TBarInfo::EAN13);
    ean.setData(QStringLiteral("400638133393"));
    ean.setFont(BarcodeFont::labelFont(10));
    return {qr, code128, ean};
}
} // namespace

// 1,000 barcodes (QR at level M, Code 128, EAN-13 in turn) encoded and drawn
// at print resolution.
static void BM_DrawMixedBarcodes(benchmark::State &state)
{
    ensureGuiApplication();
    const QList<TBarInfo> barcodes = mixedBarcodes();
    QImage image(1250, 1250, QImage::Format_ARGB32_Premultiplied);
    const int count = 1000;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(300.0 / 72, 300.0 / 72);
        for (int i = 0; i < count; ++i) {
            const TBarInfo &info = barcodes[i % barcodes.size()];
            const QRectF rect(10 + (i % 2) * 150, 10 + (i / 2 % 2) * 150, 140, 140);
            BarcodeDrawing::drawBarcodeInRect(info, rect, painter);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawMixedBarcodes)->Unit(benchmark::kMillisecond);

// ---- against libzint -----------------------------------------------------------
//
// The same symbol, at the same size, drawn by our encoders and by libzint:
// into a 300 dpi image against zint's bitmap, and into a PDF page against
// zint's SVG file. Module 4 pixels (linear) or 8 pixels (QR) at 300 dpi,
// bars 1 inch tall, text under linear symbols.

namespace {
constexpr double kDpi = 300;
constexpr double kPixel = 72.0 / kDpi; // one 300 dpi pixel in points
constexpr int kLinearModulePixels = 4;
constexpr int kQRModulePixels = 8;

struct PeerCase {
    TBarInfo info;
    QRectF rect;           // the frame rectangle, points
    int zintSymbology = 0;
    QByteArray zintData;
    float zintScale = 1;   // zint's raster X-dimension is 2 × scale pixels
    float zintHeight = 0;  // bar height in X-dimensions
};

PeerCase qrCase()
{
    PeerCase c;
    c.info = mixedBarcodes()[0];
    const int modules = QRSymbol::encodeQRString(c.info.barStr().toUtf8(), 1)->width();
    const double side = modules * kQRModulePixels * kPixel;
    c.rect = QRectF(18, 18, side + 4, side + 4); // drawQR insets the symbol 2 points
    c.zintSymbology = BARCODE_QRCODE;
    c.zintData = c.info.barStr().toUtf8();
    c.zintScale = kQRModulePixels / 2.0f;
    return c;
}

PeerCase linearCase(qint64 type, const QString &data, int symbology)
{
    PeerCase c;
    c.info.setType(type);
    c.info.setData(data);
    c.info.setFont(BarcodeFont::labelFont(10));
    const double moduleMils = kLinearModulePixels * kPixel * 1000 / 72;
    c.info.setBarW(moduleMils);
    c.info.setSpaceW(moduleMils);
    c.info.setWidthAdjust(0);
    c.info.calcRect();
    const ShortRect r = c.info.BarRect();
    c.rect = QRectF(18, 18, r.right - r.left, r.bottom - r.top);
    c.zintSymbology = symbology;
    c.zintData = data.toUtf8();
    c.zintScale = kLinearModulePixels / 2.0f;
    c.zintHeight = float(kDpi * c.info.barH() / kLinearModulePixels);
    return c;
}

PeerCase peerCase(int index)
{
    switch (index) {
    case 0:
        return qrCase();
    case 1:
        return linearCase(TBarInfo::Code128, QStringLiteral("Order 2024-0815 x12A"), BARCODE_CODE128);
    default:
        return linearCase(TBarInfo::EAN13, QStringLiteral("400638133393"), BARCODE_EANX);
    }
}

const unsigned char *zintBytes(const PeerCase &c)
{
    return reinterpret_cast<const unsigned char *>(c.zintData.constData());
}

using ZintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// A zint symbol set up for the case.
ZintSymbol zintSymbol(const PeerCase &c)
{
    ZintSymbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = c.zintSymbology;
    symbol->scale = c.zintScale;
    if (c.zintHeight > 0)
        symbol->height = c.zintHeight;
    if (c.zintSymbology == BARCODE_QRCODE)
        symbol->option_1 = 2; // level M
    return symbol;
}

// Encodes the case with zint and renders it with the output function; false
// when zint refuses it.
template <class Output>
bool zintRender(const PeerCase &c, Output &&output)
{
    const ZintSymbol symbol = zintSymbol(c);
    return output(symbol.get()) < ZINT_ERROR;
}
} // namespace

// A 300 dpi antialiased image of the frame's size, with the painter set up
// in points and the frame's corner at the image's.
struct FrameImage {
    explicit FrameImage(const QRectF &rect)
        : rect(rect)
        , image(qCeil(rect.width() * kDpi / 72), qCeil(rect.height() * kDpi / 72), QImage::Format_ARGB32_Premultiplied)
    {
    }
    template <class Draw>
    void paint(Draw &&draw)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kDpi / 72, kDpi / 72);
        painter.translate(-rect.topLeft());
        draw(painter);
        benchmark::DoNotOptimize(image.constBits());
    }
    QRectF rect;
    QImage image;
};

// One symbol encoded and drawn into an antialiased 300 dpi image, against
// zint encoding it into its bitmap.
static void BM_BarcodeImageVsZint(benchmark::State &state, int index)
{
    ensureGuiApplication();
    const PeerCase c = peerCase(index);
    FrameImage frame(c.rect); // as zint's bitmap, it holds the symbol and nothing more
    bool peerOk = true;
    int peerPixels = 0;
    measureAgainstPeer(
        state, 1.0, [&] { frame.paint([&](QPainter &painter) { BarcodeDrawing::drawBarcodeInRect(c.info, c.rect, painter); }); },
        [&] {
            peerOk &= zintRender(c, [&](zint_symbol *symbol) {
                const int result = ZBarcode_Encode_and_Buffer(symbol, zintBytes(c), int(c.zintData.size()), 0);
                peerPixels = symbol->bitmap_width * symbol->bitmap_height;
                return result;
            });
        });
    // The two sizes, to show that both draw the same area.
    state.counters["pixels"] = frame.image.width() * frame.image.height();
    state.counters["peer_pixels"] = peerPixels;
    if (!peerOk)
        state.SkipWithError("zint refused the symbol");
}

// An encoded symbol drawn into an antialiased 300 dpi image (as a barcode
// frame draws once its symbol is encoded), against zint drawing its encoded
// symbol into its bitmap.
static void BM_BarcodeDrawVsZint(benchmark::State &state, int index)
{
    ensureGuiApplication();
    const PeerCase c = peerCase(index);
    FrameImage frame(c.rect);
    const BarcodeSymbol ours = BarcodeDrawing::barcodeSymbolInRect(c.info, c.rect);
    const ZintSymbol peer = zintSymbol(c);
    bool peerOk = ZBarcode_Encode(peer.get(), zintBytes(c), int(c.zintData.size())) < ZINT_ERROR;
    measureAgainstPeer(
        state, 1.0, [&] { frame.paint([&](QPainter &painter) { ours.draw(painter); }); },
        [&] { peerOk &= ZBarcode_Buffer(peer.get(), 0) < ZINT_ERROR; });
    if (!peerOk)
        state.SkipWithError("zint refused the symbol");
}

// One symbol encoded and drawn on a page of a PDF document, against zint
// encoding it and writing it as an SVG file.
static void BM_BarcodePdfVsZintSvg(benchmark::State &state, int index)
{
    ensureGuiApplication();
    const PeerCase c = peerCase(index);
    QTemporaryDir folder;
    const QByteArray svgPath = folder.filePath(QStringLiteral("symbol.svg")).toLocal8Bit();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(c.rect.right() + 18, c.rect.bottom() + 18), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
    bool peerOk = true;
    measureAgainstPeer(
        state, 1.0,
        [&] {
            writer.newPage(); // writes out the page before
            BarcodeDrawing::drawBarcodeInRect(c.info, c.rect, painter);
        },
        [&] {
            peerOk &= zintRender(c, [&](zint_symbol *symbol) {
                qstrncpy(symbol->outfile, svgPath.constData(), sizeof symbol->outfile);
                return ZBarcode_Encode_and_Print(symbol, zintBytes(c), int(c.zintData.size()), 0);
            });
        });
    painter.end();
    if (!peerOk)
        state.SkipWithError("zint refused the symbol");
}

BENCHMARK_CAPTURE(BM_BarcodeImageVsZint, QR, 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodeImageVsZint, Code128, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodeImageVsZint, EAN13, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodeDrawVsZint, QR, 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodeDrawVsZint, Code128, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodeDrawVsZint, EAN13, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodePdfVsZintSvg, QR, 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodePdfVsZintSvg, Code128, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarcodePdfVsZintSvg, EAN13, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
