/*
 * Owns the open documents and keeps the list of recent ones in the user defaults. New, opened and
 * recovered documents all pass through adopt(), which lists them and connects their signals, and
 * then showWindow(), which builds and shows their window. A document leaves when it emits
 * closed(): the handler set up in adopt() unlists it and schedules its deletion. Since that
 * changes m_documents at once, loops that may close or delete documents run over a copy of the
 * list.
 */
#include "DocumentController.h"

#include "Document.h"
#include "DocumentPrompts.h"
#include "FileNodeWriter.h"
#include "MyWindow.h"
#include "PackageOpenDialog.h"
#include "QarAlert.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kRecentKey = QStringLiteral("RecentDocuments");

// Resolves links, so two routes to one file compare equal. canonicalFilePath() is empty for a file
// that does not exist; the cleaned absolute path then stands in, which lets missing files still be
// compared.
QString canonical(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : resolved;
}
} // namespace

DocumentController::DocumentController(QObject *parent)
    : QObject(parent)
{
}

DocumentController::~DocumentController()
{
    const QList<Document *> documents = m_documents;
    for (Document *document : documents)
        delete document;
}

Document *DocumentController::documentForWindow(const QWidget *window) const
{
    // A document without a window is passed over, so a null argument matches nothing.
    for (Document *document : m_documents)
        if (document->documentWindow() && document->documentWindow() == window)
            return document;
    return nullptr;
}

Document *DocumentController::documentForPath(const QString &path) const
{
    const QString wanted = canonical(path);
    // Untitled documents have no path to compare and are skipped.
    for (Document *document : m_documents)
        if (!document->fileName().isEmpty() && canonical(document->fileName()) == wanted)
            return document;
    return nullptr;
}

// Takes over ownership: from here the document is deleted by the closed() handler or by the
// destructor, so callers holding a unique_ptr must release it afterwards.
Document *DocumentController::adopt(Document *document)
{
    m_documents.append(document);
    connect(document, &Document::closed, this, [this](Document *gone) {
        m_documents.removeAll(gone);
        // Deferred, because the document is still inside its own close() when it emits the signal.
        gone->deleteLater();
        emit documentsChanged();
    });
    // Every save, under the same name or a new one, makes it the newest
    // recent document; autosaves too, since they save the document in place.
    connect(document, &PlatformDocument::documentSaved, this,
            [this, document] { noteNewRecentDocument(document->fileName()); });
    emit documentsChanged();
    return document;
}

void DocumentController::showWindow(Document *document)
{
    document->makeWindowControllers();
    // The optional setup runs once the window exists but before it is shown.
    if (m_windowSetup)
        m_windowSetup(*document);
    bringForward(document);
}

void DocumentController::bringForward(Document *document)
{
    if (MyWindow *window = document->documentWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

Document *DocumentController::newDocument()
{
    Document *document = adopt(new Document);
    showWindow(document);
    return document;
}

Document *DocumentController::openDocument(const QString &path)
{
    // Its window is set up already: it only comes forward.
    if (Document *open = documentForPath(path)) {
        bringForward(open);
        noteNewRecentDocument(open->fileName());
        return open;
    }
    auto document = std::make_unique<Document>();
    QString error;
    if (!document->readDocumentAt(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), &error)) {
        // The failed document is destroyed before the alert appears; it was never adopted, so
        // nothing else refers to it.
        document.reset();
        removeRecentDocument(path);
        DocumentPrompts::current().alert(
            nullptr, tr("The document “%1” could not be opened.").arg(QFileInfo(path).fileName()), error,
            QarAlert::FirstOK);
        return nullptr;
    }
    adopt(document.get());
    showWindow(document.get());
    // Opening emits no save, so the recent list is updated here rather than by the connection in
    // adopt().
    noteNewRecentDocument(document->fileName());
    return document.release();
}

void DocumentController::openDocumentWithDialog(QWidget *parent)
{
    openDocuments(DocumentPrompts::current().openPaths(parent));
}

bool DocumentController::openDocuments(const QStringList &paths)
{
    bool any = false;
    // The call stands left of the ||, so each path is tried even after one has opened; the other
    // way round, the first success would skip the rest.
    for (const QString &path : paths)
        any = openDocument(path) != nullptr || any;
    return any;
}

bool DocumentController::closeAllDocuments()
{
    const QList<Document *> documents = m_documents;
    for (Document *document : documents) {
        // Asking and closing alternate. With three documents and a cancel at the second, the first
        // is already closed, the other two stay open and the result is false.
        if (!document->canClose())
            return false;
        document->close();
    }
    return true;
}

QStringList DocumentController::recentDocuments() const
{
    QStringList recent;
    const PlistValue stored = UserDefaults::standardUserDefaults().objectForKey(kRecentKey);
    // Stored defaults may hold anything, so a value that is not an array gives an empty list, and
    // entries that are not strings or are empty are dropped.
    if (stored.isArray())
        for (const PlistValue &entry : stored.toArray())
            if (entry.isString() && !entry.toString().isEmpty())
                recent.append(entry.toString());
    return recent;
}

void DocumentController::noteNewRecentDocument(const QString &path)
{
    QStringList recent = recentDocuments();
    const QString entry = canonical(path);
    if (recent.value(0) == entry)
        return; // already the newest: autosaves land here on every save
    // Removing before prepending moves a known entry instead of duplicating it: noting C in A, B,
    // C gives C, A, B.
    recent.removeAll(entry);
    recent.prepend(entry);
    while (recent.size() > kMaxRecentDocuments)
        recent.removeLast();
    storeRecentDocuments(recent);
}

void DocumentController::removeRecentDocument(const QString &path)
{
    QStringList recent = recentDocuments();
    // Entries may match the path as given or its canonical form, so both are removed. The sum
    // makes both calls run, where || could skip the second. Nothing is stored or signalled when
    // neither was listed.
    if (recent.removeAll(path) + recent.removeAll(canonical(path)) > 0)
        storeRecentDocuments(recent);
}

void DocumentController::storeRecentDocuments(const QStringList &recent)
{
    PlistArray stored;
    for (const QString &item : recent)
        stored.append(PlistValue(item));
    UserDefaults::standardUserDefaults().setObject(PlistValue(stored), kRecentKey);
    emit recentDocumentsChanged();
}

void DocumentController::clearRecentDocuments()
{
    UserDefaults::standardUserDefaults().removeObjectForKey(kRecentKey);
    emit recentDocumentsChanged();
}

// Returns how many documents were opened again, which is 0 when nothing was left over or the offer
// was declined.
int DocumentController::offerRecovery()
{
    const QDir folder(Document::recoveryFolder());
    QStringList kept =
        folder.entryList({QStringLiteral("*.") + Document::kExtension}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
    // Those of a copy of the program still running are not left over.
    kept.removeIf([&folder](const QString &name) { return Document::isRecoveryPackageInUse(folder.filePath(name)); });
    if (kept.isEmpty())
        return 0;
    const int answer = DocumentPrompts::current().alert(
        nullptr, tr("Tessaly Labels Pro did not quit normally. Do you want to recover your unsaved documents?"),
        tr("%n untitled document(s) with unsaved changes can be opened again.", nullptr, int(kept.size())),
        QarAlert::FirstYes | QarAlert::SecondNo);
    int opened = 0;
    for (const QString &name : kept) {
        const QString path = folder.filePath(name);
        // Any answer but the first button deletes the leftover packages for good.
        if (answer != 1) {
            FileNodeWriter::removeTree(QFile::encodeName(path));
            continue;
        }
        auto document = std::make_unique<Document>();
        QString error;
        // A package that fails to load is reported and left on disk, so it can be offered again;
        // the loop goes on with the next.
        if (!document->recoverFrom(path, &error)) {
            DocumentPrompts::current().alert(nullptr, tr("An unsaved document could not be recovered."), error,
                                             QarAlert::FirstOK);
            continue;
        }
        adopt(document.get());
        // adopt() already owns the document, so the unique_ptr lets go here.
        showWindow(document.release());
        ++opened;
    }
    return opened;
}

void DocumentController::forEach(const std::function<void(Document &)> &call) const
{
    // The call may close documents. Those drop out of m_documents at once but are deleted later,
    // so the loop walks a copy.
    const QList<Document *> documents = m_documents;
    for (Document *document : documents)
        call(*document);
}

void DocumentController::refreshWorkViews()
{
    forEach([](Document &document) { document.refreshWorkViews(); });
}

void DocumentController::updateBackgroundImages()
{
    forEach([](Document &document) { document.updateBackgroundImages(); });
}

void DocumentController::updateBackgroundLayers()
{
    forEach([](Document &document) { document.updateBackgroundLayers(); });
}

void DocumentController::pauseAutosave()
{
    forEach([](Document &document) { document.pauseAutosave(); });
}

void DocumentController::resumeAutosave()
{
    forEach([](Document &document) { document.resumeAutosave(); });
}
