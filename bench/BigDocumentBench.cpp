// A big document: 4 design items of 500, 2,000 or 8,000 frames of every kind
// (barcodes, Power Text, linked text chains, frames showing 16 pictures of
// the store), opened, saved with the current design item's preview, and its
// first design item drawn at print resolution for the first time and again.
// Each line is timed against its floor in the same run: reading against
// inflating and parsing the same bytes, saving against serialising and
// deflating the same property list and drawing and encoding the same
// preview, drawing against the time per frame of
// the same document at 500 frames per item. The program itself, started on
// the document at 2,000 frames per item, is timed until its canvas shows
// every frame, against the goal of 1.0 s, beside the same start on the
// document with no frames.
#include "BenchRatio.h"
#include "BenchSupport.h"

#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocumentFloor.h"
#include "FileNodeWriter.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCodec.h"
#include "ImageCache.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "PictureCache.h"
#include "PlistSerialization.h"
#include "ProgramPaintRun.h"
#include "QarWrapper.h"
#include "TBarInfo.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace BigDocumentBench {
constexpr int kItems = 4;
constexpr int kPictures = 16;
constexpr int kSmallest = 500; // frames per item of the document the draws are measured against
// Frames per item that text wraps around, whatever the number of frames:
// each text frame meets a bounded number of obstacles.
constexpr int kWrappingFrames = 12;
constexpr double kLoadTarget = 2.0;
constexpr double kSaveTarget = 1.5;
constexpr double kDrawTarget = 1.2;
constexpr double kDotsPerPoint = 300.0 / 72.0;
// From the program's start to its canvas's first paint, and to the paint
// with every frame drawn.
constexpr double kFirstPaintGoalSeconds = 0.6;
constexpr double kCompleteGoalSeconds = 1.0;
// Canvas paints until nothing is left to fill in: the canvas as soon as it
// is laid out, and once more when the frames made meanwhile have arrived.
constexpr int kPaintsToComplete = 2;
// The package entry the document window writes the current design item's
// preview under.
const QString kPreviewEntry = QStringLiteral("preview");

// A picture of gradient and rings, different for each index.
std::shared_ptr<MyImage> picture(int index)
{
    QImage pixels(128, 96, QImage::Format_ARGB32);
    QLinearGradient gradient(0, 0, 128, 96);
    gradient.setColorAt(0, QColor::fromHsv(index * 22 % 360, 160, 240));
    gradient.setColorAt(1, QColor::fromHsv((index * 22 + 180) % 360, 200, 120));
    QPainter painter(&pixels);
    painter.fillRect(pixels.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QPointF(64, 48), 20 + index, 14 + index);
    painter.end();
    return std::make_shared<MyImage>(pixels);
}

BaseFrame::Ptr frameOf(qint32 kind, const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), kind, kind == BaseFrame::Barcode ? qint64(TBarInfo::Code128) : 0);
}

void setBarcode(BaseFrame &frame, int i)
{
    static const qint64 types[] = {TBarInfo::Code128, TBarInfo::EAN13, TBarInfo::QRCode};
    const qint64 type = types[i % 3];
    TBarInfo info = TBarInfo::initWithData();
    info.setType(type);
    info.setData(type == TBarInfo::EAN13 ? QStringLiteral("%1").arg(400000000000LL + i)
                                         : QStringLiteral("TRACK-%1").arg(i));
    frame.applyBarInfo(&info);
}

