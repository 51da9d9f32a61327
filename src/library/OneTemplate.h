#pragma once

#include "OneTemplateInterface.h"
#include "PreviewPathMap.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class MyImage;
class QWidget;
class TemplatesManager;

// One asset package in memory: a folder ("<name>.qvxtmp", ".qvxshp",
// ".qvximg") holding the document data ("doc", or gzip-compressed "docz"),
// the main preview ("preview", JPEG 2000), one preview per design item in
// "DE", and the metadata "info.xml". Previews the program makes go to the
// preview cache, which mirrors the library folders in the user's data folder.
//
// Threads: the metadata belongs to the main thread. The preview paths are
// read and written by any thread under the package's lock. A preview job
// claims the package with one atomic test-and-set (tryStartProcessing);
// while it runs, other threads find no preview and make none.
class OneTemplate : public OneTemplateInterface, public std::enable_shared_from_this<OneTemplate> {
public:
    using Ptr = std::shared_ptr<OneTemplate>;
    using Image = std::shared_ptr<MyImage>;
    using Images = QList<Image>;
    using Titles = QMap<QString, QString>;
    using PreviewPaths = QMap<QString, QString>;
    // The category sheet: shown for the package on the window, it returns 1
    // when the user confirmed a choice (stored in the package), else 0.
    using CategorySheet = std::function<int(OneTemplate &package, QWidget *window, bool force,
                                            const QString &defTitle, const QString &catKey,
                                            const QString &subCatKey)>;

    OneTemplate() = default;
    ~OneTemplate() override = default;
    OneTemplate(const OneTemplate &) = delete;
    OneTemplate &operator=(const OneTemplate &) = delete;

    // ---- Paths
    // A package read from the folder at the path.
    static Ptr initWithPath(const QString &path);
    static Ptr templateAt(const QString &path) { return initWithPath(path); }
    // The package path of a package path or of its "doc" or "docz" entry;
    // null for other paths. The extension test ignores case.
    static QString path2TemplatePath(const QString &path);
    // The package of such a path, its type settled; null for other paths.
    static Ptr isTemplatePath(const QString &path);
    // The package path when it is a library image package, else null.
    static QString path2ImageTemplatePath(const QString &path);
    // True for the "docz" entry of a package.
    static bool isTmplDocPathZipped(const QString &path);
    // The document data of the package at a file URL.
    static QByteArray getDocDataFile(const QUrl &url);

    // ---- Reading
    // Reads the package at the path (the path null: an empty object).
    void setPath(const QString &path);
    // The type, settled from the extension when none is stored.
    QString getTemplateType();
    QString getType() const { return m_type; }
    void addType(const QString &type) { m_type = type; }
    void clearType() { m_type = QString(); }
    QString getDocPath() const override;
    QByteArray getDocData() const override;
    // The image of the document data; null for templates and shapes.
    Image docImage() const;

    // ---- Metadata
    void addTitle(const QString &title);
    void changeTitle(const QString &title) { addTitle(title); }
    QString getTitle() const;
    QString previewTitle() const { return getTitle(); }
    QString titleForLanguage(const QString &language) const;
    void clearTitles() { m_titles.reset(); }
    void addCategoryName(const QString &name);
    void addSubCategoryName(const QString &name);
    void addDesignElementName(const QString &name);
    std::optional<QString> getFirstCategoryName() const override;
    std::optional<QString> getFirstSubCategoryName() const override;
    void clearCategories();
    void clearSubCategories() { m_subCategories.reset(); }
    void clearDesignElements() { m_de.reset(); }
    void clearOriginalFileName() { m_originalFileName = QString(); }
    void addOriginalFileName(const QString &name) { m_originalFileName = name; }
    QString getOriginalFileName() const { return m_originalFileName; }
    QString getSelCategoryName() const { return m_selCategory; }
    QString getSelSubCategoryName() const { return m_selSubCategory; }
    void clearAll();
    // The metadata file read into the package; false when there is no file.
    bool parseXMLFromFile(const QString &path);
    bool parseXMLFromTemplate(const QString &packagePath);
    bool parseXML();
    // The metadata written atomically; false when it could not be.
    bool writeXMLToFile(const QString &path) const;
    bool writeXMLToTemplate(const QString &packagePath) const;
    bool writeXML() const;
    // The bytes of "info.xml" for the package's metadata.
    QByteArray infoXmlData() const;
    // The category lists under the package's keys; none without a key or list.
    std::optional<QStringList> getAllCategories() const;
    std::optional<QStringList> getAllSubCategories() const;
    // Shows the folder that holds the package in the file manager.
    bool openTemplateInFinder() const;

