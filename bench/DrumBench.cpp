// The drums of Step 2: one frame of a spinning drum, and the layer drum's
// previews of a busy design item, each against drawing the same pictures
// directly.
#include "BarabanArtwork.h"
#include "BarabanListView.h"
#include "BaseFrame.h"
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include <QAbstractButton>
#include <QPainter>

namespace {
// Since 13 and 360 share no factor, hues repeat only after 360 items; the 300 used below all
// differ in colour as well as in path.
QList<BarabanItem> drumItems(int count)
{
    QList<BarabanItem> items;
    for (int i = 0; i < count; ++i) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromHsv((i * 13) % 360, 200, 220));
        items.append({image, QStringLiteral("/lib/img%1").arg(i), nullptr});
    }
    return items;
}

// Compares one drawBaraban call with plain image drawing. Both sides paint on the same canvas and
// create their own painter in each run, so that cost falls on both.
void BM_SpinningDrumFrame(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    BarabanListView drum;
    drum.resize(100, 500);
    drum.setType(0);
    drum.onOffButton()->setChecked(true);
    const QList<BarabanItem> items = drumItems(300);
    drum.setItemsArray(items);
    // The middle of the 300 items, which leaves neighbours on both sides: the peer reads indexes
    // 149 to 159.
    drum.setSelectedIdx(150);
    drum.runPubSlotInterval(3600); // spinning; no tick comes during the run
    QImage canvas(drum.size(), QImage::Format_ARGB32_Premultiplied);
    const QImage &back = BarabanArtwork::cellBackground(0);
    // The peer: the cells the drum shows at one moment, each a background
    // and a picture, with bare drawImage.
    const auto peer = [&] {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), Qt::white);
        // Cells are 50 high and 60 apart: k = 0 starts at 5, and k = 8 starts at 485 and is cut
        // off by the canvas edge at 500.
        for (int k = -1; k < 10; ++k) {
            const QRectF cell(25, 5 + k * 60, 50, 50);
            painter.drawImage(cell, back);
            painter.drawImage(cell, items.at(150 + k).image);
        }
    };
    measureAgainstPeer(
        state, 1.5,
        [&] {
            QPainter painter(&canvas);
            drum.drawBaraban(painter);
        },
        peer);
    drum.stopTimer();
}
TESSALY_PEER_BENCHMARK(BM_SpinningDrumFrame);

// Compares rebuilding the drum's layer previews with drawing each layer's frames into a small
// image directly.
void BM_LayerDrumPreviews(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    content->initDocElement(QString());
    DesignItem *item =
        content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    if (!item) {
        state.SkipWithError("no disc label in the catalogue");
        return;
    }
    content->setSelectedDesignItem(item);
    // Frames go to layers 1 to 5, so index 5 has to exist. The name takes the count before adding:
    // with two layers present, the next is Layer2.
    while (item->getLayersArrayCount() < 6)
        item->addLayerName(QStringLiteral("Layer%1").arg(item->getLayersArrayCount()), true);
    // Keeps the layer ID set on each frame below from being replaced when the frame is added.
    item->setAssignLayerIDWhenAddFrame(false);
    for (int i = 0; i < 500; ++i) {
        // Spreads the frames evenly, 100 to each of layers 1 to 5; layer 0 gets none.
        const LayerItem *layer = item->getLayerByIndex(1 + i % 5);
        // Positions repeat after 300 frames, and so does the layer choice: frame 300 lies exactly
        // over frame 0 in layer 1.
        const MyBezierPath::Ptr path =
            MyBezierPath::bezierPathWithOvalInRect(QRectF(10 + (i * 7) % 300, 10 + (i * 11) % 300, 40, 30));
        const BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
        frame->setLayerID(layer->getID());
        item->addFrame(frame);
    }
    BarabanListView drum;
    drum.resize(120, 500);
    drum.setType(3);
    // The drum is handed a plain pointer; content is declared earlier and therefore outlives it.
    drum.setCurDocElement(content.get());
    const QRectF bounds = item->getDesignElement()->getBezierPathWithBleeds(0)->bounds();
    // The smaller quotient makes the longer side 80 pixels: bounds of 400 by 200 give a scale of
    // 0.2 and an image of 80 by 40.
    const float scale = float(std::min(80 / bounds.width(), 80 / bounds.height()));
    // The peer: each layer's frames drawn straight into an 80-pixel image,
    // antialiased like every preview, without the label's outline.
    const auto peer = [&] {
        // Starts at 1 because layer 0 received no frames above.
        for (qint64 index = 1; index < item->getLayersArrayCount(); ++index) {
            QImage image(QSize(qRound(bounds.width() * scale), qRound(bounds.height() * scale)),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // The quality every preview of a design item is drawn in.
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                                   QPainter::TextAntialiasing);
            GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
            // The draw calls below are given only a zoom, so the context has to be current while
            // they run. Scope, context and painter end in that order, before the image they paint
            // on.
            GraphicsContextScope scope(&context);
            painter.scale(scale, scale);
            for (const BaseFrame::Ptr &frame : item->getLayerFrames(item->getLayerByIndex(index)->getID()))
                frame->draw(1.0f);
        }
    };
    measureAgainstPeer(
        state, 1.3,
        [&] {
            // Dropping the items first makes each run start without the previews of the run
            // before.
            drum.dropItems();
            drum.updateAllLayersImage();
        },
        peer);
    state.counters["layers"] = double(drum.itemsArray() ? drum.itemsArray()->size() : 0);
}
TESSALY_PEER_BENCHMARK(BM_LayerDrumPreviews);

} // namespace
