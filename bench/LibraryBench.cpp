// The asset libraries: scanning a library of 1,000 packages and filtering
// it by category, against a bare walk of the same tree in the same run.
#include "BenchRatio.h"
#include "Compression.h"
#include "PlistSerialization.h"
#include "TemplatesManager.h"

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

} // namespace
