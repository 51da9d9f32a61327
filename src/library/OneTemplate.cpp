// Reading a package: its entries, its metadata and the tests on paths.
#include "OneTemplate.h"

#include "Compression.h"
#include "ImageCodec.h"
#include "LibraryFiles.h"
#include "MyImage.h"
#include "PackageFormat.h"
#include "PackageInfo.h"
#include "PackageKind.h"
#include "PlistSerialization.h"
#include "RegularFile.h"
#include "XMLUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Far more than the metadata of any package takes.
constexpr qint64 kMostInfoBytes = qint64(4) * 1024 * 1024;

// The extension of the last component, or empty when it has none.
QString extensionOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot must come after the first character of the last component, so ".hidden" has no
    // extension. For "a/b.txt" the slash is at 1 and the dot at 3, which gives "txt"; for "a.b/c"
    // the dot lies before the slash, which gives none. Without a slash the index is -1, and the
    // same test still holds.
    return dot > slash + 1 ? path.mid(dot + 1) : QString();
}

QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A bare name has no parent and gives null, while "/doc" gives an empty string, so callers
    // test with isEmpty.
    return slash < 0 ? QString() : path.left(slash);
}

bool isDocEntryName(const QString &name)
{
    return name == PackageFormat::kDoc || name == PackageFormat::kDocz;
}
} // namespace

// ---- paths

OneTemplate::Ptr OneTemplate::initWithPath(const QString &path)
{
    auto package = std::make_shared<OneTemplate>();
    package->setPath(path);
    return package;
}

// Works on the text of the path alone and never looks at the disk, so a result does not mean that
// the package exists.
QString OneTemplate::path2TemplatePath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString candidate = path;
    // Trailing slashes would leave an empty last component and hide both the entry name and the
    // extension. The size test keeps a lone "/" from being chopped away.
    while (candidate.size() > 1 && candidate.endsWith(QLatin1Char('/')))
        candidate.chop(1);
    if (extensionOf(candidate).isEmpty() && isDocEntryName(lastComponent(candidate)))
        candidate = parentOf(candidate);
    // Only the lookup is in lower case; the path returned keeps its own spelling. "X.QVXTMP/doc/"
    // becomes "X.QVXTMP/doc", then "X.QVXTMP".
    return PackageKind::forExtension(extensionOf(candidate).toLower()) ? candidate : QString();
}

OneTemplate::Ptr OneTemplate::isTemplatePath(const QString &path)
{
    const QString packagePath = path2TemplatePath(path);
    if (packagePath.isEmpty())
        return nullptr;
    // The package is read from disk here. Settling the type afterwards stores it in the package,
    // so getType and infoXmlData see it too.
    Ptr package = initWithPath(packagePath);
    package->getTemplateType();
    return package;
}

QString OneTemplate::path2ImageTemplatePath(const QString &path)
{
    const QString packagePath = path2TemplatePath(path);
    return extensionOf(packagePath).toLower() == PackageKind::images().extension ? packagePath : QString();
}

bool OneTemplate::isTmplDocPathZipped(const QString &path)
{
    return extensionOf(path).isEmpty() && lastComponent(path) == PackageFormat::kDocz
        && !path2TemplatePath(parentOf(path)).isEmpty();
}

QByteArray OneTemplate::getDocDataFile(const QUrl &url)
{
    return url.isLocalFile() ? initWithPath(url.toLocalFile())->getDocData() : QByteArray();
}

// ---- reading