// The frames of one design item: twelve kinds in turn, spread over the
// label; shapes now and then show a picture, text frames are linked in
// chains of three, groups hold an oval and a barcode. Their texts repeat
// every 500 frames, so that a frame has as much to draw however many
// frames the item holds.
QList<BaseFrame::Ptr> itemFrames(const DesignItem &item, int count, const QList<double> &pictures)
{
    const qint32 kinds[] = {BaseFrame::Rectangle, BaseFrame::RoundRectangle, BaseFrame::Oval,
                            BaseFrame::Bezier,    BaseFrame::Line,           BaseFrame::FreePath,
                            BaseFrame::Text,      BaseFrame::OvalText,       BaseFrame::VerticalText,
                            BaseFrame::PowerText, BaseFrame::Barcode,        BaseFrame::Group};
    const double layers[] = {item.getLayerByIndex(0)->getID(), item.getLayerByIndex(1)->getID()};
    QList<BaseFrame::Ptr> frames;
    BaseFrame::Ptr chain;
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const qint32 kind = kinds[i % std::size(kinds)];
        const int n = i % kSmallest;
        const QRectF rect(double(i * 37 % 290), double(i * 53 % 290), 20 + i % 30, 15 + i % 25);
        BaseFrame::Ptr frame = frameOf(kind, rect);
        frame->setLayerID(layers[i / 100 % 2]);
        frame->setFill1(1);
        frame->setFillColor1(MyColor::colorWithDeviceRed(float(i % 7) / 7, 0.4f, 0.6f, 1));
        frame->setLine1(1);
        frame->setLineWidth1(1.5f);
        switch (kind) {
        case BaseFrame::Text:
            if (i / 12 % 3 == 0) {
                frame->setTextString(QStringLiteral("Track %1 - a song title long enough to run on into the "
                                                    "next frames of its chain, and on again")
                                         .arg(n));
            } else if (chain) {
                frame->setTextLink(chain->getTextView(), true);
            }
            chain = frame;
            break;
        case BaseFrame::OvalText:
        case BaseFrame::VerticalText:
            frame->setTextString(QStringLiteral("Side %1").arg(n));
            break;
        case BaseFrame::PowerText: {
            GlyphInfo style;
            style.setPowerText(QStringLiteral("Volume %1").arg(n));
            style.setPowerTextEffect(n % 20);
            frame->setGlyphInfo(&style);
            frame->recalkPowerTextScale(true);
            break;
        }
        case BaseFrame::Barcode:
            setBarcode(*frame, n);
            break;
        case BaseFrame::Group: {
            frame->addSubFrame(frameOf(BaseFrame::Oval, rect.adjusted(0, 0, -rect.width() / 2, 0)));
            BaseFrame::Ptr code = frameOf(BaseFrame::Barcode, rect.adjusted(rect.width() / 2, 0, 0, 0));
            setBarcode(*code, n + 1);
            frame->addSubFrame(code);
            break;
        }
        default:
            if (i / 12 % 4 == 0) {
                frame->setImageID1(pictures.at(shown % kPictures));
                if (shown < kWrappingFrames)
                    frame->setTextWrap1(1);
                ++shown;
            }
            break;
        }
        frames.append(frame);
    }
    return frames;
}

DocElement::Ptr makeContent(int framesPerItem)
{
    auto content = DocElement::makeDocElementEmpty();
    for (const QString &type : {QStringLiteral("CDDisc"), QStringLiteral("CDCover"), QStringLiteral("CDBooklet"),
                                QStringLiteral("DVDCover")})
        content->addDesignElement(DesignElement::findDesignElementByID(type).get());
    QList<double> pictures;
    for (int i = 0; i < kPictures; ++i)
        pictures.append(content->getImageCache()->addMyImage(picture(i)));
    for (int d = 0; d < kItems; ++d) {
        DesignItem *item = content->getDesignItemByIndex(d);
        item->getLayerByIndex(1)->setVisible(true);
        item->setAssignLayerIDWhenAddFrame(false);
        item->addFrames(itemFrames(*item, framesPerItem, pictures));
        item->setAssignLayerIDWhenAddFrame(true);
    }
    // The design item the window shows, and the one Save makes the preview of.
    content->setSelectedDesignItemByIndex(0);
    return content;
}

// Save as the document window does it: the content's property list
// serialised and deflated, and the current design item's preview, written
// as one package. The time the preview took is added to *previewSeconds.
bool savePackage(DocElement &content, const QString &path, double *previewSeconds = nullptr)
{
    const QByteArray plist =
        PlistSerialization::dataFromPropertyList(content.getDocumentProperties(), PlistSerialization::Format::Binary);
    const QByteArray docz = Compression::gzipDeflate(plist);
    if (docz.isEmpty())
        return false;
    auto package = QarWrapper::initDirectoryWithFileWrappers({});
    package->addData(docz, DocElement::kDocEntry);
    QByteArray preview;
    const double previewTime = PeerRatio::seconds([&] {
        if (DesignItem *item = content.curDesignItem())
            preview = item->createPreviewJpg2000ImageData();
    });
    if (previewSeconds)
        *previewSeconds += previewTime;
    if (!preview.isEmpty())
        package->addData(preview, kPreviewEntry);
    return FileNodeWriter::writeAtomically(*package->getRoot(), QDir::cleanPath(path), nullptr);
}

// What the preview costs at least: the current design item's frames drawn
// unclipped into a picture of the preview's size, encoded as previews are.
void barePreview(DesignItem &item)
{
    const QSizeF label = item.getDesignElement()->getFrame().size();
    const double longest = std::max(label.width(), label.height());
    const double scale = longest > DesignItem::kMaxPreviewSide ? DesignItem::kMaxPreviewSide / longest : 1.0;
    const std::shared_ptr<MyImage> picture = MyImage::beginOffscreen(label * scale, true, [&](QPainter &painter) {
        GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
        GraphicsContextScope scope(&context);
        painter.scale(scale, scale);
        item.drawFrames(false);
    });
    benchmark::DoNotOptimize(ImageCodec::encode(picture->image(), ImageCodec::Format::Jpeg2000, 72, 0.6));
}

DocElement::Ptr openPackage(const QString &path)
{
    const auto inflated = Compression::gzipInflate(QarWrapper::readData(path, DocElement::kDocEntry));
    return inflated ? DocElement::loadDocElementFromData(*inflated) : nullptr;
}

// The document at one size, saved once into a folder of its own.
struct Document {
    explicit Document(int framesPerItem)
        : frames(framesPerItem)
    {
        DocElement::Ptr made = makeContent(framesPerItem);
        package = QDir(folder.path()).filePath(QStringLiteral("Big.tlp"));
        savePackage(*made, package);
        compressed = QarWrapper::readData(package, DocElement::kDocEntry);
        top = PlistSerialization::propertyListWithData(Compression::gzipInflate(compressed).value_or(QByteArray()));
        content = openPackage(package);
    }
    // Whether the document read back whole, pictures and selected design
    // item included.
    bool whole(const DocElement *read) const
    {
        return read && read->getDesignItems().size() == kItems && read->curDesignItem() == read->getDesignItemByIndex(0) &&
               read->getImageCache() &&
               read->getImageCache()->getImages().size() == kPictures &&
               read->getDesignItemByIndex(0)->getFramesArrayCount() == frames;
    }
    int frames;
    QTemporaryDir folder;
    QString package;
    QByteArray compressed;
    PlistValue top;
    DocElement::Ptr content; // as opened from the package
};

// The documents, made the first time a benchmark asks; null and the
// benchmark skipped when the catalogues are missing.
Document *document(benchmark::State &state, int framesPerItem)
{
    ensureGuiApplication();
    if (!resourcesFound(state))
        return nullptr;
    static std::map<int, std::unique_ptr<Document>> made;
    std::unique_ptr<Document> &slot = made[framesPerItem];
    if (!slot)
        slot = std::make_unique<Document>(framesPerItem);
    if (!slot->whole(slot->content.get()) || QarWrapper::readData(slot->package, kPreviewEntry).isEmpty()) {
        state.SkipWithError("the document did not read back whole");
        return nullptr;
    }
    return slot.get();
}

void BM_BigDocumentLoad(benchmark::State &state)
{
    const Document *doc = document(state, int(state.range(0)));
    if (!doc)
        return;
    bool whole = true;
    measureAgainstPeerInTurns(
        state, kLoadTarget,
        [&] {
            const DocElement::Ptr read = openPackage(doc->package);
            whole = whole && doc->whole(read.get());
        },
        [&] { DocumentFloor::bareLoad(doc->compressed); });
    if (!whole)
        state.SkipWithError("the document did not read back whole");
    state.counters["docz_kB"] = double(doc->compressed.size()) / 1024;
}
TESSALY_PEER_BENCHMARK(BM_BigDocumentLoad)->Arg(500)->Arg(2000)->Arg(8000)->MinTime(2);

void BM_BigDocumentSave(benchmark::State &state)
{
    Document *doc = document(state, int(state.range(0)));
    if (!doc)
        return;
    const QString path = QDir(doc->folder.path()).filePath(QStringLiteral("Saved.tlp"));
    bool written = true;
    // What the timed saves (each after an untimed one) spent on the preview.
    double preview = 0;
    int saves = 0;
    // What the floor's previews (timed and untimed alike) took.
    double barePreviews = 0;
    measureAgainstPeerInTurns(
        state, kSaveTarget,
        [&] {
            double seconds = 0;
            written = savePackage(*doc->content, path, &seconds) && written;
            if (saves++ % 2 == 1)
                preview += seconds;
        },
        [&] {
            DocumentFloor::bareSave(doc->top);
            barePreviews += PeerRatio::seconds([&] { barePreview(*doc->content->curDesignItem()); });
        });
    if (!written)
        state.SkipWithError("the document was not written");
    state.counters["preview_ms"] = saves > 1 ? preview * 1000 / (saves / 2) : 0;
    state.counters["bare_preview_ms"] = saves > 0 ? barePreviews * 1000 / saves : 0;
}
TESSALY_PEER_BENCHMARK(BM_BigDocumentSave)->Arg(500)->Arg(2000)->Arg(8000)->MinTime(2);

// The first design item drawn at 300 dpi onto a white page of its label's size.
void drawFirstItem(DocElement &content, QImage &page)
{
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kDotsPerPoint, kDotsPerPoint);
    GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
    GraphicsContextScope scope(&context);
    context.saveGraphicsState();
    content.getDesignItemByIndex(0)->drawFramesForPrint(true, 1, 0);
    context.restoreGraphicsState();
}

QImage pageFor(const DocElement &content)
{
    const QSizeF size = content.getDesignItemByIndex(0)->getDesignElement()->getFrame().size() * kDotsPerPoint;
    return QImage(size.toSize(), QImage::Format_ARGB32_Premultiplied);
}

// The time per frame of a draw; first: of a document just opened, with no
// picture decoded before.
double secondsPerFrame(const Document &doc, bool first)
{
    DocElement::Ptr content = doc.content;
    if (first) {
        content = openPackage(doc.package);
        PictureCache::shared().clear();
    }
    QImage page = pageFor(*content);
    return PeerRatio::seconds([&] { drawFirstItem(*content, page); }) / doc.frames;
}

// Draws of the first design item against the same draws of the document at
// 500 frames per item, in turns; the time is ours per frame, so the
// benchmarks set their number of runs.
void measureDraws(benchmark::State &state, bool first)
{
    const Document *doc = document(state, int(state.range(0)));
    const Document *smallest = doc ? document(state, kSmallest) : nullptr;
    if (!smallest)
        return;
    if (!first) {
        // Later draws follow a first one.
        secondsPerFrame(*doc, false);
        secondsPerFrame(*smallest, false);
    }
    PeerRatio totals;
    for (auto _ : state) {
        const double ours = secondsPerFrame(*doc, first);
        totals.add(state, ours, secondsPerFrame(*smallest, first));
    }
    totals.report(state, kDrawTarget);
    state.counters["peer_us_per_frame"] = state.counters["peer_ms"] * 1000;
    state.counters.erase("peer_ms");
}

