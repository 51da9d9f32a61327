// Paper printing of a sheet of twelve disc labels whose designs hold 200
// frames each (shapes, text, pictures, barcodes), ten pages into one PDF
// and one page at 300 dpi into an image, through the paper print view;
// against drawing the same design items at the same places straight into
// a PDF writer and an image.

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "PrintingView.h"
#include "TBarInfo.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>

namespace PaperPrintBenchDetail {
constexpr int kPositions = 12;
constexpr int kFramesPerDesign = 200;
constexpr int kPages = 10;
constexpr double kTimeTarget = 1.2;
// Width and height in points, 72 to the inch, so 8.5 by 11 inches. The page callbacks draw in
// points for the PDF and the image alike.
const QSizeF kPaper(612, 792);

QString picture(const QTemporaryDir &folder)
{
    // A new QImage holds undefined pixels. The opaque gradient covers all of them, so the picture
    // needs no separate clearing.
    QImage image(600, 600, QImage::Format_ARGB32);
    QLinearGradient gradient(0, 0, 600, 600);
    gradient.setColorAt(0, QColor(250, 230, 200));
    gradient.setColorAt(1, QColor(30, 70, 150));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    image.save(path, "PNG");
    return path;
}

BaseFrame::Ptr makeFrame(qint32 kind, const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), kind, kind == BaseFrame::Barcode ? qint64(TBarInfo::Code128) : 0);
}

// Shapes, text, pictures and barcodes over the label.
void fill(DesignItem &item, double pictureId, int seed)
{
    const double layer = item.getSelectedLayer()->getID();
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < kFramesPerDesign; ++i) {
        // The steps 37 and 53, wrapped at 290, scatter the origins over 0 to 289, and the seed
        // shifts them from design to design. Widths run from 20 to 49 and heights from 15 to 39.
        // With i = 10 and seed 11, x is 381 % 290 = 91, y is 541 % 290 = 251 and the size is 30 by
        // 25.
        const QRectF rect(double((i * 37 + seed) % 290), double((i * 53 + seed) % 290), 20 + i % 30, 15 + i % 25);
        BaseFrame::Ptr frame;
        // Of each five frames one is text, one a picture, one a barcode and two are plain shapes:
        // 40, 40, 40 and 80 in a design.
        switch (i % 5) {
        case 0: {
            frame = makeFrame(BaseFrame::Text, rect);
            TextAttributes attributes;
            attributes.font = TextFont(QStringLiteral("DejaVu Sans"), 8);
            frame->getTextView()->textStorage()->setAttributedString(
                AttributedString(QStringLiteral("Track %1").arg(i), attributes));
            break;
        }
        case 1:
            frame = makeFrame(BaseFrame::Rectangle, rect);
            frame->setImageID1(pictureId);
            break;
        case 2: {
            frame = makeFrame(BaseFrame::Barcode, rect);
            TBarInfo info = TBarInfo::initWithData();
            info.setType(TBarInfo::Code128);
            // The data runs from 100002 to 100197, so the barcodes all have six digits but differ
            // within a design.
            info.setData(QStringLiteral("%1").arg(100000 + i));
            frame->applyBarInfo(&info);
            break;
        }
        default:
            // Remainders 3 and 4 land here, and the parity of i picks the shape: 3 and 9 become
            // ovals, 4 and 8 rounded rectangles.
            frame = makeFrame(i % 2 ? BaseFrame::Oval : BaseFrame::RoundRectangle, rect);
            frame->setFill1(1);
            frame->setFillColor1(MyColor::colorWithDeviceRed(float(i % 7) / 7, 0.4f, 0.6f, 1));
            break;
        }
        frame->setLine1(1);
        frame->setLineWidth1(1.5f);
        frame->setLayerID(layer);
        frames.append(frame);
    }
    item.addFrames(frames);
}

// A document whose sheet prints a design of its own on each position.
struct Sheet {
    Document document;
    // Pictures are read from inside the home folder.
    QTemporaryDir folder{QDir::home().filePath(QStringLiteral(".tessaly-bench-XXXXXX"))};
    // Null until make() has added the label. The benchmarks use it after make() has returned true.
    LabelElement *product = nullptr;