void OneTemplate::setPath(const QString &path)
{
    m_filePath = path;
    m_docPath = m_doczPath = QString();
    {
        // The lock covers just this reset; the folder is listed and the metadata parsed without
        // it.
        std::lock_guard guard(m_previewLock);
        m_previewPath = QString();
        m_previewDePath.reset();
    }
    // Must come before the entries are read: a folder without metadata would otherwise keep the
    // fields of the path set earlier.
    clearAll();
    m_isCorrectTemplate = false;
    if (path.isNull())
        return;
    const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : entries) {
        if (name == PackageFormat::kDoc)
            m_docPath = path + QLatin1Char('/') + name;
        else if (name == PackageFormat::kDocz)
            m_doczPath = path + QLatin1Char('/') + name;
        else if (name == PackageFormat::kInfo)
            parseXMLFromFile(path + QLatin1Char('/') + name);
    }
    // Either form of the document makes the package correct; metadata and previews do not count.
    m_isCorrectTemplate = !m_docPath.isNull() || !m_doczPath.isNull();
    if (entries.contains(PackageFormat::kPreview) || entries.contains(PackageFormat::kDesignElements))
        readPreviewEntries(path, true);
    if (!m_isCorrectTemplate)
        return;
    bool complete;
    {
        std::lock_guard guard(m_previewLock);
        // Both the main preview and the design-element map must be recorded. A package with just
        // one of them still has its cache package looked at.
        complete = !m_previewPath.isEmpty() && m_previewDePath;
    }
    if (!complete) {
        const QString cache = getPathForPreviewWrapperFile();
        // A user package is its own cache package, and comparing with the cleaned path keeps the
        // same folder from being read twice.
        if (!cache.isEmpty() && cache != QDir::cleanPath(path))
            readPreviewEntries(cache, true);
    }
}

QString OneTemplate::getTemplateType()
{
    if (m_type.isNull())
        m_type = type();
    return m_type;
}

// Works out the type without storing it, unlike getTemplateType. A stored type wins over the
// extension, and an unknown extension gives null.
QString OneTemplate::type() const
{
    if (!m_type.isNull() || m_filePath.isNull())
        return m_type;
    const PackageKind *kind = PackageKind::forExtension(extensionOf(m_filePath).toLower());
    return kind ? kind->type : QString();
}

QString OneTemplate::getDocPath() const
{
    return m_docPath.isNull() ? m_doczPath : m_docPath;
}

QByteArray OneTemplate::getDocData() const
{
    if (!m_docPath.isNull()) {
        // A plain document that yields no bytes does not end the search: the compressed one is
        // tried next. Empty data at the end therefore means that neither could be used.
        const QByteArray data = ImageCodec::readFileData(m_docPath);
        if (!data.isEmpty())
            return data;
    }
    if (!m_doczPath.isNull()) {
        // A package's document stops where a document's data stops.
        if (const auto data = Compression::gzipInflatePropertyList(ImageCodec::readFileData(m_doczPath)))
            return *data;
    }
    return QByteArray();
}

OneTemplate::Image OneTemplate::docImage() const
{
    const QByteArray data = getDocData();
    if (data.isEmpty())
        return nullptr;
    Image image = MyImage::initWithData(data);
    return image && image->isValid() ? image : nullptr;
}

// ---- metadata

void OneTemplate::addTitle(const QString &title)
{
    // The map is made with the first title. The insert replaces an English title already there and
    // leaves other languages alone.
    if (!m_titles)
        m_titles.emplace();
    m_titles->insert(PackageFormat::kEnglish, title);
}

QString OneTemplate::getTitle() const
{
    return titleForLanguage(PackageFormat::kEnglish);
}

QString OneTemplate::titleForLanguage(const QString &language) const
{
    return m_titles ? m_titles->value(language) : QString();
}

