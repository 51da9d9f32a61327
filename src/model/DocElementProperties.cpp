/*
 * Turns a document content into a property-list dictionary and back, and stores that dictionary as
 * a gzip-compressed binary plist entry of a package. Saving runs from saveDocElement through
 * getDocumentProperties and getProperties to saveDocElementData. Loading runs from
 * loadDocElementFromData to loadProperties, which initWithProperties also calls directly for a
 * dictionary without the package's top level. Writer and reader share one set of keys, and a load
 * builds the new children completely before it lets go of the old ones.
 */
#include "DocElement.h"

#include "AppVersion.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "FileNodeWriter.h"
#include "ImageCache.h"
#include "LabelItem.h"
#include "OnlyImage.h"
#include "PlistSerialization.h"
#include "QarWrapper.h"

#include <QDir>
#include <QFileInfo>

namespace {
namespace DocElementKey {
// These strings are the stored format itself. Changing one makes existing packages load as if the
// value were absent: a name stays unset and the images give way to an empty store, without an
// error.
const QString version = QStringLiteral("00");
const QString images = QStringLiteral("IC");
const QString labelItems = QStringLiteral("LI");
const QString designItems = QStringLiteral("DI");
const QString projectName = QStringLiteral("PN");
const QString categoryName = QStringLiteral("CN");
const QString templateName = QStringLiteral("TN");
const QString projectNameInited = QStringLiteral("PI");
// The top dictionary of a package.
const QString content = QStringLiteral("DocElement");
const QString appVersion = QStringLiteral("AppVersion");
// The image store's own dictionary.
const QString storeImages = QStringLiteral("Images");
// The load filter.
const QString labelMedia = QStringLiteral("li_media");
} // namespace DocElementKey


const PropertiesRegistration docElementRegistration(DocElement::kClassName,
                                          [](const PlistValue &properties, PlistDictionary *filter) {
                                              return std::shared_ptr<Properties>(
                                                  DocElement::initWithProperties(properties, filter));
                                          });

// An unset name leaves its key out, while a set but empty one is written, so the two stay distinct
// in the dictionary.
void insertName(PlistDictionary &dict, const QString &key, const std::optional<QString> &name)
{
    if (name)
        dict.insert(key, PlistValue(*name));
}

// The name changes only when the key could be read. Loading into a content already in use
// therefore keeps its former name where the dictionary has none.
void readName(const PlistDictionary &dict, const QString &key, std::optional<QString> &name)
{
    QString value;
    if (PlistRead::string(dict, key, value))
        name = value;
}
} // namespace

// ---- writing

