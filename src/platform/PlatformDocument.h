#pragma once

#include "UndoManager.h"

#include <QObject>
#include <QString>

// The desktop's document: a file location (none while untitled), a name to
// show ("Untitled", "Untitled 2", ... while untitled), an undo manager and
// the change count it drives, and the save, save-as and revert steps around
// the reading and writing that the document itself does.
//
// The change count says how far the content is from what was saved: each
// closed undo step and each redo adds one, each undo takes one away; saving
// and reading set it back to 0. The document is edited while it is not 0.
// Steps that change only what the document does not store (the selection,
// UndoManager::registerViewUndoWithTarget) stay undoable and count nothing.
class PlatformDocument : public QObject {
    Q_OBJECT
public:
    enum ChangeType { ChangeDone, ChangeUndone, ChangeCleared };

    explicit PlatformDocument(QObject *parent = nullptr);
    ~PlatformDocument() override;

    // The package the document was read from or saved to; empty while untitled.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path);
    // The file's name without its extension, or the untitled name. An
    // untitled document takes the lowest number no other untitled document
    // shows when its name is first asked for.
    QString displayName() const;

    bool isDocumentEdited() const { return m_changeCount != 0; }
    qint64 changeCount() const { return m_changeCount; }
    void updateChangeCount(ChangeType change);

    UndoManager *undoManager() { return &m_undoManager; }

    // Reads the document from the location into this object (see readFromURL);
    // on success the undo steps are gone, the count is 0 and the location is
    // the document's. False with *error set leaves the document as it was.
    bool readDocumentAt(const QString &path, QString *error);
    // Writes the document to the location; on success it becomes the
    // document's location and the count goes back to 0. A failed write
    // leaves whatever stood there whole and sets *error.
    bool saveToURL(const QString &path, QString *error);
    // Reads the document's own location again (see readDocumentAt).
    bool revertToSaved(QString *error);

signals:
    void documentEditedChanged(bool edited);
    void displayNameChanged();
    // A write through saveToURL succeeded.
    void documentSaved();

protected:
    // The document's own reading and writing of its file format.
    virtual bool readFromURL(const QString &path, QString *error) = 0;
    virtual bool writeToURL(const QString &path, QString *error) = 0;

private:
    void setChangeCount(qint64 count);

    QString m_fileName;
    qint64 m_changeCount = 0;
    mutable int m_untitledNumber = 0;
    UndoManager m_undoManager;
};
