// The asset libraries: scanning a library of 1,000 packages and filtering
// it by category, against a bare walk of the same tree in the same run; and
// the program's start with 10,000 more templates against its start with the
// shipped library.
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DocElement.h"
#include "FileNodeWriter.h"
#include "PlistSerialization.h"
#include "QarWrapper.h"
#include "TemplatesManager.h"
#ifdef TESSALY_PROGRAM
#include "ProgramPaintRun.h"
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPackages = 1000;
const QStringList kCategories = [] {
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("Category %1").arg(i));
    return names;
}();

// A library tree in a folder of its own: templates, shapes and images in
// group folders nested up to three deep, each package with its metadata.
class GeneratedLibrary {
public:
    GeneratedLibrary()
    {
        const QString root = m_folder.path() + QStringLiteral("/resources");
        const QString kinds[][2] = {{QStringLiteral("Templates"), QStringLiteral("qvxtmp")},
                                    {QStringLiteral("Shapes"), QStringLiteral("qvxshp")},
                                    {QStringLiteral("Images"), QStringLiteral("qvximg")}};
        const QByteArray docz = Compression::gzipDeflate(QByteArray(2000, 'x'));
        for (int i = 0; i < kPackages; ++i) {
            const auto &[kind, ext] = kinds[i % 3];
            QString folder = root + QStringLiteral("/Data/") + kind;
            for (int depth = 0; depth < i % 4; ++depth)
                folder += QStringLiteral("/G%1.fld").arg((i / 3 + depth) % 5);
            const QString package = folder + QStringLiteral("/P%1.%2").arg(i).arg(ext);
            QDir().mkpath(package);
            write(package + QStringLiteral("/docz"), docz);
            PlistDictionary info;
            info.insert(QStringLiteral("Categories"),
                        PlistArray{kCategories[i % kCategories.size()], kCategories[(i * 7) % kCategories.size()]});
            info.insert(QStringLiteral("SubCategories"), PlistArray{QStringLiteral("Sub %1").arg(i % 6)});
            info.insert(QStringLiteral("DE"), PlistArray{QStringLiteral("CDDisc"), QStringLiteral("CDCover")});
            info.insert(QStringLiteral("Titles"), PlistDictionary{{QStringLiteral("English"),
                                                                   QStringLiteral("Title %1").arg(i * 37 % 1000)}});
            info.insert(QStringLiteral("Type"), QStringLiteral("doc"));
            write(package + QStringLiteral("/info.xml"),
                  PlistSerialization::dataFromPropertyList(info, PlistSerialization::Format::Xml));
        }
        m_resources = root;
    }
    QString resources() const { return m_resources; }
    QString data() const { return m_folder.path() + QStringLiteral("/data"); }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QTemporaryDir m_folder;
    QString m_resources;
};

const GeneratedLibrary &generated()
{
    static const GeneratedLibrary library;
    return library;
}

