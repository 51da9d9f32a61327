#include "BarcodeDrawing.h"
#include "BarcodeFont.h"
#include "BarcodeRowFill.h"
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "QRSymbol.h"
#include "TBarInfo.h"

#include <QDir>
#include <QFileInfo>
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
// bars 1 inch tall, text under linear symbols. The image lines run once for
// each way of writing bars the processor has (ending "/avx512", "/avx2",
// "/portable"); a PDF page has no pixels to write, so its lines run once.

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

// Draws with one way of writing bars while it lives.
class ForcedRowFill {
public:
    ForcedRowFill(benchmark::State &state, BarcodeRowFill::Method method)
    {
        if (!BarcodeRowFill::force(method))
            state.SkipWithError("the processor lacks these instructions");
    }
    ~ForcedRowFill() { BarcodeRowFill::force(std::nullopt); }
    ForcedRowFill(const ForcedRowFill &) = delete;
    ForcedRowFill &operator=(const ForcedRowFill &) = delete;
};

// A folder in memory for the peer's files where there is one, so that the
// peer is timed writing its file, not waiting for a disk.
QString memoryFolderTemplate()
{
    const QString shared = QStringLiteral("/dev/shm");
    return QDir(QFileInfo(shared).isDir() && QFileInfo(shared).isWritable() ? shared : QDir::tempPath())
        .filePath(QStringLiteral("tessaly_bench-XXXXXX"));
}
} // namespace

// A 300 dpi image of the frame's size, with the frame's corner at the
// image's: white, with the symbol drawn on it antialiased.
struct FrameImage {
    explicit FrameImage(const QRectF &rect)
        : rect(rect)
        , toImage(QTransform::fromScale(kDpi / 72, kDpi / 72).translate(-rect.x(), -rect.y()))
        , image(qCeil(rect.width() * kDpi / 72), qCeil(rect.height() * kDpi / 72), QImage::Format_ARGB32_Premultiplied)
    {
    }
    // The symbol rendered on the white image in one go.
    void render(const BarcodeSymbol &symbol)
    {
        symbol.render(image, toImage, Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Whether that gives the image a painter gives, drawing the symbol into
    // the image filled white.
    bool rendersAsPainted(const BarcodeSymbol &symbol)
    {
        QImage painted(image.size(), image.format());
        painted.fill(Qt::white);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toImage);
        symbol.draw(painter);
        painter.end();
        render(symbol);
        return image == painted;
    }
    QRectF rect;
    QTransform toImage;
    QImage image;
};

// One symbol encoded and drawn into a 300 dpi image, against zint encoding
// it into its bitmap.
static void BM_BarcodeImageVsZint(benchmark::State &state, int index, BarcodeRowFill::Method method)
{
    ensureGuiApplication();
    const ForcedRowFill path(state, method);
    const PeerCase c = peerCase(index);
    FrameImage frame(c.rect); // as zint's bitmap, it holds the symbol and nothing more
    if (!frame.rendersAsPainted(BarcodeDrawing::barcodeSymbolInRect(c.info, c.rect)))
        state.SkipWithError("the image differs from the one a painter draws");
    bool peerOk = true;
    int peerPixels = 0;
    measureAgainstPeer(
        state, 1.0, [&] { frame.render(BarcodeDrawing::barcodeSymbolInRect(c.info, c.rect)); },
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

// An encoded symbol drawn into a 300 dpi image (as a barcode frame draws
// once its symbol is encoded), against zint drawing its encoded symbol into
// its bitmap.
static void BM_BarcodeDrawVsZint(benchmark::State &state, int index, BarcodeRowFill::Method method)
{
    ensureGuiApplication();
    const ForcedRowFill path(state, method);
    const PeerCase c = peerCase(index);
    FrameImage frame(c.rect);
    const BarcodeSymbol ours = BarcodeDrawing::barcodeSymbolInRect(c.info, c.rect);
    if (!frame.rendersAsPainted(ours))
        state.SkipWithError("the image differs from the one a painter draws");
    const ZintSymbol peer = zintSymbol(c);
    bool peerOk = ZBarcode_Encode(peer.get(), zintBytes(c), int(c.zintData.size())) < ZINT_ERROR;
    measureAgainstPeer(
        state, 1.0, [&] { frame.render(ours); }, [&] { peerOk &= ZBarcode_Buffer(peer.get(), 0) < ZINT_ERROR; });
    if (!peerOk)
        state.SkipWithError("zint refused the symbol");
}

// One symbol encoded and drawn on a page of a PDF document, against zint
// encoding it and writing it as an SVG file; both files lie in memory
// (/dev/shm).
static void BM_BarcodePdfVsZintSvg(benchmark::State &state, int index)
{
    ensureGuiApplication();
    const PeerCase c = peerCase(index);
    QTemporaryDir folder(memoryFolderTemplate());
    const QByteArray svgPath = folder.filePath(QStringLiteral("symbol.svg")).toLocal8Bit();
    // Our pages go into a file in the same folder as the peer's.
    QPdfWriter writer(folder.filePath(QStringLiteral("pages.pdf")));
    writer.setPageSize(QPageSize(QSizeF(c.rect.right() + 18, c.rect.bottom() + 18), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
    bool peerOk = true;
    double pageSeconds = 0;
    measureAgainstPeer(
        state, 1.0,
        [&] {
            pageSeconds += PeerRatio::seconds([&] { writer.newPage(); }); // writes out the page before
            BarcodeDrawing::drawBarcodeInRect(c.info, c.rect, painter);
        },
        [&] {
            peerOk &= zintRender(c, [&](zint_symbol *symbol) {
                qstrncpy(symbol->outfile, svgPath.constData(), sizeof symbol->outfile);
                return ZBarcode_Encode_and_Print(symbol, zintBytes(c), int(c.zintData.size()), 0);
            });
        });
    painter.end();
    // Of our time, what the PDF writer takes to write out a page (compressed)
    // whatever is on it.
    state.counters["page_ms"] = state.iterations() > 0 ? pageSeconds * 1000 / double(state.iterations()) : 0;
    if (!peerOk)
        state.SkipWithError("zint refused the symbol");
}

namespace {
const char *const kPeerCaseNames[] = {"QR", "Code128", "EAN13"};

// Registers the lines against libzint in the order of the cases.
[[maybe_unused]] const bool kPeerLinesRegistered = [] {
    using ImageLine = void (*)(benchmark::State &, int, BarcodeRowFill::Method);
    const std::pair<const char *, ImageLine> imageLines[] = {{"BM_BarcodeImageVsZint", BM_BarcodeImageVsZint},
                                                             {"BM_BarcodeDrawVsZint", BM_BarcodeDrawVsZint}};
    for (const auto &[lineName, line] : imageLines) {
        for (int index = 0; index < 3; ++index) {
            for (BarcodeRowFill::Method method : BarcodeRowFill::supported()) {
                const std::string name = std::string(lineName) + "/" + kPeerCaseNames[index] + "/"
                                         + BarcodeRowFill::name(method);
                benchmark::RegisterBenchmark(name.c_str(), line, index, method)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (int index = 0; index < 3; ++index) {
        benchmark::RegisterBenchmark((std::string("BM_BarcodePdfVsZintSvg/") + kPeerCaseNames[index]).c_str(),
                                     BM_BarcodePdfVsZintSvg, index)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace
