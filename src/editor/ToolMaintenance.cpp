// Maintenance of the asset libraries (preview runs, previews deleted,
// clip-art export and import) and the enciphered copies of the catalogues.
#include "Tool.h"

#include "DocElementProtocol.h"
#include "DocPref.h"
#include "Encryption.h"
#include "Log.h"
#include "Resources.h"
#include "TemplatesManagerInterface.h"
#include "ToolServices.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

namespace {
// Runs long jobs over the template, image and shape libraries and writes enciphered copies of the
// XML catalogues. A preview job gets its callbacks first, then starts on the library or through
// ToolServices, and its finish is queued back to the tool, which rereads the library and refreshes
// the matching controls. For templates a preference flag records whether the previews are
// complete. The catalogue copies run directly in the calling thread, into a folder from the dialog
// or from an installed chooser kept in a static here.
Tool::FolderChooser &folderChooser()
{
    static Tool::FolderChooser chooser;
    return chooser;
}

// An installed chooser replaces the dialog. An empty result means the user cancelled.
QString chooseFolder()
{
    if (folderChooser())
        return folderChooser()();
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Choose a Folder for the Catalogue Copies"),
                                             QDir::homePath());
}

void setTemplatePreviewsDone(bool done)
{
    if (const std::shared_ptr<DocPref> pref = DocPref::getDocPref())
        pref->setIsProcessCreateTemplatesPreviewDone(done);
}
} // namespace

// ---- preview runs

void Tool::runPreviewPass(TemplatesManagerInterface *library, void (Tool::*finish)())
{
    DocElement *content = curDocElement();
    if (!library || !content)
        return;
    // The callback holds the document weakly, so a long run does not keep a closed document alive;
    // packages that come after it has gone are passed over.
    std::weak_ptr<DocElement> weak = m_docElement;
    library->setProcessTarget([weak](const QString &packagePath) {
        if (const std::shared_ptr<DocElement> target = weak.lock())
            target->createPreview(packagePath);
    });
    // The run ends on its own thread; the finish belongs to the main one.
    QPointer<Tool> self(this);
    // The tool is checked twice: once before the finish is posted, and again when the queued call
    // runs, since the tool may be deleted while the call waits.
    library->setProcessTargetFinish([self, finish](TemplatesManagerInterface *) {
        if (self)
            QMetaObject::invokeMethod(self, [self, finish] { if (self) (self.data()->*finish)(); },
                                      Qt::QueuedConnection);
    });
    // Both callbacks have to be in place before this line, as the run may call them from its
    // thread at once.
    library->processStartInThread();
}

void Tool::deleteLibraryPreviews(TemplatesManagerInterface *library, bool designElements, void (Tool::*finish)())
{
    const std::shared_ptr<ToolServices> services = ToolServices::installed();
    if (!library || !services)
        return;
    QPointer<Tool> self(this);
    // Set before the deletion is requested, so the finish is known however soon the services are
    // done. No per-package target is needed here.
    library->setProcessTargetFinish([self, finish](TemplatesManagerInterface *) {
        if (self)
            QMetaObject::invokeMethod(self, [self, finish] { if (self) (self.data()->*finish)(); },
                                      Qt::QueuedConnection);
    });
    services->deletePreviews(library, designElements);
}

// The controls are refreshed even when there is no library or no installed services; only the
// rereading is left out.
void Tool::rereadLibrary(TemplatesManagerInterface *library, qint32 refreshBit) const
{
    if (const std::shared_ptr<ToolServices> services = ToolServices::installed(); services && library)
        services->readTemplates(library);
    refreshControls(refreshBit);
}

void Tool::GenerateTemplatesPreview(QAction *)
{
    // Cleared before the run and set again only by endGenerateTemplatesPreview. A run that is
    // broken off, or cannot start, leaves the previews marked as not done.
    setTemplatePreviewsDone(false);
    if (DocElement *content = curDocElement())
        runPreviewPass(content->templatesManager(), &Tool::endGenerateTemplatesPreview);
}

void Tool::endGenerateTemplatesPreview()
{
    // The document is looked up again instead of being carried over from the start, because it may
    // have closed during the run. The library is then null and only the controls are refreshed.
    DocElement *content = curDocElement();
    rereadLibrary(content ? content->templatesManager() : nullptr, DocElementProtocol::kTemplatePreviews);
    setTemplatePreviewsDone(true);
}

void Tool::DeleteTemplatesPreview(QAction *)
{
    if (DocElement *content = curDocElement())
        deleteLibraryPreviews(content->templatesManager(), false, &Tool::endDeleteTemplatesPreview);
}

// Differs from DeleteTemplatesPreview only in the designElements argument; both end in the same
// finish.
void Tool::DeleteTemplatesDePreview(QAction *)
{
    if (DocElement *content = curDocElement())
        deleteLibraryPreviews(content->templatesManager(), true, &Tool::endDeleteTemplatesPreview);
}

void Tool::endDeleteTemplatesPreview()
{
    DocElement *content = curDocElement();
    rereadLibrary(content ? content->templatesManager() : nullptr, DocElementProtocol::kTemplatePreviews);
    // With the previews deleted, the flag has to say that they need generating again.
    setTemplatePreviewsDone(false);
}

void Tool::RefreshTemplatesPreview(QAction *)
{
    DocElement *content = curDocElement();
    rereadLibrary(content ? content->templatesManager() : nullptr, DocElementProtocol::kTemplatePreviews);
}

void Tool::GenerateImagesPreview(QAction *)
{
    if (DocElement *content = curDocElement())
        runPreviewPass(content->imagesManager(), &Tool::endGenerateImagesPreview);
}

void Tool::DeleteImagesPreview(QAction *)
{
    // Shares the finish of the generating run, since both end by rereading the library and
    // refreshing its controls. Images have no done flag that would tell the two apart.
    if (DocElement *content = curDocElement())
        deleteLibraryPreviews(content->imagesManager(), false, &Tool::endGenerateImagesPreview);
}

void Tool::endGenerateImagesPreview()
{
    DocElement *content = curDocElement();
    rereadLibrary(content ? content->imagesManager() : nullptr, DocElementProtocol::kImagePreviews);
}

void Tool::GenerateShapesPreview(QAction *)
{
    if (DocElement *content = curDocElement())
        runPreviewPass(content->shapesManager(), &Tool::endGenerateShapesPreview);
}

void Tool::DeleteShapesPreview(QAction *)
{
    // As with the images, one finish serves generating and deleting.
    if (DocElement *content = curDocElement())
        deleteLibraryPreviews(content->shapesManager(), false, &Tool::endGenerateShapesPreview);
}

void Tool::endGenerateShapesPreview()
{
    DocElement *content = curDocElement();
    rereadLibrary(content ? content->shapesManager() : nullptr, DocElementProtocol::kShapePreviews);
}

void Tool::optimizeExtractClipparts(QAction *)
{
    if (const std::shared_ptr<ToolServices> services = ToolServices::installed())
        services->optimizeExtractClipparts();
}

void Tool::optimizeInsertClipparts(QAction *)
{
    if (const std::shared_ptr<ToolServices> services = ToolServices::installed())
        services->optimizeInsertClipparts();
}

// ---- enciphered catalogue copies

void Tool::setFolderChooser(FolderChooser chooser)
{
    // Passing an empty chooser brings the folder dialog back.
    folderChooser() = std::move(chooser);
}

void Tool::EncriptXML(QAction *)
{
    const QString folder = chooseFolder();
    if (!folder.isEmpty())
        encryptCatalogues(folder);
}

// Returns the file names that were written, so a caller can tell which catalogues succeeded. Each
// catalogue is handled on its own, and a failure with one does not stop the next.
QStringList Tool::encryptCatalogues(const QString &folder)
{
    static const std::pair<const char *, const char *> catalogues[] = {
        {"PageFormats", "pf.bin"}, {"DesignElements", "de.bin"}, {"LabelElements", "le.bin"}};
    QStringList written;
    const QDir target(folder);
    for (const auto &[resource, fileName] : catalogues) {
        const QString path = Resources::pathForResource(QString::fromLatin1(resource), QStringLiteral("xml"));
        QFile source(path);
        // A catalogue that has no resource or cannot be read is left out without a log entry.
        if (path.isEmpty() || !source.open(QIODevice::ReadOnly))
            continue;
        const std::optional<QByteArray> enciphered = Encryption::AESEncryptWithPassphrase(source.readAll());
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an earlier copy untouched.
        QSaveFile out(target.filePath(QString::fromLatin1(fileName)));
        // The order matters: the enciphered data is tested before it is dereferenced, and commit
        // comes last, after a write of the full length.
        if (!enciphered || !out.open(QIODevice::WriteOnly) || out.write(*enciphered) != enciphered->size() ||
            !out.commit()) {
            Log::write(QStringLiteral("Could not write the enciphered catalogue %1").arg(out.fileName()));
            continue;
        }
        written.append(QString::fromLatin1(fileName));
    }
    return written;
}
