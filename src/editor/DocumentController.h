#pragma once

#include "OpenDocumentsInterface.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class Document;
class QWidget;

// The program's open documents, each in its own window: makes new ones,
// opens packages (from the Open dialog, the recent documents or the command
// line), closes them all when the program quits, offers back the untitled
// documents a crash left behind, and passes the preferences panel's
// requests on to every document.
class DocumentController : public QObject, public OpenDocumentsInterface {
    Q_OBJECT
public:
    // How many recent documents the File menu lists.
    static constexpr int kMaxRecentDocuments = 10;

    explicit DocumentController(QObject *parent = nullptr);
    ~DocumentController() override;

    // What each new document window gets (its menus); run once per window.
    void setWindowSetup(std::function<void(Document &)> setup) { m_windowSetup = std::move(setup); }

    const QList<Document *> &documents() const { return m_documents; }
    Document *documentForWindow(const QWidget *window) const;
    Document *documentForPath(const QString &path) const;

    // A new untitled document in a new window.
    Document *newDocument();
    // Opens the package in a new window, or brings the window that shows it
    // to the front; either way it becomes the newest recent document. Null
    // when it cannot be read: the alert says why, no open document changes
    // and the recent documents no longer list it.
    Document *openDocument(const QString &path);
    // The Open command: the chosen packages.
    void openDocumentWithDialog(QWidget *parent);
    // Opens the packages named on the command line; false when none opened.
    bool openDocuments(const QStringList &paths);
    // Asks about each document with unsaved changes and closes them all;
    // false (and the rest left open) when the user cancels one.
    bool closeAllDocuments();

    // The recent documents, the newest first: each document opened or saved
    // goes (back) to the top.
    QStringList recentDocuments() const;
    void noteNewRecentDocument(const QString &path);
    void removeRecentDocument(const QString &path);
    void clearRecentDocuments();

    // The untitled documents kept in the recovery folder by a run that did
    // not end: after asking, opens each as an unsaved untitled document.
    // The number opened.
    int offerRecovery();

    // OpenDocumentsInterface: every open document.
    void refreshWorkViews() override;
    void updateBackgroundImages() override;
    void updateBackgroundLayers() override;
    void pauseAutosave() override;
    void resumeAutosave() override;

signals:
    void recentDocumentsChanged();
    void documentsChanged();

private:
    Document *adopt(Document *document);
    // Sets up the document's new window, then brings it forward.
    void showWindow(Document *document);
    void bringForward(Document *document);
    void storeRecentDocuments(const QStringList &recent);
    void forEach(const std::function<void(Document &)> &call) const;

    QList<Document *> m_documents;
    std::function<void(Document &)> m_windowSetup;
};
