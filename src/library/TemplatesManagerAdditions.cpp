// Adding the user's packages and removing them.
#include "TemplatesManager.h"

#include "Compression.h"
#include "FileNode.h"
#include "FileNodeWriter.h"
#include "ImageCodec.h"
#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "QarUtils.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
const QString kUnnamed = QStringLiteral("template_");

bool existsOnDisk(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

QString TemplatesManager::getTemplateFolderName() const
{
    const PackageKind *kind = PackageKind::forType(m_savedTmpl->getType());
    return kind ? kind->folderName : QStringLiteral("");
}

QString TemplatesManager::userFolder() const
{
    return LibraryFiles::userLibraryFolder(getTemplateFolderName());
}

void TemplatesManager::clearSavedTmplData()
{
    m_savedTmpl->clearCategories();
    m_savedTmpl->clearTitles();
    m_savedTmpl->clearOriginalFileName();
    m_savedTmpl->clearDesignElements();
}

QString TemplatesManager::getTemplatePath(const QString &name) const
{
    QString safe = LibraryFiles::sanitizedName(name);
    if (safe.isEmpty())
        safe = kUnnamed;
    const QString folder = LibraryFiles::sanitizedName(m_savedFolder);
    const bool grouped = !folder.isEmpty() && m_savedFolder != LibraryNames::kCustom;
    const QString group = folder + QLatin1Char('.') + PackageFormat::kFolderExtension;
    // A group folder the user made lies in the user's folder, where the
    // category sheet makes them; the in-place writes of the maintenance
    // commands go there too when the folder is one of those.
    const bool userGroup = grouped && QFileInfo(userFolder() + QLatin1Char('/') + group).isDir();
    const bool toUser = m_savedFolder == LibraryNames::kCustom || !m_writesInPlace || userGroup;
    QString base = toUser ? userFolder() : LibraryFiles::builtInLibraryFolder(m_tmplPath);
    if (base.isEmpty())
        return QString();
    if (grouped)
        base += QLatin1Char('/') + group;
    return toUser ? unusedUserPath(base, safe) : base + QLatin1Char('/') + safe + QLatin1Char('.') + m_tmplExt;
}

// A document finds its template by the package's file name alone, so a
// package the user adds gets a file name that no other entry of the library
// has, in the user's folder or in the built-in one, listed yet or not:
// "name", else "name(1)", "name(2)" and so on.
QString TemplatesManager::unusedUserPath(const QString &folder, const QString &name) const
{
    const QString builtIn = LibraryFiles::builtInLibraryFolder(m_tmplPath);
    const QString user = userFolder();
    for (int counter = 0;; ++counter) {
        const QString fileName = (counter == 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(counter))
                               + QLatin1Char('.') + m_tmplExt;
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!existsOnDisk(path) && !findByFileName(fileName, false) && findByFileName2(user, fileName).isNull()
            && findByFileName2(builtIn, fileName).isNull())
            return path;
    }
}

QString TemplatesManager::getNotExistTemplatePath(const QString &name) const
{
    const QString path = getTemplatePath(name);
    return path.isEmpty() ? path : QarUtils::getNotExistFileName(path);
}

bool TemplatesManager::addTemplateCustom(const QUrl &url, const QString &category, bool clear)
{
    if (clear)
        clearSavedTmplData();
    m_savedTmpl->addCategoryName(category);
    m_savedTmpl->addSubCategoryName(LibraryNames::kCustom);
    m_savedTmpl->addTitle(QStringLiteral(""));
    m_savedFolder = LibraryNames::kCustom;
    const bool added = addTemplate(false, url, true);
    m_savedFolder = QString();
    return added;
}

bool TemplatesManager::addTemplateCustom2(const QByteArray &data, const QString &category, bool clear)
{
    if (data.isNull())
        return false;
    if (clear)
        clearSavedTmplData();
    m_savedTmpl->addCategoryName(category);
    m_savedTmpl->addSubCategoryName(LibraryNames::kCustom);
    if (m_savedTmpl->getTitle().isEmpty())
        m_savedTmpl->addTitle(m_savedTmpl->getType());
    m_savedFolder = LibraryNames::kCustom;
    const bool added = addTemplate(false, data, OneTemplate::imageData2PreviewData(data));
    m_savedFolder = QString();
    return added;
}

