// Exporting a design item as a bitmap at print resolution, and the file
// managers' thumbnailer on a saved document's preview, each against doing
// the same work with the bare library.

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "ImageCodec.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "MyImage.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// 500 filled and stroked rectangles of many colours over a disc label.
void fillWithFrames(DesignItem &item)
{
    const QRectF label = item.getDesignElement()->getFrame();
    for (int i = 0; i < 500; ++i) {
        const QRectF rect(label.left() + (i * 37) % int(label.width() - 40), label.top() + (i * 53) % int(label.height() - 40),
                          20 + i % 30, 15 + i % 25);
        const auto path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
        frame->setFillColor1(MyColor::initWithTColor(QColor::fromHsv(i * 29 % 360, 180, 220)));
        item.addFrame(frame);
    }
}

void exportPngAtFourTimesTheSize(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    QTemporaryDir folder;
    Document document;
    DocElement *content = document.curDocElement();
    content->initDocElement(QString());
    DesignItem *item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    if (!item) {
        state.SkipWithError("no disc label in the catalogue");
        return;
    }
    content->setSelectedDesignItem(item);
    item->setSelectedLayerByIndex(1);
    fillWithFrames(*item);
    const QString ours = folder.filePath(QStringLiteral("ours.png"));
    const QString peer = folder.filePath(QStringLiteral("peer.png"));
    // The renderings build and free many small allocations: each side runs
    // untimed before it is timed, so that neither pays for the other's.
    measureAgainstPeerInTurns(
        state, 1.2, [&] { benchmark::DoNotOptimize(document.createImageFile(ours, QStringLiteral("PNG"))); },
        [&] {
            const std::shared_ptr<MyImage> image = item->createPreviewMyImageScale(0, true, 4, false);
            QImageWriter writer(peer, "png");
            benchmark::DoNotOptimize(writer.write(image->image()));
        });
}

// A saved document whose preview is a 1200 x 1200 picture, and the same
// picture as a file of its own.
struct ThumbnailInput {
    QTemporaryDir folder;
    QString package;
    QString jp2;
};

const ThumbnailInput &thumbnailInput()
{
    static ThumbnailInput *input = [] {
        auto *made = new ThumbnailInput;
        QImage picture(1200, 1200, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, 1200, 1200);
        gradient.setColorAt(0, QColor(250, 240, 220));
        gradient.setColorAt(1, QColor(40, 80, 160));
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), gradient);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromHsv(i * 37 % 360, 200, 220));
            painter.drawEllipse(QPointF(100 + i % 8 * 140, 100 + i / 8 * 140), 60, 40);
        }
        painter.end();
        const QByteArray data = ImageCodec::encode(picture, ImageCodec::Format::Jpeg2000, 72, 0.6);
        made->package = made->folder.filePath(QStringLiteral("Bench.qvxdvd"));
        QDir().mkpath(made->package);
        made->jp2 = made->folder.filePath(QStringLiteral("preview.jp2"));
        for (const QString &path : {made->package + QStringLiteral("/preview"), made->jp2}) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(data);
        }
        return made;
    }();
    return *input;
}

bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The number of halvings the preview's decoding may skip and still give at
// least size pixels a side: as the thumbnailer decodes, so the peer does.
int reductionFor(int size)
{
    constexpr int kPreviewSide = 1200;
    constexpr int kLevels = 5; // below the encoder's six resolutions
    int factor = 0;
    while (factor < kLevels && (kPreviewSide + (2 << factor) - 1) / (2 << factor) >= size)
        ++factor;
    return factor;
}

void thumbnailer(benchmark::State &state)
{
    const QString decoder = QStandardPaths::findExecutable(QStringLiteral("opj_decompress"));
    if (decoder.isEmpty()) {
        state.SkipWithError("opj_decompress is not installed");
        return;
    }
    const ThumbnailInput &input = thumbnailInput();
    const QString size = QString::number(state.range(0));
    const QString reduction = QString::number(reductionFor(int(state.range(0))));
    const QString ours = input.folder.filePath(QStringLiteral("ours.png"));
    const QString peer = input.folder.filePath(QStringLiteral("peer.png"));
    measureAgainstPeer(
        state, 1.0,
        [&] {
            benchmark::DoNotOptimize(runs(QStringLiteral(TESSALY_THUMBNAILER),
                                          {QStringLiteral("-s"), size, input.package, ours}));
        },
        [&] {
            benchmark::DoNotOptimize(runs(decoder, {QStringLiteral("-i"), input.jp2, QStringLiteral("-o"), peer,
                                                    QStringLiteral("-r"), reduction}));
        });
}

} // namespace

BENCHMARK(exportPngAtFourTimesTheSize)->UseManualTime()->Unit(benchmark::kMillisecond);
// The file managers' large size, and the preview's own size.
BENCHMARK(thumbnailer)->Arg(256)->Arg(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
