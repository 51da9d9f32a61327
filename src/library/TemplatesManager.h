#pragma once

#include "OneTemplate.h"
#include "PreviewPass.h"
#include "LibraryScan.h"
#include "TemplatesManagerInterface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class MyImage;
class QObject;
class QWidget;

// One asset library: every package of one kind found in the built-in
// library folder and in the user's "Custom.fld" folder, sorted by title. It
// filters and looks up its packages, adds the user's own and removes them,
// and runs preview jobs on demand and in background passes.
//
// Threads: scanning, filters, lookups, additions and removals run on the
// main thread. The template library reads its packages on a thread of its
// own (startScan) and lists them on the main thread in slices, as they come:
// the listings the Step 1 page shows answer with what is listed so far,
// every other question about the whole library waits for the end of the
// scan. A pass walks, on a thread of its own, the packages listed
// when it started, one at a time with a pause after each; its finish notice
// is delivered on the main thread, and only then can the next pass start.
// On-demand jobs run on the thread that asks.
class TemplatesManager : public TemplatesManagerInterface {
public:
    using Ptr = std::shared_ptr<TemplatesManager>;
    using Packages = QList<OneTemplate::Ptr>;
    // A preview job on one package.
    using PackageJob = std::function<void(OneTemplate &package)>;
    // A preview and the path of its package.
    struct PreviewEntry {
        std::shared_ptr<MyImage> image;
        QString path;
    };

    TemplatesManager();
    ~TemplatesManager() override;
    TemplatesManager(const TemplatesManager &) = delete;
    TemplatesManager &operator=(const TemplatesManager &) = delete;

    // ---- Creation and scanning
    // The three kinds, scanned at once on the calling thread; with
    // inBackground the templates are read on a thread of their own and
    // listed as they come (startScan).
    static Ptr initWithTmpl(bool inBackground = false);
    static Ptr initWithShape();
    static Ptr initWithImage();
    static Ptr initWithParam(const QString &folder, const QString &ext, const QString &catKey,
                             const QString &subCatKey);
    void setTemplateParam(const QString &folder, const QString &ext, const QString &catKey,
                          const QString &subCatKey);
    // Rescans the whole library; false when the kind is not set.
    bool readTemplates();
    // Scans one folder tree (null: the built-in folder) into the list.
    bool readTemplates(const QString &folder);
    // Rescans the whole library as readTemplates does, with the packages
    // read on a thread of their own and listed on the calling thread in
    // slices between its events; false when the kind is not set.
    bool startScan();
    bool isScanning() const override { return m_scan != nullptr; }
    // Lists the rest of the running scan at once (nothing when none runs,
    // or off the thread that started it).
    void waitForScan() override;
    void observeScan(QObject *context, ScanObserver observer) override;
    // The Step 1 filter over the packages listed so far, even while a scan
    // runs.
    Packages filteredByProjectSoFar(const QString &category, const QString &projectFilter);

    // ---- Filters (each replaces filteredList and returns it)
    Packages filteredByCategory(const QString &category);
    Packages filteredBySubCategory(const QString &category, const QString &subCategory);
    Packages filteredByADE(const QString &category, const std::optional<QStringList> &deFilter);
    Packages filteredByDE(const QString &category, const QString &deFilter);
    Packages filteredByProject(const QString &category, const QString &projectFilter);
    QStringList getAllCategories(bool backgroundOnly) const;
    QStringList getAllSubCategories(const QString &category) const;
    QStringList getTemplateTitles(const QString &category, const QString &subCategory);
    OneTemplate::Ptr getTemplateByTitle(const QString &title, const QString &category, const QString &subCategory);
    QList<PreviewEntry> getPreviewImagesBySubCategory(const QString &category, const QString &subCategory);

    // ---- Lookups (filtered: in filteredList, else in mainList)
    OneTemplate::Ptr findByFileName(const QString &name, bool filtered) const;
    OneTemplate::Ptr findByFilePath(const QString &path, bool filtered) const;
    OneTemplate::Ptr findByFilePathLastPart(const QString &text, bool filtered) const;
    // The first entry of that name in the folder tree on disk, entering
    // every "fld" folder; null when there is none.
    static QString findByFileName2(const QString &folder, const QString &fileName);

    // ---- Adding and removing
    void clearSavedTmplData();
    bool addTemplateCustom(const QUrl &url, const QString &category, bool clear);
    bool addTemplateCustom2(const QByteArray &data, const QString &category, bool clear);
    bool addTemplate(bool force, const QUrl &url, bool createPreview);
    bool addTemplate(bool force, const QByteArray &data, const QByteArray &preview);
    QString getTemplateFolderName() const;
    QString getTemplatePath(const QString &name) const;
    QString getNotExistTemplatePath(const QString &name) const;
    // Moves a package of the user's folder to the trash and takes it out of
    // the lists; false for any package elsewhere, and when the move failed.
    bool removeTemplate(const OneTemplate::Ptr &package);
    // The user's folder of this kind.
    QString userFolder() const;
    // The library-maintenance commands write into the library folders in
    // place; everything else goes to the user's folder.
    void setWritesInPlace(bool inPlace) { m_writesInPlace = inPlace; }
    bool writesInPlace() const { return m_writesInPlace; }