PlistDictionary DocElement::imageStoreProperties() const
{
    // Images that nothing uses (removeUnusedImages) are left out of what is
    // written; the store itself keeps them, since undo may still bring back
    // a frame that shows one.
    PlistArray list;
    for (const auto &image : m_imageCache->getImages()) {
        if (!isImageUsed(image->getID()))
            continue;
        // An image that yields an empty dictionary gets no entry, so the stored array can be
        // shorter than the list of used images.
        const PlistDictionary dict = image->getProperties();
        if (!dict.isEmpty())
            list.append(dict);
    }
    PlistDictionary dict;
    dict.insert(DocElementKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(DocElementKey::storeImages, list);
    return dict;
}

PlistDictionary DocElement::getProperties() const
{
    PlistDictionary dict;
    dict.insert(DocElementKey::version, PlistValue::integer(AppVersion::number()));
    // imageStoreProperties dereferences the store without a check, so this test has to stay in
    // front of it.
    if (m_imageCache)
        dict.insert(DocElementKey::images, imageStoreProperties());
    dict.insert(DocElementKey::labelItems, Properties::arrayToProperties(m_labelItemes, LabelItem::kClassName));
    dict.insert(DocElementKey::designItems, Properties::arrayToProperties(m_designItemes, DesignItem::kClassName));
    insertName(dict, DocElementKey::projectName, m_projectName);
    insertName(dict, DocElementKey::categoryName, m_categoryName);
    insertName(dict, DocElementKey::templateName, m_templateName);
    insertName(dict, DocElementKey::projectNameInited, m_projectNameInited);
    return dict;
}

// Called by saveDocElement only after the package was written, so a failed save leaves the content
// marked as changed.
void DocElement::savedSuccessfully()
{
    // The next selection of a design item runs the full switch.
    m_lastSelectedDesignItemID = 0;
    setDirty(false);
}

// Wraps the content's dictionary one level down under its own key. The version number stands at
// both levels, because the inner dictionary can also be stored and loaded without this wrapper.
PlistDictionary DocElement::getDocumentProperties() const
{
    PlistDictionary top;
    top.insert(DocElementKey::content, PlistValue(getProperties()));
    const QString version = AppVersion::shortString();
    // Tests for null, not for empty: an empty but non-null version string is still written.
    if (!version.isNull())
        top.insert(DocElementKey::appVersion, PlistValue(version));
    top.insert(DocElementKey::version, PlistValue::integer(AppVersion::number()));
    return top;
}

bool DocElement::saveDocElement(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray data =
        PlistSerialization::dataFromPropertyList(getDocumentProperties(), PlistSerialization::Format::Binary);
    if (!saveDocElementData(path, data))
        return false;
    savedSuccessfully();
    return true;
}

// Takes the uncompressed plist bytes and compresses them itself; bytes compressed by the caller
// would end up compressed twice.
bool DocElement::saveDocElementData(const QString &path, const QByteArray &data)
{
    if (path.isEmpty() || data.isEmpty())
        return false;
    // Compression comes before any access to the target, so a failure here leaves the file on disk
    // as it was.
    const QByteArray compressed = Compression::gzipDeflate(data);
    if (compressed.isNull())
        return false;
    const QFileInfo target(path);
    // QFileInfo::exists follows symbolic links and is false for a dangling one. The second test
    // sends such a link to the branch for existing packages instead of treating the path as free.
    if (!target.exists() && !target.isSymLink()) {
        // A new package is written once, with its entry, not first empty.
        auto package = QarWrapper::initWithFileWrapper(FileNode::directory());
        if (!package->addData(compressed, kDocEntry))
            return false;
        QDir().mkpath(target.absolutePath());
        return FileNodeWriter::writeAtomically(*package->getRoot(), QDir::cleanPath(path), nullptr);
    }
    // An existing package keeps its other entries.
    auto package = QarWrapper::initWithPath(path);
    // A path that exists but gives no root ends in failure; it is not replaced by a new package.
    if (!package->getRoot() || !package->addData(compressed, kDocEntry))
        return false;
    return package->write();
}

// ---- reading

DocElement::Ptr DocElement::loadDocElementFromData(const QByteArray &data)
{
    // The bytes go to the plist parser as they are. Nothing here reverses the gzip step of
    // saveDocElementData, so the caller has to inflate the entry first.
    if (data.isEmpty())
        return nullptr;
    bool ok = false;
    const PlistValue top = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok || !top.isDictionary())
        return nullptr;
    const PlistValue content = top.toDictionary().value(DocElementKey::content);
    if (!content.isDictionary())
        return nullptr;
    Ptr result = makeDocElementEmpty();
    result->loadProperties(content);
    return result->inited() ? result : nullptr;
}

