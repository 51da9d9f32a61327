// Creating a library, scanning its folders and looking packages up.
#include "TemplatesManager.h"

#include "FolderListing.h"
#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "Log.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "ScopedFd.h"
#include "XMLUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include <fcntl.h>

namespace {
// Deeper group folders are not entered: a tree that deep is damaged.
constexpr int kMaxFolderDepth = 64;

QString extensionOfName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

const TemplatesManager::Packages &listOf(bool filtered, const TemplatesManager::Packages &main,
                                         const TemplatesManager::Packages &filteredList)
{
    return filtered ? filteredList : main;
}
} // namespace

TemplatesManager::TemplatesManager()
{
    initValues();
}

TemplatesManager::~TemplatesManager()
{
    m_pass.stop();
    m_savedTmpl->setParent(nullptr);
    for (const std::weak_ptr<OneTemplate> &weak : m_children)
        if (const OneTemplate::Ptr package = weak.lock(); package && package->parent() == this)
            package->setParent(nullptr);
}

void TemplatesManager::initValues()
{
    m_mainList.clear();
    m_filteredList.clear();
    m_tmplExt = m_tmplPath = m_tmplCatKey = m_tmplSubcatKey = QString();
    m_savedFolder = m_categoryFilter = m_projectFilter = QString();
    m_isprojectFilter = false;
    m_savedTmpl = std::make_shared<OneTemplate>();
    m_savedTmpl->setParent(this);
}

TemplatesManager::Ptr TemplatesManager::initWithKind(const QString &folder, const QString &ext, const QString &catKey,
                                                     const QString &subCatKey, const QString &type)
{
    auto library = std::make_shared<TemplatesManager>();
    library->setTemplateParam(folder, ext, catKey, subCatKey);
    if (!type.isNull())
        library->m_savedTmpl->addType(type);
    library->readTemplates();
    return library;
}

TemplatesManager::Ptr TemplatesManager::initWithTmpl()
{
    const PackageKind &kind = PackageKind::templates();
    return initWithKind(kind.builtInFolder, kind.extension, LibraryNames::kTemplateCategories, QString(), kind.type);
}

TemplatesManager::Ptr TemplatesManager::initWithShape()
{
    const PackageKind &kind = PackageKind::shapes();
    return initWithKind(kind.builtInFolder, kind.extension, LibraryNames::kShapeCategories, QString(), kind.type);
}

TemplatesManager::Ptr TemplatesManager::initWithImage()
{
    const PackageKind &kind = PackageKind::images();
    return initWithKind(kind.builtInFolder, kind.extension, LibraryNames::kImageCategories,
                        LibraryNames::kBundleCategories, kind.type);
}

TemplatesManager::Ptr TemplatesManager::initWithParam(const QString &folder, const QString &ext,
                                                      const QString &catKey, const QString &subCatKey)
{
    return initWithKind(folder, ext, catKey, subCatKey, QString());
}

void TemplatesManager::setTemplateParam(const QString &folder, const QString &ext, const QString &catKey,
                                        const QString &subCatKey)
{
    m_tmplPath = folder;
    m_tmplExt = ext;
    m_tmplCatKey = catKey;
    m_tmplSubcatKey = subCatKey;
    m_savedTmpl->setCategoryKey(catKey);
    m_savedTmpl->setSubCategoryKey(subCatKey);
}

// ---- scanning

bool TemplatesManager::readTemplates()
{
    if (m_tmplExt.isEmpty() || m_tmplPath.isEmpty())
        return false;
    setMainList(Packages());
    {
        std::lock_guard guard(m_listLock);
        m_children.removeIf([](const std::weak_ptr<OneTemplate> &weak) { return weak.expired(); });
    }
    const bool result = readTemplates(QString());
    const QString user = userFolder();
    if (!user.isEmpty())
        readTemplates(user);
    std::lock_guard guard(m_listLock);
    std::stable_sort(m_mainList.begin(), m_mainList.end(),
                     [](const OneTemplate::Ptr &a, const OneTemplate::Ptr &b) { return a->getTitle() < b->getTitle(); });
    return result;
}

bool TemplatesManager::readTemplates(const QString &folder)
{
    if (m_tmplExt.isEmpty() || m_tmplPath.isEmpty())
        return false;
    const QString root = folder.isNull() ? LibraryFiles::builtInLibraryFolder(m_tmplPath) : folder;
    if (!root.isEmpty())
        scanFolder(QDir::cleanPath(root), 0);
    return true;
}