    // ---- Previews (nullptr when there is none)
    // A stored preview of the design element (name null: the main preview),
    // never made. A name whose file is missing or damaged is forgotten and
    // the main preview answers.
    Image previewImage(const QString &name);
    // The same, made on demand by the library's preview job when missing.
    Image previewImageCreate(const QString &name);
    // The stored preview as previewImage gives it, decoded for the size in
    // pixels it is shown at: a JPEG 2000 preview at least twice that size
    // each way is decoded at the smallest of its resolution levels that
    // still covers it, and keeps its size in points and its
    // device-independent size (its device pixel ratio says how much smaller
    // it is). Any thread; off the main thread a job working on the package
    // is waited for.
    Image previewImageAt(const QString &name, const QSize &shown);
    // The stored design-element previews as dePreviewImagesCreate gives
    // them, none made, each decoded for the box its proportions are fitted
    // into when shown, as previewImageAt decodes. Any thread, as
    // previewImageAt.
    Images dePreviewImagesAt(const std::optional<QStringList> &names, bool proportional, const QSize &box);
    // The design-element previews asked for (names none: all), made on
    // demand when missing. With proportional, a preview smaller than 320 x
    // 320 points each way sits in the lower right corner of a transparent
    // 320 x 320 image. While a preview job works on the package, the main
    // thread does not wait for it: the previews recorded so far answer.
    Images dePreviewImagesCreate(const std::optional<QStringList> &names, bool proportional);
    // The same delivered to done: at once when no job works on the package,
    // else on the main thread once the job has ended.
    void dePreviewImagesCreate(const std::optional<QStringList> &names, bool proportional,
                               std::function<void(const Images &)> done);
    bool isExistPreviewImage(const QString &name) const;
    // Whether the asked design-element previews are all there.
    bool testDePreview(const std::optional<QStringList> &names) const;
    // Whether the main preview and the asked design-element previews are
    // all recorded: one look under the lock.
    bool hasRecordedPreviews(const std::optional<QStringList> &names) const;
    QString getDEPreviewPath(const QString &name) const;
    void setDEPreviewPath(const QString &name, const QString &path);
    qsizetype getDEPreviewPathCount() const;
    std::optional<PreviewPaths> previewDePath() const;
    QString previewPath() const;
    void setPreviewPath(const QString &path);
    // The cache package that keeps the previews made for this package: the
    // package's path from its library root, under the kind's folder in the
    // user's data folder. A user package is its own cache package. Null
    // when the kind or the data folder is unknown.
    QString getPathForPreviewWrapperFile() const;
    // Store a preview in the cache package; true when written.
    bool addPreviewToTemplate(const QByteArray &data);
    bool addDEPreviewToTemplate(const QByteArray &data, const QString &deName);
    // Fits an image into 80 x 80 points (smaller ones stay as they are).
    static Image image2Preview(const Image &image);
    // Image data as the JPEG 2000 preview of a library image; null when the
    // data is no image.
    static QByteArray imageData2PreviewData(const QByteArray &data);
    // Fits, encodes and stores the image as the main preview; the fitted image.
    Image makePreviewImage(const Image &image);
    Image makePreviewImageFromDocPath();
    // Delete the recorded preview files (skipped while a job works on it).
    void deletePreviewImage();
    void deleteDePreviewImages();
    // Reads the previews of the package and its cache package again.
    void reloadPreviewPaths();

    // ---- Preview jobs
    bool isProcessing() const { return m_isProcessing.load(); }
    void setIsProcessing(bool processing);
    // Claims the package for a job; false when one already works on it.
    bool tryStartProcessing();
    // Ends the claim, wakes the threads waiting for it and hands the
    // deferred requests to the main thread.
    void endProcessing();
    // Blocks until no job works on the package, unless called on the main
    // thread or by the job's own thread (then returns at once); true when
    // the package is free afterwards.
    bool waitUntilNotProcessing();
    // The package a library's preview job works on in the calling thread
    // (null outside a job), so that a job reached by the package's path
    // alone finds the package with its filter and recorded previews. Set
    // by the library around each job; answers the one it replaces.
    static OneTemplate *packageAtHand();
    static OneTemplate *setPackageAtHand(OneTemplate *package);

