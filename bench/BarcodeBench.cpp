#include "BarcodeDrawing.h"
#include "BarcodeFont.h"
#include "BenchSupport.h"
#include "TBarInfo.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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
