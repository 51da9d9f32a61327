#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "BenchSupport.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DesignItemOwner.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "PictureCache.h"
#include "TBarInfo.h"
#include "UndoManager.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {
constexpr double kDotsPerPoint = 300.0 / 72.0;
constexpr double kDisc = 340; // a 120 mm disc label, in points

constexpr int kDesignFrames = 500;
constexpr double kFirstDrawTarget = 1.0; // ms per frame
constexpr double kLaterDrawTarget = 0.5; // ms per frame

// A kind of its own in the mix: a rectangle or oval showing the picture.
constexpr qint32 kPictureFrame = -1;

// The picture every picture frame shows: 1000 × 1000 pixels of gradient
// and shapes, written once as a PNG file into a temporary folder inside the
// home folder (where a document's pictures may be read from), removed when
// the run ends.
const QString &picturePath()
{
    static QTemporaryDir folder(QDir::home().filePath(QStringLiteral(".tessaly-bench-XXXXXX")));
    static const QString path = [] {
        QImage picture(1000, 1000, QImage::Format_ARGB32);
        QLinearGradient gradient(0, 0, 1000, 1000);
        gradient.setColorAt(0, QColor(250, 230, 200));
        gradient.setColorAt(1, QColor(30, 70, 150));
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromHsv(i * 47 % 360, 180, 230, 200));
            painter.drawEllipse(QPointF(80 + i % 8 * 120, 80 + i / 8 * 120), 70, 45);
        }
        painter.end();
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        picture.save(file, "PNG");
        return file;
    }();
    return path;
}

// The document content around the design item: its image store.
class BenchOwner : public DesignItemOwner {
public:
    UndoManager *undoManager() const override { return nullptr; }
    ImageCache *getImageCache() const override { return images.get(); }
    void refreshWorkView() override {}
    void refreshInfo() override {}
    void refreshControls(qint32) override {}
    void refreshMode(bool) override {}
    void setSelectedDesignItem(DesignItem *) override {}
    qint64 getDesignItemIndexBy(const DesignItem *) const override { return DesignItem::kNoIndex; }
    QList<std::shared_ptr<DesignItem>> getDesignItems() const override { return {}; }

    // A new store that reads the picture file, as a document being opened does.
    double openPicture()
    {
        images = std::make_shared<ImageCache>();
        return images->addPathImage(picturePath());
    }

    std::shared_ptr<ImageCache> images;
};

BaseFrame::Ptr makeFrame(qint32 kind, const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), kind, kind == BaseFrame::Barcode ? qint64(TBarInfo::Code128) : 0);
}

// Short content for the frames that have some.
void fillContent(BaseFrame &frame, int i)
{
    TextAttributes attributes;
    attributes.font = TextFont(QStringLiteral("DejaVu Sans"), 8);
    const QString words = QStringLiteral("Track %1").arg(i);
    switch (frame.getFrameType()) {
    case BaseFrame::Text:
    case BaseFrame::OvalText:
    case BaseFrame::VerticalText:
        frame.getTextView()->textStorage()->setAttributedString(AttributedString(words, attributes));
        break;
    case BaseFrame::PowerText: {
        GlyphInfo style;
        style.setPowerText(words);
        style.setPowerTextEffect(i % 20);
        frame.setGlyphInfo(&style);
        frame.recalkPowerTextScale(true);
        break;
    }
    case BaseFrame::Barcode: {
        TBarInfo info = TBarInfo::initWithData();
        info.setType(TBarInfo::Code128);
        info.setData(QStringLiteral("%1").arg(100000 + i));
        frame.applyBarInfo(&info);
        break;
    }
    default:
        break;
    }
}