// The program's resources and data folder point at the generated tree
// while the benchmark runs.
class UseGenerated {
public:
    UseGenerated()
        : m_resources(qgetenv("TESSALY_RESOURCES")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("TESSALY_RESOURCES", QFile::encodeName(generated().resources()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(generated().data()));
    }
    ~UseGenerated()
    {
        qputenv("TESSALY_RESOURCES", m_resources);
        qputenv("XDG_DATA_HOME", m_data);
    }

private:
    QByteArray m_resources;
    QByteArray m_data;
};

// What any scan must do: walk the tree and read every metadata file.
int bareWalk(const QString &root)
{
    int read = 0;
    QDirIterator it(root + QStringLiteral("/Data"), {QStringLiteral("info.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            xml.readNext();
        ++read;
    }
    return read;
}

void BM_LibraryScan(benchmark::State &state)
{
    const UseGenerated use;
    int listed = 0;
    measureAgainstPeer(
        state, 1.5,
        [&] {
            listed = int(TemplatesManager::initWithTmpl()->mainList().size() +
                         TemplatesManager::initWithShape()->mainList().size() +
                         TemplatesManager::initWithImage()->mainList().size());
        },
        [&] { benchmark::DoNotOptimize(bareWalk(generated().resources())); });
    if (listed != kPackages)
        state.SkipWithError("the scan did not list every package");
    state.counters["packages"] = listed;
}
TESSALY_PEER_BENCHMARK(BM_LibraryScan);

void BM_LibraryCategoryFilter(benchmark::State &state)
{
    const UseGenerated use;
    const TemplatesManager::Ptr library = TemplatesManager::initWithTmpl();
    const TemplatesManager::Packages packages = library->mainList();
    qsizetype found = 0;
    measureAgainstPeer(
        state, 2.0,
        [&] {
            for (int i = 0; i < 100; ++i)
                found += library->filteredByCategory(kCategories[i % kCategories.size()].toLower()).size();
        },
        [&] {
            for (int i = 0; i < 100; ++i) {
                const QString wanted = kCategories[i % kCategories.size()].toLower();
                TemplatesManager::Packages matched;
                for (const OneTemplate::Ptr &package : packages)
                    if (package->categories() && package->categories()->contains(wanted, Qt::CaseInsensitive))
                        matched.append(package);
                benchmark::DoNotOptimize(matched.size());
            }
        });
    benchmark::DoNotOptimize(found);
}
TESSALY_PEER_BENCHMARK(BM_LibraryCategoryFilter);

#ifdef TESSALY_PROGRAM
constexpr int kCopies = 10000;

void linkEntry(const QString &from, const QString &to)
{
    QFile::link(from, to);
}

// The shipped resources with 10,000 copies of the shipped templates in a
// group folder of their own: each copy has its own folder and metadata and
// links to the shipped document data and previews, which a scan does not
// read. Everything else links to the shipped resources.
class CopiedLibrary {
public:
    CopiedLibrary()
    {
        const QString shipped = Resources::folder();
        const QString root = m_folder.path();
        for (const QString &name : QDir(shipped).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name != QStringLiteral("Data"))
                linkEntry(shipped + QLatin1Char('/') + name, root + QLatin1Char('/') + name);
        for (const QString &name : QDir(shipped + QStringLiteral("/Data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name != QStringLiteral("Templates"))
                linkEntry(shipped + QStringLiteral("/Data/") + name, root + QStringLiteral("/Data/") + name);
        const QString templates = root + QStringLiteral("/Data/Templates");
        QStringList packages;
        QDirIterator it(shipped + QStringLiteral("/Data/Templates"), {QStringLiteral("*.qvxtmp")}, QDir::Dirs,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString package = it.next();
            const QString relative = package.mid(shipped.size() + QStringLiteral("/Data/Templates").size());
            QDir().mkpath(templates + QFileInfo(relative).path());
            linkEntry(package, templates + relative);
            packages.append(package);
        }
        packages.sort();
        const QString copies = templates + QStringLiteral("/Copies.fld");
        for (int i = 0; i < kCopies && !packages.isEmpty(); ++i) {
            const QString from = packages.at(i % packages.size());
            const QString to = copies + QStringLiteral("/C%1 ").arg(i) + QFileInfo(from).fileName();
            QDir().mkpath(to);
            QFile::copy(from + QStringLiteral("/info.xml"), to + QStringLiteral("/info.xml"));
            for (const QString &entry : {QStringLiteral("docz"), QStringLiteral("doc"), QStringLiteral("preview"),
                                         QStringLiteral("DE")})
                if (QFileInfo::exists(from + QLatin1Char('/') + entry))
                    linkEntry(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry);
        }
        // A document of one disc label without frames to start the program on.
        const DocElement::Ptr content = DocElement::makeDocElementEmpty();
        content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        content->setSelectedDesignItemByIndex(0);
        auto package = QarWrapper::initDirectoryWithFileWrappers({});
        package->addData(Compression::gzipDeflate(PlistSerialization::dataFromPropertyList(
                             content->getDocumentProperties(), PlistSerialization::Format::Binary)),
                         DocElement::kDocEntry);
        m_document = m_folder.filePath(QStringLiteral("Empty.qvxdvd"));
        FileNodeWriter::writeAtomically(*package->getRoot(), m_document, nullptr);
    }
    QString resources() const { return m_folder.path(); }
    QString document() const { return m_document; }

private:
    QTemporaryDir m_folder;
    QString m_document;
};

// The program started on a document with 10,000 copied templates, in turns
// with the same start on the shipped library: the time is the first paint
// with the copies; ratio is that over the first paint with the shipped
// library (target 1.2), and the memory counters give the peak resident
// memory of both starts once they have settled, and the copies' cost per
// template above twice the shipped start (target 5 KB).
void BM_LibraryFirstPaintWithManyTemplates(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    static const CopiedLibrary copied;
    const QString program = QStringLiteral(TESSALY_PROGRAM);
    double many = 0, shipped = 0;
    qint64 manyKb = 0, shippedKb = 0;
    bool settled = true;
    for (auto _ : state) {
        // The program keeps running a while after its canvas settled, so
        // that the scan of the copies has ended when the memory is read.
        const ProgramPaintRun bare = ProgramPaintRun::run(program, copied.document(), Resources::folder(), 10000);
        const ProgramPaintRun run = ProgramPaintRun::run(program, copied.document(), copied.resources(), 10000);
        settled = settled && run.settled && bare.settled;
        state.SetIterationTime(std::max(0.0, run.firstPaintSeconds));
        many += run.firstPaintSeconds;
        shipped += bare.firstPaintSeconds;
        manyKb = std::max(manyKb, run.peakKb);
        shippedKb = std::max(shippedKb, bare.peakKb);
    }
    const double ratio = many / std::max(1e-9, shipped);
    const double perTemplateKb = double(manyKb - 2 * shippedKb) / kCopies;
    state.counters["shipped_ms"] = shipped / std::max<double>(1, double(state.iterations())) * 1000;
    state.counters["ratio"] = ratio;
    state.counters["target"] = 1.2;
    state.counters["peak_mb"] = double(manyKb) / 1024;
    state.counters["shipped_peak_mb"] = double(shippedKb) / 1024;
    state.counters["kb_per_template_over_2x"] = perTemplateKb;
    if (!settled)
        state.SkipWithError("the canvas did not fill in and settle");
    state.SetLabel(ratio <= 1.2 && perTemplateKb <= 5 ? "ok" : "MISS");
}
BENCHMARK(BM_LibraryFirstPaintWithManyTemplates)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

} // namespace