namespace {
// Creates the list with its first name, so an unset list stays distinct from an empty one.
// Duplicates are kept.
void appendTo(std::optional<QStringList> &list, const QString &name)
{
    if (!list)
        list.emplace();
    list->append(name);
}

std::optional<QString> firstOf(const std::optional<QStringList> &list)
{
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first();
}

std::optional<QString> optionalText(const QString &text)
{
    // Null means no choice, but an empty string that is not null still counts as a value.
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

void OneTemplate::addCategoryName(const QString &name)
{
    appendTo(m_categories, name);
}

void OneTemplate::addSubCategoryName(const QString &name)
{
    appendTo(m_subCategories, name);
}

void OneTemplate::addDesignElementName(const QString &name)
{
    appendTo(m_de, name);
}

std::optional<QString> OneTemplate::getFirstCategoryName() const
{
    return firstOf(m_categories);
}

std::optional<QString> OneTemplate::getFirstSubCategoryName() const
{
    return firstOf(m_subCategories);
}

std::optional<QString> OneTemplate::sel_category() const
{
    return optionalText(m_selCategory);
}

std::optional<QString> OneTemplate::sel_subCategory() const
{
    return optionalText(m_selSubCategory);
}

void OneTemplate::clearCategories()
{
    m_categories.reset();
    m_subCategories.reset();
}

// Resets the metadata fields only: the category keys, the user's selection, the paths and the
// filter stay as they are.
void OneTemplate::clearAll()
{
    clearCategories();
    m_de.reset();
    m_titles.reset();
    m_originalFileName = QString();
    m_type = QString();
}

bool OneTemplate::parseXMLFromFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMostInfoBytes);
    // True tells only that the file exists. When it cannot be read or parsed, the fields keep
    // their earlier values.
    if (!bytes)
        return true;
    const std::optional<PackageInfo> info = PackageInfo::fromData(*bytes);
    if (!info)
        return true;
    // These four are replaced even when the file lacks them, whereas sub-categories and design
    // elements survive if it has none. Parsing again over a loaded package can thus drop its
    // categories yet keep its old sub-categories.
    m_categories = info->categories;
    m_titles = info->titles;
    m_originalFileName = info->fileName;
    m_type = info->type;
    if (info->subCategories)
        m_subCategories = info->subCategories;
    if (info->de) {
        // The design-element names recur in every package of a library.
        m_de = info->de;
        for (QString &name : *m_de)
            name = PreviewPathMap::intern(name);
    }
    return true;
}

bool OneTemplate::parseXMLFromTemplate(const QString &packagePath)
{
    return !packagePath.isEmpty() && parseXMLFromFile(packagePath + QLatin1Char('/') + PackageFormat::kInfo);
}

bool OneTemplate::parseXML()
{
    return parseXMLFromTemplate(m_filePath);
}

QByteArray OneTemplate::infoXmlData() const
{
    // The selection and the category keys are not saved. The type goes in as stored, so one known
    // only from the extension is missing until getTemplateType has run.
    PackageInfo info;
    info.categories = m_categories;
    info.subCategories = m_subCategories;
    info.de = m_de;
    info.titles = m_titles;
    info.fileName = m_originalFileName;
    info.type = m_type;
    return info.toData();
}

bool OneTemplate::writeXMLToFile(const QString &path) const
{
    const QByteArray data = infoXmlData();
    // Empty data stops before the write, so an existing file is not replaced by an empty one.
    return !path.isEmpty() && !data.isEmpty() && LibraryFiles::writeAtomically(path, data);
}

bool OneTemplate::writeXMLToTemplate(const QString &packagePath) const
{
    return !packagePath.isEmpty() && writeXMLToFile(packagePath + QLatin1Char('/') + PackageFormat::kInfo);
}

bool OneTemplate::writeXML() const
{
    return writeXMLToTemplate(m_filePath);
}

std::optional<QStringList> OneTemplate::getAllCategories() const
{
    // Looked up on each call and not kept in the package; an empty key gives none without a
    // lookup.
    return m_categoryKey.isEmpty() ? std::nullopt : XMLUtils::readList(m_categoryKey);
}

std::optional<QStringList> OneTemplate::getAllSubCategories() const
{
    return m_subCategoryKey.isEmpty() ? std::nullopt : XMLUtils::readList(m_subCategoryKey);
}

bool OneTemplate::openTemplateInFinder() const
{
    // The folder is opened by the desktop's own file manager: no command is
    // put together from the path.
    const QString folder = parentOf(m_filePath);
    // For "/a/b.qvximg" this opens "/a"; a path without a parent folder answers false.
    return !folder.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
