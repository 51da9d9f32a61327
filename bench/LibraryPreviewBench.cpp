// The preview passes of the template library over 100 templates, with no
// pause between packages: the first pass makes every preview, against
// rendering the same design items into pictures and encoding them as JPEG
// 2000 directly; the second finds them all made, against finding each
// expected preview among the preview paths held in memory.
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "BaseFrame.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "LibraryPreviewMaker.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "PlistSerialization.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPreviewedTemplates = 100;
const QStringList kPreviewedItems = {QStringLiteral("CDCover"), QStringLiteral("CDDisc"), QStringLiteral("CDTrayInsert"),
                            QStringLiteral("CDBooklet")};
const QStringList kPreviewCatalogues = {QStringLiteral("DesignElements.xml"), QStringLiteral("LabelElements.xml"),
                                 QStringLiteral("PageFormats.xml")};

BaseFrame::Ptr frameOver(const QRectF &rect, qint32 type, const QColor &fill)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
    frame->setFillColor1(MyColor::initWithTColor(fill));
    frame->setLine1(0);
    return frame;
}

// A template as our library has them: on each label shape a background, a
// panel, a title and a sub-title.
QByteArray templateDocument(int index)
{
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    const QColor background = QColor::fromHsv((index * 37) % 360, 120, 220);
    for (const QString &sid : kPreviewedItems) {
        const DesignElement::ConstPtr shape = DesignElement::findDesignElementByID(sid);
        DesignItem *item = shape ? content->addDesignElement(shape.get()) : nullptr;
        if (!item)
            continue;
        const QRectF label = shape->getFrame();
        item->addFrame(frameOver(label, BaseFrame::Rectangle, background));
        item->addFrame(frameOver(label.adjusted(label.width() * 0.1, label.height() * 0.55, -label.width() * 0.1,
                                                -label.height() * 0.1),
                                 BaseFrame::Oval, background.darker(140)));
        const BaseFrame::Ptr title = frameOver(QRectF(label.width() * 0.1, label.height() * 0.15,
                                                      label.width() * 0.8, 40),
                                               BaseFrame::Text, Qt::transparent);
        title->setTextType(1);
        title->setTextString(QStringLiteral("Summer Songs %1").arg(index));
        item->addFrame(title);
        const BaseFrame::Ptr subTitle = frameOver(QRectF(label.width() * 0.1, label.height() * 0.3,
                                                         label.width() * 0.8, 30),
                                                  BaseFrame::Text, Qt::transparent);
        subTitle->setTextType(2);
        subTitle->setTextString(QStringLiteral("Side A and side B, recorded live"));
        item->addFrame(subTitle);
    }
    return PlistSerialization::dataFromPropertyList(content->getDocumentProperties(),
                                                    PlistSerialization::Format::Binary);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// 100 templates in a resource folder of their own, with the program's
// catalogues; their documents are kept in memory too, for the peer.
class GeneratedTemplates {
public:
    GeneratedTemplates()
    {
        m_resources = m_folder.path() + QStringLiteral("/resources");
        for (const QString &name : kPreviewCatalogues) {
            QFile source(Resources::folder() + QLatin1Char('/') + name);
            if (source.open(QIODevice::ReadOnly))
                writeFile(m_resources + QLatin1Char('/') + name, source.readAll());
        }
        PlistArray names;
        for (const QString &sid : kPreviewedItems)
            names.append(sid);
        for (int i = 0; i < kPreviewedTemplates; ++i) {
            const QByteArray document = templateDocument(i);
            m_documents.append(document);
            const QString package =
                m_resources + QStringLiteral("/Data/Templates/G%1.fld/T%2.qvxtmp").arg(i % 5).arg(i);
            writeFile(package + QStringLiteral("/docz"), Compression::gzipDeflate(document));
            PlistDictionary info;
            info.insert(QStringLiteral("Categories"), PlistArray{QStringLiteral("Birthday")});
            info.insert(QStringLiteral("DE"), names);
            info.insert(QStringLiteral("Titles"),
                        PlistDictionary{{QStringLiteral("English"), QStringLiteral("Template %1").arg(i)}});
            writeFile(package + QStringLiteral("/info.xml"),
                      PlistSerialization::dataFromPropertyList(info, PlistSerialization::Format::Xml));
        }
    }
    QString resources() const { return m_resources; }
    QString data() const { return m_folder.path() + QStringLiteral("/data"); }
    const QList<QByteArray> &documents() const { return m_documents; }

private:
    QTemporaryDir m_folder;
    QString m_resources;
    QList<QByteArray> m_documents;
};

// The generated templates are the program's resources, and the preview
// cache lies in a data folder of their own, while a benchmark runs.
class UseGeneratedTemplates {
public:
    UseGeneratedTemplates()
        : m_resources(qgetenv("TESSALY_RESOURCES")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        static const GeneratedTemplates generated;
        m_generated = &generated;
        qputenv("TESSALY_RESOURCES", QFile::encodeName(generated.resources()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(generated.data()));
        PreviewMakerInterface::install(std::make_shared<LibraryPreviewMaker>());
    }
    ~UseGeneratedTemplates()
    {
        PreviewMakerInterface::install(nullptr);
        qputenv("TESSALY_RESOURCES", m_resources);
        qputenv("XDG_DATA_HOME", m_data);
    }
    const GeneratedTemplates &generated() const { return *m_generated; }
    void clearCache() const { QDir(m_generated->data()).removeRecursively(); }
    // The template library with a pass that makes previews and never pauses.
    static TemplatesManager::Ptr library(const DocElement::Ptr &content)
    {
        TemplatesManager::Ptr templates = TemplatesManager::initWithTmpl();
        templates->setProcessTarget([content](const QString &path) { content->createPreview(path); });
        templates->setPassPause(0);
        return templates;
    }

private:
    QByteArray m_resources;
    QByteArray m_data;
    const GeneratedTemplates *m_generated = nullptr;
};

// What a pass must at least do: the design items, already loaded, rendered
// into pictures and encoded.
int renderDirectly(const QList<DocElement::Ptr> &contents)
{
    int encoded = 0;
    for (const DocElement::Ptr &content : contents)
        for (const DocElement::DesignItemPtr &item : content->getDesignItems())
            encoded += item->createPreviewJpg2000ImageData().isEmpty() ? 0 : 1;
    return encoded;
}

// The preview files of each package found on disk once, held in memory as
// the library holds them: the main preview's path and the design items'
// paths by name.
struct KnownPreviews {
    QString main;
    QHash<QString, QString> items;
};

QList<KnownPreviews> previewsOnDisk(const TemplatesManager::Packages &packages)
{
    QList<KnownPreviews> known;
    for (const OneTemplate::Ptr &package : packages) {
        const QString cache = package->getPathForPreviewWrapperFile();
        KnownPreviews previews;
        if (QFileInfo::exists(cache + QStringLiteral("/preview")))
            previews.main = cache + QStringLiteral("/preview");
        for (const QString &name : kPreviewedItems)
            if (const QString path = cache + QStringLiteral("/DE/") + name; QFileInfo::exists(path))
                previews.items.insert(name, path);
        known.append(previews);
    }
    return known;
}

// What a pass over complete previews must at least do: find each expected
// preview among those the library holds.
int expectedPreviewsKnown(const QList<KnownPreviews> &known)
{
    int found = 0;
    for (const KnownPreviews &previews : known) {
        found += previews.main.isEmpty() ? 0 : 1;
        for (const QString &name : kPreviewedItems)
            found += previews.items.value(name).isEmpty() ? 0 : 1;
    }
    return found;
}

// How many of the packages' expected preview files exist on disk.
int expectedFilesExist(const TemplatesManager::Packages &packages)
{
    return expectedPreviewsKnown(previewsOnDisk(packages));
}

void BM_LibraryPreviewPass(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    const UseGeneratedTemplates use;
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    const TemplatesManager::Ptr templates = UseGeneratedTemplates::library(content);
    QList<DocElement::Ptr> loaded;
    for (const QByteArray &document : use.generated().documents())
        loaded.append(DocElement::loadDocElementFromData(document));
    PeerRatio totals;
    int made = 0;
    for (auto _ : state) {
        use.clearCache();
        templates->readTemplates();
        const double ours = PeerRatio::seconds([&] { templates->processStart(); });
        made = expectedFilesExist(templates->mainList());
        totals.add(state, ours, PeerRatio::seconds([&] { benchmark::DoNotOptimize(renderDirectly(loaded)); }));
    }
    totals.report(state, 1.3);
    if (made != kPreviewedTemplates * (1 + kPreviewedItems.size()))
        state.SkipWithError("the pass did not make every preview");
    state.counters["previews"] = made;
}
TESSALY_PEER_BENCHMARK(BM_LibraryPreviewPass);

void BM_LibraryPreviewSecondPass(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    const UseGeneratedTemplates use;
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    const TemplatesManager::Ptr templates = UseGeneratedTemplates::library(content);
    templates->processStart();
    const QList<KnownPreviews> known = previewsOnDisk(templates->mainList());
    int found = 0;
    measureAgainstPeer(
        state, 2.0, [&] { templates->processStart(); },
        [&] { found = expectedPreviewsKnown(known); });
    content->clearCreateAnyPreviewInProcess();
    templates->processStart();
    if (found != kPreviewedTemplates * (1 + kPreviewedItems.size()) || content->wasCreateAnyPreviewInProcess())
        state.SkipWithError("the second pass made previews");
}
TESSALY_PEER_BENCHMARK(BM_LibraryPreviewSecondPass);

} // namespace