// 500 frames of every kind, filled and stroked, without shadows, spread
// over a disc label; without powerText its frames are text frames. The
// picture frames show the image pictureId and, as a picture frame does
// once it is given its picture, are not filled.
QList<BaseFrame::Ptr> everyKind(bool powerText, double pictureId)
{
    const qint32 kinds[] = {BaseFrame::Rectangle, BaseFrame::RoundRectangle, BaseFrame::Oval,
                            BaseFrame::Bezier,    BaseFrame::Line,           BaseFrame::FreePath,
                            BaseFrame::Text,      BaseFrame::OvalText,       BaseFrame::VerticalText,
                            BaseFrame::PowerText, BaseFrame::Barcode,        BaseFrame::Group,
                            kPictureFrame};
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < kDesignFrames; ++i) {
        const QRectF rect(double(i * 37 % 290), double(i * 53 % 290), 20 + i % 30, 15 + i % 25);
        qint32 kind = kinds[i % std::size(kinds)];
        if (kind == BaseFrame::PowerText && !powerText)
            kind = BaseFrame::Text;
        BaseFrame::Ptr frame;
        if (kind == kPictureFrame) {
            frame = makeFrame(i % 2 ? BaseFrame::Oval : BaseFrame::Rectangle, rect);
            frame->setImageID1(pictureId);
            frame->setLine1(1);
            frame->setLineWidth1(1.5f);
            frames.append(frame);
            continue;
        }
        if (kind == BaseFrame::Group) {
            frame = makeFrame(BaseFrame::Group, rect);
            frame->addSubFrame(makeFrame(BaseFrame::Rectangle, rect.adjusted(0, 0, -rect.width() / 2, 0)));
            frame->addSubFrame(makeFrame(BaseFrame::Oval, rect.adjusted(rect.width() / 2, 0, 0, 0)));
        } else {
            frame = makeFrame(kind, rect);
        }
        frame->setFill1(1);
        frame->setFillColor1(MyColor::colorWithDeviceRed(float(i % 7) / 7, 0.4f, 0.6f, 1));
        frame->setLine1(1);
        frame->setLineWidth1(1.5f);
        fillContent(*frame, i);
        frames.append(frame);
    }
    return frames;
}

// A design item on a disc label holding those frames, in the document
// content owner.
DesignItem::Ptr benchItem(BenchOwner &owner, bool powerText = true)
{
    ensureGuiApplication();
    if (!owner.images)
        owner.openPicture();
    DesignItem::Ptr item = DesignItem::init();
    const double layer = item->getLayerByIndex(0)->getID();
    QList<BaseFrame::Ptr> frames = everyKind(powerText, owner.images->getImageID(picturePath()));
    for (const auto &frame : frames)
        frame->setLayerID(layer);
    PlistDictionary dict = item->getProperties();
    dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));
    item = DesignItem::initWithProperties(PlistValue(dict));
    DesignElement::Ptr disc = DesignElement::initWithCD();
    disc->setOuterDiameter(float(kDisc));
    item->setDesignElement(*disc);
    item->setParent(&owner);
    return item;
}

// The time per frame against its target, in the benchmark's counters.
void reportPerFrame(benchmark::State &state, double seconds, double target)
{
    const double perFrame = state.iterations() > 0 ? seconds * 1000 / double(state.iterations()) / kDesignFrames : 0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["target"] = target;
    state.SetLabel(perFrame <= target ? "ok" : "MISS");
}

QImage printPage()
{
    const int side = int(std::ceil(kDisc * kDotsPerPoint));
    return QImage(side, side, QImage::Format_ARGB32_Premultiplied);
}

// A white page painted at 300 dpi, in points.
void beginPage(QImage &page, QPainter &painter)
{
    page.fill(Qt::white);
    painter.begin(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kDotsPerPoint, kDotsPerPoint);
}

void drawForPrint(DesignItem &item, QImage &page)
{
    QPainter painter;
    beginPage(page, painter);
    GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
    GraphicsContextScope scope(&context);
    context.saveGraphicsState();
    item.drawFramesForPrint(true, 1, 0);
    context.restoreGraphicsState();
}