void BM_BigDocumentFirstDraw(benchmark::State &state)
{
    measureDraws(state, true);
}
BENCHMARK(BM_BigDocumentFirstDraw)
    ->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_BigDocumentLaterDraw(benchmark::State &state)
{
    measureDraws(state, false);
}
BENCHMARK(BM_BigDocumentLaterDraw)
    ->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(9);

// The program started on the document as a user starts it, until its
// canvas has settled, in turns with the same start on the document without
// frames. The time is from the start to the canvas's first paint with
// nothing left to fill in (every frame's picture made and shown), against
// the goal of 1.0 s; the counters give the time to the first paint, the
// window's first that is not black (first_paint_ms, and its ratio to its own
// goal), the canvas paints up to the complete one and after it, the start
// without frames to its first paint (empty_doc_ms), the processor time
// each start had used by then (cpu_ms, main_cpu_ms on the main thread that
// the paints wait for, empty_doc_cpu_ms), and the most memory each start
// held (peak_MB, empty_doc_peak_MB) and the memory held once it settled
// (resident_MB).
void BM_BigDocumentFirstPaint(benchmark::State &state)
{
    const Document *doc = document(state, int(state.range(0)));
    if (!doc)
        return;
    static QTemporaryDir emptyFolder;
    const QString empty = emptyFolder.filePath(QStringLiteral("Empty.qvxdvd"));
    if (!QDir(empty).exists())
        savePackage(*makeContent(0), empty);
    const QString program = QStringLiteral(TESSALY_PROGRAM);
    double first = 0, complete = 0, floor = 0, peak = 0, floorPeak = 0, resident = 0;
    double cpu = 0, mainCpu = 0, floorCpu = 0;
    int paints = 0, late = 0;
    bool settled = true;
    for (auto _ : state) {
        const ProgramPaintRun bare = ProgramPaintRun::run(program, empty, Resources::folder());
        const ProgramPaintRun run = ProgramPaintRun::run(program, doc->package, Resources::folder());
        settled = settled && run.settled && bare.settled;
        state.SetIterationTime(std::max(0.0, run.firstCompleteSeconds));
        first += run.firstPaintSeconds;
        complete += run.firstCompleteSeconds;
        floor += bare.firstPaintSeconds;
        peak = std::max(peak, double(run.peakKb) / 1024);
        floorPeak = std::max(floorPeak, double(bare.peakKb) / 1024);
        resident = std::max(resident, double(run.residentKb) / 1024);
        cpu += run.completeCpuSeconds;
        mainCpu += run.completeMainCpuSeconds;
        floorCpu += bare.completeCpuSeconds;
        paints = std::max(paints, run.paintsToComplete);
        late = std::max(late, run.paintsAfterComplete);
    }
    const double runs = std::max<double>(1, double(state.iterations()));
    const double ratio = complete / runs / kCompleteGoalSeconds;
    const double firstRatio = first / runs / kFirstPaintGoalSeconds;
    state.counters["first_paint_ms"] = first / runs * 1000;
    state.counters["first_paint_ratio"] = firstRatio;
    state.counters["empty_doc_ms"] = floor / runs * 1000;
    state.counters["cpu_ms"] = cpu / runs * 1000;
    state.counters["main_cpu_ms"] = mainCpu / runs * 1000;
    state.counters["empty_doc_cpu_ms"] = floorCpu / runs * 1000;
    state.counters["peak_MB"] = peak;
    state.counters["resident_MB"] = resident;
    state.counters["empty_doc_peak_MB"] = floorPeak;
    state.counters["paints_to_complete"] = paints;
    state.counters["paints_after"] = late;
    state.counters["ratio"] = ratio;
    state.counters["target"] = 1;
    if (!settled)
        state.SkipWithError("the canvas did not fill in and settle");
    state.SetLabel(ratio <= 1 && firstRatio <= 1 && paints <= kPaintsToComplete && late == 0 ? "ok" : "MISS");
}
BENCHMARK(BM_BigDocumentFirstPaint)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace BigDocumentBench