bool TemplatesManager::addTemplate(bool force, const QUrl &url, bool createPreview)
{
    if (url.isEmpty() || !url.isLocalFile())
        return false;
    if (m_savedTmpl->showDlgCategories(m_wnd, force) == 0)
        return false;
    const std::optional<OneTemplate::Titles> titles = m_savedTmpl->titles();
    const QString title = m_savedTmpl->getTitle();
    const QList<QUrl> files = QarUtils::scanURLIgnoringExtras(url);
    bool added = !files.isEmpty();
    for (const QUrl &file : files) {
        const QString path = file.toLocalFile();
        const QByteArray data = ImageCodec::readFileData(path);
        if (data.isEmpty()) {
            added = false;
            continue;
        }
        const QFileInfo info(path);
        m_savedTmpl->addTitle(title.isEmpty() ? info.completeBaseName().isEmpty() ? info.fileName()
                                                                               : info.completeBaseName()
                                              : title);
        m_savedTmpl->addOriginalFileName(info.fileName());
        const QByteArray preview = createPreview ? OneTemplate::imageData2PreviewData(data) : QByteArray();
        added = addTemplate(false, data, preview) && added;
    }
    m_savedTmpl->setTitles(titles);
    m_savedTmpl->clearOriginalFileName();
    return added;
}

bool TemplatesManager::addTemplate(bool force, const QByteArray &data, const QByteArray &preview)
{
    if (data.isNull())
        return false;
    if (m_savedTmpl->showDlgCategories(m_wnd, force) == 0)
        return false;
    const std::optional<OneTemplate::Titles> titles = m_savedTmpl->titles();
    QString name = m_savedTmpl->getTitle();
    if (name.isEmpty()) {
        name = kUnnamed;
        m_savedTmpl->addTitle(kUnnamed);
    }
    const QString path = getNotExistTemplatePath(name);
    bool written = false;
    if (!path.isEmpty() && !existsOnDisk(path)) {
        m_savedTmpl->setFilePath(path);
        // The whole package (document data, preview and metadata) is made in
        // memory and written in one step: a failed write leaves nothing.
        FileNode::Children entries;
        const QByteArray compressed = Compression::gzipDeflate(data);
        const QString docEntry = compressed.isNull() ? PackageFormat::kDoc : PackageFormat::kDocz;
        entries.insert(docEntry, FileNode::regularFile(compressed.isNull() ? data : compressed));
        if (!preview.isNull())
            entries.insert(PackageFormat::kPreview, FileNode::regularFile(preview));
        const QByteArray info = m_savedTmpl->infoXmlData();
        if (!info.isEmpty())
            entries.insert(PackageFormat::kInfo, FileNode::regularFile(info));
        written = QarUtils::createFolderForFilePath(path)
               && FileNodeWriter::writeAtomically(*FileNode::directory(entries), path, nullptr);
        if (written) {
            m_savedTmpl->setDocPath(docEntry == PackageFormat::kDoc ? path + QLatin1Char('/') + docEntry : QString());
            m_savedTmpl->setDoczPath(docEntry == PackageFormat::kDocz ? path + QLatin1Char('/') + docEntry : QString());
            m_savedTmpl->setPreviewPath(preview.isNull() ? QString() : path + QLatin1Char('/') + PackageFormat::kPreview);
            QarUtils::hideFileExtension(path);
        }
    }
    m_savedTmpl->setTitles(titles);
    return written;
}

bool TemplatesManager::removeTemplate(const OneTemplate::Ptr &package)
{
    if (!package)
        return false;
    // Only the user's own packages are deleted, and only where they really
    // lie inside the user's folder: neither a link out of it nor a path
    // that climbs out of it is followed.
    const QString path = package->filePath();
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isDir() || !LibraryFiles::isInsideFolder(path, userFolder()))
        return false;
    // The package goes to the trash, from where the user can bring it back.
    if (!QFile::moveToTrash(path) || existsOnDisk(path))
        return false;
    std::lock_guard guard(m_listLock);
    m_mainList.removeAll(package);
    m_filteredList.removeAll(package);
    return true;
}