// Later draws of the same design. Argument 1: every kind; 0: Power Text
// frames replaced by text frames.
void BM_DesignItemForPrintIntoImage(benchmark::State &state)
{
    BenchOwner owner;
    const DesignItem::Ptr item = benchItem(owner, state.range(0) != 0);
    QImage page = printPage();
    drawForPrint(*item, page);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawForPrint(*item, page);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportPerFrame(state, seconds, kLaterDrawTarget);
}
BENCHMARK(BM_DesignItemForPrintIntoImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first draw of a design just opened: its store reads the picture
// file, and no frame has drawn before.
void BM_DesignItemFirstDrawForPrint(benchmark::State &state)
{
    ensureGuiApplication();
    QImage page = printPage();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchOwner owner;
        PictureCache::shared().clear(); // nothing decoded or rendered before
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        owner.openPicture();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const DesignItem::Ptr item = benchItem(owner);
        state.ResumeTiming();
        const auto middle = std::chrono::steady_clock::now();
        drawForPrint(*item, page);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
    }
    reportPerFrame(state, seconds, kFirstDrawTarget);
}
BENCHMARK(BM_DesignItemFirstDrawForPrint)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing on screen after each zoom change, between 100 % and 200 %.
void BM_DesignItemDrawAfterZoomChange(benchmark::State &state)
{
    BenchOwner owner;
    const DesignItem::Ptr item = benchItem(owner);
    QImage page(int(kDisc * 2), int(kDisc * 2), QImage::Format_ARGB32_Premultiplied);
    float zoom = 1;
    double seconds = 0;
    for (auto _ : state) {
        zoom = zoom == 1 ? 2 : 1;
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(zoom, zoom);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        const auto start = std::chrono::steady_clock::now();
        for (const BaseFrame::Ptr &frame : item->getFramesArray())
            frame->draw(zoom);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportPerFrame(state, seconds, kFirstDrawTarget);
}
BENCHMARK(BM_DesignItemDrawAfterZoomChange)->Unit(benchmark::kMillisecond);

// The floor: the same outlines filled and stroked with bare painter calls,
// inside the same clip.
void BM_DesignItemFloorBarePainter(benchmark::State &state)
{
    BenchOwner owner;
    const DesignItem::Ptr item = benchItem(owner, state.range(0) != 0);
    QList<QPainterPath> outlines;
    QList<QColor> colours;
    for (const BaseFrame::Ptr &frame : item->getFramesArray()) {
        outlines.append(frame->getFramePathTranformed1()->path()->toPainterPath());
        colours.append(frame->getFillColor1().value_or(MyColor::blackColor()).getTColor());
    }
    const QPainterPath clip = item->getDesignElement()->getBezierPathWithBleeds(0)->path()->toPainterPath();
    QImage page = printPage();
    for (auto _ : state) {
        QPainter painter;
        beginPage(page, painter);
        painter.setClipPath(clip);
        for (qsizetype i = 0; i < outlines.size(); ++i) {
            painter.fillPath(outlines.at(i), colours.at(i));
            painter.strokePath(outlines.at(i), QPen(Qt::black, 1.5));
        }
    }
}
BENCHMARK(BM_DesignItemFloorBarePainter)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DesignItemForPrintIntoPdf(benchmark::State &state)
{
    BenchOwner owner;
    const DesignItem::Ptr item = benchItem(owner);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(kDisc, kDisc), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.scale(kDotsPerPoint, kDotsPerPoint);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        context.saveGraphicsState();
        item->drawFramesForPrint(true, 1, 0);
        context.restoreGraphicsState();
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_DesignItemForPrintIntoPdf)->Unit(benchmark::kMillisecond);

void BM_DesignItemJpeg2000Preview(benchmark::State &state)
{
    BenchOwner owner;
    const DesignItem::Ptr item = benchItem(owner);
    for (auto _ : state)
        benchmark::DoNotOptimize(item->createPreviewJpg2000ImageData().size());
}
BENCHMARK(BM_DesignItemJpeg2000Preview)->Unit(benchmark::kMillisecond);
} // namespace
