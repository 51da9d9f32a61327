/*
 * Measures how long a large generated document takes to load, to save and to turn into its
 * property tree. The content is built and saved once, on first use, and the benchmarks share that
 * copy, so building it stays out of their loops. Load and save first time the bare library work on
 * the same data, then run the real path under their own clock and report the quotient as vs_bare.
 * Saving writes to a second file, which leaves the package that loading reads as it was.
 */
#include "BenchSupport.h"

#include "BaseFrame.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocumentFloor.h"
#include "DocElement.h"
#include "ImageCache.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "PlistSerialization.h"
#include "QarWrapper.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
// These counts belong together: the content has one design element per entry in its list of four
// types, and the load benchmark compares what it reads back with kItems and kImages.
constexpr int kItems = 4;
constexpr int kFramesPerItem = 500;
constexpr int kImages = 16;

// 4 design items of 500 frames each: every kind of frame, texts, groups and
// frames showing one of 16 images of the store. The frames go straight into
// the design items: a content's dictionary leaves out the images no frame
// shows yet, so reading back one taken before the frames were in would lose
// them.
DocElement::Ptr bigContent()
{
    ensureGuiApplication();
    auto content = DocElement::makeDocElementEmpty();
    const QStringList types = {"CDDisc", "CDCover", "CDBooklet", "DVDCover"};
    for (const QString &type : types)
        content->addDesignElement(DesignElement::findDesignElementByID(type).get());
    QList<double> images;
    // Hues run from 0 to 300 in steps of 20, so no two of the sixteen pictures have the same
    // colour.
    for (int i = 0; i < kImages; ++i) {
        QImage pixels(64, 64, QImage::Format_ARGB32);
        pixels.fill(QColor::fromHsv(i * 20, 200, 200));
        images.append(content->getImageCache()->addMyImage(std::make_shared<MyImage>(pixels)));
    }
    for (int d = 0; d < kItems; ++d) {
        DesignItem *item = content->getDesignItemByIndex(d);
        QList<BaseFrame::Ptr> frames;
        for (int i = 0; i < kFramesPerItem; ++i) {
            // Types run from 1 to 12 in turn: frame 0 has type 1, frame 11 type 12, frame 12 type
            // 1 again. With 500 frames each type occurs 41 or 42 times in an item.
            const qint32 type = 1 + i % 12;
            const auto path = MyBezierPath::bezierPathWithRect(QRectF(i % 50, i % 70, 40 + i % 30, 20 + i % 40));
            auto frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
            // Needs at least four layers in the design item, as the result is used without a
            // check.
            frame->setLayerID(item->getLayerByIndex(i % 4)->getID());
            frame->setRotation1(float(i % 360));
            if (frame->isTextFrameType())
                frame->setTextString(QStringLiteral("Track %1 - a song title of some length").arg(i));
            // Every fifth frame is enough to show all the images: 5 and 16 share no factor, so
            // frames 0, 5, 10 up to 75 already reach each of the 16 indexes once.
            if (type == BaseFrame::FreePath || i % 5 == 0)
                frame->setImageID1(images.at(i % kImages));
            if (type == BaseFrame::Group) {
                frame->addSubFrame(BaseFrame::frameFromPathByType(path.get(), BaseFrame::Oval, 0));
                auto text = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
                text->setTextString(QStringLiteral("Grouped %1").arg(i));
                frame->addSubFrame(text);
            }
            frames.append(frame);
        }
        // Switched off while the frames go in, so that they keep the layer IDs given to them
        // above, and on again afterwards.
        item->setAssignLayerIDWhenAddFrame(false);
        item->addFrames(frames);
        item->setAssignLayerIDWhenAddFrame(true);
    }
    return content;
}

// Members are initialised in the order they are declared, so folder must stay ahead of package,
// which takes its path, and content must exist before the constructor body saves it.
struct Fixture {
    QTemporaryDir folder;
    DocElement::Ptr content = bigContent();
    QString package = QDir(folder.path()).filePath(QStringLiteral("Big.tlp"));
    QByteArray compressed;
    QByteArray inflated;
    Fixture()
    {
        content->saveDocElement(package);
        compressed = QarWrapper::readData(package, DocElement::kDocEntry);
        inflated = Compression::gzipInflate(compressed).value_or(QByteArray());
    }
};

// The shared fixture; null and the benchmark skipped when the catalogues
// are missing.
Fixture *fixture(benchmark::State &state)
{
    if (!resourcesFound(state))
        return nullptr;
    // Built at the first call that gets past the resource check, and kept until the program ends,
    // when the temporary folder is removed with it.
    static Fixture shared;
    return &shared;
}

// The mean of several runs in a row, by the steady clock; runs must be above zero.
template <class F> double secondsPerRun(F &&run, int runs = 5)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

using DocumentFloor::bareLoad;
using DocumentFloor::bareSave;

void BM_DoczLoad(benchmark::State &state)
{
    Fixture *found = fixture(state);
    if (!found)
        return;
    Fixture &f = *found;
    // The bare side starts from compressed bytes already in memory, whereas the timed loop also
    // fetches the entry from the package.
    const double bare = secondsPerRun([&] { bareLoad(f.compressed); });
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto inflated = Compression::gzipInflate(QarWrapper::readData(f.package, DocElement::kDocEntry));
        auto read = DocElement::loadDocElementFromData(*inflated);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Comes after the clock has been read, so the check doesn't count towards vs_bare.
        if (!read || read->getDesignItems().size() != kItems || read->getImageCache()->getImages().size() != kImages)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(read);
    }
    // Counts uncompressed bytes, so the throughput refers to the property list and not to the
    // smaller package.
    state.SetBytesProcessed(state.iterations() * f.inflated.size());
    // Mean seconds per load over the bare seconds: 0.4 s in 10 iterations with a bare time of 0.02
    // s gives 2.
    state.counters["vs_bare"] = total / double(state.iterations()) / bare;
    state.counters["docz_kB"] = double(f.compressed.size()) / 1024;
}
BENCHMARK(BM_DoczLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DoczSave(benchmark::State &state)
{
    Fixture *found = fixture(state);
    if (!found)
        return;
    Fixture &f = *found;
    // Parsed ahead of the timing, so the bare side pays only for serialising and deflating, while
    // the real save starts from the content itself.
    const PlistValue top = PlistSerialization::propertyListWithData(f.inflated);
    const double bare = secondsPerRun([&] { bareSave(top); });
    const QString path = QDir(f.folder.path()).filePath(QStringLiteral("Saved.tlp"));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!f.content->saveDocElement(path))
            state.SkipWithError("the document was not written");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(state.iterations() * f.inflated.size());
    state.counters["vs_bare"] = total / double(state.iterations()) / bare;
}
BENCHMARK(BM_DoczSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of a save before serialising: the content's dictionary tree.
void BM_DocElementGetProperties(benchmark::State &state)
{
    Fixture *found = fixture(state);
    if (!found)
        return;
    Fixture &f = *found;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.content->getDocumentProperties());
}
BENCHMARK(BM_DocElementGetProperties)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