namespace {
// What a stored content holds, read completely before the content it goes
// into is touched.
struct ReadContent {
    // Null when no image store could be read; loadProperties then creates an empty one.
    std::shared_ptr<ImageCache> store;
    QList<std::shared_ptr<LabelItem>> labelItems;
    QList<std::shared_ptr<DesignItem>> designItems;
};

// Gives null both for a missing image dictionary and for one that loads as some other class, since
// the dynamic cast fails then.
std::shared_ptr<ImageCache> readStore(const PlistDictionary &dict)
{
    const PlistValue stored = dict.value(DocElementKey::images);
    if (!stored.isDictionary())
        return nullptr;
    return std::dynamic_pointer_cast<ImageCache>(Properties::loadProperties(stored, ImageCache::kClassName));
}

// The order of reading matters: the filter for label items is made from the design items, so these
// must be complete first. The filter is m_filter itself, passed by reference, and the media list
// is put into it.
ReadContent readFiltered(const PlistDictionary &dict, PlistDictionary &filter)
{
    ReadContent read;
    read.store = readStore(dict);
    read.designItems =
        Properties::propertyArrayToObjects<DesignItem>(dict.value(DocElementKey::designItems), DesignItem::kClassName, &filter);
    // Only the label products the loaded design items were taken from.
    PlistArray media;
    // Items without a shape or with an empty media name add nothing, and repeated names are kept:
    // shapes with media A, A and none give the list A, A. If no item has one, an empty list is
    // still inserted.
    for (const auto &item : read.designItems)
        if (const DesignElement *shape = item->getDesignElement(); shape && !shape->getMedia().isEmpty())
            media.append(PlistValue(shape->getMedia()));
    filter.insert(DocElementKey::labelMedia, media);
    read.labelItems =
        Properties::propertyArrayToObjects<LabelItem>(dict.value(DocElementKey::labelItems), LabelItem::kClassName, &filter);
    return read;
}

ReadContent readAll(const PlistDictionary &dict)
{
    ReadContent read;
    read.store = readStore(dict);
    read.labelItems = Properties::propertyArrayToObjects<LabelItem>(dict.value(DocElementKey::labelItems), LabelItem::kClassName);
    read.designItems =
        Properties::propertyArrayToObjects<DesignItem>(dict.value(DocElementKey::designItems), DesignItem::kClassName);
    return read;
}
} // namespace

// Returns this on success and null on refusal. It serves fresh contents as well as ones already in
// use, which is why the old children are released here.
DocElement *DocElement::loadProperties(const PlistValue &properties)
{
    // Parse first, then swap: a refused dictionary leaves the content whole.
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    ReadContent read = m_filter ? readFiltered(dict, *m_filter) : readAll(dict);

    // Has to run before the members below are assigned, while the lists still hold the old
    // children.
    releaseChildren();

    // A stored content without images still gets a store of its own.
    m_imageCache = read.store ? read.store : std::make_shared<ImageCache>();
    m_labelItemes = read.labelItems;
    m_designItemes = read.designItems;
    readName(dict, DocElementKey::projectName, m_projectName);
    readName(dict, DocElementKey::categoryName, m_categoryName);
    readName(dict, DocElementKey::templateName, m_templateName);
    readName(dict, DocElementKey::projectNameInited, m_projectNameInited);
    // These calls take no list and so work on the members, which must already hold the new items
    // and the new store.
    setParent2LabelItemes();
    setParent2DesignItemes();
    m_imageCache->setParent(this);
    m_imageCache->setParent2OnlyImages();
    m_inited = true;
    return this;
}

// Counts the frames of a stored content without building its objects, and gives up once there are
// more than most. With most 10 and items of 6 and 7 frames, the second item is given a limit of 4.
// A result above most means only "too many", not the exact number.
qint64 DocElement::framesInProperties(const PlistValue &properties, qint64 most)
{
    qint64 count = 0;
    for (const PlistValue &item : Properties::distinctEntries(properties.value(DocElementKey::designItems)).toArray()) {
        // Uses greater than, not equal: at exactly most frames the loop goes on with a limit of 0,
        // so one further frame is still noticed.
        if (count > most)
            break;
        count += DesignItem::framesInProperties(item, most - count);
    }
    return count;
}

// The filter argument is not used; loadProperties consults the m_filter of the new content
// instead.
DocElement::Ptr DocElement::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    Ptr content = makeDocElementEmpty();
    content->loadProperties(properties);
    return content;
}
