#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "BenchSupport.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "TBarInfo.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {
constexpr double kDotsPerPoint = 300.0 / 72.0;
constexpr double kDisc = 340; // a 120 mm disc label, in points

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
// over a disc label; without powerText its frames are text frames.
QList<BaseFrame::Ptr> everyKind(bool powerText)
{
    const qint32 kinds[] = {BaseFrame::Rectangle, BaseFrame::RoundRectangle, BaseFrame::Oval,
                            BaseFrame::Bezier,    BaseFrame::Line,           BaseFrame::FreePath,
                            BaseFrame::Text,      BaseFrame::OvalText,       BaseFrame::VerticalText,
                            BaseFrame::PowerText, BaseFrame::Barcode,        BaseFrame::Group};
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < 500; ++i) {
        const QRectF rect(double(i * 37 % 290), double(i * 53 % 290), 20 + i % 30, 15 + i % 25);
        qint32 kind = kinds[i % std::size(kinds)];
        if (kind == BaseFrame::PowerText && !powerText)
            kind = BaseFrame::Text;
        BaseFrame::Ptr frame;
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

// A design item on a disc label holding those frames.
DesignItem::Ptr benchItem(bool powerText = true)
{
    ensureGuiApplication();
    DesignItem::Ptr item = DesignItem::init();
    const double layer = item->getLayerByIndex(0)->getID();
    QList<BaseFrame::Ptr> frames = everyKind(powerText);
    for (const auto &frame : frames)
        frame->setLayerID(layer);
    PlistDictionary dict = item->getProperties();
    dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));
    item = DesignItem::initWithProperties(PlistValue(dict));
    DesignElement::Ptr disc = DesignElement::initWithCD();
    disc->setOuterDiameter(float(kDisc));
    item->setDesignElement(*disc);
    return item;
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

// Argument 1: every kind; 0: Power Text frames replaced by text frames.
void BM_DesignItemForPrintIntoImage(benchmark::State &state)
{
    const DesignItem::Ptr item = benchItem(state.range(0) != 0);
    QImage page = printPage();
    for (auto _ : state) {
        QPainter painter;
        beginPage(page, painter);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
        GraphicsContextScope scope(&context);
        context.saveGraphicsState();
        item->drawFramesForPrint(true, 1, 0);
        context.restoreGraphicsState();
    }
}
BENCHMARK(BM_DesignItemForPrintIntoImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor: the same outlines filled and stroked with bare painter calls,
// inside the same clip.
void BM_DesignItemFloorBarePainter(benchmark::State &state)
{
    const DesignItem::Ptr item = benchItem(state.range(0) != 0);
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
    const DesignItem::Ptr item = benchItem();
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
    const DesignItem::Ptr item = benchItem();
    for (auto _ : state)
        benchmark::DoNotOptimize(item->createPreviewJpg2000ImageData().size());
}
BENCHMARK(BM_DesignItemJpeg2000Preview)->Unit(benchmark::kMillisecond);
} // namespace