    // Builds the document in an order that matters: the picture is registered first because the
    // frames refer to its ID, and the disc items exist before the loop that fills them by index.
    bool make()
    {
        DocElement *content = document.curDocElement();
        content->initDocElement(QString());
        const double pictureId = content->getImageCache()->addPathImage(picture(folder));
        const DesignElement::ConstPtr disc = DesignElement::findDesignElementByID(QStringLiteral("CDDisc"));
        if (!disc)
            return false;
        // The positions print the document's disc items in turn, the new
        // document's own one first: as many are added as make one for each.
        qsizetype discs = 0;
        for (const DocElement::DesignItemPtr &item : content->getDesignItems())
            discs += item->getDesignElement() && item->getDesignElement()->getID() == disc->getID() ? 1 : 0;
        for (; discs < kPositions; ++discs)
            if (!content->addDesignElement(disc.get()))
                return false;
        auto sheet = LabelElement::init();
        sheet->setID(QStringLiteral("Twelve discs"));
        for (int i = 0; i < kPositions; ++i) {
            // The result is dereferenced without a test, which relies on the loop above having
            // brought the disc items up to kPositions.
            fill(*content->getDesignItemByTypeIndex(disc->getID(), i), pictureId, i * 11);
            // Three columns 200 apart and four rows 190 apart. Position 7 is in column 1, row 2,
            // at (300, 480); the last one, 11, is at (500, 670).
            sheet->addDesignElementByID(QStringLiteral("CDDisc"), QPointF(100 + i % 3 * 200, 100 + i / 3 * 190));
        }
        LabelItem *label = content->addLabelElement(sheet.get());
        product = label ? label->getLabelElement() : nullptr;
        if (!product)
            return false;
        // Every position prints a design of its own, whole.
        QSet<const DesignItem *> printed;
        // The set keeps item pointers, so two positions sharing one design count once and the
        // final size falls below twelve. A design with more or fewer than 200 frames fails at
        // once.
        for (const DesignElement::Ptr &position : product->getDesignElements()) {
            const auto *item = dynamic_cast<const DesignItem *>(position->getParentPrintingDesignItem());
            if (!item || item->getFramesArrayCount() != kFramesPerDesign)
                return false;
            printed.insert(item);
        }
        return printed.size() == kPositions;
    }
};

// The bare drawing: each position's design for print, moved to its place.
void drawBare(QPainter &painter, LabelElement &product)
{
    // drawFramesForPrint() is handed no painter, so the context and its scope are set up before
    // the loop and stay in place for all positions.
    GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
    GraphicsContextScope scope(&context);
    for (const DesignElement::Ptr &position : product.getDesignElements()) {
        auto *item = dynamic_cast<DesignItem *>(position->getParentPrintingDesignItem());
        if (!item)
            continue;
        // Save and restore keep the translations from adding up. Without them a position with a
        // margin of 300 after one of 100 would be drawn at 400.
        painter.save();
        painter.translate(position->getLeftMargin(), position->getTopMargin());
        item->drawFramesForPrint(true, 1, 0);
        painter.restore();
    }
}

QByteArray pdf(const std::function<void(QPainter &)> &page)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point. With the margins set to zero below, the
    // origin is the corner of the paper.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(kPaper, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // One painter serves all pages, so a page callback must leave the transform as it found it.
    // The first page is already open, hence nine newPage() calls for ten pages.
    for (int i = 0; i < kPages; ++i) {
        if (i > 0)
            writer.newPage();
        page(painter);
    }
    // Ending the painter completes the PDF in the buffer, so the bytes are whole before they are
    // returned.
    painter.end();
    return data;
}

QImage bitmap(const std::function<void(QPainter &)> &page)
{
    constexpr double kScale = 300.0 / 72;
    // 612 by 792 points times 300 / 72 gives 2550 by 3300 pixels. Rounding keeps a floating-point
    // error from costing a pixel.
    QImage image(QSize(qRound(kPaper.width() * kScale), qRound(kPaper.height() * kScale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    page(painter);
    return image;
}

void paperPrintIntoPdf(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    Sheet sheet;
    if (!sheet.make()) {
        state.SkipWithError("no sheet of twelve filled disc labels");
        return;
    }
    const PrintingView::Settings settings;
    // Each run overwrites its size, so the counter below compares the last PDF of each side.
    qint64 oursSize = 0, bareSize = 0;
    const auto ours = [&] {
        oursSize = pdf([&](QPainter &painter) { PrintingView::paint(painter, sheet.product, settings); }).size();
    };
    const auto bare = [&] { bareSize = pdf([&](QPainter &painter) { drawBare(painter, *sheet.product); }).size(); };
    measureAgainstPeer(state, kTimeTarget, ours, bare);
    state.counters["pdf_size_ratio"] = bareSize > 0 ? double(oursSize) / double(bareSize) : 0;
}
// With manual time the library takes the iteration times reported through the state instead of its
// own clock.
BENCHMARK(paperPrintIntoPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void paperPrintIntoImageAt300Dpi(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    Sheet sheet;
    if (!sheet.make()) {
        state.SkipWithError("no sheet of twelve filled disc labels");
        return;
    }
    const PrintingView::Settings settings;
    // Both sides also pay for allocating and whitening the image, so the ratio covers more than
    // the drawing.
    const auto ours = [&] { bitmap([&](QPainter &painter) { PrintingView::paint(painter, sheet.product, settings); }); };
    const auto bare = [&] { bitmap([&](QPainter &painter) { drawBare(painter, *sheet.product); }); };
    measureAgainstPeer(state, kTimeTarget, ours, bare);
}
BENCHMARK(paperPrintIntoImageAt300Dpi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace PaperPrintBenchDetail
