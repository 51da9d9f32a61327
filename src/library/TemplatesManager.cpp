// Creating a library, scanning its folders and looking packages up.
#include "TemplatesManager.h"

#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "XMLUtils.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace {
// The packages listed on the main thread between two of its events.
constexpr qsizetype kScanSlice = 200;

// Titles alone are compared, so packages with the same title count as equal and the stable sorts
// below keep them in the order they were found.
bool byTitle(const OneTemplate::Ptr &a, const OneTemplate::Ptr &b)
{
    return a->getTitle() < b->getTitle();
}

QString extensionOfName(const QString &name)
{
    // A dot at the very start does not begin an extension: ".name" gives an empty string, while
    // "a.b.c" gives "c".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

// Returns a reference and no copy, so the caller has to hold m_listLock for as long as it uses the
// main list.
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
    // The scan's notices call into this object, so the scan ends before anything else is taken
    // apart.
    m_scan.reset();
    m_pass.stop();
    // Packages are shared and can outlive the library, so their pointer back to it is cleared. A
    // package that has another parent by now is left alone.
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
    // Has to exist before setTemplateParam, which writes the category keys into it.
    m_savedTmpl = std::make_shared<OneTemplate>();
    m_savedTmpl->setParent(this);
}

TemplatesManager::Ptr TemplatesManager::initWithKind(const QString &folder, const QString &ext, const QString &catKey,
                                                     const QString &subCatKey, const QString &type,
                                                     bool inBackground)
{
    auto library = std::make_shared<TemplatesManager>();
    // Folder and extension come first, because both ways of reading refuse to start without them.
    library->setTemplateParam(folder, ext, catKey, subCatKey);
    // A null type, as initWithParam passes, adds none; an empty one that is not null would be
    // added.
    if (!type.isNull())
        library->m_savedTmpl->addType(type);
    // A background scan returns the library before its packages are listed. A lookup made
    // meanwhile on the same thread waits for the scan to end.
    if (inBackground)
        library->startScan();
    else
        library->readTemplates();
    return library;
}