    // ---- Category sheet
    int showDlgCategories(QWidget *window, bool force);
    int showDlgCategories(QWidget *window, bool force, const QString &defTitle);
    int showDlgCategoriesKey(QWidget *window, bool force, const QString &defTitle, const QString &catKey,
                             const QString &subCatKey);
    // Installs the sheet (null: none). Without a sheet a choice that must be
    // shown is answered 0, so nothing is added without one.
    static void setCategorySheet(CategorySheet sheet);

    // ---- Fields
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    QString docPath() const { return m_docPath; }
    void setDocPath(const QString &path) { m_docPath = path; }
    QString doczPath() const { return m_doczPath; }
    void setDoczPath(const QString &path) { m_doczPath = path; }
    QString categoryKey() const { return m_categoryKey; }
    void setCategoryKey(const QString &key) { m_categoryKey = key; }
    QString subCategoryKey() const { return m_subCategoryKey; }
    void setSubCategoryKey(const QString &key) { m_subCategoryKey = key; }
    const std::optional<QStringList> &categories() const { return m_categories; }
    void setCategories(const std::optional<QStringList> &list) { m_categories = list; }
    const std::optional<QStringList> &subCategories() const { return m_subCategories; }
    void setSubCategories(const std::optional<QStringList> &list) { m_subCategories = list; }
    const std::optional<QStringList> &de() const { return m_de; }
    void setDe(const std::optional<QStringList> &list) { m_de = list; }
    const std::optional<Titles> &titles() const { return m_titles; }
    void setTitles(const std::optional<Titles> &titles) { m_titles = titles; }
    QString originalFileName() const override { return m_originalFileName; }
    void setOriginalFileName(const QString &name) { m_originalFileName = name; }
    QString type() const override;
    void setType(const QString &type) { m_type = type; }
    bool isCorrectTemplate() const override { return m_isCorrectTemplate; }
    void setIsCorrectTemplate(bool valid) { m_isCorrectTemplate = valid; }
    // The library that listed the package; not owned, cleared by the library
    // when it goes.
    TemplatesManager *parent() const { return m_parent.load(); }
    void setParent(TemplatesManager *library) { m_parent.store(library); }
    std::optional<QStringList> deFilter() const;
    void setDeFilter(const std::optional<QStringList> &names);
    std::optional<QString> sel_category() const override;
    std::optional<QString> sel_subCategory() const override;
    void setSel_category(const QString &category) { m_selCategory = category; }
    void setSel_subCategory(const QString &subCategory) { m_selSubCategory = subCategory; }

private:
    // Records the previews of a package folder (its "preview" and "DE").
    void readPreviewEntries(const QString &folder, bool replace);
    // True while a job runs on another thread than the caller's.
    bool isProcessingElsewhere() const;
    Images collectDePreviews(const std::optional<QStringList> &names, const QSize &box = QSize()) const;
    // The same lookups as getDEPreviewPath and testDePreview, for a caller
    // that holds the preview lock.
    QString dePreviewPathHeld(const QString &name) const;
    bool dePreviewsHeld(const std::optional<QStringList> &names) const;
    void forgetDePreview(const QString &name, const QString &path);
    void forgetMainPreview(const QString &path);

    QString m_filePath;
    QString m_docPath;
    QString m_doczPath;
    QString m_previewPath;
    std::optional<PreviewPathMap> m_previewDePath;
    QString m_categoryKey;
    QString m_subCategoryKey;
    std::optional<QStringList> m_categories;
    std::optional<QStringList> m_subCategories;
    std::optional<QStringList> m_de;
    std::optional<Titles> m_titles;
    QString m_originalFileName;
    QString m_type;
    bool m_isCorrectTemplate = false;
    std::atomic<TemplatesManager *> m_parent = nullptr;
    std::optional<QStringList> m_deFilter;
    QString m_selCategory;
    QString m_selSubCategory;

    // Guards the preview paths and the filter of the running job.
    mutable std::mutex m_previewLock;
    // Whether a filter is set, written under the lock: without one the
    // filter is read and cleared without taking it.
    std::atomic<bool> m_hasDeFilter = false;
    // The job's claim; waiters and deferred requests wait for its end.
    std::atomic<bool> m_isProcessing = false;
    std::atomic<std::thread::id> m_processingThread;
    std::mutex m_processLock;
    std::condition_variable m_processEnded;
    QList<std::function<void()>> m_deferred;
    // The threads waiting for the claim's end plus the deferred requests,
    // raised under the process lock before the claim is looked at: a job
    // that ends finding none skips the lock.
    std::atomic<int> m_watchers = 0;
};