bool TemplatesManager::scanFolder(const QString &folder, int depth)
{
    QStringList groups;
    QStringList names;
    const ScopedFd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray &entry : dir.isValid() ? FolderListing::names(dir.get()) : QList<QByteArray>()) {
        // A name that is not valid UTF-8 cannot be reached again through its
        // text: the log says which entries were passed over.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = utf8(entry);
        if (utf8.hasError())
            Log::write(QStringLiteral("library entry %1 in %2 is skipped: its name is not valid UTF-8").arg(name, folder));
        else
            names.append(name);
    }
    names.sort();
    for (const QString &name : std::as_const(names)) {
        const QString ext = extensionOfName(name);
        const QString path = folder + QLatin1Char('/') + name;
        if (ext == PackageFormat::kFolderExtension) {
            // Group folders nest; a linked one is not followed out of the library.
            if (depth < kMaxFolderDepth && !QFileInfo(path).isSymLink())
                scanFolder(path, depth + 1);
        } else if (ext == m_tmplExt) {
            addScanned(OneTemplate::initWithPath(path));
        }
    }
    return true;
}

void TemplatesManager::adopt(const OneTemplate::Ptr &package)
{
    package->setParent(this);
    m_children.append(package);
}

void TemplatesManager::addScanned(const OneTemplate::Ptr &package)
{
    if (!package->isCorrectTemplate()) {
        lendPreviews(*package);
        return;
    }
    std::lock_guard guard(m_listLock);
    adopt(package);
    m_mainList.append(package);
}

void TemplatesManager::lendPreviews(const OneTemplate &holder)
{
    // A folder without document data holds previews for the package whose
    // path ends as the holder's does from the library's "/Data/" folder on.
    const QString path = QDir::cleanPath(holder.filePath());
    const QString data = LibraryFiles::appDataFolder();
    QString tail;
    if (!data.isEmpty() && path.startsWith(data + QLatin1Char('/')))
        tail = path.mid(data.size());
    else if (const qsizetype at = path.lastIndexOf(QStringLiteral("/Data/")); at >= 0)
        tail = path.mid(at);
    else
        tail = path;
    const OneTemplate::Ptr target = findByFilePathLastPart(tail, false);
    if (!target)
        return;
    if (target->previewPath().isEmpty() && !holder.previewPath().isEmpty())
        target->setPreviewPath(holder.previewPath());
    if (const std::optional<OneTemplate::PreviewPaths> previews = holder.previewDePath()) {
        for (auto it = previews->cbegin(); it != previews->cend(); ++it)
            target->setDEPreviewPath(it.key(), it.value());
    }
}

// ---- lookups

OneTemplate::Ptr TemplatesManager::findByFileName(const QString &name, bool filtered) const
{
    if (name.isNull())
        return nullptr;
    const Packages list = filtered ? m_filteredList : mainList();
    for (const OneTemplate::Ptr &package : list)
        if (QFileInfo(package->filePath()).fileName() == name)
            return package;
    return nullptr;
}

OneTemplate::Ptr TemplatesManager::findByFilePath(const QString &path, bool filtered) const
{
    if (path.isNull())
        return nullptr;
    const Packages list = filtered ? m_filteredList : mainList();
    for (const OneTemplate::Ptr &package : list)
        if (path == package->filePath() || path.startsWith(package->filePath() + QLatin1Char('/')))
            return package;
    return nullptr;
}

OneTemplate::Ptr TemplatesManager::findByFilePathLastPart(const QString &text, bool filtered) const
{
    if (text.isNull())
        return nullptr;
    std::lock_guard guard(m_listLock);
    for (const OneTemplate::Ptr &package : listOf(filtered, m_mainList, m_filteredList))
        if (package->filePath().endsWith(text))
            return package;
    return nullptr;
}

QString TemplatesManager::findByFileName2(const QString &folder, const QString &fileName)
{
    if (folder.isNull() || fileName.isEmpty())
        return QString();
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    for (const QString &name : std::as_const(names)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (name == fileName)
            return path;
        if (extensionOfName(name) == PackageFormat::kFolderExtension && !QFileInfo(path).isSymLink()) {
            const QString found = findByFileName2(path, fileName);
            if (!found.isNull())
                return found;
        }
    }
    return QString();
}

// ---- fields

TemplatesManager::Packages TemplatesManager::mainList() const
{
    std::lock_guard guard(m_listLock);
    return m_mainList;
}

void TemplatesManager::setMainList(const Packages &list)
{
    std::lock_guard guard(m_listLock);
    m_mainList = list;
}

std::optional<QStringList> TemplatesManager::readAllCategories(const QString &key)
{
    return XMLUtils::readList(key);
}

bool TemplatesManager::writeAllCategories(const QString &key, const QStringList &categories)
{
    return XMLUtils::writeList(key, categories);
}