TemplatesManager::Ptr TemplatesManager::initWithTmpl(bool inBackground)
{
    const PackageKind &kind = PackageKind::templates();
    return initWithKind(kind.builtInFolder, kind.extension, LibraryNames::kTemplateCategories, QString(), kind.type,
                        inBackground);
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

// Changes what the next scan looks for; packages already listed stay until then.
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

QStringList TemplatesManager::scanRoots() const
{
    // The built-in folder goes before the user's, as in readTemplates. A folder that is not
    // available is left out.
    QStringList roots;
    if (const QString builtIn = LibraryFiles::builtInLibraryFolder(m_tmplPath); !builtIn.isEmpty())
        roots.append(QDir::cleanPath(builtIn));
    if (const QString user = userFolder(); !user.isEmpty())
        roots.append(QDir::cleanPath(user));
    return roots;
}

void TemplatesManager::clearForScan()
{
    // The old scan ends before the list is emptied, so none of its packages can join the new list.
    stopScan();
    // Called before the lock is taken here, since setMainList takes it itself.
    setMainList(Packages());
    std::lock_guard guard(m_listLock);
    // Entries still alive stay, even though they are no longer listed: the destructor has to clear
    // their parent.
    m_children.removeIf([](const std::weak_ptr<OneTemplate> &weak) { return weak.expired(); });
}

bool TemplatesManager::readTemplates()
{
    if (m_tmplExt.isEmpty() || m_tmplPath.isEmpty())
        return false;
    clearForScan();
    const bool result = readTemplates(QString());
    const QString user = userFolder();
    // The test is needed because a null folder stands for the built-in one, which would then be
    // read a second time.
    if (!user.isEmpty())
        readTemplates(user);
    // The lock is taken only after reading, as addScanned takes it for each package.
    std::lock_guard guard(m_listLock);
    std::stable_sort(m_mainList.begin(), m_mainList.end(), byTitle);
    return result;
}

bool TemplatesManager::readTemplates(const QString &folder)
{
    if (m_tmplExt.isEmpty() || m_tmplPath.isEmpty())
        return false;
    // Null means the built-in folder; an empty string that is not null reads nothing. The packages
    // are appended without clearing or sorting, which the caller sees to.
    const QString root = folder.isNull() ? LibraryFiles::builtInLibraryFolder(m_tmplPath) : folder;
    if (!root.isEmpty())
        LibraryScan::forEachPackage(QDir::cleanPath(root), m_tmplExt,
                                    [this](const QString &path) { addScanned(OneTemplate::initWithPath(path)); });
    return true;
}

bool TemplatesManager::startScan()
{
    if (m_tmplExt.isEmpty() || m_tmplPath.isEmpty())
        return false;
    // Without an event loop to list them in slices, the packages are read
    // at once.
    if (!QAbstractEventDispatcher::instance())
        return readTemplates();
    clearForScan();
    // The dispatcher serves two purposes: notices are queued to its thread, and waitForScan
    // compares it to tell whether it runs on that thread.
    m_scanThread = QAbstractEventDispatcher::instance();
    // Made before the scan, whose thread may give notice at once. Each scan has its own flag, so a
    // notice left over from an earlier one cannot clear the new one.
    m_slicePosted = std::make_shared<std::atomic<bool>>(false);
    // The scan's notices come from its own thread; it ends before the
    // library goes, and a notice queued before that finds the library gone.
    m_scan = std::make_unique<LibraryScan>(scanRoots(), m_tmplExt, [this] { postScanSlice(); });
    return true;
}

void TemplatesManager::postScanSlice()
{
    // One notice at a time waits on the library's thread.
    if (m_slicePosted->exchange(true))
        return;
    QMetaObject::invokeMethod(
        m_scanThread,
        [this, alive = std::weak_ptr<int>(m_alive), posted = m_slicePosted] {
            // Cleared before the slice is taken, so that packages found meanwhile can post another
            // notice. The flag is captured on its own because the library may be gone, and this is
            // used only after the alive check.
            posted->store(false);
            if (alive.lock())
                scanSlice();
        },
        Qt::QueuedConnection);
}

void TemplatesManager::scanSlice()
{
    // A queued notice can arrive after the scan was finished or stopped.
    if (!m_scan)
        return;
    // A slice is short, so that the window's events go on between slices.
    listScanned(m_scan->take(kScanSlice));
    // With 450 packages waiting after the scan's end, the slices are 200, 200 and 50. The third
    // ends the scan, and observers get the final notice in place of a progress one.
    if (m_scan->finished() && !m_scan->hasWaiting()) {
        finishScan();
        return;
    }
    // Posted before the observers are told: one of them may ask for the whole list, which ends the
    // scan through waitForScan, so m_scan is not used after the notice.
    if (m_scan->hasWaiting())
        postScanSlice();
    notifyScan(false);
}

void TemplatesManager::waitForScan()
{
    // On another thread this returns at once, and the caller gets what is listed so far.
    if (!m_scan || QAbstractEventDispatcher::instance() != m_scanThread)
        return;
    m_scan->waitUntilFinished();
    listScanned(m_scan->take(std::numeric_limits<qsizetype>::max()));
    finishScan();
}

void TemplatesManager::finishScan()
{
    // Dropped before the notice, so that an observer asking for the list does not wait for the
    // scan again.
    m_scan.reset();
    notifyScan(true);
}

void TemplatesManager::stopScan()
{
    // Unlike finishScan this tells no observer, and packages not yet listed are dropped.
    m_scan.reset();
}

void TemplatesManager::listScanned(const QList<OneTemplate::Ptr> &packages)
{
    if (packages.isEmpty())
        return;
    // An index and not an iterator, because appending may move the list's storage. The lock is
    // held just for reading the size, as addScanned takes it again.
    qsizetype before;
    {
        std::lock_guard guard(m_listLock);
        before = m_mainList.size();
    }
    // A preview holder lends its previews to the packages listed before it.
    m_soFar = true;
    // While m_soFar is set, the lookup in lendPreviews does not wait for the scan; it would
    // otherwise call back into this function through waitForScan.
    for (const OneTemplate::Ptr &package : packages)
        addScanned(package);
    m_soFar = false;
    // The new packages join the list in title order, after those of the
    // same title found before them: the order a full sort at the end gives.
    std::lock_guard guard(m_listLock);
    // With A, C, M listed and D, B new, the tail is sorted to B, D and merged to A, B, C, D, M.
    // The merge needs the front part sorted already, which each earlier slice has left it.
    const auto middle = m_mainList.begin() + before;
    std::stable_sort(middle, m_mainList.end(), byTitle);
    std::inplace_merge(m_mainList.begin(), middle, m_mainList.end(), byTitle);
}

struct TemplatesManager::Observer {
    // Becomes null when the object goes, which ends its notices without a call to sign off.
    QPointer<QObject> context;
    ScanObserver observer;
};

void TemplatesManager::observeScan(QObject *context, ScanObserver observer)
{
    // Entries whose object has gone are cleared out here, also when the call adds nothing because
    // the context or the observer is null.
    m_observers.removeIf([](const std::shared_ptr<Observer> &entry) { return !entry->context; });
    if (context && observer)
        m_observers.append(std::make_shared<Observer>(Observer{context, std::move(observer)}));
}

void TemplatesManager::notifyScan(bool finished)
{
    // An observer may add or drop observers: the list is walked as it was.
    const QList<std::shared_ptr<Observer>> observers = m_observers;
    // The copied list also keeps each entry alive while its function runs. The context is tested
    // just before each call, since an earlier observer may have deleted it.
    for (const std::shared_ptr<Observer> &entry : observers)
        if (entry->context)
            entry->observer(finished);
}

TemplatesManager::Packages TemplatesManager::filteredByProjectSoFar(const QString &category,
                                                                    const QString &projectFilter)
{
    // While this is set, mainList answers with what is listed so far, so asking in the middle of a
    // scan does not block. It is cleared again before returning, so later questions wait as usual.
    m_soFar = true;
    const Packages result = filteredByProject(category, projectFilter);
    m_soFar = false;
    return result;
}

void TemplatesManager::adopt(const OneTemplate::Ptr &package)
{
    package->setParent(this);
    // Held weakly: the entry does not keep the package alive, it lets the destructor find it.
    // addScanned calls this with m_listLock held.
    m_children.append(package);
}

void TemplatesManager::addScanned(const OneTemplate::Ptr &package)
{
    // A folder that is not a complete package is never listed. It is handled before the lock is
    // taken, because the search for its target takes the lock itself.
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
    // If the data folder is /home/me/App, a holder at /home/me/App/Templates/One gives the tail
    // /Templates/One. The slash in the test keeps /home/me/App2 from matching, and the one leading
    // the tail makes it match whole folder names.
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
    // A preview path the package already has is kept, while the previews by key are handed over in
    // either case.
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
    // The main list comes as a copy, so it is walked without holding the lock. The name must match
    // the last part of the path exactly, and the first match is returned.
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
    // A package at /a/One is found for /a/One itself and for /a/One/picture.png, but not for
    // /a/One2, because of the slash added.
    for (const OneTemplate::Ptr &package : list)
        if (path == package->filePath() || path.startsWith(package->filePath() + QLatin1Char('/')))
            return package;
    return nullptr;
}

OneTemplate::Ptr TemplatesManager::findByFilePathLastPart(const QString &text, bool filtered) const
{
    if (text.isNull())
        return nullptr;
    // The wait comes before the lock, since listing the remaining packages takes the lock itself.
    if (!m_soFar)
        const_cast<TemplatesManager *>(this)->waitForScan();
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
    // Sorted so that the same folder gives the same answer each time. Entries are taken in that
    // order, so a match inside an earlier folder goes before a match by name further down.
    names.sort();
    for (const QString &name : std::as_const(names)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (name == fileName)
            return path;
        // The search goes down into folders with the package extension and no others. Links are
        // not followed, so a link back to a parent cannot make it endless.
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
    // Every question about the whole library waits for the end of a scan;
    // the Step 1 filter takes what is listed so far.
    if (!m_soFar)
        const_cast<TemplatesManager *>(this)->waitForScan();
    // Taken after the wait for the same reason as in findByFilePathLastPart. The caller gets a
    // copy, which later slices do not change.
    std::lock_guard guard(m_listLock);
    return m_mainList;
}

void TemplatesManager::setMainList(const Packages &list)
{
    // The packages are listed as given: their parent is not set here, as addScanned does through
    // adopt.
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