    // ---- Category lists (of the whole program)
    static std::optional<QStringList> readAllCategories(const QString &key);
    static bool writeAllCategories(const QString &key, const QStringList &categories);

    // ---- Preview jobs
    void setCreatePreviewTarget(PackageOperation operation) override;
    void setProcessTarget(PackageOperation operation) override;
    void setProcessTargetFinish(FinishOperation operation) override;
    void setProcessTargetStart(StartOperation operation) override;
    void setCreatePreviewJob(PackageJob job);
    void setProcessJob(PackageJob job);
    // Runs the on-demand job on the package on the calling thread, with the
    // preview names asked for; false when it did not run (no job, no path,
    // or a job already works on the package).
    bool createOnePreview(OneTemplate &package, const std::optional<QStringList> &deFilter);
    bool processAction(OneTemplate &package);
    // A pass on the calling thread; its finish notice runs on the main thread.
    void processStart();
    void processStartPool();
    void processStartInThread() override;
    void processStartInThreadPool() override;
    void processFinish();
    // The pause after each package of the passes started from now on, in
    // place of their own (0.1 s, 1 s for the pooled kind); none restores them.
    void setPassPause(std::optional<double> seconds) { m_passPause = seconds; }
    void deletePreviews();
    void deleteDePreviews();
    bool isProcessing() const { return m_isProcessing.load(); }

    // ---- Fields
    Packages mainList() const;
    void setMainList(const Packages &list);
    const Packages &filteredList() const { return m_filteredList; }
    void setFilteredList(const Packages &list) { m_filteredList = list; }
    const OneTemplate::Ptr &savedTmpl() const { return m_savedTmpl; }
    QString savedFolder() const { return m_savedFolder; }
    void setSavedFolder(const QString &folder) { m_savedFolder = folder; }
    QWidget *wnd() const { return m_wnd; }
    void setWnd(QWidget *window) { m_wnd = window; }
    QString tmpl_ext() const { return m_tmplExt; }
    QString tmpl_path() const { return m_tmplPath; }
    QString tmpl_cat_key() const { return m_tmplCatKey; }
    QString tmpl_subcat_key() const { return m_tmplSubcatKey; }
    QString categoryFilter() const { return m_categoryFilter; }
    QString projectFilter() const { return m_projectFilter; }
    bool isprojectFilter() const { return m_isprojectFilter; }

private:
    static Ptr initWithKind(const QString &folder, const QString &ext, const QString &catKey,
                            const QString &subCatKey, const QString &type, bool inBackground = false);
    void initValues();
    QString unusedUserPath(const QString &folder, const QString &name) const;
    QStringList scanRoots() const;
    void clearForScan();
    void addScanned(const OneTemplate::Ptr &package);
    void listScanned(const QList<OneTemplate::Ptr> &packages);
    void scanSlice();
    void postScanSlice();
    void finishScan();
    void notifyScan(bool finished);
    void stopScan();
    void lendPreviews(const OneTemplate &holder);
    void adopt(const OneTemplate::Ptr &package);
    bool startPass(double pause, bool inThread);
    void walk(const Packages &packages, double pause);
    void finishPass();
    PackageJob job(const PackageJob TemplatesManager::*which) const;
    bool runJob(OneTemplate &package, const PackageJob &job, const std::optional<QStringList> &deFilter);

    mutable std::mutex m_listLock;
    Packages m_mainList;
    Packages m_filteredList;
    // Every package this library made its parent, so that it can let go of
    // them when it goes.
    QList<std::weak_ptr<OneTemplate>> m_children;
    QString m_tmplExt;
    QString m_tmplPath;
    QString m_tmplCatKey;
    QString m_tmplSubcatKey;
    OneTemplate::Ptr m_savedTmpl;
    QString m_savedFolder;
    QWidget *m_wnd = nullptr;
    bool m_writesInPlace = false;
    QString m_categoryFilter;
    QString m_projectFilter;
    bool m_isprojectFilter = false;

    // The running scan, and the thread that started it and lists its packages.
    std::unique_ptr<LibraryScan> m_scan;
    QObject *m_scanThread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_slicePosted = std::make_shared<std::atomic<bool>>(false);
    // The filters answer with what is listed so far.
    bool m_soFar = false;
    struct Observer;
    QList<std::shared_ptr<Observer>> m_observers;

    mutable std::mutex m_jobLock;
    PackageJob m_processJob;
    PackageJob m_createPreviewJob;
    FinishOperation m_finish;
    StartOperation m_start;
    std::atomic<bool> m_isProcessing = false;
    std::optional<double> m_passPause;
    // Lives as long as the library: a finish notice queued for the main
    // thread runs only while it does.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    PreviewPass m_pass;
};
